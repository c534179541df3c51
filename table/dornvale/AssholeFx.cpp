#include "table/dornvale/AssholeFx.h"

#include "table/dornvale/DornvalePlayer.h"

namespace Com::Ombrix::View {

void AssholeFx::EventAsshole() {
    if (_fxTarget) _fxTarget->PlayScaleFx();
}

bool AssholeFx::OnAnimationEvent(const Engine::AnimationEvent& animationEvent) {
    if (animationEvent.functionName != EVENT_ASSHOLE) return false;
    EventAsshole();
    return true;
}

} // namespace Com::Ombrix::View
