#include "platform/tween/Sequence.h"

#include "platform/engine/Debug.h"
#include "platform/tween/Manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine::Tween {

Sequence& Sequence::Append(const TweenPtr& tween) {
    Place(_duration, tween);
    return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
    Place(_lastPlacedAt, tween);
    return *this;
}

Sequence& Sequence::Insert(float at, const TweenPtr& tween) {
    Place(std::max(0.0f, at), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!_started && !_nested) _duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    PlaceCallback(_duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, Callback callback) {
    PlaceCallback(std::max(0.0f, at), std::move(callback));
    return *this;
}

bool Sequence::Place(double at, const TweenPtr& tween) {
    // A nested sequence takes nothing, so no sequence can end up inside itself.
    if (!tween || tween.get() == this || _started || _nested || !IsActive() || !tween->_active ||
        tween->_started || tween->_nested) {
        Debug::LogWarning("Tween: a sequence takes only tweens that have not started, before it starts");
        return false;
    }
    Detail::Manager::Instance().Detach(*tween);
    tween->_nested = true;
    if (tween->_settings.loops < 0) tween->_settings.loops = 1;
    _entries.push_back({at, tween, nullptr});
    _lastPlacedAt = at;
    _duration = std::max(_duration, static_cast<float>(at + tween->TotalTime()));
    return true;
}

void Sequence::PlaceCallback(double at, Callback callback) {
    if (_started || _nested || !IsActive() || !callback) return;
    _entries.push_back({at, nullptr, std::move(callback)});
    _lastPlacedAt = at;
    _duration = std::max(_duration, static_cast<float>(at));
}

void Sequence::Render(int loop, double position, bool callbacks) {
    const double local = static_cast<double>(EasedAt(loop, position)) * _duration;
    if (loop != _renderedLoop) {
        // A restarting loop first finishes the last one, then rewinds, so every loop runs the
        // whole timeline; a yoyo loop turns round where the last one ended.
        if (_renderedLoop >= 0 && Settings().loopType != LoopType::Yoyo) {
            RenderTo(_duration, callbacks);
            if (!IsActive()) return;
            RenderTo(0, false);
            _local = -1;
        }
        _renderedLoop = loop;
    }
    RenderTo(local, callbacks);
}

void Sequence::RenderTo(double local, bool callbacks) {
    const double from = _local;
    _local = local;
    // Entries are read afresh at each step: a callback may kill the sequence, which empties them.
    const auto move = [local, callbacks](double at, const TweenPtr& tween) {
        if (!tween->_active || !tween->_settings.target.IsAlive()) return;
        if (!tween->_started && local < at) return;  // not reached yet
        const double time = std::clamp(local - at, 0.0, tween->TotalTime());
        if (tween->_started && time == tween->_time) return;
        tween->Advance(time, callbacks);
    };
    if (local >= from) {
        for (std::size_t i = 0; i < _entries.size() && IsActive(); ++i) {
            const double at = _entries[i].at;
            if (const TweenPtr tween = _entries[i].tween) {
                move(at, tween);
            } else if (callbacks && from < at && at <= local) {
                const Callback callback = _entries[i].callback;
                callback();
            }
        }
    } else {
        // Backwards in reverse order, so tweens of one value end at the earliest one's start.
        for (std::size_t i = _entries.size(); i-- > 0 && IsActive();)
            if (const TweenPtr tween = _entries[i].tween) move(_entries[i].at, tween);
    }
}

void Sequence::OnRemoved(bool callbacks) {
    // Emptied, so the placed callbacks and what they hold go with the sequence.
    const auto entries = std::exchange(_entries, {});
    for (const auto& entry : entries)
        if (entry.tween && entry.tween->_active) entry.tween->Remove(callbacks);
}

} // namespace Engine::Tween
