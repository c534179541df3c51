/*
 * Asks a yes-or-no question whose texts, answer callbacks and button states arrive as a table in
 * the popup's data. OnShow copies that table into the labels and the two callbacks, then each
 * click reports its answer and asks PopupManager to hide the popup. The two answers differ in
 * order: yes calls the handler before hiding, no hides first. Title, MessageNoAvatar and both
 * buttons are used unchecked, so the scene must bind them.
 */
#include "screens/lobby/popup/ConfirmationPopup.h"

#include "ui/picture/PlayerAvatar.h"
#include "ui/popup/PopupManager.h"

#include "core/language/LanguageManager.h"
#include "platform/base/Table.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"

namespace Com::Ombrix::View::Popup {

namespace {

// A text key, falling back when it is missing or holds no text.
std::string TextOr(const Base::Table& data, const std::string& key, const std::string& fallbackKey) {
    const auto* value = data.Find(key);
    if (value) {
        // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a
        // value of some other type ends at the translated fallback.
        if (const auto* text = std::any_cast<std::string>(value)) return *text;
        if (const auto* chars = std::any_cast<const char*>(value); chars && *chars) return *chars;
    }
    return Language::Translate(fallbackKey);
}

void SetBackground(const Engine::Ref<EnhancedLabelButton>& button, const Engine::Gui::SpritePtr& sprite) {
    if (!button) return;
    if (auto* image = button->GetGameObject()->GetComponent<Engine::Gui::Image>()) image->SetSprite(sprite);
}

} // namespace

void ConfirmationPopup::OnInit() {
    BasePopup::OnInit();
    YesButton->ClickHandler.Add(this, &ConfirmationPopup::OnClickYesHandler);
    NoButton->ClickHandler.Add(this, &ConfirmationPopup::OnClickNoHandler);
}

void ConfirmationPopup::OnShow() {
    BasePopup::OnShow();
    const auto* data = std::any_cast<Base::Table>(&Data());
    // Declared outside the if because data may point to it for the rest of the method. Without a
    // table the title and button texts come from their translation keys.
    const Base::Table empty;
    if (!data) data = &empty;
    Title->SetText(data->ContainsKey("title") ? data->GetString("title")
                                              : Language::Translate("MESSAGE_POPUP_GAME_MESSAGE_TITLE"));
    MessageNoAvatar->SetText(data->GetString("message"));
    MessageNoAvatar->GetGameObject()->SetActive(true);
    if (auto* label = YesButton->Label()) label->SetText(TextOr(*data, "yesText", "YES"));
    if (auto* label = NoButton->Label()) label->SetText(TextOr(*data, "noText", "NO"));
    handler = data->Get<Answer>("handler");
    if (data->ContainsKey("actionOnHide")) actionOnHide = data->Get<Answer>("actionOnHide");
    IsSupportBackButton = data->ContainsKey("notSupportBack") && !data->GetBool("notSupportBack", true);
    NoButton->GetGameObject()->SetActive(data->GetBool("enableNoButton", true));
    // Only the presence of the key counts here, not its value.
    ActiveSwapSpriteButton(data->ContainsKey("isIngame"));
}

// With true, yes wears the warning sprite and no the normal one; with false they trade places.
void ConfirmationPopup::ActiveSwapSpriteButton(bool isActive) {
    SetBackground(YesButton, isActive ? _warningSpr : _normalSpr);
    SetBackground(NoButton, isActive ? _normalSpr : _warningSpr);
}

void ConfirmationPopup::OnHide() {
    BasePopup::OnHide();
    if (actionOnHide) actionOnHide(false);
    if (Avatar) Avatar->Dispose();
}

void ConfirmationPopup::OnHideComplete() {
    BasePopup::OnHideComplete();
    ActiveSwapSpriteButton(false);
}

void ConfirmationPopup::OnClickYesHandler(const void*, const Base::EventArgs&) { OnClickYes(); }

void ConfirmationPopup::OnClickNoHandler(const void*, const Base::EventArgs&) { OnClickNo(); }

void ConfirmationPopup::OnClickYes() {
    if (handler) {
        // A copy is called, so the running function survives even if the callback replaces
        // handler.
        auto answer = handler;
        answer(true);
        // Cleared before the popup is hidden, otherwise OnHide would report false after a yes.
        actionOnHide = nullptr;
    }
    PopupManager::Instance()->HidePopup(this, false, true);
}

void ConfirmationPopup::OnClickNo() {
    // The popup goes first, so the hide action hears of it before the answer.
    auto answer = handler;
    PopupManager::Instance()->HidePopup(this, false, true);
    if (answer) answer(false);
}

} // namespace Com::Ombrix::View::Popup
