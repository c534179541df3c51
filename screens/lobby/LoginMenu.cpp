/*
 * Runs the sign-in panel: it slides in and out vertically, and its buttons either open a popup or
 * pass the sign-in to the session port. BuildLoginMenu makes the panel and its buttons, and
 * Initialize must follow before Show, since it attaches the handlers and records the resting
 * height. Show and Hide both go through Move, which allows one slide at a time. A click does
 * nothing while the session port or the popup manager is absent.
 */
#include "screens/lobby/LoginMenu.h"

#include "screens/lobby/popup/PopupText.h"
#include "ui/core/PrefabKit.h"
#include "ui/core/TweenView.h"
#include "ui/popup/PopupManager.h"

#include "core/port/SessionPort.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"

#include <string>

namespace Com::Ombrix::View::Intro {

namespace {

// Asked for anew at every click instead of being stored, so a session that appears after the panel
// was built is still found.
Core::ISessionPort* TheSession() { return Core::SessionPort::Instance(); }

void Open(PopupName name) {
    if (auto* popups = PopupManager::Instance()) popups->ShowPopup(name);
}

} // namespace

// Prepares the panel and leaves it hidden. The buttons are tested one by one, so a panel may leave
// some of them out.
void LoginMenu::Initialize() {
    Init();
    if (GoogleButton) GoogleButton->GetGameObject()->SetActive(true);
    // The two buttons occupy the same spot, so one must be off while the other is on.
    if (AppleButton) AppleButton->GetGameObject()->SetActive(false);
    // Guards against a repeated call: a second Add would make one click sign in or open a popup
    // twice.
    if (!_wired) {
        _wired = true;
        if (GoogleButton) GoogleButton->ClickHandler.Add(this, &LoginMenu::OnClickGoogle);
        if (FacebookButton) FacebookButton->ClickHandler.Add(this, &LoginMenu::OnClickFacebook);
        if (GuestButton) GuestButton->ClickHandler.Add(this, &LoginMenu::OnClickGuest);
        if (LoginButton) LoginButton->ClickHandler.Add(this, &LoginMenu::OnClickLogin);
        if (ReportButton) ReportButton->ClickHandler.Add(this, &LoginMenu::OnClickReport);
    }
    // Must be read before Hide moves the panel away; the height it stands at now becomes the
    // target of every later Show.
    _showPosition = GetTransform()->LocalPosition().y;
    Hide(0, 0);
}

// Stops any slide and takes back the handlers Initialize added, so that no button keeps calling a
// destroyed panel. A panel that was never initialised has none to take back.
void LoginMenu::OnDestroy() {
    BaseView::OnDestroy();
    TweenView::KillAllTweens(GetTransform());
    if (!_wired) return;
    if (GoogleButton) GoogleButton->ClickHandler.Remove(this, &LoginMenu::OnClickGoogle);
    if (FacebookButton) FacebookButton->ClickHandler.Remove(this, &LoginMenu::OnClickFacebook);
    if (GuestButton) GuestButton->ClickHandler.Remove(this, &LoginMenu::OnClickGuest);
    if (LoginButton) LoginButton->ClickHandler.Remove(this, &LoginMenu::OnClickLogin);
    if (ReportButton) ReportButton->ClickHandler.Remove(this, &LoginMenu::OnClickReport);
}

void LoginMenu::Show(float time, float delay) {
    // The object is switched on before the slide begins, because Hide leaves it inactive.
    GetGameObject()->SetActive(true);
    Move(_showPosition, time, delay, true, false);
}

void LoginMenu::Hide(float time, float delay) { Move(_hidePosition, time, delay, false, true); }

// Slides to the given height; nothing moves until Start, so the delay, easing and completion are
// all set first. Show asks for easing and Hide for the switch-off.
void LoginMenu::Move(float y, float time, float delay, bool ease, bool switchOff) {
    // A slide still under way would end on the other side, or switch the panel off after a show.
    TweenView::KillAllTweens(GetTransform());
    TweenItemPtr move = TweenView::MoveY(GetTransform(), y, time, true);
    move->SetDelay(delay);
    if (ease) move->SetEaseType(Engine::Tween::Ease::OutQuart);
    if (switchOff) {
        // The callback may run after the panel is gone, so it holds a Ref and tests it instead of
        // using this directly.
        const Engine::Ref<LoginMenu> self = this;
        move->SetOnComplete([self](TweenItem&) {
            if (self) self->GetGameObject()->SetActive(false);
        });
    }
    move->Start();
}

void LoginMenu::OnClickLogin(const void*, const Args&) { Open(PopupName::Login); }

void LoginMenu::OnClickReport(const void*, const Args&) { Open(PopupName::Report); }

void LoginMenu::OnClickGuest(const void*, const Args&) {
    if (auto* controller = TheSession()) controller->LoginWithGuest(false);
}

void LoginMenu::OnClickFacebook(const void*, const Args&) {
    if (auto* controller = TheSession()) controller->LoginWithFacebook(false);
}

void LoginMenu::OnClickGoogle(const void*, const Args&) {
    if (auto* controller = TheSession()) controller->LoginWithGoogle();
}

void LoginMenu::OnClickApple(const void*, const Args&) {
    if (auto* controller = TheSession()) controller->LoginWithApple();
}

// Builds a 520 by 470 box with its buttons in one column. The sign-in buttons are 64 high and 80
// apart, leaving gaps of 16: the first ends at 170 - 32 = 138 and the next starts at 90 + 32 =
// 122.
LoginMenu* BuildLoginMenu(Engine::Transform* parent) {
    Engine::GameObject* panel = Kit::Box("LoginMenu", parent, {0, 0}, {520, 470}, {1, 1, 1, 0.95f});
    auto* menu = panel->AddComponent<LoginMenu>();
    // Makes one button with a centred label of the same size; the caption is given as a text key,
    // not as finished text.
    const auto button = [panel](const std::string& name, float y, const std::string& key, Engine::Vector2 size) {
        EnhancedButton* made = Kit::Button(name, panel->GetTransform(), {0, y}, size);
        Engine::Gui::RichTextLabel* label = Kit::Label("Label", made->GetTransform(), {0, 0}, size);
        label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
        label->SetFontSize(26);
        label->SetColor(Kit::ButtonTextColor);
        Popup::Localized(label, key);
        return made;
    };
    menu->LoginButton = button("LoginButton", 170, "LOGIN_MENU_EMAIL", {420, 64});
    menu->FacebookButton = button("FacebookButton", 90, "LOGIN_MENU_FACEBOOK", {420, 64});
    menu->GoogleButton = button("GoogleButton", 10, "LOGIN_MENU_GOOGLE", {420, 64});
    // In the games-service button's place, for the other platform.
    menu->AppleButton = button("AppleButton", 10, "LOGIN_MENU_APPLE", {420, 64});
    menu->GuestButton = button("GuestButton", -70, "LOGIN_MENU_GUEST", {420, 64});
    // Smaller and set apart from the sign-in choices: the gap above it is 48, from -102 down to
    // -150.
    menu->ReportButton = button("ReportButton", -175, "LOGIN_MENU_REPORT", {260, 50});
    return menu;
}

} // namespace Com::Ombrix::View::Intro
