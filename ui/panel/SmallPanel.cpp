/*
 * Opens and closes a pop-out panel by switching its object on and off, and lets a group close the
 * others when one opens. Clicks end in Show or Hide; Show then calls ShowHandler, through which
 * the group hides the remaining panels. Hide reports nothing, so this chain stops after one round.
 */
#include "ui/panel/SmallPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"

namespace Com::Ombrix::View {

namespace {

void SetActive(const Engine::Ref<EnhancedButton>& button, bool active) {
    if (button) button->GetGameObject()->SetActive(active);
}

// Switches off just the image, not the object: the panel may be a child of the button and would
// vanish with it.
void SetOpenImage(const Engine::Ref<EnhancedButton>& button, bool enabled) {
    if (!button) return;
    if (auto* image = button->GetGameObject()->GetComponent<Engine::Gui::Image>()) image->SetEnabled(enabled);
}

} // namespace

// The button references must be set before this runs, as a button assigned later gets no listener
// here.
void SmallPanel::Start() {
    if (_openButton) _openButton->ClickHandler.Add(this, &SmallPanel::OnOpenClick);
    if (_closeButton) _closeButton->ClickHandler.Add(this, &SmallPanel::OnCloseClick);
    if (_panel) _panel->GetGameObject()->SetActive(false);
}

void SmallPanel::OnDestroy() {
    if (_openButton) _openButton->ClickHandler.Remove(this, &SmallPanel::OnOpenClick);
    if (_closeButton) _closeButton->ClickHandler.Remove(this, &SmallPanel::OnCloseClick);
}

bool SmallPanel::IsOpen() const { return _panel && _panel->GetGameObject()->ActiveSelf(); }

void SmallPanel::OnOpenClick(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (IsOpen()) Hide();
    else Show();
}

void SmallPanel::OnCloseClick(const void*, const EnhancedButton::PointerEventDataEventArgs&) { Hide(); }

void SmallPanel::Show() {
    // A panel that is already open returns here, so its ShowHandler is not called again.
    if (IsOpen()) return;
    SetOpenImage(_openButton, false);
    if (_panel) _panel->GetGameObject()->SetActive(true);
    SetActive(_closeButton, true);
    if (ShowHandler) ShowHandler(this);
}

// Has no check for being open, so it can be called on a closed panel and simply sets the closed
// state again.
void SmallPanel::Hide() {
    SetOpenImage(_openButton, true);
    SetActive(_closeButton, false);
    if (_panel) _panel->GetGameObject()->SetActive(false);
}

// Takes over each panel's ShowHandler, replacing a callback set earlier. The panels keep the
// callback and may outlive the group, hence the test of self inside it.
void SmallPanelGroup::OnAddEvent() {
    const Engine::Ref<SmallPanelGroup> self = this;
    for (const auto& panel : _smallPanels)
        if (panel)
            panel->ShowHandler = [self](SmallPanel* shown) {
                if (self) self->OnPanelShown(shown);
            };
}

void SmallPanelGroup::OnPanelShown(SmallPanel* shown) {
    for (const auto& panel : _smallPanels)
        if (panel && panel.Get() != shown) panel->Hide();
}

void SmallPanelGroup::HideAll() {
    for (const auto& panel : _smallPanels)
        if (panel) panel->Hide();
}

} // namespace Com::Ombrix::View
