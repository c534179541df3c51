#pragma once

#include "table/cards/CardTween.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace Engine::Gui {
class Image;
class Shadow;
}

namespace Com::Ombrix::View::InGame::CardBase {

// One card of the table: its face (or its back without a name), the pointer gestures it reports
// to its owner, a drop shadow that grows while it is lifted, and its queue of animations.
class CardItem : public BaseView {
public:
    using CardAction = std::function<void(CardItem*)>;
    using Callback = CardTween::Callback;

    // Scene data.
    Engine::Ref<Engine::Gui::Image> CardImage;
    Engine::Ref<EnhancedButton> CardButton;

    CardAction OnEnterCard;
    CardAction OnExitCard;
    CardAction OnUpCard;
    CardAction OnDownCard;

    std::string cardName;
    bool isEnter = false;
    std::vector<CardTweenPtr> cardTweens;

    virtual const std::string& CardName() const { return cardName; }
    virtual void SetCardName(const std::string& value);
    bool ActiveCard() const { return _active; }
    void SetActiveCard(bool value);
    // The button and the flag, without the hook.
    void SetActive(bool active);
    // A card that takes no taps reads dimmed, as a disabled button does; the card to beat on the
    // table is lifted out of that, opaque while it stays untappable.
    void SetOpaque(bool opaque);
    void Reset();

    int Depth() const { return _depth; }
    void SetDepth(int depth) { _depth = depth; }
    bool HasShadow() const { return _hasShadow; }
    void SetHasShadow(bool hasShadow) { _hasShadow = hasShadow; }
    float WidthCard() const;
    float ShadowLength() const;
    Engine::Vector2 ShadowDistance() const { return _shadowDistance; }

    // Animations. With forceComplete a tween that would begin while queued ones still run first
    // finishes them at once; without it the tween is not queued.
    void Move(Engine::Transform* parent, Engine::Vector2 position, Engine::Vector3 scale, float rotation, float time,
              float delay, Callback onBegin = {}, Callback onComplete = {}, std::any onBeginParam = {},
              std::any onCompleteParam = {}, bool forceComplete = true, bool worldPosition = false,
              bool zoomEffect = false, const std::string& name = {});
    void MoveLastCard(Engine::Transform* parent, Engine::Vector2 position, Engine::Vector3 scale, float rotation,
                      float time, float delay, Callback onBegin = {}, Callback onComplete = {},
                      std::any onBeginParam = {}, std::any onCompleteParam = {}, bool forceComplete = true,
                      bool worldPosition = false, bool zoomEffect = false, const std::string& name = {});
    void Flip(float rotation, Engine::Vector3 rotationAxis, Engine::Vector2 position, Engine::Vector3 scale, float time,
              float delay, Callback onBegin = {}, Callback onComplete = {}, std::any onBeginParam = {},
              std::any onCompleteParam = {}, bool forceComplete = true);
    void ColorTo(Engine::Color color, float time, float delay, Callback onBegin = {}, Callback onComplete = {},
                 std::any onBeginParam = {}, std::any onCompleteParam = {}, bool forceComplete = true);
    // Stops every animation where it stands; unless forced, the queued ones' callbacks still run.
    void KillTween(bool force);
    void OnRemoveHandler(CardTween& cardTween);
    int TweenCount() const { return static_cast<int>(cardTweens.size()); }
    bool HasTween() const;

    virtual void SetHighlightColor(bool isHighlight) {}

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnChangeLanguage() override;

    virtual void OnChangeName(const std::string& name) {}
    virtual void OnChangeActive(bool active) {}
    virtual void OnReset() {}

private:
    using PointerArgs = EnhancedButton::PointerEventDataEventArgs;
    void OnPointerDown(const void* sender, const PointerArgs& args);
    void OnPointerUp(const void* sender, const PointerArgs& args);
    void OnPointerEnter(const void* sender, const PointerArgs& args);
    void OnPointerExit(const void* sender, const PointerArgs& args);
    void Enter();
    // The queue rule, then the tween joins the queue.
    void Queue(const CardTweenPtr& tween, bool forceComplete, bool onImage);
    CardTweenPtr MakeMove(Engine::Transform* parent, Engine::Vector2 position, Engine::Vector3 scale, float rotation,
                          float time, float delay, Callback onBegin, Callback onComplete, std::any onBeginParam,
                          std::any onCompleteParam, bool forceComplete, bool worldPosition, bool zoomEffect);

    Engine::Ref<Engine::Gui::Shadow> _shadow;
    Engine::Vector2 _shadowDistance{};
    Engine::Vector3 _oldScale{0, 0, 0};
    Engine::Vector3 _oldRotation{0, 0, 1};
    bool _hasShadow = false;
    int _depth = 0;
    bool _active = false;
};

} // namespace Com::Ombrix::View::InGame::CardBase
