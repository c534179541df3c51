#pragma once

#include "ui/controls/ControlValue.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/gui/EventHandlers.h"
#include "platform/gui/Sprite.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine::Gui {
class Image;
class RichTextLabel;
}

namespace Com::Ombrix::View {

class DropDownItem;

// A title showing the chosen entry and a panel of entries that a tap on the drop-down opens and
// closes. The entries are built from their template on the first display.
class EnhancedDropdown : public Engine::Behaviour, public Engine::Gui::IPointerClickHandler {
public:
    struct DropdownValue {
        // The same object marks the chosen entry; an equal value finds it in SetKey.
        ControlValue Key;
        std::string Label;
    };

    // Stores the values; entries already built are relabelled in place when there are as many.
    void UpdateValue(std::vector<DropdownValue> values);
    // Builds the entries when needed, then opens the panel when hidden and hides it when open.
    void Show();
    // Chooses an entry and leaves the panel hidden; std::out_of_range for an index past the entries.
    void SetDefault(int index);
    // Chooses the first entry whose key equals `key` and leaves the panel hidden; nothing when none.
    void SetKey(const ControlValue& key);
    void OnDropdownShow() { ShowDropdownHandler.Raise(this); }

    const DropdownValue& ValueSelect() const { return _valueSelect; }
    void SetValueSelect(DropdownValue value) { _valueSelect = std::move(value); }
    bool IsShowDropDown() const { return _isShowDropDown; }
    void SetIsShowDropDown(bool show) { _isShowDropDown = show; }
    const std::vector<Engine::Ref<DropDownItem>>& Items() const { return _listDropDownItem; }

    void OnPointerClick(Engine::Gui::PointerEventData& eventData) override;

    Base::Event<DropdownValue> OnSelectHandler;
    Base::Event<> ShowDropdownHandler;

    // Scene data.
    Engine::Ref<Engine::Gui::RichTextLabel> _title;  // optional
    Engine::Ref<Engine::GameObject> DropObject;
    Engine::Ref<Engine::Transform> Container;
    Engine::Prefab BaseDropDownItem;  // its root carries a DropDownItem
    bool _useSelectItem = false;

protected:
    void Start() override;

private:
    void InitItems();
    void Choose(const DropdownValue& value);
    void OnDropDownItemSelect(const DropdownValue& value) { Choose(value); }

    DropdownValue _valueSelect;
    bool _isShowDropDown = false;
    std::vector<Engine::Ref<DropDownItem>> _listDropDownItem;
    std::vector<DropdownValue> _arrayDropdownValue;
    bool _isInitItem = false;
};

// One entry of a drop-down list: its label, a separator line but under the last entry, an
// alternate background on odd rows and an optional chosen mark.
class DropDownItem : public Engine::Behaviour {
public:
    using SelectCallback = std::function<void(const EnhancedDropdown::DropdownValue&)>;

    void InitData(SelectCallback onSelect, const EnhancedDropdown::DropdownValue& value, int index, bool isLast);
    void UpdateData(const EnhancedDropdown::DropdownValue& value, int index, bool isLast);
    void UpdateSelected(bool isSelected);
    // Stops reporting clicks.
    void Dispose();

    // Scene data.
    Engine::Ref<EnhancedButton> Button;
    Engine::Ref<Engine::Gui::RichTextLabel> ItemLabel;
    Engine::Ref<Engine::GameObject> Line;            // optional
    Engine::Ref<Engine::GameObject> _bg;             // optional
    Engine::Ref<Engine::GameObject> _selectedIcon;  // optional

    EnhancedDropdown::DropdownValue Value;

protected:
    void OnDestroy() override { Dispose(); }

private:
    void OnClickButton(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);

    SelectCallback _onSelect;
    bool _subscribed = false;
};

// An open or closed arrow on a button; each accepted click flips it.
class DropDownIcon : public BaseView {
public:
    bool IsOpen() const { return _isOpen; }
    void SetIsOpen(bool open);

    // Scene data.
    std::vector<Engine::Ref<Engine::Gui::Image>> Icons;
    Engine::Gui::SpritePtr OpenIcon;
    Engine::Gui::SpritePtr CloseIcon;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void OnClickButton(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void UpdateIcons();

    Engine::Ref<EnhancedButton> _button;
    bool _isOpen = false;
};

} // namespace Com::Ombrix::View
