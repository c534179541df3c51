#pragma once

#include "ui/core/TweenItem.h"

#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/tween/Tween.h"

#include <functional>

namespace Engine {
class GameObject;
class Transform;
}
namespace Engine::Gui {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
}

namespace Com::Ombrix::View {

// The animations of the views, as TweenItems bound to the object they animate: nothing moves until
// the caller starts the item. The direct operations act at once.
class TweenView {
public:
    using Action = std::function<void()>;

    static TweenItemPtr AlphaTo(Engine::Gui::CanvasGroup* canvasGroup, float alpha, float time);
    // Red, green and blue stay those read when the animation is made.
    static TweenItemPtr AlphaTo(Engine::Gui::Image* image, float alpha, float time);
    // On the transform's canvas group, added when missing.
    static TweenItemPtr AlphaTo(Engine::Transform* transform, float alpha, float time);
    static TweenItemPtr FadeIn(Engine::Gui::CanvasGroup* canvasGroup, float time);
    static TweenItemPtr FadeOut(Engine::Gui::CanvasGroup* canvasGroup, float time);
    static TweenItemPtr Fade(Engine::Gui::CanvasGroup* canvasGroup, bool isOut, float time);
    // These set the starting alpha (0 in, 1 out) at once.
    static TweenItemPtr FadeIn(Engine::Transform* transform, float time);
    static TweenItemPtr FadeOut(Engine::Transform* transform, float time);

    // Completes whatever still animates the transform when the move is made.
    static TweenItemPtr Move(Engine::Transform* transform, Engine::Vector3 position, float time, bool isLocal = false,
                             Action OnComplete = {});
    static TweenItemPtr MoveX(Engine::Transform* transform, float posX, float time, bool isLocal = false);
    static TweenItemPtr MoveY(Engine::Transform* transform, float posY, float time, bool isLocal = false);
    static TweenItemPtr AnchoredMove(Engine::Gui::RectTransform* rectTransform, Engine::Vector2 anchoredPosition,
                                     float time);
    static TweenItemPtr AnchoredMoveX(Engine::Gui::RectTransform* rectTransform, float posX, float time);
    static TweenItemPtr AnchoredMoveY(Engine::Gui::RectTransform* rectTransform, float posY, float time);

    static TweenItemPtr ScaleTo(Engine::Transform* transform, Engine::Vector3 scale, float time);
    static TweenItemPtr ScaleTo(Engine::Transform* transform, float scaleTo, float time);
    static TweenItemPtr ScaleTo(Engine::GameObject* gameObject, float scaleTo, float time);
    static TweenItemPtr ScaleToY(Engine::GameObject* gameObject, float scaleTo, float time);
    static TweenItemPtr ScaleToLoop(Engine::Transform* transform, Engine::Vector3 scale, float time, int numLoop);
    static TweenItemPtr RotationTo(Engine::Transform* transform, Engine::Vector3 rotationTo, float time);
    static TweenItemPtr RotationToLoop(Engine::Transform* transform, Engine::Vector3 rotationTo, float time,
                                       int numLoop);
    // Any graphic: images and texts alike.
    static TweenItemPtr ColorTo(Engine::Gui::Graphic* graphic, Engine::Color colorTo, float time);
    static TweenItemPtr SizeTo(Engine::Gui::RectTransform* rectTransform, Engine::Vector2 size, float time);
    static TweenItemPtr PunchScale(Engine::Gui::RectTransform* rectTransform, Engine::Vector2 punch, int vibrato,
                                   float elasticity, float time, Action onComplete = {});
    // Two halves made from one parameter object: the item's own settings do not reach them.
    static TweenItemPtr EffectZoom(Engine::Transform* transform, float zoomTo, float time);
    static TweenItemPtr BingoEffectZoom(Engine::Transform* transform, float zoomTo, float endValue, float time);
    static TweenItemPtr Jump(Engine::Transform* transform, Engine::Vector2 endPosition, float jumpPower, int jumpTime,
                             float time);

    static void KillAllTweens(const Engine::Tween::Target& target, bool forceComplete = false);
    static void KillSequence(const Engine::Tween::Target& target, bool forceComplete = false);
    // Without their callbacks.
    static void CompleteTween(const Engine::Tween::Target& target);
    static bool HasTween(const Engine::Tween::Target& target);
    static void SetMaxCapacity(int n);
    static void JumpEffect(Engine::Transform* transform, Engine::Vector2 endPosition, float jumpPower, int jumpTime,
                           float time, Action OnComplete = {});
    static void PunchRotation(Engine::Transform* transform, Engine::Vector3 strength, int vibrato, float elasticity,
                              float time);
    static void PunchPosition(Engine::Transform* transform, Engine::Vector3 strength, int vibrato, float elasticity,
                              float time);
    // The copy becomes the parent's last child, at local position 0 and scale 1.
    static Engine::GameObject* AddParticle(Engine::Transform* parent, const Engine::Prefab& particle);
};

} // namespace Com::Ombrix::View
