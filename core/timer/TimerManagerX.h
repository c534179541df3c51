#pragma once

#include "core/timer/TimerList.h"
#include "platform/base/Stopwatch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <functional>

namespace Com::Ombrix::Helper {

// Real-time timers measured by a stopwatch in milliseconds, ticked every frame. The stopwatch runs
// on while the game is paused, so the first frame after a pause ticks every due timer once. The
// first manager created is the one the timers use.
class TimerManagerX final : public Engine::Behaviour {
public:
    // Ticks in the first frame in which its stopwatch shows more than Delay milliseconds, then
    // counts again from zero; Repeat, running and spending as for TimerManager::Timer. The timer
    // must outlive its running; destroying it takes it out of the manager's list.
    class TimerX {
    public:
        TimerX(std::int64_t duration, int repeat, std::function<void()> callback);
        ~TimerX();
        TimerX(const TimerX&) = delete;
        TimerX& operator=(const TimerX&) = delete;

        std::int64_t Delay;
        // 0 or less: no limit.
        int Repeat;
        int CurrentRepeat() const { return _currentRepeat; }
        bool IsRunning() const { return _isRunning; }
        bool IsAlive() const { return _isRunning && (Repeat <= 0 || _currentRepeat < Repeat); }

        // Nothing while marked running. A delay above 0 replaces Delay, truncated to whole
        // milliseconds. Throws std::logic_error without a manager.
        void StartTimer(double delay = 0);
        void StopTimer();
        void ResetTimer();

    private:
        friend class TimerManagerX;
        void Update();

        std::function<void()> _callback;
        bool _isRunning = false;
        int _currentRepeat = 0;
        Base::Stopwatch _watch;
    };

    static TimerManagerX* Instance() { return _instance.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static inline Engine::Ref<TimerManagerX> _instance;

    Detail::TimerList<TimerX> _timers;
};

} // namespace Com::Ombrix::Helper
