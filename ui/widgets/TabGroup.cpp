/*
 * Turns clicks on tab buttons into page changes. A click marks the tab active, recolours it and
 * raises its ActiveHandler with the tab as sender; the group reads the tab's index from that
 * sender and passes it to SetIndex, which swaps tabs and pages and raises ChangeHandler. The title
 * component listens to that last event and writes the matching translation key. Tab and page are
 * paired only by their position in the two lists, and the group's _index, -1 for no selection, is
 * what the other lookups go by.
 */
#include "ui/widgets/TabGroup.h"

#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "ui/core/TweenView.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/gui/text/Text.h"

namespace Com::Ombrix::View::Component::Tab {

// ---- TabContent

void TabContent::Show() {
    GetGameObject()->SetActive(true);
    AddEvent();
}

// Mirrors Show: the handlers AddEvent attached are taken off again, so a hidden page does not keep
// reacting through them.
void TabContent::Hide() {
    GetGameObject()->SetActive(false);
    RemoveEvent();
}

void TabContent::Dispose() { Engine::Object::Destroy(GetGameObject()); }

// ---- TabElement

void TabElement::Awake() {
    HookButton();
    _mainTabImage = GetGameObject()->GetComponent<Engine::Gui::Image>();
}

// Clearing _button first makes HookButton take its removal half only, so a button that outlives
// the tab no longer calls into it.
void TabElement::OnDestroy() {
    _button = nullptr;
    HookButton();
}

void TabElement::SetButton(EnhancedButton* button) {
    _button = button;
    HookButton();
}

void TabElement::HookButton() {
    // Setting the same button again stops here, which keeps each handler attached once. Without it
    // the handlers would be taken off and put back for nothing.
    if (_hookedButton.Get() == _button.Get()) return;
    if (EnhancedButton* old = _hookedButton.Get()) {
        old->ClickHandler.Remove(this, &TabElement::OnButtonClick);
        old->NormalStateHandler.Remove(this, &TabElement::OnButtonState);
        old->PressedStateHandler.Remove(this, &TabElement::OnButtonState);
    }
    // Remembers which button now carries the handlers, because _button may already point to
    // another one at the next call.
    _hookedButton = _button;
    if (EnhancedButton* button = _button.Get()) {
        button->ClickHandler.Add(this, &TabElement::OnButtonClick);
        button->NormalStateHandler.Add(this, &TabElement::OnButtonState);
        button->PressedStateHandler.Add(this, &TabElement::OnButtonState);
    }
}

// Runs on a click on the already selected tab too. The group then finds the index unchanged and
// returns, so the tab stays active and ChangeHandler is not raised.
void TabElement::OnButtonClick(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    isActive = true;
    ChangeState();
    OnClickHandler();
}

void TabElement::OnClickHandler() { ActiveHandler.Raise(this); }

void TabElement::Init() {
    isActive = false;
    ChangeState();
}

void TabElement::ChangeState(bool, bool) {
    // A tab that is inactive in the hierarchy keeps its old colours while isActive may still
    // change. SetVisibility makes up for this by calling here again once the tab is shown.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    if (TabImage) TweenView::ColorTo(TabImage.Get(), isActive ? ActiveColor : NormalColor, 0)->Start();
    if (TabIconImage) TweenView::ColorTo(TabIconImage.Get(), isActive ? TabIconActive : TabIconNormal, 0)->Start();
    if (TabIcon && _useIconImageColor) TabIcon->SetColor(isActive ? TabIconActive : TabIconNormal);
    if (TabTextNew) TabTextNew->SetColor(isActive ? TextActiveColor : TextNormalColor);
}

// Reads in the same order in which SetLabel writes: TabText, then TabTextNew, then the stored
// string. Change both together, or a label that was set will not be the one returned.
std::string TabElement::Label() const {
    if (TabText) return TabText->TextGraphic::Text();
    if (TabTextNew) return TabTextNew->Text();
    return _label;
}

void TabElement::SetLabel(const std::string& label) {
    if (TabText) TabText->SetText(label);
    else if (TabTextNew) TabTextNew->SetText(label);
    else _label = label;
}

bool TabElement::Visibility() const { return GetGameObject()->ActiveSelf(); }

void TabElement::SetVisibility(bool visible) {
    if (GetGameObject()->ActiveSelf() == visible) return;
    GetGameObject()->SetActive(visible);
    if (visible) ChangeState();
}

void TabElement::Dispose() {
    if (_mainTabImage) TweenView::KillAllTweens(_mainTabImage.Get(), true);
    if (TabImage) TweenView::KillAllTweens(TabImage.Get(), true);
    Engine::Object::Destroy(GetGameObject());
}

// ---- TabGroup

void TabGroup::Init() {
    // Reached from Start and from every SetIndex, whichever comes first. A second pass would
    // attach OnTabActive twice and hide the page that is already selected.
    if (_initialized) return;
    _initialized = true;
    for (std::size_t i = 0; i < Tabs.size(); ++i) {
        TabElement* tab = Tabs[i].Get();
        if (!tab) continue;
        // The index is the slot in Tabs, with empty entries counted: if slot 1 is empty, the tab
        // in slot 2 still gets 2 and stays paired with page 2.
        tab->SetIndex(static_cast<int>(i));
        tab->Init();
        tab->ActiveHandler.Add(this, &TabGroup::OnTabActive);
    }
    for (const Engine::Ref<TabContent>& content : TabContents) {
        if (!content) continue;
        content->Init();
        content->Hide();
    }
}

// Gives null for an index outside the list as well as for an empty entry, so there may be fewer
// pages than tabs.
TabContent* TabGroup::ContentAt(int index) const {
    if (index < 0 || index >= static_cast<int>(TabContents.size())) return nullptr;
    return TabContents[static_cast<std::size_t>(index)].Get();
}

void TabGroup::SetIndex(int index) {
    // Lets a caller select a tab before Start has run; the setup hides all pages, so it has to
    // come before one is shown.
    Init();
    if (index < 0 || index >= static_cast<int>(Tabs.size()) || index == _index) return;
    // Expects a non-negative _index to lie within Tabs, which is why RemoveAll sets it back to -1
    // when it empties the list.
    if (_index >= 0) {
        if (TabElement* old = Tabs[static_cast<std::size_t>(_index)].Get()) {
            old->isActive = false;
            old->ChangeState();
        }
        if (TabContent* page = ContentAt(_index)) page->Hide();
    }
    // Stored before the page is shown and the event raised, so a listener that asks for Index or
    // CurrentContent gets the new selection. Going from 0 to 2 with only two pages hides page 0,
    // selects tab 2 and leaves CurrentContent null.
    _index = index;
    if (TabElement* tab = Tabs[static_cast<std::size_t>(index)].Get()) {
        tab->isActive = true;
        tab->ChangeState();
    }
    if (TabContent* page = ContentAt(index)) page->Show();
    OnChangeHandler();
}

void TabGroup::OnTabActive(const void* sender, const Base::EventArgs&) {
    // The cast holds because TabElement raises ActiveHandler with its own this pointer; a sender
    // of another type would be misread.
    SetIndex(static_cast<const TabElement*>(sender)->Index());
}

// The pointer leads into the tab's own value, so it must not be kept beyond the tab's life.
const std::any* TabGroup::IndexValue() const {
    if (_index < 0 || _index >= static_cast<int>(Tabs.size())) return nullptr;
    const TabElement* tab = Tabs[static_cast<std::size_t>(_index)].Get();
    return tab ? &tab->Value() : nullptr;
}

TabContent* TabGroup::CurrentContent() const { return ContentAt(_index); }

std::string TabGroup::CurrentLabel() const {
    if (_index < 0 || _index >= static_cast<int>(Tabs.size())) return {};
    const TabElement* tab = Tabs[static_cast<std::size_t>(_index)].Get();
    return tab ? tab->Label() : std::string{};
}

void TabGroup::Reset() {
    // With no selection left, SetIndex accepts even the index that was selected before.
    // ChangeHandler is not raised for the reset itself.
    _index = -1;
    for (auto tab = Tabs.rbegin(); tab != Tabs.rend(); ++tab) {
        if (!*tab) continue;
        (*tab)->isActive = false;
        (*tab)->ChangeState();
    }
    for (auto page = TabContents.rbegin(); page != TabContents.rend(); ++page) {
        if (!*page) continue;
        (*page)->Reset();
        (*page)->Hide();
    }
}

void TabGroup::AddTab(TabElement* tab) {
    tab->isActive = false;
    // Taken before the tab is appended, so the size is its future slot: with three tabs present
    // the new one gets 3.
    tab->SetIndex(static_cast<int>(Tabs.size()));
    tab->ChangeState();
    tab->ActiveHandler.Add(this, &TabGroup::OnTabActive);
    Tabs.emplace_back(tab);
}

void TabGroup::RemoveAll() {
    for (const Engine::Ref<TabElement>& tab : Tabs) {
        if (!tab) continue;
        // Detached before disposal and also for tabs marked DoNotDispose, which live on and could
        // otherwise still select something in this group.
        tab->ActiveHandler.Remove(this, &TabGroup::OnTabActive);
        if (!tab->DoNotDispose) tab->Dispose();
    }
    Tabs.clear();
    for (const Engine::Ref<TabContent>& page : TabContents)
        if (page) page->Dispose();
    TabContents.clear();
    _index = -1;
}

// Touches the tab button only: hiding the selected tab leaves its page and the selection as they
// are.
void TabGroup::SetTabShown(int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(Tabs.size())) return;
    if (TabElement* tab = Tabs[static_cast<std::size_t>(index)].Get()) tab->GetGameObject()->SetActive(shown);
}

void TabGroup::OnDestroy() {
    // Tabs that outlive the group must not call back into it.
    for (const Engine::Ref<TabElement>& tab : Tabs)
        if (tab) tab->ActiveHandler.Remove(this, &TabGroup::OnTabActive);
}

// ---- TabTitleLocalize

void TabTitleLocalize::Awake() { _tabGroup = GetGameObject()->GetComponent<TabGroup>(); }

void TabTitleLocalize::OnEnable() {
    if (!_tabGroup) return;
    _tabGroup->ChangeHandler.Add(this, &TabTitleLocalize::OnChange);
    // Catches up with a selection made while the component was disabled and not listening.
    SetLocalize();
}

void TabTitleLocalize::OnDisable() {
    if (_tabGroup) _tabGroup->ChangeHandler.Remove(this, &TabTitleLocalize::OnChange);
}

void TabTitleLocalize::SetLocalize() {
    if (!_tabGroup) return;
    const int index = _tabGroup->Index();
    // With nothing selected the variable keeps its last key.
    if (index < 0) return;
    // Tabs beyond the list of keys share DefaultKey: with two keys, index 1 uses the second and
    // index 2 the default.
    const std::string& key = index < static_cast<int>(Keys.size()) ? Keys[static_cast<std::size_t>(index)] : DefaultKey;
    Core::GlobalManager::languageManager()->SetLocalizeVariable(LocalizeVariable, key);
}

} // namespace Com::Ombrix::View::Component::Tab
