#pragma once

#include "ui/effects/ColorGroup.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Shadow.h"
#include "platform/gui/text/TextGraphic.h"

#include <string_view>

namespace Com::Ombrix::View::Component::Effect {

// Turns the distance of its object's centre from the centre of a view into a value from MinValue
// (at the view's edge and beyond) to 1 (at the centre), on a quadratic curve, and hands it to the
// derived effect. Computed in the fixed step.
class BaseEffect : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Gui::RectTransform> ViewTarget;
    bool Horizontal = false;
    bool Vertical = false;
    float MinValue = 0;

    // The value the position gives now.
    float ComputeValue() const;

protected:
    virtual void OnUpdateValue(float) {}
    virtual void OnUpdateRealValue(float) {}
    void FixedUpdate() override;
};

// The canvas group's alpha; hidden until the first value.
class AlphaEffect : public BaseEffect {
public:
    Engine::Ref<Engine::Gui::CanvasGroup> _canvasGroup;

protected:
    void Start() override;
    void OnUpdateValue(float value) override;
};

// The animator's bool "Active", on above 0.5; touched only when the switch changes.
class AnimationEffect : public BaseEffect {
public:
    static constexpr std::string_view _param = "Active";
    Engine::Ref<Engine::Animator> _animator;
    bool _active = false;

protected:
    void Awake() override;
    void OnUpdateValue(float value) override;
};

// Dims a colour group by the value; the group is touched only when the value changes.
class ColorGroupEffect : public BaseEffect {
public:
    Engine::Ref<ColorGroup> _colorGroup;
    float _oldValue = -1;

protected:
    void OnUpdateValue(float value) override;
};

// Slides the object left by up to half its width as it leaves the centre.
class FixOffsetScroll : public BaseEffect {
public:
    float _width = 0;

protected:
    void Start() override;
    void OnUpdateValue(float value) override;
};

// Between two colours, per channel including alpha.
class ImageColorEffect : public BaseEffect {
public:
    Engine::Ref<Engine::Gui::Image> _image;
    Engine::Color _maxColor = Engine::Color::White();
    Engine::Color _minColor = Engine::Color::White();

protected:
    void OnUpdateValue(float value) override;
};

class TextColorEffect : public BaseEffect {
public:
    Engine::Ref<Engine::Gui::TextGraphic> _text;
    Engine::Color _maxColor = Engine::Color::White();
    Engine::Color _minColor = Engine::Color::White();

protected:
    void OnUpdateValue(float value) override;
};

// Scales the object by the value, at once or by a short tween. It keeps its object at the local
// position (0, 0, 1) whenever it starts, is enabled or is disabled.
class ScaleEffect : public BaseEffect {
public:
    static constexpr float TweenTime = 0.3f;
    bool _useTween = false;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdateValue(float value) override;
    void OnDestroy() override;

private:
    void ResetPosition();
};

// Fades its canvas group (taken or added on first use) in and out; hidden when it starts. A fade
// leaves the group's other tweens running.
class FadeEffect : public Engine::Behaviour {
public:
    // Blocks pointer events while shown.
    void FadeIn(float time);
    void FadeOut(float time);

protected:
    void Start() override;
    Engine::Gui::CanvasGroup* Group();

    Engine::Ref<Engine::Gui::CanvasGroup> _canvasGroup;
};

// A fade with endless scale and rotation loops.
class MiniLoopEffect : public FadeEffect {
public:
    bool IsScale = false;
    float ToScale = 1;
    float TimeScale = 0.5f;
    bool IsRotate = false;
    float ToRotate = 0;
    float TimeRotate = 0.5f;

    void Play();
};

// Blinks its image's alpha for as long as it is enabled.
class BlinkEffect : public Engine::Behaviour {
public:
    static constexpr float BlinkTime = 0.5f;
    Engine::Ref<Engine::Gui::Image> _image;  // its own image when unset

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Keeps a drop shadow pointing down on screen while its object rotates.
class EnhancedShadow : public Engine::Behaviour {
public:
    Engine::Vector2 ShadowDistance() const { return _shadowDistance; }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::Gui::Shadow> _shadow;
    Engine::Vector2 _shadowDistance;
    Engine::Vector3 _oldRotation{0, 0, 1};
    float _shadowLength = 0;
};

} // namespace Com::Ombrix::View::Component::Effect
