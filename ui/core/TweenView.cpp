/*
 * Makes ready-to-use animations for interface objects. Functions returning a TweenItemPtr describe
 * an animation without playing it: they pack a maker, run by TweenItem::Start, and, where there is
 * an end value to set, a completion function that sets it, which also covers durations of 0 or
 * less. Makers and completion functions hold the object through a Ref, as it may be gone by the
 * time they run. JumpEffect, PunchRotation and PunchPosition instead play at once, and the kill
 * and query functions go straight to the tween library by target.
 */
#include "ui/core/TweenView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/GuiTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace Com::Ombrix::View {
namespace Tween = Engine::Tween;
using Engine::Ref;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Completion functions hold their object weakly: an animation may outlive it.
template <class T, class F> TweenItem::CompleteFunc Apply(T* object, F apply) {
    // The reference is tested at completion, so a destroyed object is skipped and true is still
    // returned.
    const Ref<T> ref = object;
    return [ref, apply] {
        if (ref) apply(*ref);
        return true;
    };
}

TweenItemPtr MakeItem(Tween::Target target, float time, TweenItem::TweenFunc tween, TweenItem::CompleteFunc complete) {
    return std::make_shared<TweenItem>(target, time, std::move(tween), std::move(complete));
}

// The tween is made inside the lambda, so it starts from the scale the transform has when Start
// runs, not when the item was described. A loop count of 1 is a plain single run and is left
// unset.
TweenItemPtr ScaleItem(Engine::Transform* transform, Vector3 scale, float time, int loops) {
    const Ref<Engine::Transform> ref = transform;
    return MakeItem(
        transform, time,
        [ref, scale, time, loops]() -> Tween::TweenPtr {
            auto tween = Tween::Scale(ref.Get(), scale, time);
            if (loops != 1) tween->SetLoops(loops);
            return tween;
        },
        Apply(transform, [scale](Engine::Transform& t) { t.SetLocalScale(scale); }));
}

TweenItemPtr RotationItem(Engine::Transform* transform, Vector3 rotationTo, float time, int loops) {
    const Ref<Engine::Transform> ref = transform;
    return MakeItem(
        transform, time,
        [ref, rotationTo, time, loops]() -> Tween::TweenPtr {
            auto tween = Tween::Rotate(ref.Get(), rotationTo, time);
            if (loops != 1) tween->SetLoops(loops);
            return tween;
        },
        Apply(transform, [rotationTo](Engine::Transform& t) { t.SetLocalEulerAngles(rotationTo); }));
}

// Plays two scale tweens back to back: with a time of 0.4 the first takes 0.2 to reach zoomTo, and
// the second waits 0.2 and takes another 0.2 to reach endValue.
TweenItemPtr ZoomItem(Engine::Transform* transform, float zoomTo, float endValue, float time) {
    const Ref<Engine::Transform> ref = transform;
    const TweenItem::ParamsFunc params = [ref, zoomTo, endValue, time] {
        // Made even when the transform is gone, because TweenItem::Start writes into the result
        // without a null test.
        auto made = std::make_shared<Tween::TweenParams>();
        if (ref) {
            const float half = time / 2;
            Tween::Scale(ref.Get(), {zoomTo, zoomTo, zoomTo}, half)->SetAs(*made);
            Tween::Scale(ref.Get(), {endValue, endValue, endValue}, half)->SetAs(*made).SetDelay(half);
        }
        return made;
    };
    return std::make_shared<TweenItem>(transform, time, params, TweenItem::CompleteFunc{});
}

} // namespace

TweenItemPtr TweenView::AlphaTo(Engine::Gui::CanvasGroup* canvasGroup, float alpha, float time) {
    const Ref<Engine::Gui::CanvasGroup> ref = canvasGroup;
    return MakeItem(
        canvasGroup, time, [ref, alpha, time]() -> Tween::TweenPtr { return Tween::Fade(ref.Get(), alpha, time); },
        Apply(canvasGroup, [alpha](Engine::Gui::CanvasGroup& g) { g.SetAlpha(alpha); }));
}

TweenItemPtr TweenView::AlphaTo(Engine::Gui::Image* image, float alpha, float time) {
    const Ref<Engine::Gui::Image> ref = image;
    return MakeItem(
        image, time,
        [ref, alpha, time]() -> Tween::TweenPtr {
            // Read when the item starts, so red, green and blue keep the values they have by then
            // and the alpha alone changes.
            Engine::Color end = ref ? ref->Color() : Engine::Color{};
            end.a = alpha;
            return Tween::Tint(ref.Get(), end, time);
        },
        Apply(image, [alpha](Engine::Gui::Image& i) {
            Engine::Color color = i.Color();
            color.a = alpha;
            i.SetColor(color);
        }));
}

// The alpha goes through a CanvasGroup, added if missing, so the children fade with the object.
TweenItemPtr TweenView::AlphaTo(Engine::Transform* transform, float alpha, float time) {
    return AlphaTo(transform->GetGameObject()->GetOrAddComponent<Engine::Gui::CanvasGroup>(), alpha, time);
}

TweenItemPtr TweenView::FadeIn(Engine::Gui::CanvasGroup* canvasGroup, float time) {
    return AlphaTo(canvasGroup, 1, time);
}

TweenItemPtr TweenView::FadeOut(Engine::Gui::CanvasGroup* canvasGroup, float time) {
    return AlphaTo(canvasGroup, 0, time);
}

TweenItemPtr TweenView::Fade(Engine::Gui::CanvasGroup* canvasGroup, bool isOut, float time) {
    return AlphaTo(canvasGroup, isOut ? 0.0f : 1.0f, time);
}

TweenItemPtr TweenView::FadeIn(Engine::Transform* transform, float time) {
    auto* group = transform->GetGameObject()->GetOrAddComponent<Engine::Gui::CanvasGroup>();
    // Set while describing, not at Start: the object turns invisible at once, even if the item has
    // a delay or is never started.
    group->SetAlpha(0);
    return AlphaTo(group, 1, time);
}

TweenItemPtr TweenView::FadeOut(Engine::Transform* transform, float time) {
    auto* group = transform->GetGameObject()->GetOrAddComponent<Engine::Gui::CanvasGroup>();
    group->SetAlpha(1);
    return AlphaTo(group, 0, time);
}

TweenItemPtr TweenView::Move(Engine::Transform* transform, Vector3 position, float time, bool isLocal,
                             Action OnComplete) {
    const Ref<Engine::Transform> ref = transform;
    return MakeItem(
        transform, time,
        [ref, position, time, isLocal]() -> Tween::TweenPtr {
            // Completes what still runs on the transform, so the move begins from a finished
            // position. This matters for multi items; for the others Start has already killed
            // those animations without completing them.
            Tween::Kill(ref.Get(), true);
            return isLocal ? Tween::LocalMove(ref.Get(), position, time) : Tween::Move(ref.Get(), position, time);
        },
        [ref, position, isLocal, OnComplete] {
            // The position is set before OnComplete is called, and the callback runs even if the
            // transform is gone.
            if (ref) {
                if (isLocal) ref->SetLocalPosition(position);
                else ref->SetPosition(position);
            }
            if (OnComplete) OnComplete();
            return true;
        });
}

TweenItemPtr TweenView::MoveX(Engine::Transform* transform, float posX, float time, bool isLocal) {
    // The other coordinates are fixed now, in the space that isLocal chooses. From a local
    // position of (10, 20, 0), posX 50 gives the target (50, 20, 0), and a change of y before
    // Start is undone by the move.
    Vector3 position = isLocal ? transform->LocalPosition() : transform->Position();
    position.x = posX;
    return Move(transform, position, time, isLocal);
}

TweenItemPtr TweenView::MoveY(Engine::Transform* transform, float posY, float time, bool isLocal) {
    Vector3 position = isLocal ? transform->LocalPosition() : transform->Position();
    position.y = posY;
    return Move(transform, position, time, isLocal);
}

TweenItemPtr TweenView::AnchoredMove(Engine::Gui::RectTransform* rectTransform, Vector2 anchoredPosition, float time) {
    const Ref<Engine::Gui::RectTransform> ref = rectTransform;
    return MakeItem(
        rectTransform, time,
        [ref, anchoredPosition, time]() -> Tween::TweenPtr {
            return Tween::AnchoredMove(ref.Get(), anchoredPosition, time);
        },
        Apply(rectTransform,
              [anchoredPosition](Engine::Gui::RectTransform& r) { r.SetAnchoredPosition(anchoredPosition); }));
}

// The y of this moment becomes part of the end value. An AnchoredMoveX and an AnchoredMoveY
// running together on one rect would therefore each drive both axes.
TweenItemPtr TweenView::AnchoredMoveX(Engine::Gui::RectTransform* rectTransform, float posX, float time) {
    return AnchoredMove(rectTransform, {posX, rectTransform->AnchoredPosition().y}, time);
}

TweenItemPtr TweenView::AnchoredMoveY(Engine::Gui::RectTransform* rectTransform, float posY, float time) {
    return AnchoredMove(rectTransform, {rectTransform->AnchoredPosition().x, posY}, time);
}

TweenItemPtr TweenView::ScaleTo(Engine::Transform* transform, Vector3 scale, float time) {
    return ScaleItem(transform, scale, time, 1);
}

// Depth is kept: scaleTo 1.5 on a local scale of (1, 1, 2) gives (1.5, 1.5, 2).
TweenItemPtr TweenView::ScaleTo(Engine::Transform* transform, float scaleTo, float time) {
    return ScaleTo(transform, {scaleTo, scaleTo, transform->LocalScale().z}, time);
}

TweenItemPtr TweenView::ScaleTo(Engine::GameObject* gameObject, float scaleTo, float time) {
    return ScaleTo(gameObject->GetTransform(), scaleTo, time);
}

// x and z are taken when the item is described and belong to the end value, so a change to them
// before Start is overwritten.
TweenItemPtr TweenView::ScaleToY(Engine::GameObject* gameObject, float scaleTo, float time) {
    Engine::Transform* transform = gameObject->GetTransform();
    const Vector3 scale = transform->LocalScale();
    return ScaleTo(transform, {scale.x, scaleTo, scale.z}, time);
}

TweenItemPtr TweenView::ScaleToLoop(Engine::Transform* transform, Vector3 scale, float time, int numLoop) {
    return ScaleItem(transform, scale, time, numLoop);
}

TweenItemPtr TweenView::RotationTo(Engine::Transform* transform, Vector3 rotationTo, float time) {
    return RotationItem(transform, rotationTo, time, 1);
}

TweenItemPtr TweenView::RotationToLoop(Engine::Transform* transform, Vector3 rotationTo, float time, int numLoop) {
    return RotationItem(transform, rotationTo, time, numLoop);
}

// Changes the alpha too; pass the present one in colorTo to keep it.
TweenItemPtr TweenView::ColorTo(Engine::Gui::Graphic* graphic, Engine::Color colorTo, float time) {
    const Ref<Engine::Gui::Graphic> ref = graphic;
    return MakeItem(
        graphic, time, [ref, colorTo, time]() -> Tween::TweenPtr { return Tween::Tint(ref.Get(), colorTo, time); },
        Apply(graphic, [colorTo](Engine::Gui::Graphic& g) { g.SetColor(colorTo); }));
}

// The size is a size delta: on a rect with spread anchors it is the difference from the anchored
// area, not the final size.
TweenItemPtr TweenView::SizeTo(Engine::Gui::RectTransform* rectTransform, Vector2 size, float time) {
    const Ref<Engine::Gui::RectTransform> ref = rectTransform;
    return MakeItem(
        rectTransform, time, [ref, size, time]() -> Tween::TweenPtr { return Tween::Resize(ref.Get(), size, time); },
        Apply(rectTransform, [size](Engine::Gui::RectTransform& r) { r.SetSizeDelta(size); }));
}

// A punch swings back to the scale it began with, so there is no end value to set and completion
// just calls onComplete.
TweenItemPtr TweenView::PunchScale(Engine::Gui::RectTransform* rectTransform, Vector2 punch, int vibrato,
                                   float elasticity, float time, Action onComplete) {
    const Ref<Engine::Gui::RectTransform> ref = rectTransform;
    return MakeItem(
        rectTransform, time,
        [ref, punch, vibrato, elasticity, time]() -> Tween::TweenPtr {
            return Tween::PunchScale(ref.Get(), {punch.x, punch.y, 0}, time, vibrato, elasticity);
        },
        [onComplete] {
            if (onComplete) onComplete();
            return true;
        });
}

// Ends at scale 1 on the three axes whatever the scale before, so an object resting at 0.8 comes
// out larger.
TweenItemPtr TweenView::EffectZoom(Engine::Transform* transform, float zoomTo, float time) {
    return ZoomItem(transform, zoomTo, 1, time);
}

TweenItemPtr TweenView::BingoEffectZoom(Engine::Transform* transform, float zoomTo, float endValue, float time) {
    return ZoomItem(transform, zoomTo, endValue, time);
}

TweenItemPtr TweenView::Jump(Engine::Transform* transform, Vector2 endPosition, float jumpPower, int jumpTime,
                             float time) {
    const Ref<Engine::Transform> ref = transform;
    // Typed as SeqFunc because a sequence pointer also converts to a TweenPtr, so a bare lambda
    // would fit two TweenItem constructors.
    const TweenItem::SeqFunc sequence = [ref, endPosition, jumpPower, jumpTime, time] {
        Tween::Kill(ref.Get(), true);
        return Tween::LocalJump(ref.Get(), {endPosition.x, endPosition.y, 0}, jumpPower, jumpTime, time);
    };
    return std::make_shared<TweenItem>(transform, time, sequence, TweenItem::CompleteFunc{});
}

void TweenView::KillAllTweens(const Tween::Target& target, bool forceComplete) { Tween::Kill(target, forceComplete); }

void TweenView::KillSequence(const Tween::Target& target, bool forceComplete) {
    for (const Tween::TweenPtr& tween : Tween::PlayingTweens(target)) tween->Kill(forceComplete);
}

void TweenView::CompleteTween(const Tween::Target& target) { Tween::Complete(target, false); }

bool TweenView::HasTween(const Tween::Target& target) { return Tween::IsTweening(target); }

// The second capacity is a tenth of the first by integer division: 200 gives 20, and an n from 0
// to 9 gives 0.
void TweenView::SetMaxCapacity(int n) { Tween::SetTweensCapacity(n, n / 10); }

void TweenView::JumpEffect(Engine::Transform* transform, Vector2 endPosition, float jumpPower, int jumpTime,
                           float time, Action OnComplete) {
    auto jump = Tween::LocalJump(transform, {endPosition.x, endPosition.y, 0}, jumpPower, jumpTime, time);
    jump->SetEase(Tween::Ease::Linear);
    // Hooked to the kill rather than to completion, so the callback also runs when the jump is cut
    // short.
    if (OnComplete) jump->SetOnKill(std::move(OnComplete));
}

// Plays at once and returns no handle; KillAllTweens with the transform as target stops it early.
void TweenView::PunchRotation(Engine::Transform* transform, Vector3 strength, int vibrato, float elasticity,
                              float time) {
    Tween::PunchRotation(transform, strength, time, vibrato, elasticity);
}

void TweenView::PunchPosition(Engine::Transform* transform, Vector3 strength, int vibrato, float elasticity,
                              float time) {
    Tween::PunchPosition(transform, strength, time, vibrato, elasticity);
}

Engine::GameObject* TweenView::AddParticle(Engine::Transform* parent, const Engine::Prefab& particle) {
    Engine::GameObject* copy = Engine::Object::Instantiate(particle, parent);
    Engine::Transform* transform = copy->GetTransform();
    transform->SetAsLastSibling();
    // The position and scale stored in the prefab are dropped, while its rotation is left alone.
    // Nothing here destroys the copy, so its end is up to the prefab or the caller.
    transform->SetLocalPosition(Vector3{});
    transform->SetLocalScale(Vector3::One());
    return copy;
}

} // namespace Com::Ombrix::View
