#pragma once

#include "platform/base/Rounding.h"
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <utility>

namespace Engine::Tween {

namespace Detail {

// The arithmetic a tweened value needs: a change between two values, adding it, and blending.
template <class T> T Add(const T& a, const T& b) { return a + b; }
template <class T> T Subtract(const T& a, const T& b) { return a - b; }
template <class T> T Times(const T& a, int k) { return a * static_cast<float>(k); }
template <class T> T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
// Whole numbers round half to even on the way.
inline int Lerp(int a, int b, float t) {
    return static_cast<int>(Base::RoundToEven(a + (static_cast<double>(b) - a) * t));
}
inline int Times(int a, int k) { return a * k; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color Subtract(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Times(Color a, int k) {
    const float f = static_cast<float>(k);
    return {a.r * f, a.g * f, a.b * f, a.a * f};
}
inline Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace Detail

// A tween of one value, read and written through a getter and a setter. The start value is read
// when the tween starts, after its delay.
template <class T>
class Tweener final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // The value at an eased progress between a start and an end value; the default blends them.
    using Shape = std::function<T(const T& start, const T& end, float eased)>;

    // Made through To and the shortcuts, which hand it to the library.
    Tweener(Getter getter, Setter setter, T end, float duration, Shape shape = {})
        : Tween(duration), _getter(std::move(getter)), _setter(std::move(setter)), _end(end),
          _shape(std::move(shape)) {}

    // Plays from the end value to the current one instead, or, relative, from the current value
    // plus the end value; the target takes the from value at once.
    Tweener& From(bool relative = false) {
        if (!IsActive() || _fixedStart) return *this;
        const T current = _getter();
        _start = relative ? Detail::Add(current, _end) : _end;
        _end = _resolvedEnd = current;
        _fixedStart = true;
        SetRelative(false);
        _setter(_start);
        return *this;
    }

    // Starts the current loop again from the value the target has now (the delay is not
    // replayed); it shows from the next step. Called from the start callback, the tween starts
    // from there.
    void RestartFromCurrent() {
        if (!IsActive()) return;
        Capture();
        _fixedStart = true;
        RewindLoop();
    }

private:
    void Startup() override {
        if (!_fixedStart) Capture();
    }

    void Capture() {
        _start = _getter();
        _resolvedEnd = Settings().relative ? Detail::Add(_start, _end) : _end;
    }

    void Render(int loop, double position, bool) override {
        const float eased = EasedAt(loop, position);
        T start = _start;
        T end = _resolvedEnd;
        if (Settings().loopType == LoopType::Incremental && loop > 0) {
            const T offset = Detail::Times(Detail::Subtract(end, start), loop);
            start = Detail::Add(start, offset);
            end = Detail::Add(end, offset);
        }
        _setter(_shape ? _shape(start, end, eased) : Detail::Lerp(start, end, eased));
    }

    Getter _getter;
    Setter _setter;
    T _end;           // as given: a change when relative
    T _start{};
    T _resolvedEnd{};
    Shape _shape;
    bool _fixedStart = false;  // From or a restart chose the start value
};

template <class T>
using TweenerPtr = std::shared_ptr<Tweener<T>>;

} // namespace Engine::Tween
