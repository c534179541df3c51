#pragma once

#include "ui/controls/ControlValue.h"
#include "ui/controls/EnhancedButton.h"

#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Gui {
class CanvasGroup;
class RichTextLabel;
class Text;
}

namespace Com::Ombrix::View {

// One item of a select box: the value it shows and its label, dimmed while it is not the choice.
class EnhancedSelectBoxItem : public Engine::Behaviour {
public:
    static constexpr float FadeTime = 0.5f;

    virtual void UpdateData(int index, const std::string& label, const ControlValue& value);
    // Both labels.
    void SetLabel(const std::string& label);
    void Enable();
    void Disable();

    float DeactiveAlpha = 0.5f;
    int Index = 0;  // of the value shown
    Engine::Ref<Engine::Gui::Text> Label;              // optional
    Engine::Ref<Engine::Gui::RichTextLabel> RichLabel;  // optional
    ControlValue Value;
    Engine::Ref<Engine::Gui::CanvasGroup> canvas;  // optional
};

// A spinner of values with a next and a back button: one item per anchor point, anchor 0 showing
// the choice, anchor 1 the next value and the last anchor the previous one; a step slides every
// item one anchor along. Four anchors placed along the strip in the order 3, 0, 1, 2 suit the step
// rule, anchor 2 being the buffer out of sight.
class EnhancedSelectBox : public Engine::Behaviour {
public:
    static constexpr float StepTime = 0.5f;

    struct ChangeValueEventArgs {
        int Index = 0;
        ControlValue Value;
    };

    // Lays the items out for the values; without labels an item shows its value's text form. The
    // choice stays where it was; raises nothing.
    void Init(std::vector<ControlValue> values, std::optional<std::vector<std::string>> labels = std::nullopt);
    // Raises the change, then shows the value in place; nothing for an index outside the values.
    void SetIndex(int index);
    // The first value equal to `data`; nothing when none is.
    void SetIndexByValue(const ControlValue& data);
    template <class T> void SetIndexByValue(const T& data) { SetIndexByValue(ControlValue(data)); }
    void UpdateLabel(std::optional<std::vector<std::string>> labels);

    // The item store: the items, and the pool they are pushed to for reuse.
    void ClearAll();
    void DeepClear();
    void Dispose();
    void Push(EnhancedSelectBoxItem* item);
    EnhancedSelectBoxItem* Pull();
    void EnableItem(EnhancedSelectBoxItem* item) { item->Enable(); }
    void DisableItem(EnhancedSelectBoxItem* item) { item->Disable(); }

    // One step around a ring of `len`: -1 becomes len - 1 and len becomes 0.
    static int GetIndex(int current, int len, int step);

    const ControlValue& ValueSelect() const { return _valueSelect; }
    void SetValueSelect(ControlValue value) { _valueSelect = std::move(value); }
    int ValueIndex() const { return _valueIndex; }
    const std::vector<Engine::Ref<EnhancedSelectBoxItem>>& Items() const { return _scrollBoxItems; }

    Base::Event<ChangeValueEventArgs> ChangeValueHandler;

    // Scene data.
    Engine::Ref<Engine::Transform> ViewContainer;
    Engine::Prefab BaseEnhandcedScrollBoxItem;  // its root carries an EnhancedSelectBoxItem
    Engine::Ref<EnhancedButton> NextButton;     // optional
    Engine::Ref<EnhancedButton> BackButton;     // optional
    std::vector<Engine::Ref<Engine::Transform>> _transforms;  // the anchors

protected:
    void Start() override;
    void OnDestroy() override;
    virtual void OnChangeValue(int index, const ControlValue& value);

private:
    void OnClickButton(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void Step(int step);
    void UpdateShownData();
    std::string LabelOf(int index) const;
    EnhancedSelectBoxItem* MakeItem(std::size_t anchor);
    EnhancedSelectBoxItem* ItemAt(int ringPosition) const;

    std::optional<std::vector<std::string>> _labels;
    std::vector<ControlValue> _values;
    ControlValue _valueSelect;
    std::vector<Engine::Ref<EnhancedSelectBoxItem>> _scrollBoxItems;
    std::vector<Engine::Ref<EnhancedSelectBoxItem>> _pools;
    Engine::Ref<Engine::Transform> poolContainer;
    int _valueIndex = 0;
    int _scrollIndex = 0;
};

// Steps through a fixed set of options with one button: the chosen one at full size and alpha,
// the others shrunk and dimmed.
class SelectBox : public Engine::Behaviour {
public:
    static constexpr float SCALE_HIDE = 0.7f;
    static constexpr float SCALE_SHOW = 1.0f;
    static constexpr float ALPHA_HIDE = 0.5f;
    static constexpr float ALPHA_SHOW = 1.0f;
    static constexpr float FadeTime = 0.5f;

    int Index() const { return index; }
    // Taken as a signed byte; -1 shows no choice. Raises IndexChangeHandler when it changes.
    void SetIndex(int value);
    void Init() { SetIndex(-1); }
    void OnChange() { IndexChangeHandler.Raise(this); }

    Base::Event<> IndexChangeHandler;

    // Scene data: one text and one canvas group per option.
    std::vector<Engine::Ref<Engine::Gui::Text>> Texts;
    std::vector<Engine::Ref<Engine::Gui::CanvasGroup>> Canvas;
    Engine::Ref<EnhancedButton> ChangeButton;

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnClickButton(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);

    std::int8_t index = -1;
};

} // namespace Com::Ombrix::View
