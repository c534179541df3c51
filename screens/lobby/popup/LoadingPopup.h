#pragma once

#include "ui/popup/BasePopup.h"

#include "platform/engine/Ref.h"

#include <string>

namespace Engine {
class Animator;
}
namespace Engine::Gui {
class RichTextLabel;
}

namespace Com::Ombrix::View::Popup {

// The blocking spinner, opened only by the popup manager's loading calls. It appears after a
// second, so a quick request never flashes it, and its spinner turns once it is fully shown.
class LoadingPopup : public BasePopup {
public:
    static constexpr const char* CONTENT_KEY = "content";
    static constexpr float ShowDelay = 1;

    PopupName Name() const override { return PopupName::Loading; }

    // A line under the spinner for this showing only.
    void ShowContent(const std::string& content);
    void ShowNoInternetInfo();

    Engine::Ref<Engine::Gui::RichTextLabel> Message;
    Engine::Ref<Engine::Animator> Ani;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnShowComplete() override;
    void OnHide() override;
};

} // namespace Com::Ombrix::View::Popup
