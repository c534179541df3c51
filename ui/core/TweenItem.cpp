/*
 * Turns a described animation into a running one and relays its life to the handlers. The
 * constructor stores one of three makers, for a tween, parameters or a sequence, and Start calls
 * whichever is set, then applies ease, delay and callbacks to the result. The Run methods skip a
 * handler that is not set, so callers attach just those they need.
 */
#include "ui/core/TweenItem.h"

#include "platform/tween/Tweens.h"

#include <stdexcept>

namespace Com::Ombrix::View {

TweenItem::TweenItem(Engine::Tween::Target target, float time, TweenFunc tweenFunc, CompleteFunc completeFunc)
    : _target(target), _time(time), _tweenFunc(std::move(tweenFunc)), _completeFunc(std::move(completeFunc)) {}

TweenItem::TweenItem(Engine::Tween::Target target, float time, ParamsFunc tweenParamsFunc, CompleteFunc completeFunc)
    : _target(target), _time(time), _tweenParamsFunc(std::move(tweenParamsFunc)),
      _completeFunc(std::move(completeFunc)) {}

TweenItem::TweenItem(Engine::Tween::Target target, float time, SeqFunc seqFunc, CompleteFunc completeFunc)
    : _target(target), _time(time), _completeFunc(std::move(completeFunc)), _seqFunc(std::move(seqFunc)) {}

void TweenItem::Start() {
    if (!_multi) Engine::Tween::Kill(_target);
    // The end value is applied before the completion handler here, whereas an animation that plays
    // through reports to the handler first. The delay isn't used and no maker is called.
    if (_time <= 0) {
        RunBegin();
        RunCompleteFunc();
        RunComplete();
        return;
    }
    // Needs the item to be owned by a shared_ptr already; otherwise shared_from_this throws
    // std::bad_weak_ptr.
    const std::shared_ptr<TweenItem> self = shared_from_this();
    if (_tweenFunc) {
        const Engine::Tween::TweenPtr tween = _tweenFunc();
        _tween = tween;
        tween->SetEase(_easeType, _amplitude, _period).SetDelay(_delay);
        tween->SetOnStart([self] { self->RunBegin(); });
        tween->SetOnComplete([self] {
            self->RunComplete();
            self->RunCompleteFunc();
        });
        tween->SetOnKill([self] { self->RunKill(); });
    } else if (_tweenParamsFunc) {
        // Nothing holds a parameter object but this item, so its callbacks must not hold the item.
        const std::weak_ptr<TweenItem> weak = self;
        // The maker must not return null, as the fields are written straight through the pointer.
        // This branch fills the object in and plays nothing itself; callers can fetch it through
        // GetTween.
        _params = _tweenParamsFunc();
        Engine::Tween::TweenParams* params = _params.get();
        params->ease = _easeType;
        params->overshootOrAmplitude = _amplitude;
        params->period = _period;
        params->delay = _delay;
        params->onStart = [weak] {
            if (const auto item = weak.lock()) item->RunBegin();
        };
        params->onComplete = [weak] {
            if (const auto item = weak.lock()) {
                item->RunComplete();
                item->RunCompleteFunc();
            }
        };
        params->onKill = [weak] {
            if (const auto item = weak.lock()) item->RunKill();
        };
    } else if (_seqFunc) {
        const Engine::Tween::SequencePtr sequence = _seqFunc();
        _tween = sequence;
        sequence->SetEase(_easeType, _amplitude, _period).SetDelay(_delay);
        sequence->SetOnStart([self] { self->RunBegin(); });
        sequence->SetOnComplete([self] {
            self->RunComplete();
            self->RunCompleteFunc();
        });
    } else {
        throw std::logic_error("tweenFunc isn't null");
    }
}

void TweenItem::Stop() {
    // Acts on the target, so animations that other items run on it end as well.
    Engine::Tween::Kill(_target);
    // A later Start can still animate, but the item no longer applies the end value itself.
    _completeFunc = nullptr;
}

void TweenItem::RunBegin() {
    if (OnBeginHandler) OnBeginHandler(*this);
}

void TweenItem::RunComplete() {
    if (OnCompleteHandler) OnCompleteHandler(*this);
}

void TweenItem::RunKill() {
    if (OnKillTweenHandler) OnKillTweenHandler(*this);
}

void TweenItem::RunCompleteFunc() {
    if (_completeFunc) _completeFunc();
}

} // namespace Com::Ombrix::View
