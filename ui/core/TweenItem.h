#pragma once

#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Target.h"
#include "platform/tween/Tween.h"

#include <any>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace Com::Ombrix::View {

// One animation, described first and started later. Starting kills the target's running
// animations unless the item is multi; a duration of 0 or less applies the end value at once and
// still reports begin and completion. Made by TweenView and held through TweenItemPtr: a started
// item lives as long as its animation needs it.
class TweenItem : public std::enable_shared_from_this<TweenItem> {
public:
    using Handler = std::function<void(TweenItem&)>;
    using TweenFunc = std::function<Engine::Tween::TweenPtr()>;
    using ParamsFunc = std::function<std::shared_ptr<Engine::Tween::TweenParams>()>;
    using SeqFunc = std::function<Engine::Tween::SequencePtr()>;
    // Applies the end value; its result is not used.
    using CompleteFunc = std::function<bool()>;

    TweenItem(Engine::Tween::Target target, float time, TweenFunc tweenFunc, CompleteFunc completeFunc);
    TweenItem(Engine::Tween::Target target, float time, ParamsFunc tweenParamsFunc, CompleteFunc completeFunc);
    TweenItem(Engine::Tween::Target target, float time, SeqFunc seqFunc, CompleteFunc completeFunc);

    TweenItem& SetMulti(bool multi) { _multi = multi; return *this; }
    TweenItem& SetDelay(float delay) { _delay = delay; return *this; }
    TweenItem& SetEaseType(Engine::Tween::Ease ease) { _easeType = ease; return *this; }
    TweenItem& SetAmplitude(float amplitude) { _amplitude = amplitude; return *this; }
    TweenItem& SetPeriod(float period) { _period = period; return *this; }
    TweenItem& SetOnBegin(Handler handler) { OnBeginHandler = std::move(handler); return *this; }
    TweenItem& SetOnComplete(Handler handler) { OnCompleteHandler = std::move(handler); return *this; }
    TweenItem& SetOnKill(Handler handler) { OnKillTweenHandler = std::move(handler); return *this; }
    TweenItem& SetObjectUser(std::any objectUser) { _objectUser = std::move(objectUser); return *this; }

    const std::any& ObjectUser() const { return _objectUser; }
    const Engine::Tween::Target& Target() const { return _target; }

    // Throws std::logic_error when the item has no maker.
    void Start();
    // Kills the target's animations without completing them and forgets the completion function.
    void Stop();

    // What Start made, as T (a tween, a sequence or TweenParams): null before Start, on the
    // zero-duration path or once the library has let the animation go; std::bad_cast for an object
    // of another kind.
    template <class T> std::shared_ptr<T> GetTween() const {
        if constexpr (std::is_same_v<T, Engine::Tween::TweenParams>) {
            if (!_tween.expired()) throw std::bad_cast();
            return _params;
        } else {
            const Engine::Tween::TweenPtr made = _tween.lock();
            if (!made) {
                if (_params) throw std::bad_cast();
                return nullptr;
            }
            auto typed = std::dynamic_pointer_cast<T>(made);
            if (!typed) throw std::bad_cast();
            return typed;
        }
    }

    Handler OnBeginHandler;
    Handler OnCompleteHandler;
    Handler OnKillTweenHandler;

private:
    void RunBegin();
    void RunComplete();
    void RunKill();
    void RunCompleteFunc();

    std::any _objectUser;
    Engine::Tween::Target _target;
    // The library owns the animation and the animation's callbacks own this item, so the item
    // holds the animation weakly.
    std::weak_ptr<Engine::Tween::Tween> _tween;
    std::shared_ptr<Engine::Tween::TweenParams> _params;
    float _time;
    float _delay = 0;
    bool _multi = false;
    Engine::Tween::Ease _easeType = Engine::Tween::Ease::OutQuad;
    TweenFunc _tweenFunc;
    ParamsFunc _tweenParamsFunc;
    CompleteFunc _completeFunc;
    SeqFunc _seqFunc;
    float _amplitude = Engine::Tween::DefaultOvershoot;
    float _period = 0;
};

using TweenItemPtr = std::shared_ptr<TweenItem>;

} // namespace Com::Ombrix::View
