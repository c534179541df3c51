/*
 * Keeps a card's face, button, shadow and animations in step. The setters write to the image and
 * button and then call a virtual hook, while pointer events from the button are turned into the
 * owner's callbacks. The animation methods build a CardTween, pass it through Queue, which may
 * first finish earlier tweens, and only then start it. Queued tweens are shared through cardTweens
 * until they report their removal or the queue is emptied. The shadow is looked up in Start, so
 * Update does nothing about it before then.
 */
#include "table/cards/CardItem.h"

#include "table/cards/CardsSprite.h"
#include "ui/core/TweenView.h"

#include "core/port/SessionPort.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Shadow.h"
#include "platform/tween/Tweens.h"

#include <cmath>

namespace Com::Ombrix::View::InGame::CardBase {

// An empty name means face down with the button off; any other name shows that face and turns the
// button on. Only the button follows the name: _active keeps its value.
void CardItem::SetCardName(const std::string& value) {
    cardName = value;
    CardsSprite* sprites = CardsSprite::Instance();
    if (value.empty()) {
        if (CardButton) CardButton->SetIsEnable(false);
        // Without a CardsSprite instance the sprite becomes null, so the previous face does not
        // linger on a hidden card.
        if (CardImage) CardImage->SetSprite(sprites ? sprites->GetSpriteCardHide() : nullptr);
    } else {
        if (CardButton) CardButton->SetIsEnable(true);
        if (CardImage) CardImage->SetSprite(sprites ? sprites->GetSpriteCard(value) : nullptr);
    }
    OnChangeName(value);
}

// The flag is stored before the hook runs, so an override that asks ActiveCard() sees the new
// value.
void CardItem::SetActiveCard(bool value) {
    _active = value;
    if (CardButton) CardButton->SetIsEnable(value);
    OnChangeActive(value);
}

void CardItem::SetActive(bool active) {
    if (CardButton) CardButton->SetIsEnable(active);
    _active = active;
}

void CardItem::SetOpaque(bool opaque) {
    EnhancedButton* button = CardButton.Get();
    if (!button) return;
    // Only a card that is both not opaque and not interactable is dimmed. Interactable is read at
    // this moment, so set the button's state first.
    button->CanvasGroup()->SetAlpha(opaque || button->Interactable() ? 1.0f : EnhancedButton::DisabledAlpha);
}

// The order matters: clearing the name turns the button off and SetActiveCard turns it on again.
// Swapped, the card would be flagged active with a disabled button. Animations are not touched;
// KillTween is separate.
void CardItem::Reset() {
    SetCardName("");
    SetActiveCard(true);
    if (CardImage) CardImage->SetColor(Engine::Color::White());
    OnReset();
}

float CardItem::WidthCard() const {
    if (!CardImage) return 0;
    // The cast is unchecked and relies on the image sitting on a RectTransform.
    return static_cast<Engine::Gui::RectTransform*>(CardImage->GetTransform())->Width();
}

float CardItem::ShadowLength() const {
    const Core::ISessionPort* controller = Core::SessionPort::Instance();
    // The short length needs a session port that reports a non-tablet; with no port the card gets
    // the tablet length.
    return controller && !controller->DeviceIsTablet() ? 130.0f : 250.0f;
}

void CardItem::Start() {
    _shadow = CardImage ? CardImage->GetGameObject()->GetComponent<Engine::Gui::Shadow>() : nullptr;
    // This overwrites whatever SetHasShadow set earlier, so a caller that wants to switch the
    // shadow off has to do so after Start.
    _hasShadow = static_cast<bool>(_shadow);
    AddEvent();
}

void CardItem::Update() {
    Engine::Gui::Shadow* shadow = _shadow.Get();
    if (!shadow) return;
    Engine::Transform* transform = GetTransform();
    const Engine::Vector3 scale = transform->LocalScale();
    // Both axes must exceed 1, so a card at normal size, or enlarged on one axis only, shows no
    // shadow.
    if (scale.x > 1 && scale.y > 1 && _hasShadow) {
        const Engine::Vector3 rotation = transform->EulerAngles();
        if (scale == _oldScale && rotation == _oldRotation) return;
        _oldScale = scale;
        _oldRotation = rotation;
        if (!shadow->Enabled()) shadow->SetEnabled(true);
        // The factor turns degrees into radians, and the added 90 makes an unrotated card cast its
        // shadow along y. With length 130 and scale 1.2, a z angle of 0 gives about (0, -25), and
        // 90 gives about (-26, 1).
        const float a = (transform->LocalEulerAngles().z + 90) * 0.017453292f;
        const float length = ShadowLength();
        _shadowDistance = {length * std::cos(a) * (scale.x - 1), 1 - length * std::sin(a) * (scale.y - 1)};
        shadow->SetEffectDistance(_shadowDistance);
    } else if (shadow->Enabled()) {
        shadow->SetEnabled(false);
    }
}

void CardItem::OnDestroy() {
    BaseView::OnDestroy();
    TweenView::KillAllTweens(GetTransform(), false);
}

// Must mirror OnRemoveEvent: each handler added here is removed there with the same object and
// method.
void CardItem::OnAddEvent() {
    BaseView::OnAddEvent();
    if (EnhancedButton* button = CardButton.Get()) {
        button->PointerDownHandler.Add(this, &CardItem::OnPointerDown);
        button->PointerUpHandler.Add(this, &CardItem::OnPointerUp);
        button->PointerEnterHandler.Add(this, &CardItem::OnPointerEnter);
        button->PointerExitHandler.Add(this, &CardItem::OnPointerExit);
    }
}

void CardItem::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (EnhancedButton* button = CardButton.Get()) {
        button->PointerDownHandler.Remove(this, &CardItem::OnPointerDown);
        button->PointerUpHandler.Remove(this, &CardItem::OnPointerUp);
        button->PointerEnterHandler.Remove(this, &CardItem::OnPointerEnter);
        button->PointerExitHandler.Remove(this, &CardItem::OnPointerExit);
    }
}

void CardItem::OnChangeLanguage() {
    BaseView::OnChangeLanguage();
    // The argument is cardName itself, so the string stays as it is and the call serves to fetch
    // the sprite again. A face-down card is skipped and keeps its back.
    if (!cardName.empty()) SetCardName(cardName);
}

// The press is reported even for an inactive card. It then counts as an enter, so a touch with no
// hover before it still reports one; after a hover, OnEnterCard fires a second time. OnDownCard
// runs first and can change _active, which Enter then checks.
void CardItem::OnPointerDown(const void*, const PointerArgs&) {
    if (OnDownCard) OnDownCard(this);
    Enter();
}

void CardItem::OnPointerUp(const void*, const PointerArgs&) {
    if (OnUpCard) OnUpCard(this);
}

void CardItem::OnPointerEnter(const void*, const PointerArgs&) { Enter(); }

void CardItem::Enter() {
    if (!_active) return;
    if (OnEnterCard) OnEnterCard(this);
    isEnter = true;
}

// Exit is reported only after an accepted enter. _active is not checked, so a card deactivated
// under the pointer still gets its matching exit.
void CardItem::OnPointerExit(const void*, const PointerArgs&) {
    if (isEnter && OnExitCard) OnExitCard(this);
    isEnter = false;
}

void CardItem::Queue(const CardTweenPtr& tween, bool forceComplete, bool onImage) {
    // A tween left out of the queue gets no remove handler, is not counted by TweenCount, and its
    // callbacks are not run by KillTween.
    if (!forceComplete) return;
    // One overlap is enough to flush the whole queue. A queued FullTime of 0.5 overlaps a new
    // Delay of 0.3 but not one of 0.5, where both stay queued.
    bool overlaps = false;
    for (const auto& queued : cardTweens)
        if (queued->FullTime() > tween->Delay()) overlaps = true;
    if (overlaps) {
        if (onImage) {
            if (CardImage) Engine::Tween::Kill(CardImage.Get(), false);
        } else {
            Engine::Tween::Kill(GetTransform(), false);
        }
        // Callbacks of the completed tweens may queue new ones: complete those that stood.
        const std::vector<CardTweenPtr> standing = std::exchange(cardTweens, {});
        // The local list also keeps each tween alive and unaffected by OnRemoveHandler, which
        // erases from the member while this loop runs.
        for (const auto& queued : standing) queued->Complete();
    }
    // Set before the caller starts the tween, so its end finds the handler in place. It captures a
    // bare this, so the card must outlive its queued tweens.
    tween->OnRemoveHandler = [this](CardTween& removed) { OnRemoveHandler(removed); };
    cardTweens.push_back(tween);
}

// Builds and queues the tween but does not start it, since the callers differ in how they start.
// Earlier overlapping tweens have already been completed when it returns.
CardTweenPtr CardItem::MakeMove(Engine::Transform* parent, Engine::Vector2 position, Engine::Vector3 scale,
                                float rotation, float time, float delay, Callback onBegin, Callback onComplete,
                                std::any onBeginParam, std::any onCompleteParam, bool forceComplete,
                                bool worldPosition, bool zoomEffect) {
    auto tween = std::make_shared<CardTween>(GetTransform(), parent, time, delay, Engine::Vector3{position.x, position.y, 0},
                                             scale, rotation, std::move(onBegin), nullptr, std::move(onComplete),
                                             std::move(onBeginParam), std::move(onCompleteParam), worldPosition,
                                             zoomEffect);
    Queue(tween, forceComplete, false);
    return tween;
}

void CardItem::Move(Engine::Transform* parent, Engine::Vector2 position, Engine::Vector3 scale, float rotation,
                    float time, float delay, Callback onBegin, Callback onComplete, std::any onBeginParam,
                    std::any onCompleteParam, bool forceComplete, bool worldPosition, bool zoomEffect,
                    const std::string&) {
    MakeMove(parent, position, scale, rotation, time, delay, std::move(onBegin), std::move(onComplete),
             std::move(onBeginParam), std::move(onCompleteParam), forceComplete, worldPosition, zoomEffect)
        ->Start();
}

void CardItem::MoveLastCard(Engine::Transform* parent, Engine::Vector2 position, Engine::Vector3 scale,
                            float rotation, float time, float delay, Callback onBegin, Callback onComplete,
                            std::any onBeginParam, std::any onCompleteParam, bool forceComplete, bool worldPosition,
                            bool zoomEffect, const std::string&) {
    MakeMove(parent, position, scale, rotation, time, delay, std::move(onBegin), std::move(onComplete),
             std::move(onBeginParam), std::move(onCompleteParam), forceComplete, worldPosition, zoomEffect)
        ->StartLastCard();
}

void CardItem::Flip(float rotation, Engine::Vector3 rotationAxis, Engine::Vector2 position, Engine::Vector3 scale,
                    float time, float delay, Callback onBegin, Callback onComplete, std::any onBeginParam,
                    std::any onCompleteParam, bool forceComplete) {
    // This constructor takes no parent and expects time and delay before the rotation, unlike the
    // one in MakeMove.
    auto tween = std::make_shared<CardTween>(GetTransform(), Engine::Vector3{position.x, position.y, 0}, scale, time,
                                             delay, rotation, rotationAxis, std::move(onBegin), nullptr,
                                             std::move(onComplete), std::move(onBeginParam),
                                             std::move(onCompleteParam));
    Queue(tween, forceComplete, false);
    tween->Start();
}

void CardItem::ColorTo(Engine::Color color, float time, float delay, Callback onBegin, Callback onComplete,
                       std::any onBeginParam, std::any onCompleteParam, bool forceComplete) {
    auto tween = std::make_shared<CardTween>(CardImage.Get(), color, time, delay, std::move(onBegin), nullptr,
                                             std::move(onComplete), std::move(onBeginParam),
                                             std::move(onCompleteParam));
    // The flag aims the kill in Queue at the image, which this tween colours, instead of at the
    // card's transform.
    Queue(tween, forceComplete, true);
    tween->Start();
}

void CardItem::KillTween(bool force) {
    Engine::Transform* transform = GetTransform();
    if (!transform) return;
    // The kills come before the callbacks, so an animation that a callback starts is not stopped
    // here; it joins the emptied queue.
    Engine::Tween::Kill(transform, false);
    if (CardImage) Engine::Tween::Kill(CardImage.Get(), false);
    const std::vector<CardTweenPtr> standing = std::exchange(cardTweens, {});
    if (!force) {
        for (const auto& queued : standing) {
            // OnBegin goes first so that a tween still waiting out its delay is begun before it is
            // completed.
            queued->OnBegin();
            queued->OnComplete();
        }
    }
}

void CardItem::OnRemoveHandler(CardTween& cardTween) {
    // Matches by address, and does nothing if the queue was already emptied. The erased pointer
    // may be the last owner, so do not use cardTween afterwards.
    std::erase_if(cardTweens, [&cardTween](const CardTweenPtr& queued) { return queued.get() == &cardTween; });
}

// Asks about the transform only, not the image. Unlike TweenCount it does not depend on the queue,
// so moves made without forceComplete can count.
bool CardItem::HasTween() const { return Engine::Tween::IsTweening(GetTransform()); }

} // namespace Com::Ombrix::View::InGame::CardBase
