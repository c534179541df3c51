#pragma once

#include "table/cards/CardItem.h"

#include "platform/engine/AnimationClip.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Animator;
}

namespace Com::Ombrix::Dornvale::View::InGame {

// A card of the Dornvale table: it tints gold while selected and grey while it may not be played,
// and runs the shuffle animations on its animator, whose clips may end by calling DisableAnimation.
class DornvaleCardItem : public ::Com::Ombrix::View::InGame::CardBase::CardItem, public Engine::IAnimationEventReceiver {
public:
    static constexpr float SELECT_TIME = 0.5f;
    static constexpr const char* DISABLE_ANIMATION = "DisableAnimation";

    // Scene data.
    Engine::Color GoldenMaskColor{1.0f, 0.84f, 0.35f, 1.0f};
    Engine::Color _disableColor{0.45f, 0.45f, 0.45f, 1.0f};
    Engine::Ref<Engine::Animator> _animator;

    bool Selected() const { return _selected; }
    // Only an active card shows selected.
    void SetSelected(bool isSelected);
    void GreyOut(bool active);
    void StartShuffle(bool isLeft);
    void StartReadyShuffle(bool isLeft);
    void DisableAnimation();
    bool OnAnimationEvent(const Engine::AnimationEvent& animationEvent) override;

protected:
    void Start() override;
    void OnChangeActive(bool active) override;

private:
    void Trigger(const char* left, const char* right, bool isLeft);

    bool _selected = false;
};

} // namespace Com::Ombrix::Dornvale::View::InGame
