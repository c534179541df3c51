#pragma once

#include "ui/core/BaseView.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <string>

namespace Engine {
class Animator;
class GameObject;
class Transform;
}
namespace Engine::Gui {
class CanvasGroup;
class RichTextLabel;
class Text;
}

namespace Com::Ombrix::View::Component {
class PlayerAvatar;
}

namespace Com::Ombrix::View::Component::Particle {

// The chip-gain panel: the own picture, the balance before the gain and the gain; it fades in,
// stays three seconds, fades out and removes itself. InstanceCount counts the panels alive, so the
// manager can keep them from overlapping.
class ParticleBigChip : public Engine::Behaviour {
public:
    static constexpr float FadeTime = 0.5f;
    static constexpr float StayTime = 3;

    static int InstanceCount() { return _instanceCount; }
    static void SetInstanceCount(int count) { _instanceCount = count; }

    void Show(float changeChip, float currentChip);
    // Counts the balance up to its new value; for the effect's animation.
    void EffectAugmentChip();

    Engine::Ref<Engine::Gui::RichTextLabel> ChangeChipText;
    Engine::Ref<Engine::Gui::RichTextLabel> ChipText;
    Engine::Ref<Engine::Animator> Ani;
    Engine::Ref<Engine::Gui::CanvasGroup> CanvasGroupParticle;
    Engine::Ref<PlayerAvatar> Avatar;

protected:
    void OnDestroy() override;

private:
    void RemoveSelf();

    float _changeChip = 0;
    float _currentChip = 0;
    bool _counted = false;
    static inline int _instanceCount = 0;
};

// A floating text that fades in, stays two seconds and removes itself.
class ParticleLabel : public Engine::Behaviour {
public:
    static constexpr float SPEED_HD = 10.0f;
    static constexpr float SPEED_SD = 5.0f;

    void SetText(const std::string& text);
    void SetSizeText(int size);
    void Show();

    Engine::Ref<Engine::Gui::Text> Label;

private:
    Engine::Ref<Engine::Gui::CanvasGroup> canvasGroup;
};

// Removes an animated effect once its animation reaches the "Stop" state, running `action` first.
class ParticleAnimatorEffect : public BaseView {
public:
    Engine::Ref<Engine::Animator> Anim;
    std::function<void()> action;

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
};

// A rising bubble of the decorations, gone at the top of its parent or after 8 to 11 seconds.
class BubbleItem : public Engine::Behaviour {
public:
    void Init(float v, Engine::Vector3 scale);

    float Velocity = 0.1f;  // UI units per frame

protected:
    void Update() override;
};

// The chip-gain panel as a scene holds it, inactive: a template for CreditEffectManager.
Engine::GameObject* BuildParticleBigChip(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Component::Particle
