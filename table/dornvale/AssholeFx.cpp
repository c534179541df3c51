#include "table/dornvale/AssholeFx.h"

#include "table/dornvale/DornvalePlayer.h"

namespace Com::Ombrix::View {

void AssholeFx::EventAsshole() {
    if (_fxTarget) _fxTarget->PlayScaleFx();
}

bool AssholeFx::OnAnimationEvent(const Engine::AnimationEvent& animationEvent) {
    if (animationEvent.functionName == EVENT_ASSHOLE) {
        EventAsshole();
        return true;
    }
    if (animationEvent.functionName == EVENT_ASSHOLE_END) {
        // Left on, its plate would cover the seat's card count and repeat the title beneath it.
        GetGameObject()->SetActive(false);
        return true;
    }
    return false;
}

} // namespace Com::Ombrix::View
