/*
 * Drives a control's look from its pointer, selection and interactability flags, and keeps the
 * single selection shared by all controls in a function-local static. Pointer and selection
 * callbacks set a flag and go through EvaluateAndTransitionToSelectionState; most property setters
 * go through OnSetProperty. Both derive the state afresh with CurrentSelectionState and hand it to
 * DoStateTransition, which picks a tint, sprite and trigger and applies the one the transition
 * mode calls for. A frame hook, added at the first selection, drops the selection after a press
 * that no interactable control claimed.
 */
#include "platform/gui/controls/Selectable.h"

#include "platform/engine/Animator.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/Image.h"

#include <array>

namespace Engine::Gui {
namespace {

struct Selection {
    Ref<Selectable> current;
    // The frame of the latest press on an interactable control; -1 until there is one.
    int selectedByPressInFrame = -1;
    bool hooked = false;
};

Selection& S() {
    static Selection selection;
    return selection;
}

// Scales alpha too and clamps nothing: a disabled alpha of 0.5 with a multiplier of 2 becomes 1.
Engine::Color operator*(Engine::Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }

void ClearSelection() {
    if (Selectable* old = S().current.Get()) {
        // Emptied before the callback, so OnDeselect already sees no current selection and a
        // nested ClearSelection does nothing.
        S().current = nullptr;
        old->OnDeselect();
    }
}

bool TouchBeganThisFrame() {
    for (int i = 0; i < Input::TouchCount(); ++i)
        if (Input::GetTouch(i).phase == TouchPhase::Began) return true;
    return false;
}

// A press that the event system delivered to no control clears the selection. Checked after the
// updates, when this frame's presses have all been dispatched.
void DropSelectionAfterStrayPress() {
    // A press on a control in frame 120 stamps 120, so the check in that frame keeps the
    // selection. A touch that begins in frame 130 without a new stamp finds 120 != 130 and clears
    // it. When two touches begin in one frame, a stamp from either keeps the selection.
    if (S().current && EventSystem::Current() && S().selectedByPressInFrame != Time::FrameCount() && TouchBeganThisFrame())
        ClearSelection();
}

} // namespace

void Selectable::SetInteractable(bool value) {
    if (_interactable == value) return;
    _interactable = value;
    // The flag is already false here, so the evaluation inside OnDeselect returns early and
    // OnSetProperty alone shows the disabled state.
    if (!value && S().current.Get() == this) ClearSelection();
    OnSetProperty();
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::GroupsAllowInteraction(*GetGameObject()); }

void Selectable::SetTransition(Transition transition) {
    if (_transition == transition) return;
    // Must precede the assignment: ClearVisualState switches on the old mode, and TriggerAnimation
    // does nothing unless the mode is still Animation.
    ClearVisualState();  // nothing of the old mode stays behind
    _transition = transition;
    OnSetProperty();
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    OnSetProperty();
}

void Selectable::SetSpriteState(const SpriteState& state) {
    _spriteState = state;
    OnSetProperty();
}

void Selectable::SetAnimationTriggers(const AnimationTriggers& triggers) {
    _animationTriggers = triggers;
    OnSetProperty();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    if (_targetGraphic.Get() == graphic) return;
    // Runs while _targetGraphic still refers to the old graphic, since DoSpriteSwap finds its
    // image through it.
    DoSpriteSwap(nullptr);  // give the old image its sprite back
    _targetGraphic = graphic;
    if (IsActiveAndEnabled()) DoStateTransition(CurrentSelectionState(), true);
}

Image* Selectable::GetImage() const { return dynamic_cast<Image*>(_targetGraphic.Get()); }

// The order of the tests is the priority. Pressed hides Selected while the press is held, even if
// the pointer slides off; after release the control shows Selected rather than Highlighted, though
// the pointer may still be inside.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_isPointerDown) return SelectionState::Pressed;
    if (_hasSelection) return SelectionState::Selected;
    if (_isPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (!IsActiveAndEnabled() || S().current.Get() == this) return;
    ClearSelection();
    S().current = this;
    if (!S().hooked) {
        S().hooked = true;
        FrameHooks::Add(FramePhase::AfterLateUpdate, &DropSelectionAfterStrayPress);
    }
    OnSelect();
}

Selectable* Selectable::CurrentSelected() { return S().current.Get(); }

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) {
        Select();
        // Stamped even when Select returned early because this control was already selected;
        // otherwise pressing it again would drop the selection in this frame's stray-press check.
        S().selectedByPressInFrame = Time::FrameCount();
    }
    _isPointerDown = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _isPointerDown = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _isPointerInside = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _isPointerInside = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect() { SetSelected(true); }

void Selectable::OnDeselect() { SetSelected(false); }

void Selectable::SetSelected(bool selected) {
    _hasSelection = selected;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnEnable() {
    _hasSelection = S().current.Get() == this;
    _isPointerDown = false;
    DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::OnDisable() {
    // A hidden control holds no selection and shows its normal look when it comes back.
    if (S().current.Get() == this) ClearSelection();
    _isPointerInside = _isPointerDown = _hasSelection = false;
    ClearVisualState();
}

// Unlike EvaluateAndTransitionToSelectionState, this does not require the control to be
// interactable, so it can show the disabled state.
void Selectable::OnSetProperty() {
    if (IsActiveAndEnabled()) DoStateTransition(CurrentSelectionState(), false);
}

void Selectable::ClearVisualState() {
    switch (_transition) {
        case Transition::ColorTint: StartColorTween(Engine::Color::White(), true); break;
        case Transition::SpriteSwap: DoSpriteSwap(nullptr); break;
        case Transition::Animation: TriggerAnimation(_animationTriggers.normalTrigger); break;
        case Transition::None: break;
    }
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    DoStateTransition(CurrentSelectionState(), false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!GetGameObject()->ActiveInHierarchy()) return;
    Engine::Color tint = _colors.normalColor;
    // Stays null for the normal state and for a state with no sprite assigned, which makes
    // DoSpriteSwap restore the image's own.
    SpritePtr sprite;
    const std::string* trigger = &_animationTriggers.normalTrigger;
    switch (state) {
        case SelectionState::Normal: break;
        case SelectionState::Highlighted:
            tint = _colors.highlightedColor;
            sprite = _spriteState.highlightedSprite;
            trigger = &_animationTriggers.highlightedTrigger;
            break;
        case SelectionState::Pressed:
            tint = _colors.pressedColor;
            sprite = _spriteState.pressedSprite;
            trigger = &_animationTriggers.pressedTrigger;
            break;
        case SelectionState::Selected:
            tint = _colors.selectedColor;
            sprite = _spriteState.selectedSprite;
            trigger = &_animationTriggers.selectedTrigger;
            break;
        case SelectionState::Disabled:
            tint = _colors.disabledColor;
            sprite = _spriteState.disabledSprite;
            trigger = &_animationTriggers.disabledTrigger;
            break;
    }
    switch (_transition) {
        case Transition::ColorTint: StartColorTween(tint * _colors.colorMultiplier, instant); break;
        case Transition::SpriteSwap: DoSpriteSwap(sprite); break;
        case Transition::Animation: TriggerAnimation(*trigger); break;
        case Transition::None: break;
    }
}

void Selectable::StartColorTween(Engine::Color target, bool instant) {
    if (Graphic* graphic = _targetGraphic.Get()) graphic->CrossFadeColor(target, instant ? 0 : _colors.fadeDuration, true, true);
}

void Selectable::DoSpriteSwap(const SpritePtr& sprite) {
    Image* image = GetImage();
    if (!image) return;
    if (sprite) {
        // Saved on the first swap only. Going from highlighted to pressed, the image already shows
        // a swapped sprite, and saving that one would lose the original.
        if (!_spriteSwapped) _unswappedSprite = image->GetSprite();
        _spriteSwapped = true;
        image->SetSprite(sprite);
    } else if (_spriteSwapped) {
        image->SetSprite(std::move(_unswappedSprite));
        _unswappedSprite = nullptr;
        _spriteSwapped = false;
    }
}

void Selectable::TriggerAnimation(const std::string& trigger) {
    auto* animator = GetComponent<Animator>();
    if (_transition != Transition::Animation || !animator || !animator->IsActiveAndEnabled() || !animator->Controller() ||
        trigger.empty())
        return;
    const std::array<const std::string*, 5> all{&_animationTriggers.normalTrigger, &_animationTriggers.highlightedTrigger,
                                                &_animationTriggers.pressedTrigger, &_animationTriggers.selectedTrigger,
                                                &_animationTriggers.disabledTrigger};
    // Only the controller's own triggers: the others would be warned about on every state change.
    for (const AnimatorControllerParameter& p : animator->Controller()->parameters)
        for (const std::string* name : all)
            if (p.type == AnimatorControllerParameterType::Trigger && p.name == *name) animator->ResetTrigger(p.name);
    // Comes after the resets because they cover this trigger too; set any earlier, it would be
    // cleared again.
    animator->SetTrigger(trigger);
}

} // namespace Engine::Gui
