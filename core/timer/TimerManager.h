#pragma once

#include "core/timer/TimerList.h"
#include "platform/base/Enumerator.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Coroutine.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Com::Ombrix::Helper {

// Game-time timers ticked in the engine's fixed step, and named routines ("tasks") run on the
// manager's persistent object. The first manager created is the one the timers and the static
// operations use.
class TimerManager final : public Engine::Behaviour {
public:
    static constexpr std::string_view NAME = "TimerManager";

    // Ticks every Delay seconds of game time while running, at most once per fixed step, the first
    // fixed step at least Delay after the start or the previous tick (lateness is not caught up).
    // A positive Repeat spends the timer after that many ticks: it then leaves the list but stays
    // marked running, so StartTimer does nothing until StopTimer or ResetTimer. The timer must
    // outlive its running; destroying it takes it out of the manager's list.
    class Timer {
    public:
        using Callback = std::function<void(Timer&)>;

        Timer(float duration, int repeat, Callback callback);
        ~Timer();
        Timer(const Timer&) = delete;
        Timer& operator=(const Timer&) = delete;

        float Delay;
        // 0 or less: no limit.
        int Repeat;
        int CurrentRepeat() const { return _currentRepeat; }
        bool IsRunning() const { return _isRunning; }
        bool IsAlive() const { return _isRunning && (Repeat <= 0 || _currentRepeat < Repeat); }

        // Nothing while marked running. A delay above 0 replaces Delay; callbackOnStart calls the
        // callback once at once, which is not a tick. Throws std::logic_error without a manager.
        void StartTimer(float delay = 0, bool callbackOnStart = false);
        // The tick count stays.
        void StopTimer() { _isRunning = false; }
        void ResetTimer();

    private:
        friend class TimerManager;
        void Update(double now);

        Callback _callback;
        bool _isRunning = false;
        int _currentRepeat = 0;
        double _countDuration = 0;
    };

    static TimerManager* Instance() { return _instance.Get(); }

    // Marks every listed timer not running; tasks and stopwatch timers are left alone.
    static void StopAll();

    // The routine on the manager's object. These throw std::logic_error without a manager.
    static Engine::Coroutine RunThread(Base::EnumeratorPtr routine);
    // Calls the action once after `delay` seconds of game time.
    static void RunDelay(std::function<void()> action, float delay);

    // Named routines: a queue of tasks started on demand, and groups whose tasks start at once.
    static void PushTask(std::string name, Base::EnumeratorPtr job);
    static void RunTask(const std::string& name);
    static void StopTask(const std::string& name);
    static void RemoveDoneTask(const std::string& name);
    // Names the task "<group>-<n>", n the group's size before it.
    static void PushTaskToGroupThenRun(const std::string& groupName, Base::EnumeratorPtr job);
    static void StopGroupTask(const std::string& groupName);

protected:
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    struct Task {
        std::string Name;
        Base::EnumeratorPtr Job;
        bool IsRunning = false;
        Engine::Coroutine routine;
    };

    static TimerManager& Live();
    static std::vector<Task>::iterator FindTask(std::vector<Task>& tasks, const std::string& name);

    static inline Engine::Ref<TimerManager> _instance;

    Detail::TimerList<Timer> _timers;
    std::vector<Task> _taskQueue;
    std::map<std::string, std::vector<Task>> _taskGroups;
};

} // namespace Com::Ombrix::Helper
