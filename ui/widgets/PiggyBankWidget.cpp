/*
 * Shows the piggy bank as open or closed and opens its popup on a click. Load, reload and enabling
 * lead to CheckAvailable, which reads the current bank from its module and passes the outcome to
 * SetState. SetState keeps the open and closed objects and the button in agreement. OnAddEvent
 * remembers what it subscribed to, and OnRemoveEvent undoes exactly that.
 */
#include "ui/widgets/PiggyBankWidget.h"

#include "ui/picture/DownloadableImage.h"
#include "ui/popup/PopupManager.h"

#include "core/global/GlobalManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/SmartfoxManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/piggybank/PiggyBankManager.h"

#include <string>

namespace Com::Ombrix::View::Component {

namespace {

std::shared_ptr<WebService::PiggyBank::PiggyBankManager> PiggyModule() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<WebService::PiggyBank::PiggyBankManager>() : nullptr;
}

void SetActiveIfChanged(const Engine::Ref<Engine::GameObject>& object, bool active) {
    // Objects already in the wanted state are left alone, so repeated checks cause no needless
    // activation calls.
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

} // namespace

void PiggyBankWidget::OnInit() {
    AddEvent();
    // A bank loaded before the subscription raises no event here, so the current state is read
    // once.
    CheckAvailable();
}

void PiggyBankWidget::OnEnable() {
    BaseView::OnEnable();
    CheckAvailable();
}

void PiggyBankWidget::OnAddEvent() {
    if (auto module = PiggyModule()) {
        module->PiggyBankLoadedHandler.Add(this, &PiggyBankWidget::OnLoaded);
        module->DisposedHandler.Add(this, &PiggyBankWidget::OnDisposed);
        module->PiggyBankForceReloadedHandler.Add(this, &PiggyBankWidget::OnLoaded);
        // A weak reference, so the widget can unsubscribe from this module later without
        // prolonging its life.
        _module = module;
    }
    if (_piggyBankButton) {
        _piggyBankButton->ClickHandler.Add(this, &PiggyBankWidget::OnClick);
        // Kept apart from _piggyBankButton: if that is reassigned, the handler is still removed
        // from the button that received it.
        _subscribedButton = _piggyBankButton;
    }
}

void PiggyBankWidget::OnRemoveEvent() {
    if (auto module = _module.lock()) {
        module->PiggyBankLoadedHandler.Remove(this, &PiggyBankWidget::OnLoaded);
        module->DisposedHandler.Remove(this, &PiggyBankWidget::OnDisposed);
        module->PiggyBankForceReloadedHandler.Remove(this, &PiggyBankWidget::OnLoaded);
    }
    // With both references cleared, a second call removes nothing.
    _module.reset();
    if (_subscribedButton) _subscribedButton->ClickHandler.Remove(this, &PiggyBankWidget::OnClick);
    _subscribedButton = nullptr;
}

void PiggyBankWidget::CheckAvailable() {
    const auto module = PiggyModule();
    const auto piggy = module ? module->Piggy() : nullptr;
    if (piggy) {
        // An inactive widget is switched on when a bank exists. Without one, the object's active
        // state, picture and chip text stay as they are, and just the closed state is set.
        GetGameObject()->SetActive(true);
        if (_thumbnail) _thumbnail->DownloadImage(piggy->Thumbnail());
        if (_chip) _chip->SetText(std::to_string(piggy->Reward()));
    }
    SetState(piggy != nullptr);
}

void PiggyBankWidget::SetState(bool isOpen) {
    _isOpen = isOpen;
    SetActiveIfChanged(_openObj, isOpen);
    SetActiveIfChanged(_closeObj, !isOpen);
    // The button is enabled together with the open state, so a closed bank does not offer its
    // popup.
    if (_piggyBankButton) _piggyBankButton->SetIsEnable(isOpen);
}

void PiggyBankWidget::OnLoaded(const void*, const Base::EventArgs&) { CheckAvailable(); }

// Closes directly instead of through CheckAvailable, so the result does not depend on what the
// module returns while it is being disposed.
void PiggyBankWidget::OnDisposed(const void*, const Base::EventArgs&) { SetState(false); }

void PiggyBankWidget::OnClick(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    auto* popups = PopupManager::Instance();
    if (!popups) return;
    const auto& sf = Core::GlobalManager::sfManager();
    // A missing connection manager counts as being offline and leads to the network error.
    if (sf && sf->HasInternet()) popups->ShowPopup(PopupName::PiggyBank);
    else popups->ShowNetworkError();
}

} // namespace Com::Ombrix::View::Component
