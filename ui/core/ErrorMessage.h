#pragma once

#include "ui/controls/EnhancedButton.h"

#include "platform/base/Enumerator.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace Engine::Gui {
class RectTransform;
class RichTextLabel;
}

namespace Com::Ombrix::View {

// The input-error toast: slides in at the top with the first queued text and hides it after 3 s
// or on its close button, then shows the next one. A second copy destroys itself while the first
// is alive.
class ErrorMessage : public Engine::Behaviour {
public:
    static constexpr float SlideTime = 0.5f;
    static constexpr float ShowTime = 3;
    static constexpr float HiddenMargin = 20;

    static ErrorMessage* Instance() { return _instance.Get(); }

    // Ignored when it equals the last queued text.
    void AddMessage(const std::string& message);
    // The non-empty texts joined by line breaks, as one text.
    void AddMessages(const std::vector<std::string>& msgs);
    // Slides the shown text out (at once when forced) and drops it.
    void Hide(bool force);

    // Anchored so that y 0 shows the toast and a positive y moves it up out of view.
    Engine::Ref<Engine::Gui::RectTransform> ErrorPosition;
    Engine::Ref<Engine::Gui::RichTextLabel> ContentLabel;
    Engine::Ref<EnhancedButton> CloseButton;
    std::vector<std::string> messages;

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowStep();
    Base::Enumerator AutoHide();
    void OnClickClose(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args) { Hide(false); }

    static inline Engine::Ref<ErrorMessage> _instance;
};

} // namespace Com::Ombrix::View
