#pragma once

#include "ui/popup/BasePopup.h"

#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"

#include <vector>

namespace Engine::Gui {
class Image;
class RichTextLabel;
}

namespace Com::Ombrix::View::Popup {

// Offers the free chips: accepting closes the popup and shows an interstitial, and the reward is
// claimed once the ad has closed. With no ad ready the player is asked to try again.
class StartTotemPopup : public BasePopup {
public:
    PopupName Name() const override { return PopupName::StartTotem; }

    // Index 0 the normal picture, 1 the special one.
    std::vector<Engine::Gui::SpritePtr> _sprites;
    Engine::Ref<Engine::Gui::Image> _icon;
    Engine::Ref<Engine::Gui::RichTextLabel> Title;
    Engine::Ref<Engine::Gui::RichTextLabel> Content;
    Engine::Ref<EnhancedButton> AcceptTotemButton;

protected:
    void OnShow() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnChangeLanguage() override;

private:
    void UpdateUI();
    void CheckTotem();
    void SetTitle();
    void ShowAds();
    void OnLoadReward(const void* sender, const Base::EventArgs& args);
    void OnClickAccept(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);

    bool _isSpecial = false;
};

} // namespace Com::Ombrix::View::Popup
