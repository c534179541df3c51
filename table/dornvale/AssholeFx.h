#pragma once

#include "table/scene/WidgetIngame.h"

#include "platform/engine/AnimationClip.h"
#include "platform/engine/Ref.h"

namespace Com::Ombrix::Dornvale::View::InGame::Player {
class DornvalePlayer;
}

namespace Com::Ombrix::View {

// The effect over the seat of a player who finished last before anyone else took a low title;
// its clip pulses that seat through the event "EventAsshole", and ends the effect through
// "EventAssholeEnd": the seat's own title plate carries the title from there on.
class AssholeFx : public WidgetIngame, public Engine::IAnimationEventReceiver {
public:
    static constexpr const char* EVENT_ASSHOLE = "EventAsshole";
    static constexpr const char* EVENT_ASSHOLE_END = "EventAssholeEnd";

    Engine::Ref<Dornvale::View::InGame::Player::DornvalePlayer> _fxTarget;

    void EventAsshole();
    bool OnAnimationEvent(const Engine::AnimationEvent& animationEvent) override;
};

} // namespace Com::Ombrix::View
