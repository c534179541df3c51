/*
 * Shows a message described by a table and runs the callbacks that came with it. OnShow copies
 * texts, handlers and flags from the table into the popup; a click runs its handler, then hides
 * the popup. Hiding runs actionOnHide, unless a click handler has already taken its place.
 */
#include "screens/lobby/popup/MessagePopup.h"

#include "screens/lobby/popup/PopupText.h"
#include "ui/popup/PopupManager.h"

#include "core/language/LanguageManager.h"
#include "platform/base/Table.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/text/RichTextLabel.h"

#include <utility>

namespace Com::Ombrix::View::Popup {

void MessagePopup::OnInit() {
    BasePopup::OnInit();
    // Subscribed here because doing it in OnShow would add one more subscription at each showing.
    _okButton->ClickHandler.Add(this, &MessagePopup::OnClickConfirm);
    _cancelButton->ClickHandler.Add(this, &MessagePopup::OnClickCancel);
}

void MessagePopup::OnShow() {
    BasePopup::OnShow();
    // The pointer form of any_cast gives null for empty or foreign data instead of throwing.
    const auto* data = std::any_cast<Base::Table>(&Data());
    if (!data) {
        _confirmHandler = nullptr;
        actionOnHide = nullptr;
        return;
    }
    const auto* title = data->Find("title");
    _title->SetText(title ? AsText(*title) : Language::Translate("MESSAGE_POPUP_GAME_MESSAGE_TITLE"));
    if (const auto* content = data->Find("content")) _content->SetText(AsText(*content));
    _confirmHandler = data->Get<Action>("handler");
    _cancelHandler = data->Get<Action>("cancelHandler");
    // Presence of the key decides, not its value: "isConfirm" set to false still shows cancel.
    _cancelButton->GetGameObject()->SetActive(data->ContainsKey("isConfirm"));
    if (data->ContainsKey("actionOnHide")) actionOnHide = data->Get<Action>("actionOnHide");
    IsSupportBackButton = !data->GetBool("notSupportBack", false);
    _okButton->SetIsEnable(!data->ContainsKey("closeable"));
}

void MessagePopup::OnHide() {
    BasePopup::OnHide();
    if (actionOnHide) {
        // The action may open another message; it must not run again on that one's hide.
        auto action = std::exchange(actionOnHide, nullptr);
        action();
    }
}

void MessagePopup::OnClickConfirm(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (_confirmHandler) {
        // Runs from a copy, since the handler may open another message and so overwrite the field
        // during the call.
        auto handler = _confirmHandler;
        handler();
        // Cleared before hiding, so OnHide finds nothing to run. Without a confirm handler it
        // stays, and OK triggers it through the hide.
        actionOnHide = nullptr;
    }
    PopupManager::Instance()->HidePopup(this, false, true);
}

void MessagePopup::OnClickCancel(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (_cancelHandler) {
        auto handler = _cancelHandler;
        handler();
        actionOnHide = nullptr;
    }
    PopupManager::Instance()->HidePopup(this, false, true);
}

} // namespace Com::Ombrix::View::Popup
