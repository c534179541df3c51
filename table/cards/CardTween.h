#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"

#include <any>
#include <functional>
#include <memory>

namespace Engine {
class Transform;
}
namespace Engine::Gui {
class Image;
}

namespace Com::Ombrix::View::InGame::CardBase {

// One animation of one card: a move (with an optional zoom), a flip or a tint, after a delay and
// over a time, with begin and complete callbacks that run at most once whatever ends it: its own
// end, a later tween's queue rule completing it, or the card killing its tweens.
class CardTween : public std::enable_shared_from_this<CardTween> {
public:
    using Callback = std::function<void(const std::any&)>;
    using UpdateCallback = std::function<void()>;
    using RemoveCallback = std::function<void(CardTween&)>;

    static constexpr Engine::Tween::Ease DEFAULT_EASE = Engine::Tween::Ease::OutQuad;

    // A move.
    CardTween(Engine::Transform* card, Engine::Transform* parent, float time, float delay, Engine::Vector3 position,
              Engine::Vector3 scale, float rotation, Callback onBegin, UpdateCallback onUpdate, Callback onComplete,
              std::any onBeginParam, std::any onCompleteParam, bool isWorldPosition, bool isZoomEffect);
    // A flip: a rotation of `rotation` degrees about `rotationAxis`, in local space.
    CardTween(Engine::Transform* card, Engine::Vector3 position, Engine::Vector3 scale, float time, float delay,
              float rotation, Engine::Vector3 rotationAxis, Callback onBegin, UpdateCallback onUpdate,
              Callback onComplete, std::any onBeginParam, std::any onCompleteParam);
    // A tint of the card's image.
    CardTween(Engine::Gui::Image* image, Engine::Color color, float time, float delay, Callback onBegin,
              UpdateCallback onUpdate, Callback onComplete, std::any onBeginParam, std::any onCompleteParam);

    RemoveCallback OnRemoveHandler;

    Engine::Vector3 Position() const { return _position; }
    Engine::Vector3 WorldPosition() const { return _worldPosition; }
    Engine::Vector3 Scale() const { return _scale; }
    Engine::Color Color() const { return _color; }
    float Rotation() const { return _rotation; }
    float Time() const { return _time; }
    float Delay() const { return _delay; }
    bool IsWorldPosition() const { return _isWorldPosition; }
    float FullTime() const { return _time + _delay; }

    void Start();
    // The hand's last card: the move takes half the time and the zoom lands at the full time.
    void StartLastCard();
    // Finishes at once: the end state, then the begin and the complete callbacks.
    void Complete();
    void OnBegin();
    void OnComplete();
    void OnRemove();
    void SetParent();

private:
    enum class Kind { Card, Color };

    void StartColor();
    void StartCardTweens(bool lastCard);
    // The local Euler angles the tween ends at.
    Engine::Vector3 EndEulerAngles() const;

    Kind _kind;
    Engine::Ref<Engine::Transform> _card;
    Engine::Ref<Engine::Gui::Image> _cardImage;
    Engine::Ref<Engine::Transform> _parent;
    Engine::Color _color{};
    Engine::Vector3 _position{};
    Engine::Vector3 _worldPosition{};
    Engine::Vector3 _scale{1, 1, 1};
    float _rotation = 0;
    Callback _onBegin;
    UpdateCallback _onUpdate;
    Callback _onComplete;
    std::any _onBeginParam;
    std::any _onCompleteParam;
    float _time = 0;
    float _delay = 0;
    bool _isBegin = false;
    bool _isComplete = false;
    bool _isWorldPosition = false;
    bool _isSetParent = false;
    bool _isZoomEffect = false;
    bool _hasRotate = false;
    Engine::Vector3 _rotationAxis{};
    Engine::Tween::Ease _ease = DEFAULT_EASE;
};

using CardTweenPtr = std::shared_ptr<CardTween>;

} // namespace Com::Ombrix::View::InGame::CardBase
