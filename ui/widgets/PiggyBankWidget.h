#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/base/Event.h"
#include "platform/engine/Ref.h"

#include <memory>

namespace Engine {
class GameObject;
}
namespace Engine::Gui {
class RichTextLabel;
}
namespace Com::Ombrix::WebService::PiggyBank {
class PiggyBankManager;
}
namespace Com::Ombrix::View::Component::Control {
class DownloadableImage;
}

namespace Com::Ombrix::View::Component {

// The lobby's piggy-bank button: open with the bank's thumbnail and reward while the player has a
// piggy bank, closed otherwise. It follows the piggy-bank module.
class PiggyBankWidget : public BaseView {
public:
    bool IsOpen() const { return _isOpen; }

    Engine::Ref<Control::DownloadableImage> _thumbnail;
    Engine::Ref<EnhancedButton> _piggyBankButton;
    Engine::Ref<Engine::Gui::RichTextLabel> _chip;
    Engine::Ref<Engine::GameObject> _openObj;
    Engine::Ref<Engine::GameObject> _closeObj;

protected:
    void OnEnable() override;
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void CheckAvailable();
    void SetState(bool isOpen);
    void OnLoaded(const void* sender, const Base::EventArgs& args);
    void OnDisposed(const void* sender, const Base::EventArgs& args);
    void OnClick(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);

    bool _isOpen = false;
    // What the handlers were added to, so they are removed from the same ones.
    std::weak_ptr<WebService::PiggyBank::PiggyBankManager> _module;
    Engine::Ref<EnhancedButton> _subscribedButton;
};

} // namespace Com::Ombrix::View::Component
