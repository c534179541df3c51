#pragma once

#include "ui/controls/LabelButton.h"
#include "ui/popup/BasePopup.h"

#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"

#include <functional>

namespace Engine::Gui {
class RichTextLabel;
}
namespace Com::Ombrix::View::Component {
class PlayerAvatar;
}
namespace Com::Ombrix::View::Component::Control {
class DownloadableImage;
}

namespace Com::Ombrix::View::Popup {

// The yes-or-no question. Its handler hears true for yes and false for no; the risky answer wears
// the warning background.
class ConfirmationPopup : public BasePopup {
public:
    using Answer = std::function<void(bool)>;

    PopupName Name() const override { return PopupName::Confirmation; }

    void ActiveSwapSpriteButton(bool isActive);
    // For the scene to bind; the buttons' own clicks do the same.
    void OnClickYes();
    void OnClickNo();

    Engine::Ref<Engine::Gui::RichTextLabel> Title;
    Engine::Ref<Engine::Gui::RichTextLabel> MessageAvatar;
    Engine::Ref<Engine::Gui::RichTextLabel> MessageNoAvatar;
    Engine::Ref<EnhancedLabelButton> YesButton;
    Engine::Ref<EnhancedLabelButton> NoButton;
    Engine::Ref<Engine::Gui::RichTextLabel> YesButtonLabel;
    Engine::Ref<Engine::Gui::RichTextLabel> NoButtonLabel;
    Engine::Ref<View::Component::Control::DownloadableImage> _itemImage;
    Engine::Ref<View::Component::PlayerAvatar> Avatar;
    Engine::Ref<Engine::GameObject> AvatarBox;
    Answer handler;
    Answer actionOnHide;
    Engine::Gui::SpritePtr _warningSpr;
    Engine::Gui::SpritePtr _normalSpr;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void OnHideComplete() override;

private:
    void OnClickYesHandler(const void* sender, const Base::EventArgs& args);
    void OnClickNoHandler(const void* sender, const Base::EventArgs& args);
};

} // namespace Com::Ombrix::View::Popup
