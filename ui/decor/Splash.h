#pragma once

#include "ui/core/BaseView.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"

#include <functional>
#include <vector>

namespace Engine {
class Animator;
class GameObject;
class ParticleSystem;
class Transform;
}
namespace Engine::Gui {
class CanvasGroup;
class Image;
class RectTransform;
}

namespace Com::Ombrix::View::Component::Effect {
class FadeEffect;
}

namespace Com::Ombrix::View::Component {

class FitScreenImage;

// Plays the splash animation, then moves the background layers with the device's tilt, the last
// layer fastest.
class EffectSplash : public Engine::Behaviour {
public:
    void Play();
    const std::vector<float>& Speeds() const { return _speeds; }
    bool IsRun() const { return isRun; }

    std::function<void()> CompleteSplashHandler;
    Engine::Ref<Engine::Animator> Ani;  // optional
    std::vector<Engine::Ref<Engine::Transform>> Backgrounds;
    float MaxSpeedMoveBackground = 30;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::vector<float> _speeds;
    float axOld = 0;
    float ayOld = 0;
    float ax = 0;
    float ay = 0;
    bool isRun = false;
    Engine::Ref<Engine::Gui::RectTransform> rectTransform;
};

// Shows the tablet or the phone splash picture, covering its parent.
class SplashBackground : public Engine::Behaviour {
public:
    static constexpr float TabletInches = 7;
    static constexpr float DefaultDpi = 160;

    // A screen of at least 7 inches across; a missing dpi counts as 160.
    static bool IsTablet(float width, float height, float dpi);

    Engine::Ref<Engine::Gui::Image> Background;
    Engine::Gui::SpritePtr HDSprite;
    Engine::Gui::SpritePtr SDSprite;
    Engine::Ref<FitScreenImage> fitScreenImage;

protected:
    void Start() override;
};

// Fades the splash picture out as the scene starts, so it stops catching taps on what lies beneath.
class SplashImage : public Engine::Behaviour {
public:
    static constexpr float FadeTime = 0.5f;

    Engine::Ref<Effect::FadeEffect> _effect;

protected:
    void Start() override;
};

// Starts the snow: the first snow of the application falls in, every later one starts as if it
// had been snowing already.
class SnowParticle : public Engine::Behaviour {
public:
    // Class-wide, false when the application starts.
    static inline bool _isPrewarm = false;

    std::vector<Engine::Ref<Engine::ParticleSystem>> _particleSystem;

protected:
    void Start() override;
};

// The game's logo: slides down into place while it fades in, fades out and deactivates.
class LogoGame : public BaseView {
public:
    static constexpr float HideOffset = 400;

    virtual void Show(float time, float delay, std::function<void()> onComplete);
    virtual void Hide(float time, float delay);
    bool Showed() const { return _showed; }

protected:
    void OnInit() override;

private:
    Engine::Vector2 _showPosition;
    Engine::Vector2 _hidePosition;
    Engine::Ref<Engine::Gui::CanvasGroup> _canvasGroup;
    bool _showed = false;
};

// Spins its object clockwise at a constant speed.
class ObjectRotation : public Engine::Behaviour {
public:
    float Speed = 20;  // degrees per second

protected:
    void Update() override;
};

} // namespace Com::Ombrix::View::Component
