/*
 * Runs a fill bar as a countdown by handing its fill amount to a tween. StartTime and StopTime
 * each kill the running tween before making their own, so two tweens never fight over the fill. No
 * callback marks the end: Update polls the fill and switches the bar off once it reads zero.
 */
#include "table/scene/DornvaleClock.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/tween/Tweens.h"

namespace Com::Ombrix::View {

void DornvaleClock::Start() {
    if (!Timebar) return;
    Timebar->SetFillAmount(1);
    Timebar->GetGameObject()->SetActive(false);
}

void DornvaleClock::Update() {
    if (Timebar && Timebar->FillAmount() <= 0) ActiveTime(false);
}

void DornvaleClock::OnDestroy() {
    if (Timebar) Engine::Tween::Kill(Timebar.Get(), false);
}

void DornvaleClock::ActiveTime(bool active) {
    if (!Timebar) return;
    Engine::GameObject* bar = Timebar->GetGameObject();
    if (bar->ActiveSelf() != active) bar->SetActive(active);
}

void DornvaleClock::StartTime(int value, int skipTime) {
    Engine::Gui::Image* bar = Timebar.Get();
    if (!bar) return;
    ActiveTime(true);
    Engine::Tween::Kill(bar, false);
    // From a full bar, whatever it showed before.
    bar->SetFillAmount(1);
    Engine::Ref<Engine::Gui::Image> barRef = bar;
    auto tween = Engine::Tween::To<float>([barRef] { return barRef ? barRef->FillAmount() : 0.0f; },
                                          [barRef](float v) {
                                              if (barRef) barRef->SetFillAmount(v);
                                          },
                                          0.0f, static_cast<float>(value));
    // Kill finds the tween by this target; without it a restart would leave the old tween writing
    // the fill.
    tween->SetEase(Engine::Tween::Ease::Linear).SetTarget(bar);
    // A late start jumps ahead: with value 20 and skipTime 5 the bar goes on from 0.75.
    if (skipTime > 0) tween->Goto(static_cast<float>(skipTime), true);
}

// Hides the bar at once, then refills it to 1 out of sight, over half a second or, when forced,
// immediately.
void DornvaleClock::StopTime(bool isForce) {
    Engine::Gui::Image* bar = Timebar.Get();
    if (!bar) return;
    ActiveTime(false);
    Engine::Tween::Kill(bar, false);
    Engine::Ref<Engine::Gui::Image> barRef = bar;
    auto tween = Engine::Tween::To<float>([barRef] { return barRef ? barRef->FillAmount() : 1.0f; },
                                          [barRef](float v) {
                                              if (barRef) barRef->SetFillAmount(v);
                                          },
                                          1.0f, isForce ? 0.0f : 0.5f);
    tween->SetEase(Engine::Tween::Ease::Linear).SetTarget(bar);
    if (isForce) tween->Complete(true);
}

} // namespace Com::Ombrix::View
