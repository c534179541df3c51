/*
 * Keeps a list of values, shows them as rows in a panel and reports the one chosen. The first
 * Show, SetDefault or SetKey builds the rows from the stored values. A row click travels from the
 * row's button through its callback to Choose, where SetDefault and SetKey also end. Choose
 * updates the title and the stored choice, toggles the panel, raises OnSelectHandler and then
 * marks the rows. DropDownIcon works apart from this: it flips its own flag on its button's clicks
 * and does not read the panel's state.
 */
#include "ui/controls/EnhancedDropdown.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"

#include <stdexcept>

namespace Com::Ombrix::View {

void EnhancedDropdown::Start() {
    if (DropObject) DropObject->SetActive(_isShowDropDown);
}

void EnhancedDropdown::OnPointerClick(Engine::Gui::PointerEventData&) { Show(); }

void EnhancedDropdown::UpdateValue(std::vector<DropdownValue> values) {
    _arrayDropdownValue = std::move(values);
    const std::size_t count = _arrayDropdownValue.size();
    // Before the rows are built the list is empty, so the values are only stored here and
    // InitItems reads them later.
    if (_listDropDownItem.size() != count) return;
    for (std::size_t i = 0; i < count; ++i)
        if (_listDropDownItem[i])
            _listDropDownItem[i]->UpdateData(_arrayDropdownValue[i], static_cast<int>(i), i + 1 == count);
}

void EnhancedDropdown::Show() {
    InitItems();
    _isShowDropDown = !_isShowDropDown;
    if (DropObject) DropObject->SetActive(_isShowDropDown);
    OnDropdownShow();
}

void EnhancedDropdown::SetDefault(int index) {
    InitItems();
    if (index < 0 || static_cast<std::size_t>(index) >= _listDropDownItem.size())
        throw std::out_of_range("EnhancedDropdown::SetDefault: no entry " + std::to_string(index));
    const DropDownItem* item = _listDropDownItem[static_cast<std::size_t>(index)].Get();
    // The row's own value comes first. A null row falls back to the stored values, where at()
    // throws std::out_of_range if the index is past them.
    const DropdownValue value =
        item ? item->Value : _arrayDropdownValue.at(static_cast<std::size_t>(index));
    // Marked as shown, so that choosing hides the panel.
    _isShowDropDown = true;
    Choose(value);
    OnDropdownShow();
}

void EnhancedDropdown::SetKey(const ControlValue& key) {
    InitItems();
    for (const DropdownValue& value : _arrayDropdownValue) {
        // Type and value must both match: a key holding the text "5" does not find an entry keyed
        // by the int 5.
        if (!(value.Key == key)) continue;
        _isShowDropDown = true;
        // Passes the stored entry, not one made from `key`: Choose marks rows by key object, and
        // the stored entry shares its object with its row, while an equal `key` may not.
        Choose(DropdownValue(value));
        return;
    }
}

void EnhancedDropdown::InitItems() {
    if (_isInitItem) return;
    _isInitItem = true;
    const std::size_t count = _arrayDropdownValue.size();
    // Rows keep this callback, so it holds a Ref and tests it on each call. A click that comes
    // after the drop-down is gone then does nothing.
    const Engine::Ref<EnhancedDropdown> self = this;
    const DropDownItem::SelectCallback onSelect = [self](const DropdownValue& value) {
        if (self) self->OnDropDownItemSelect(value);
    };
    for (std::size_t i = 0; i < count; ++i) {
        const int index = static_cast<int>(i);
        const bool isLast = i + 1 == count;
        if (i < _listDropDownItem.size() && _listDropDownItem[i]) {
            _listDropDownItem[i]->UpdateData(_arrayDropdownValue[i], index, isLast);
            continue;
        }
        Engine::GameObject* object = Engine::Object::Instantiate(BaseDropDownItem, Container.Get());
        auto* item = object ? object->GetComponent<DropDownItem>() : nullptr;
        if (!item) {
            Engine::Debug::LogError("EnhancedDropdown: the entry template has no DropDownItem");
            Engine::Object::Destroy(object);
            return;
        }
        object->SetActive(true);
        item->InitData(onSelect, _arrayDropdownValue[i], index, isLast);
        if (i < _listDropDownItem.size()) _listDropDownItem[i] = item;
        else _listDropDownItem.emplace_back(item);
    }
    while (_listDropDownItem.size() > count) {
        if (DropDownItem* extra = _listDropDownItem.back().Get()) Engine::Object::Destroy(extra->GetGameObject());
        _listDropDownItem.pop_back();
    }
}

void EnhancedDropdown::Choose(const DropdownValue& chosen) {
    const DropdownValue value = chosen;  // the caller's may be an entry's, which handlers may rebuild
    if (_title) _title->SetText(value.Label);
    // Stored before any event is raised, so a handler that reads ValueSelect gets the new entry.
    _valueSelect = value;
    // Show toggles, so this hides the panel only if it is marked as shown; that is why SetDefault
    // and SetKey set the flag first. It also raises ShowDropdownHandler, ahead of OnSelectHandler,
    // although the panel is closing.
    Show();
    OnSelectHandler.Raise(this, value);
    if (!_useSelectItem) return;
    // Compares key objects, not values: of two rows whose keys were made separately from 5, only
    // the chosen one is marked. Rows without a key all count as the same, so choosing one marks
    // every such row.
    for (const Engine::Ref<DropDownItem>& item : _listDropDownItem)
        if (item) item->UpdateSelected(ControlValue::SameObject(item->Value.Key, value.Key));
}

void DropDownItem::InitData(SelectCallback onSelect, const EnhancedDropdown::DropdownValue& value, int index,
                            bool isLast) {
    _onSelect = std::move(onSelect);
    // A repeated InitData replaces the callback but adds no second click handler, which would
    // report each click twice.
    if (!_subscribed && Button) {
        Button->ClickHandler.Add(this, &DropDownItem::OnClickButton);
        _subscribed = true;
    }
    UpdateData(value, index, isLast);
}

void DropDownItem::UpdateData(const EnhancedDropdown::DropdownValue& value, int index, bool isLast) {
    Value = value;
    if (ItemLabel) ItemLabel->SetText(value.Label);
    GetTransform()->SetLocalScale(Engine::Vector3::One());
    // With three entries, rows 0 and 1 show the line and row 2 does not; only row 1 gets the
    // background.
    if (Line) Line->SetActive(!isLast);
    // Never turned off again: a row keeps its parity.
    if (_bg && index % 2 == 1) _bg->SetActive(true);
}

void DropDownItem::UpdateSelected(bool isSelected) {
    if (_selectedIcon && _selectedIcon->ActiveSelf() != isSelected) _selectedIcon->SetActive(isSelected);
}

// Can run more than once. Clearing the flag lets a later InitData subscribe again.
void DropDownItem::Dispose() {
    if (_subscribed && Button) Button->ClickHandler.Remove(this, &DropDownItem::OnClickButton);
    _subscribed = false;
    _onSelect = nullptr;
}

void DropDownItem::OnClickButton(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (_onSelect) _onSelect(Value);
}

void DropDownIcon::Awake() {
    Subscribe();
    _isOpen = false;
    UpdateIcons();
}

// The button may be added after this view.
void DropDownIcon::Start() { Subscribe(); }

void DropDownIcon::OnDestroy() {
    BaseView::OnDestroy();
    if (_button) _button->ClickHandler.Remove(this, &DropDownIcon::OnClickButton);
}

void DropDownIcon::Subscribe() {
    // Awake and Start both come here. Once the button is found the second call stops, since two
    // handlers would flip the arrow twice per click and leave it unchanged.
    if (_button) return;
    _button = GetComponent<EnhancedButton>();
    if (_button) _button->ClickHandler.Add(this, &DropDownIcon::OnClickButton);
}

void DropDownIcon::SetIsOpen(bool open) {
    _isOpen = open;
    UpdateIcons();
}

void DropDownIcon::OnClickButton(const void*, const EnhancedButton::PointerEventDataEventArgs&) { SetIsOpen(!_isOpen); }

void DropDownIcon::UpdateIcons() {
    for (const Engine::Ref<Engine::Gui::Image>& icon : Icons)
        if (icon) icon->SetSprite(_isOpen ? OpenIcon : CloseIcon);
}

} // namespace Com::Ombrix::View
