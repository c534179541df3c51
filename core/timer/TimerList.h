#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Com::Ombrix::Helper::Detail {

// The timers a manager ticks, newest first, each listed once: starting a timer that is still
// listed (stopped and started again before the next step) moves it to the front instead of adding
// a second entry that would tick twice per step. While the list is walked, a timer started joins
// at the front only after the walk, and a timer destroyed leaves a hole, so every entry that was
// there when the walk began is visited exactly once.
template <class T>
class TimerList {
public:
    void Insert(T* timer) {
        Erase(timer);
        std::vector<T*>& list = _walking ? _joining : _timers;
        list.insert(list.begin(), timer);
    }

    void Erase(T* timer) {
        std::replace(_timers.begin(), _timers.end(), timer, static_cast<T*>(nullptr));
        std::erase(_joining, timer);
    }

    template <class F>
    void ForEach(F f) const {
        for (T* timer : _timers)
            if (timer) f(*timer);
        for (T* timer : _joining) f(*timer);
    }

    // From the last entry to the first: a timer that is not alive is dropped, an alive one is
    // updated. An exception from an update ends the walk there and reaches the caller.
    template <class F>
    void Walk(F update) {
        const WalkScope scope(*this);
        for (std::size_t i = _timers.size(); i-- > 0;) {
            T* timer = _timers[i];
            if (timer && timer->IsAlive()) update(*timer);
            else _timers.erase(_timers.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

private:
    struct WalkScope {
        explicit WalkScope(TimerList& walked) : list(walked) { list._walking = true; }
        ~WalkScope() {
            list._walking = false;
            list._timers.insert(list._timers.begin(), list._joining.begin(), list._joining.end());
            list._joining.clear();
        }
        TimerList& list;
    };

    std::vector<T*> _timers;
    std::vector<T*> _joining;
    bool _walking = false;
};

} // namespace Com::Ombrix::Helper::Detail
