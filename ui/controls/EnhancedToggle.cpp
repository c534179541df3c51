/*
 * Carries a tap from a toggle to its group and the resulting selection back. A tapped toggle
 * leaves its own state alone and raises its events; the group works out the new index and writes
 * the selected state to its toggles, and each passes it to the check mark found when it was
 * enabled. The group's Start has to collect the toggles before it subscribes to them.
 */
#include "ui/controls/EnhancedToggle.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"

#include <algorithm>

namespace Com::Ombrix::View {

void ToggleCheckMark::Awake() {
    // A value set while the mark was still inactive keeps its look.
    if (_valueSet) OnValueChange(_isEnabled);
    else Group()->SetAlpha(0);
}

void ToggleCheckMark::SetIsEnabled(bool value) {
    _isEnabled = value;
    _valueSet = true;
    OnValueChange(value);
}

void ToggleCheckMark::OnValueChange(bool value) { Group()->SetAlpha(value ? 1.0f : 0.0f); }

// Fetched on first use, because SetIsEnabled may run before Awake.
Engine::Gui::CanvasGroup* ToggleCheckMark::Group() {
    if (!_canvasGroup) _canvasGroup = GetGameObject()->GetOrAddComponent<Engine::Gui::CanvasGroup>();
    return _canvasGroup.Get();
}

void AlphaToggleCheckMark::OnValueChange(bool value) { Group()->SetAlpha(value ? _onAlpha : _offAlpha); }

void EnhancedToggle::OnEnable() { _checkMark = GetComponentInChildren<ToggleCheckMark>(); }

void EnhancedToggle::SetIsSelected(bool value) {
    _isSelected = value;
    if (_checkMark) _checkMark->SetIsEnabled(value);
}

void EnhancedToggle::OnPointerClick(Engine::Gui::PointerEventData&) {
    ClickHandler.Raise(this);
    ClickToggleHandler.Raise(this, this);
}

void EnhancedToggleGroup::Start() {
    Init();
    AddEvent();
}

void EnhancedToggleGroup::OnInit() {
    BaseView::OnInit();
    if (_toggles.empty()) {
        for (EnhancedToggle* toggle : GetComponentsInChildren<EnhancedToggle>()) _toggles.emplace_back(toggle);
        _togglesCount = static_cast<int>(_toggles.size());
    }
    _selectedIndex = -1;
}

// Covers the same range as OnRemoveEvent, so _toggles and _togglesCount must stay unchanged while
// subscribed.
void EnhancedToggleGroup::OnAddEvent() {
    for (int i = 0; i < Count(); ++i)
        if (_toggles[i]) _toggles[i]->ClickToggleHandler.Add(this, &EnhancedToggleGroup::OnClickToggle);
}

void EnhancedToggleGroup::OnRemoveEvent() {
    for (int i = 0; i < Count(); ++i)
        if (_toggles[i]) _toggles[i]->ClickToggleHandler.Remove(this, &EnhancedToggleGroup::OnClickToggle);
}

// The click subscriptions stay in place, so the group reacts to taps again once enabled.
void EnhancedToggleGroup::OnDisable() {
    BaseView::OnDisable();
    for (int i = 0; i < Count(); ++i)
        if (_toggles[i]) _toggles[i]->SetIsSelected(false);
    _selectedIndex = -1;
}

void EnhancedToggleGroup::OnClickToggle(const void*, EnhancedToggle* const& toggle) {
    for (int i = 0; i < Count(); ++i) {
        EnhancedToggle* current = _toggles[i].Get();
        const bool tapped = current && current == toggle;
        // With index 0 selected, a tap on toggle 2 makes it 2 and clears toggle 0; a second tap on
        // toggle 2 makes it -1 and clears that one too.
        if (tapped) _selectedIndex = _selectedIndex == i ? -1 : i;
        // Only the toggle that just became the selection shows selected.
        if (current) current->SetIsSelected(tapped && _selectedIndex == i);
    }
    OnSelectIndex(_selectedIndex);
}

// A count set in the scene never reaches past the toggles there are.
int EnhancedToggleGroup::Count() const {
    const int size = static_cast<int>(_toggles.size());
    // Zero or less means no limit: with 3 toggles, a count of 5 or 0 gives 3 and a count of 2
    // gives 2.
    return _togglesCount > 0 ? std::min(_togglesCount, size) : size;
}

} // namespace Com::Ombrix::View
