/*
 * Keeps stopwatch timers in the manager's list and checks them once a frame. Starting a timer
 * restarts its watch and lists it; stopping or resetting only changes the timer, whose entry goes
 * at the next walk.
 */
#include "core/timer/TimerManagerX.h"

#include <stdexcept>
#include <utility>

namespace Com::Ombrix::Helper {

TimerManagerX::TimerX::TimerX(std::int64_t duration, int repeat, std::function<void()> callback)
    : Delay(duration), Repeat(repeat), _callback(std::move(callback)) {}

TimerManagerX::TimerX::~TimerX() {
    if (_instance) _instance->_timers.Erase(this);
}

void TimerManagerX::TimerX::StartTimer(double delay) {
    if (_isRunning) return;
    if (!_instance) throw std::logic_error("TimerManagerX does not exist");
    _isRunning = true;
    // A delay of 0.5 passes the test and sets Delay to 0.
    if (delay > 0) Delay = static_cast<std::int64_t>(delay);
    _watch.Restart();
    _instance->_timers.Insert(this);
}

void TimerManagerX::TimerX::StopTimer() {
    _watch.Stop();
    _isRunning = false;
}

void TimerManagerX::TimerX::ResetTimer() {
    _watch.Reset();
    _isRunning = false;
    _currentRepeat = 0;
}

void TimerManagerX::TimerX::Update() {
    // Strictly more: with Delay 100, a reading of 100 waits and 101 ticks.
    if (_watch.ElapsedMilliseconds() <= Delay) return;
    _watch.Restart();
    ++_currentRepeat;
    if (_callback) _callback();
}

void TimerManagerX::Awake() {
    if (!_instance) _instance = this;
}

void TimerManagerX::OnDestroy() {
    if (_instance.Get() == this) _instance = nullptr;
}

void TimerManagerX::Update() {
    _timers.Walk([](TimerX& timer) { timer.Update(); });
}

} // namespace Com::Ombrix::Helper
