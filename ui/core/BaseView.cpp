/*
 * Guards a view's set-up with two flags and ties its language subscription to being enabled.
 */
#include "ui/core/BaseView.h"

#include "core/bus/Messenger.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"

namespace Com::Ombrix::View {

void BaseView::Init() {
    if (_initialized) return;
    // Set before the hooks run, so a nested Init returns at once.
    _initialized = true;
    Core::Messenger::Instance().Subscribe(this);
    OnInit();
    OnChangeLanguage();
}

void BaseView::AddEvent() {
    if (_addEvent) return;
    _addEvent = true;
    OnAddEvent();
}

void BaseView::RemoveEvent() {
    _addEvent = false;
    OnRemoveEvent();
}

void BaseView::OnEnable() {
    // Can run before Init, so overrides must not count on OnInit having run.
    OnChangeLanguage();
    if (const auto& language = Core::GlobalManager::languageManager())
        language->ChangeLanguageHandler.Add(this, &BaseView::OnChangeLanguageHandler);
}

void BaseView::OnDisable() { UnsubscribeLanguage(); }

void BaseView::OnDestroy() {
    _initialized = false;
    _addEvent = false;
    // BaseSceneView calls RemoveEvent after this, so OnRemoveEvent runs again and must tolerate
    // the repeat.
    OnRemoveEvent();
    UnsubscribeLanguage();
}

void BaseView::OnChangeLanguageHandler(const void*, const Base::EventArgs&) { OnChangeLanguage(); }

void BaseView::UnsubscribeLanguage() {
    if (const auto& language = Core::GlobalManager::languageManager())
        language->ChangeLanguageHandler.Remove(this, &BaseView::OnChangeLanguageHandler);
}

} // namespace Com::Ombrix::View
