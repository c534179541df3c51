/*
 * Makes interface objects react to their place in a scrolling view, plus a few effects that run by
 * themselves. In the fixed step BaseEffect computes a value from its object's distance to the
 * view's centre and passes it to OnUpdateValue, where the derived effects turn it into alpha, an
 * animator switch, colour, position or scale. FadeEffect and MiniLoopEffect wait for a caller,
 * BlinkEffect runs between enable and disable, and EnhancedShadow follows its object's rotation in
 * Update.
 */
#include "ui/scroll/ScrollEffects.h"

#include "ui/core/TweenView.h"

#include "core/engine/EngineHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/GuiTweens.h"
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Com::Ombrix::View::Component::Effect {

using Engine::Color;
using Engine::Vector3;
using Engine::Gui::RectTransform;

namespace {

// Value 0 gives min and 1 gives max, with no clamping here. A MinValue above 0 in the effect
// therefore keeps the pure min colour from being reached.
Color Between(Color min, Color max, float value) {
    return {min.r + (max.r - min.r) * value, min.g + (max.g - min.g) * value, min.b + (max.b - min.b) * value,
            min.a + (max.a - min.a) * value};
}

// b + c (t / d)^2: despite the name, a plain quadratic.
float EaseInOutQuint(float t, float b, float c, float d) {
    t /= d;
    return b + c * t * t;
}

} // namespace

// BaseEffect

float BaseEffect::ComputeValue() const {
    // Horizontal wins when both axes are set. With no view, no rect of its own or no axis, n stays
    // 0 and the result is 1, the same as at the centre. Example: in a view 600 wide, an object 150
    // from the centre gives n = 150 / 300 = 0.5, e = 0.25 and a value of 0.75.
    const RectTransform* view = ViewTarget.Get();
    const auto* own = dynamic_cast<const RectTransform*>(GetTransform());
    float n = 0;
    if (view && own && (Horizontal || Vertical)) {
        const Vector3 position = Helper::EngineHelper::GetPositionItemInRect(*view, *own);
        const float p = Horizontal ? std::abs(position.x) : std::abs(position.y);
        const float half = (Horizontal ? view->GetRect().width : view->GetRect().height) * 0.5f;
        // A view without size: only its very centre counts as inside.
        n = half > 0 ? p / half : (p > 0 ? std::numeric_limits<float>::infinity() : 0.0f);
    }
    const float e = EaseInOutQuint(std::min(n, 2.0f), 0, 1, 1);
    // MinValue must not exceed 1, or the clamp has crossed bounds. A raised minimum is reached
    // before the edge: with 0.4 the curve meets it at n of about 0.77, as 1 - 0.6 = 0.4.
    return std::clamp(1 - e, MinValue, 1.0f);
}

void BaseEffect::FixedUpdate() { OnUpdateValue(ComputeValue()); }

// AlphaEffect

void AlphaEffect::Start() {
    _canvasGroup = GetGameObject()->GetOrAddComponent<Engine::Gui::CanvasGroup>();
    _canvasGroup->SetAlpha(0);
}

void AlphaEffect::OnUpdateValue(float value) {
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(value);
}

// AnimationEffect

void AnimationEffect::Awake() { _animator = GetGameObject()->GetComponent<Engine::Animator>(); }

void AnimationEffect::OnUpdateValue(float value) {
    // Rounded half to even: exactly 0.5 stays off.
    const bool on = std::nearbyint(value) == 1.0f;
    // _active starts false, so the animator is first written when the value rises above 0.5, which
    // is within about 0.71 of the half length from the centre.
    if (on == _active) return;
    _active = on;
    if (auto* animator = _animator.Get()) animator->SetBool(_param, on);
}

// ColorGroupEffect

void ColorGroupEffect::OnUpdateValue(float value) {
    // The initial -1 lies below a value of 0 to 1, so the first one gets through.
    if (value == _oldValue) return;
    _oldValue = value;
    if (auto* group = _colorGroup.Get()) group->SetLightValueForEffect(value);
}

// FixOffsetScroll

void FixOffsetScroll::Start() {
    // Measured once, so a later resize does not change the slide. Without a rect it stays 0.
    if (const auto* own = dynamic_cast<const RectTransform*>(GetTransform())) _width = own->GetRect().width * 0.5f;
}

void FixOffsetScroll::OnUpdateValue(float value) {
    Vector3 position = GetTransform()->LocalPosition();
    // For an object 200 wide _width is 100: a value of 0.75 gives x = -25, and 1 gives 0. The
    // other coordinates are kept.
    position.x = -(1 - value) * _width;
    GetTransform()->SetLocalPosition(position);
}

// Colour effects

void ImageColorEffect::OnUpdateValue(float value) {
    if (auto* image = _image.Get()) image->SetColor(Between(_minColor, _maxColor, value));
}

void TextColorEffect::OnUpdateValue(float value) {
    if (auto* text = _text.Get()) text->SetColor(Between(_minColor, _maxColor, value));
}

// ScaleEffect

void ScaleEffect::ResetPosition() { GetTransform()->SetLocalPosition({0, 0, 1}); }
void ScaleEffect::Start() { ResetPosition(); }
void ScaleEffect::OnEnable() { ResetPosition(); }
void ScaleEffect::OnDisable() { ResetPosition(); }

void ScaleEffect::OnUpdateValue(float value) {
    if (_useTween) TweenView::ScaleTo(GetTransform(), value, TweenTime)->Start();
    else GetTransform()->SetLocalScale({value, value, 1});
}

void ScaleEffect::OnDestroy() {
    // The tweens act on this transform, so they have to end before it goes away.
    if (_useTween) TweenView::KillAllTweens(GetTransform());
}

// FadeEffect and MiniLoopEffect

Engine::Gui::CanvasGroup* FadeEffect::Group() {
    // Looked up on demand, so a fade may be asked for before Start has run.
    if (!_canvasGroup) _canvasGroup = GetGameObject()->GetOrAddComponent<Engine::Gui::CanvasGroup>();
    return _canvasGroup.Get();
}

void FadeEffect::Start() { Group()->SetAlpha(0); }

void FadeEffect::FadeIn(float time) {
    Engine::Gui::CanvasGroup* group = Group();
    if (group->Alpha() == 1) return;
    group->SetBlocksRaycasts(true);
    TweenItemPtr item = TweenView::AlphaTo(group, 1, time);
    item->SetMulti(true);
    item->Start();
}

void FadeEffect::FadeOut(float time) {
    Engine::Gui::CanvasGroup* group = Group();
    if (group->Alpha() == 0) return;
    // Pointer events are released as the fade begins, not when it ends, so what lies behind can be
    // used at once.
    group->SetBlocksRaycasts(false);
    TweenItemPtr item = TweenView::AlphaTo(group, 0, time);
    item->SetMulti(true);
    item->Start();
}

void MiniLoopEffect::Play() {
    if (IsScale) TweenView::ScaleToLoop(GetTransform(), {ToScale, ToScale, 0}, TimeScale, -1)->Start();
    if (IsRotate) {
        TweenItemPtr rotation = TweenView::RotationToLoop(GetTransform(), {ToRotate, ToRotate, 0}, TimeRotate, -1);
        // Both loops animate the transform: starting the rotation must not end the scale loop.
        if (IsScale) rotation->SetMulti(true);
        rotation->Start();
    }
}

// BlinkEffect

void BlinkEffect::OnEnable() {
    if (!_image) _image = GetGameObject()->GetComponent<Engine::Gui::Image>();
    Engine::Gui::Image* image = _image.Get();
    if (!image) return;
    // Also brings alpha back to 1, which a blink stopped halfway may have left lower. From there
    // one blink takes a second: half a second down to 0 and half a second back.
    image->SetColor(Color::White());
    Engine::Tween::Fade(image, 0, BlinkTime)->SetLoops(-1, Engine::Tween::LoopType::Yoyo);
}

void BlinkEffect::OnDisable() {
    if (Engine::Gui::Image* image = _image.Get()) Engine::Tween::Kill(image, false);
}

// EnhancedShadow

void EnhancedShadow::Awake() {
    _shadow = GetGameObject()->GetComponent<Engine::Gui::Shadow>();
    if (_shadow) _shadowLength = std::abs(_shadow->EffectDistance().y);
}

void EnhancedShadow::Update() {
    Engine::Gui::Shadow* shadow = _shadow.Get();
    const Vector3 angles = GetTransform()->EulerAngles();
    // _oldRotation starts at (0, 0, 1), so an object that is not rotated at all still gets its
    // first shadow distance.
    if (!shadow || angles == _oldRotation) return;
    _oldRotation = angles;
    // The shadow offset turns with the object, so it is computed against the rotation. For a
    // length of 4, z = 0 gives a = 90 degrees and the offset (0, -4); z = 90 gives 180 degrees and
    // (-4, 0), which is again down on screen.
    const float a = (GetTransform()->LocalEulerAngles().z + 90) * std::numbers::pi_v<float> / 180;
    _shadowDistance = {std::cos(a) * _shadowLength, -std::sin(a) * _shadowLength};
    shadow->SetEffectDistance(_shadowDistance);
}

} // namespace Com::Ombrix::View::Component::Effect
