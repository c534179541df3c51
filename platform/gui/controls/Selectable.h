#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/gui/EventHandlers.h"
#include "platform/gui/Sprite.h"

#include <string>

namespace Engine::Gui {

class Graphic;
class Image;

// The tints of a control's target graphic by state; each is multiplied by `colorMultiplier` and
// faded to over `fadeDuration` seconds of real time.
struct ColorBlock {
    Engine::Color normalColor = Engine::Color::White();
    Engine::Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Engine::Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Engine::Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Engine::Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

// The sprites a sprite-swap control shows by state; the normal state shows the image's own sprite.
struct SpriteState {
    SpritePtr highlightedSprite;
    SpritePtr pressedSprite;
    SpritePtr selectedSprite;
    SpritePtr disabledSprite;
};

// The animator triggers an animation control sets by state.
struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
};

// The base of every control: a state machine of pointer and selection (normal, highlighted,
// pressed, selected, disabled) shown through the target graphic by a colour tint, a sprite swap
// or animator triggers. Pressing a control selects it; at most one control is selected, and a
// press that lands on no control clears the selection. A control takes input only while it is
// interactable and its canvas groups allow interaction.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Interactable, and allowed by the canvas groups above.
    bool IsInteractable() const;

    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    const SpriteState& GetSpriteState() const { return _spriteState; }
    void SetSpriteState(const SpriteState& state);
    const AnimationTriggers& GetAnimationTriggers() const { return _animationTriggers; }
    void SetAnimationTriggers(const AnimationTriggers& triggers);
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    // The target graphic when it is an image.
    Image* GetImage() const;

    SelectionState CurrentSelectionState() const;

    // Makes this the selected control, deselecting the one before.
    void Select();
    static Selectable* CurrentSelected();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    virtual void OnSelect();
    virtual void OnDeselect();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Shows a state; `instant` skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Shows the current state again, after something it depends on changed.
    void EvaluateAndTransitionToSelectionState();

private:
    void OnSetProperty();
    // No tint, the image's own sprite, the normal trigger.
    void ClearVisualState();
    void StartColorTween(Engine::Color target, bool instant);
    void DoSpriteSwap(const SpritePtr& sprite);
    void TriggerAnimation(const std::string& trigger);
    void SetSelected(bool selected);

    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    SpriteState _spriteState;
    AnimationTriggers _animationTriggers;
    Ref<Graphic> _targetGraphic;
    // The image's own sprite while a swapped one shows in its place.
    SpritePtr _unswappedSprite;
    bool _spriteSwapped = false;
    bool _isPointerInside = false;
    bool _isPointerDown = false;
    bool _hasSelection = false;
};

} // namespace Engine::Gui
