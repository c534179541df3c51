/*
 * Sets the name's preferred width from the two buttons' active state, once at start and again
 * whenever the player menu calls the relay this view installs.
 */
#include "table/dornvale/PlayerMenuName.h"

#include "table/scene/PlayerMenu.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/LayoutElement.h"

namespace Com::Ombrix::Dornvale::View::InGame {

namespace {

bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object && object->ActiveSelf(); }

} // namespace

void PlayerMenuName::Start() {
    AddEvent();
    SetWidth();
}

void PlayerMenuName::OnAddEvent() {
    BaseView::OnAddEvent();
    _menu = ::Com::Ombrix::View::PlayerMenu::Instance();
    if (_menu) _menu->OnShowHandler = ShowRelay{this};
}

void PlayerMenuName::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (!_menu) return;
    const auto* relay = _menu->OnShowHandler.target<ShowRelay>();
    // The target lookup gives null when the callback is of another type, so a callback installed
    // later by someone else stays in place.
    if (relay && relay->name.Get() == this) _menu->OnShowHandler = nullptr;
    _menu = nullptr;
}

void PlayerMenuName::OnShow() { SetWidth(); }

void PlayerMenuName::SetWidth() {
    if (!_nameLayout) return;
    _nameLayout->SetPreferredWidth(Shown(_avatarBtn) || Shown(_facebookBtn) ? _smallWidth : _normalWidth);
}

} // namespace Com::Ombrix::Dornvale::View::InGame
