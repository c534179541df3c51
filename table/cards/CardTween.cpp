/*
 * Plays a card's move, flip or tint through engine tweens and funnels their separate ends into one
 * begin and one complete callback. A card animation runs a move, a scale and a rotation side by
 * side; they share the CardTween's flags, so the first to start does the parenting and the begin
 * callback and the others find it done. A time of zero or less skips the tweens and sets the end
 * state directly. The tween callbacks hold a shared pointer to the CardTween, which keeps it alive
 * while they exist.
 */
#include "table/cards/CardTween.h"

#include "platform/engine/Transform.h"
#include "platform/gui/Image.h"
#include "platform/tween/GuiTweens.h"
#include "platform/tween/TransformTweens.h"

#include <utility>

namespace Com::Ombrix::View::InGame::CardBase {

namespace Tw = Engine::Tween;

// One position fills both the local and the world field; isWorldPosition decides which of the two
// is read, so the other holds a number from the wrong space.
CardTween::CardTween(Engine::Transform* card, Engine::Transform* parent, float time, float delay,
                     Engine::Vector3 position, Engine::Vector3 scale, float rotation, Callback onBegin,
                     UpdateCallback onUpdate, Callback onComplete, std::any onBeginParam, std::any onCompleteParam,
                     bool isWorldPosition, bool isZoomEffect)
    : _kind(Kind::Card), _card(card), _parent(parent), _position(position), _worldPosition(position), _scale(scale),
      _rotation(rotation), _onBegin(std::move(onBegin)), _onUpdate(std::move(onUpdate)),
      _onComplete(std::move(onComplete)), _onBeginParam(std::move(onBeginParam)),
      _onCompleteParam(std::move(onCompleteParam)), _time(time), _delay(delay), _isWorldPosition(isWorldPosition),
      _isZoomEffect(isZoomEffect) {}

// A flip has no parent, so SetParent does nothing and the card keeps its place in the tree. Its
// position is local.
CardTween::CardTween(Engine::Transform* card, Engine::Vector3 position, Engine::Vector3 scale, float time, float delay,
                     float rotation, Engine::Vector3 rotationAxis, Callback onBegin, UpdateCallback onUpdate,
                     Callback onComplete, std::any onBeginParam, std::any onCompleteParam)
    : _kind(Kind::Card), _card(card), _position(position), _worldPosition(position), _scale(scale),
      _rotation(rotation), _onBegin(std::move(onBegin)), _onUpdate(std::move(onUpdate)),
      _onComplete(std::move(onComplete)), _onBeginParam(std::move(onBeginParam)),
      _onCompleteParam(std::move(onCompleteParam)), _time(time), _delay(delay), _hasRotate(true),
      _rotationAxis(rotationAxis) {}

CardTween::CardTween(Engine::Gui::Image* image, Engine::Color color, float time, float delay, Callback onBegin,
                     UpdateCallback onUpdate, Callback onComplete, std::any onBeginParam, std::any onCompleteParam)
    : _kind(Kind::Color), _cardImage(image), _color(color), _onBegin(std::move(onBegin)),
      _onUpdate(std::move(onUpdate)), _onComplete(std::move(onComplete)), _onBeginParam(std::move(onBeginParam)),
      _onCompleteParam(std::move(onCompleteParam)), _time(time), _delay(delay) {}

// A zero axis stands for z, the turn within the card's plane: a rotation of 30 gives {0, 0, 30}.
// With the axis {0, 1, 0} and 180 the result is {0, 180, 0}.
Engine::Vector3 CardTween::EndEulerAngles() const {
    const Engine::Vector3 axis = _rotationAxis == Engine::Vector3::Zero() ? Engine::Vector3{0, 0, 1} : _rotationAxis;
    return axis * _rotation;
}

void CardTween::Start() {
    // The delay is not waited for here: a time of 0 with a delay of 2 still ends at once.
    if (_time <= 0) {
        Complete();
        OnRemove();
        return;
    }
    if (_kind == Kind::Color) StartColor();
    else StartCardTweens(false);
}

void CardTween::StartLastCard() {
    if (_time <= 0) {
        Complete();
        OnRemove();
        return;
    }
    if (_kind == Kind::Color) StartColor();
    else StartCardTweens(true);
}

void CardTween::StartColor() {
    Engine::Gui::Image* image = _cardImage.Get();
    if (!image) return;
    auto self = shared_from_this();
    auto tint = Tw::Tint(image, _color, _time);
    // The tween owns the start callback, so a shared pointer to the tween inside it would form a
    // cycle and neither would be freed.
    std::weak_ptr<Tw::Tweener<Engine::Color>> weakTint = tint;
    tint->SetDelay(_delay).SetEase(Tw::Ease::OutQuad).SetTarget(image);
    tint->SetOnStart([self, weakTint] {
        self->OnBegin();
        // The begin callback may have changed the colour, so the start value is taken again after
        // it.
        if (auto t = weakTint.lock()) t->RestartFromCurrent();
    });
    tint->SetOnComplete([self] {
        self->OnComplete();
        self->OnRemove();
    });
}

// Sets up the tweens with a common delay and target. The lastCard flag changes the easing, the
// move's length and the zoom's timing.
void CardTween::StartCardTweens(bool lastCard) {
    Engine::Transform* card = _card.Get();
    if (!card) return;
    auto self = shared_from_this();

    // Each tween restarts from where the card stands once the delay is over, after the begin step
    // has moved it under its new parent, so it starts from the place it is seen at.
    Tw::TweenParams shared;
    shared.delay = _delay;
    shared.target = card;
    shared.ease = lastCard ? Tw::Ease::OutQuad : _ease;
    shared.onUpdate = [self] {
        if (self->_onUpdate) self->_onUpdate();
    };
    // On a zooming last card the shared tweens do not report completion; that is left to the
    // closing scale tween, which lands at the full time.
    const bool completeOnlyRemoves = lastCard && _isZoomEffect;
    shared.onComplete = [self, completeOnlyRemoves] {
        if (!completeOnlyRemoves) self->OnComplete();
        self->OnRemove();
    };
    const auto withStart = [&self](const Tw::TweenerPtr<Engine::Vector3>& tween, const Tw::TweenParams& params) {
        tween->SetAs(params);
        std::weak_ptr<Tw::Tweener<Engine::Vector3>> weak = tween;
        tween->SetOnStart([self, weak] {
            self->OnBegin();
            if (auto t = weak.lock()) t->RestartFromCurrent();
        });
    };

    // With a time of 0.6, a last card's local move takes 0.3, while a move in world space keeps
    // the whole 0.6.
    const float moveTime = lastCard && !_isWorldPosition ? _time / 6 * 3 : _time;
    withStart(_isWorldPosition ? Tw::Move(card, _worldPosition, moveTime) : Tw::LocalMove(card, _position, moveTime),
              shared);

    if (lastCard) {
        if (_isZoomEffect) {
            // The rotation below uses the same parameters, so it takes this easing too.
            shared.ease = Tw::Ease::InOutCubic;
            // With a time of 0.6 and a delay of 0.2, the card grows for 0.5 to 1.45 times its
            // scale; the way back starts at 0.7, takes 0.1 and lands at 0.8.
            const float up = _time / 6 * 5;
            withStart(Tw::Scale(card, _scale * 1.45f, up), shared);
            auto back = Tw::Scale(card, _scale, _time - up);
            back->SetDelay(up + _delay).SetEase(Tw::Ease::OutBack).SetTarget(card);
            back->SetOnComplete([self] { self->OnComplete(); });
        } else {
            withStart(Tw::Scale(card, _scale, _time), shared);
        }
    } else if (_isZoomEffect) {
        // With a time of 0.6 and a delay of 0.2, the card grows from 0.2 to 0.5 and shrinks back
        // from 0.5 to 0.8.
        withStart(Tw::Scale(card, _scale * 1.4f, _time * 0.5f), shared);
        auto back = Tw::Scale(card, _scale, _time * 0.5f);
        back->SetDelay(_delay + _time * 0.5f).SetEase(Tw::Ease::OutExpo).SetTarget(card);
    } else {
        withStart(Tw::Scale(card, _scale, _time), shared);
    }

    // A move has no axis, so it turns about z by the plain rotation, as does a flip given a zero
    // axis.
    if (_rotationAxis != Engine::Vector3::Zero()) withStart(Tw::Rotate(card, _rotationAxis * _rotation, _time), shared);
    else withStart(Tw::LocalRotate(card, {0, 0, _rotation}, _time), shared);
}

// If the card or image is gone, this returns before the callbacks, so neither runs.
void CardTween::Complete() {
    if (_kind == Kind::Card) {
        Engine::Transform* card = _card.Get();
        if (!card) return;
        // The parent comes first, because the local position, scale and angles set below are
        // relative to it.
        SetParent();
        if (_isWorldPosition) card->SetPosition(_worldPosition);
        else card->SetLocalPosition(_position);
        card->SetLocalScale(_scale);
        card->SetLocalEulerAngles(EndEulerAngles());
    } else {
        Engine::Gui::Image* image = _cardImage.Get();
        if (!image) return;
        image->SetColor(_color);
    }
    // Begin still comes before complete when the tween is finished before it started.
    OnBegin();
    OnComplete();
}

void CardTween::OnBegin() {
    SetParent();
    if (_onBegin && !_isBegin) {
        _isBegin = true;
        // The flag is set and the callback taken out before the call, so a call that leads back
        // here finds nothing to run.
        auto callback = std::exchange(_onBegin, nullptr);
        callback(_onBeginParam);
    }
}

void CardTween::OnComplete() {
    // One more update lets its listener see the end state. Unlike the complete callback it has no
    // guard, so it runs again for each tween that reports completion.
    if (_onUpdate) _onUpdate();
    if (_onComplete && !_isComplete) {
        _isComplete = true;
        auto callback = std::exchange(_onComplete, nullptr);
        callback(_onCompleteParam);
    }
}

// The move, scale and rotation can each end here, so the handler must accept repeated calls for
// the same CardTween.
void CardTween::OnRemove() {
    if (OnRemoveHandler) OnRemoveHandler(*this);
}

void CardTween::SetParent() {
    Engine::Transform* parent = _parent.Get();
    Engine::Transform* card = _card.Get();
    // Once done, the parenting is not repeated, so a later tween of the set does not pull back a
    // card that was moved elsewhere. With no parent or card the flag stays clear.
    if (!parent || !card || _isSetParent) return;
    _isSetParent = true;
    card->SetParent(parent, true);
}

} // namespace Com::Ombrix::View::InGame::CardBase
