#pragma once

#include "ui/popup/BasePopup.h"

#include "platform/engine/Ref.h"

#include <functional>

namespace Engine::Gui {
class RichTextLabel;
}
namespace Com::Ombrix::View::Component::Control {
class DownloadableImage;
}

namespace Com::Ombrix::View::Popup {

// The general message: a title, a text, OK and, for a question, cancel. Everything it shows comes
// from the table it is opened with.
class MessagePopup : public BasePopup {
public:
    using Action = std::function<void()>;

    PopupName Name() const override { return PopupName::Message; }

    Engine::Ref<Engine::Gui::RichTextLabel> _title;
    Engine::Ref<Engine::Gui::RichTextLabel> _content;
    Engine::Ref<View::Component::Control::DownloadableImage> _image;
    Engine::Ref<EnhancedButton> _okButton;
    Engine::Ref<EnhancedButton> _cancelButton;
    Action _confirmHandler;
    Action _cancelHandler;
    Action actionOnHide;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnClickConfirm(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnClickCancel(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
};

} // namespace Com::Ombrix::View::Popup
