#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/engine/Ref.h"

namespace Engine {
class Transform;
}

namespace Com::Ombrix::View::Intro {

// The panel of sign-in buttons that slides down into the lobby. A scene that holds it calls
// Initialize, which leaves it hidden above the screen.
class LoginMenu : public BaseView {
public:
    static constexpr float HidePosition = 640;

    void Initialize();
    // Switched on, then slid to its place.
    void Show(float time, float delay);
    // Slid up out of sight, then switched off.
    void Hide(float time, float delay);

    float ShowPosition() const { return _showPosition; }

    Engine::Ref<EnhancedButton> LoginButton;
    Engine::Ref<EnhancedButton> GuestButton;
    Engine::Ref<EnhancedButton> FacebookButton;
    Engine::Ref<EnhancedButton> AppleButton;
    Engine::Ref<EnhancedButton> GoogleButton;
    Engine::Ref<EnhancedButton> ReportButton;
    float _hidePosition = HidePosition;

protected:
    void OnDestroy() override;

private:
    using Args = EnhancedButton::PointerEventDataEventArgs;
    void OnClickLogin(const void* sender, const Args& args);
    void OnClickGuest(const void* sender, const Args& args);
    void OnClickFacebook(const void* sender, const Args& args);
    void OnClickGoogle(const void* sender, const Args& args);
    // Kept for a scene that offers the other platform's sign-in; no button of this one does.
    void OnClickApple(const void* sender, const Args& args);
    void OnClickReport(const void* sender, const Args& args);
    void Move(float y, float time, float delay, bool ease, bool switchOff);

    float _showPosition = 0;
    bool _wired = false;
};

// The panel with its buttons under `parent`, not yet initialised.
LoginMenu* BuildLoginMenu(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Intro
