#pragma once

#include "table/scene/BasePlayer.h"

#include "platform/engine/Ref.h"

namespace Engine::Gui {
class Image;
}

namespace Com::Ombrix::View {

// The bar-shaped clock of the waiting popup: a bar that empties linearly over the seconds given and
// hides itself once empty. Without a bar it does nothing.
class DornvaleClock : public Clock {
public:
    Engine::Ref<Engine::Gui::Image> Timebar;

    void StartTime(int value, int skipTime) override;
    using Clock::StartTime;
    void StopTime(bool isForce) override;
    // Changes the bar's active state only when it differs.
    void ActiveTime(bool active);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace Com::Ombrix::View
