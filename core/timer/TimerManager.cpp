/*
 * Drives game-time timers and engine coroutines from one manager. A started timer joins the
 * manager's list, and each fixed step walks that list, ticking what is due and dropping what is no
 * longer alive. Stopping a timer therefore only changes its flag, and the entry goes at the next
 * walk. Queued tasks are pushed first and run by name later, while group tasks start as they are
 * pushed. Starting a timer or handling a routine goes through Live, so a manager must be in place
 * by then.
 */
#include "core/timer/TimerManager.h"

#include "platform/base/Format.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Com::Ombrix::Helper {

namespace {
// Fixed steps are sums of a step length and delays are floats: a microsecond, far below any step,
// keeps their rounding from pushing a tick to the following step.
constexpr double Tolerance = 1e-6;

Base::Enumerator DelayedCall(std::function<void()> action, float delay) {
    co_yield Engine::WaitForSeconds{delay};
    if (action) action();
}
} // namespace

TimerManager::Timer::Timer(float duration, int repeat, Callback callback)
    : Delay(duration), Repeat(repeat), _callback(std::move(callback)) {}

TimerManager::Timer::~Timer() {
    if (_instance) _instance->_timers.Erase(this);
}

void TimerManager::Timer::StartTimer(float delay, bool callbackOnStart) {
    if (_isRunning) return;
    // Fetched before any field changes, so a throw here leaves the timer as it was.
    TimerManager& manager = Live();
    _countDuration = Engine::Time::SecondsAsDouble();
    _isRunning = true;
    if (delay > 0) Delay = delay;
    // The timer is already marked running, so a StartTimer made inside this callback returns at
    // once.
    if (callbackOnStart && _callback) _callback(*this);
    manager._timers.Insert(this);
}

void TimerManager::Timer::ResetTimer() {
    _isRunning = false;
    _currentRepeat = 0;
}

void TimerManager::Timer::Update(double now) {
    // With Delay 0.1f, held as about 0.1000000015, an elapsed 0.1 falls short by 1.5 nanoseconds;
    // the tolerance lets it tick now.
    if (now - _countDuration + Tolerance < Delay) return;
    // Time and count are set before the callback, so it reads the new count and a ResetTimer made
    // there holds.
    _countDuration = now;
    ++_currentRepeat;
    if (_callback) _callback(*this);
}

void TimerManager::StopAll() {
    if (_instance) _instance->_timers.ForEach([](Timer& timer) { timer.StopTimer(); });
}

Engine::Coroutine TimerManager::RunThread(Base::EnumeratorPtr routine) {
    return Live().StartCoroutine(std::move(routine));
}

void TimerManager::RunDelay(std::function<void()> action, float delay) {
    Live().StartCoroutine(DelayedCall(std::move(action), delay));
}

void TimerManager::PushTask(std::string name, Base::EnumeratorPtr job) {
    Live()._taskQueue.push_back(Task{std::move(name), std::move(job), false, {}});
}

void TimerManager::RunTask(const std::string& name) {
    TimerManager& manager = Live();
    const auto task = FindTask(manager._taskQueue, name);
    // IsRunning is not cleared when the routine ends, so an entry starts at most once.
    if (task == manager._taskQueue.end() || task->IsRunning) return;
    task->IsRunning = true;
    task->routine = manager.StartCoroutine(task->Job);
}

void TimerManager::StopTask(const std::string& name) {
    TimerManager& manager = Live();
    const auto task = FindTask(manager._taskQueue, name);
    if (task == manager._taskQueue.end()) return;
    manager.StopCoroutine(task->routine);
    manager._taskQueue.erase(task);
}

void TimerManager::RemoveDoneTask(const std::string& name) {
    TimerManager& manager = Live();
    const auto task = FindTask(manager._taskQueue, name);
    // Unlike StopTask, this makes no StopCoroutine call.
    if (task != manager._taskQueue.end()) manager._taskQueue.erase(task);
}

void TimerManager::PushTaskToGroupThenRun(const std::string& groupName, Base::EnumeratorPtr job) {
    TimerManager& manager = Live();
    std::vector<Task>& group = manager._taskGroups[groupName];
    // The first task of "daily" is named "daily-0". StopGroupTask empties the group, so numbering
    // then starts at 0 again.
    Task task{Base::Format("{0}-{1}", groupName, group.size()), job, true, {}};
    task.routine = manager.StartCoroutine(std::move(job));
    group.push_back(std::move(task));
}

void TimerManager::StopGroupTask(const std::string& groupName) {
    TimerManager& manager = Live();
    const auto group = manager._taskGroups.find(groupName);
    if (group == manager._taskGroups.end()) return;
    while (!group->second.empty()) {
        manager.StopCoroutine(group->second.front().routine);
        group->second.erase(group->second.begin());
    }
}

void TimerManager::Awake() {
    if (!_instance) _instance = this;
}

void TimerManager::OnDestroy() {
    // A later manager that did not become the instance must not clear it.
    if (_instance.Get() == this) _instance = nullptr;
}

void TimerManager::FixedUpdate() {
    const double now = Engine::Time::SecondsAsDouble();
    _timers.Walk([now](Timer& timer) { timer.Update(now); });
}

TimerManager& TimerManager::Live() {
    if (!_instance) throw std::logic_error("TimerManager does not exist");
    return *_instance;
}

std::vector<TimerManager::Task>::iterator TimerManager::FindTask(std::vector<Task>& tasks, const std::string& name) {
    return std::find_if(tasks.begin(), tasks.end(), [&name](const Task& task) { return task.Name == name; });
}

} // namespace Com::Ombrix::Helper
