/*
 * Drives the splash scene's decoration: an animation that hands over to tilt-driven layers, a
 * picture chosen by screen size, snow, a sliding logo and a spinner. The splash animation is
 * frozen in Start and runs only after Play; Update watches for its end. The logo's OnInit has to
 * come before Show and Hide, since it records the positions and the canvas group they use.
 */
#include "ui/decor/Splash.h"

#include "ui/core/TweenView.h"
#include "ui/layout/Fitters.h"
#include "ui/scroll/ScrollEffects.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Time.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"

#include <cmath>

namespace Com::Ombrix::View::Component {

using Engine::Gui::RectTransform;

void EffectSplash::Awake() {
    rectTransform = dynamic_cast<RectTransform*>(GetTransform());
    if (!rectTransform) return;
    // Read before the anchors change: once they meet at one point the size delta is the whole
    // size, so writing it back keeps the laid-out size.
    const Engine::Vector2 size{rectTransform->Width(), rectTransform->Height()};
    rectTransform->SetAnchorMin({0.5f, 0.5f});
    rectTransform->SetAnchorMax({0.5f, 0.5f});
    rectTransform->SetSizeDelta(size);
}

void EffectSplash::Start() {
    if (Ani) Ani->SetSpeed(0);
    _speeds.clear();
    // Speeds rise evenly to the maximum: three layers at 30 get 10, 20 and 30. With no layers the
    // loop, and so the division, is skipped.
    const float count = static_cast<float>(Backgrounds.size());
    for (std::size_t i = 0; i < Backgrounds.size(); ++i)
        _speeds.push_back(MaxSpeedMoveBackground / count * static_cast<float>(i + 1));
}

void EffectSplash::Play() {
    if (!Ani) return;
    Ani->SetEnabled(true);
    Ani->SetSpeed(1);
}

void EffectSplash::Update() {
    // Passed once, when the animator reaches its Stop state, or on the first update if there is no
    // animator.
    if (!isRun) {
        if (Ani) {
            if (!Ani->GetCurrentAnimatorStateInfo(0).IsName("Stop")) return;
            Ani->SetEnabled(false);
        }
        isRun = true;
        if (CompleteSplashHandler) CompleteSplashHandler();
    }
    const Engine::Vector3 tilt = Engine::Input::Acceleration();
    axOld = tilt.x;
    ayOld = tilt.y;
    // Each frame closes a tenth of the gap, which smooths the sensor: towards a steady 1 it goes
    // 0.1, 0.19, 0.271.
    ax += (axOld - ax) / 10;
    ay += (ayOld - ay) / 10;
    for (std::size_t i = 0; i < Backgrounds.size() && i < _speeds.size(); ++i)
        if (Backgrounds[i]) Backgrounds[i]->SetLocalPosition({ax * _speeds[i], ay * _speeds[i], 0});
}

bool SplashBackground::IsTablet(float width, float height, float dpi) {
    if (dpi <= 0) dpi = DefaultDpi;
    // The diagonal in inches: 1080 by 1920 at 480 dpi is 2.25 by 4, about 4.6, so a phone.
    return std::sqrt((width / dpi) * (width / dpi) + (height / dpi) * (height / dpi)) >= TabletInches;
}

void SplashBackground::Start() {
    if (!Background) return;
    const bool tablet = IsTablet(static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height()),
                                 Engine::Screen::Dpi());
    Background->SetSprite(tablet ? HDSprite : SDSprite);
    Background->SetNativeSize();
    if (fitScreenImage) fitScreenImage->UpdateSplash();
}

void SplashImage::Start() {
    if (_effect) _effect->FadeOut(FadeTime);
}

void SnowParticle::Start() {
    for (const auto& system : _particleSystem) {
        if (!system) continue;
        system->SetPrewarm(_isPrewarm);
        system->Play();
    }
    // Set after the loop, so that all systems of one component start alike.
    _isPrewarm = true;
}

void LogoGame::OnInit() {
    BaseView::OnInit();
    _canvasGroup = GetGameObject()->GetOrAddComponent<Engine::Gui::CanvasGroup>();
    _canvasGroup->SetAlpha(0);
    const Engine::Vector3 position = GetTransform()->LocalPosition();
    _showPosition = {position.x, position.y};
    _hidePosition = _showPosition + Engine::Vector2{0, HideOffset};
    Hide(0, 0);
}

void LogoGame::Show(float time, float delay, std::function<void()> onComplete) {
    if (_showed) return;
    _showed = true;
    GetGameObject()->SetActive(true);
    // Hide fades without moving the logo, so each slide has to be set back to its upper end first.
    GetTransform()->SetLocalPosition({_hidePosition.x, _hidePosition.y, 0});
    auto done = [onComplete](TweenItem&) {
        if (onComplete) onComplete();
    };
    TweenView::Move(GetTransform(), {_showPosition.x, _showPosition.y, 0}, time, true)
        ->SetDelay(delay)
        .SetOnComplete(done)
        .Start();
    if (_canvasGroup) TweenView::AlphaTo(_canvasGroup.Get(), 1, time)->SetDelay(delay).SetOnComplete(done).Start();
}

void LogoGame::Hide(float time, float delay) {
    _showed = false;
    if (!_canvasGroup) return;
    Engine::Ref<Engine::GameObject> object(GetGameObject());
    TweenView::AlphaTo(_canvasGroup.Get(), 0, time)
        ->SetDelay(delay)
        .SetOnComplete([object](TweenItem&) {
            if (object) object->SetActive(false);
        })
        .Start();
}

void ObjectRotation::Update() {
    Engine::Transform* transform = GetTransform();
    // Multiplying on the right turns about the object's own z axis.
    transform->SetLocalRotation(transform->LocalRotation() *
                                Engine::Quaternion::Euler({0, 0, -Speed * Engine::Time::SmoothDeltaTime()}));
}

} // namespace Com::Ombrix::View::Component
