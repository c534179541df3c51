/*
 * Keeps the gift buttons of a friend row and the gift counters of the tab in step with the gift
 * manager. Neither component stores gift state: each event makes them ask the manager again and
 * redraw. In a row the accept and send buttons take turns, decided by whether a gift from that
 * friend can be accepted. A tap only asks the manager to send or accept, and the buttons change
 * when its event comes back. The subscribed manager is held weakly, so removal goes to the same
 * object and does nothing once it is gone.
 */
#include "screens/social/messenger/GiftComponents.h"

#include "screens/social/messenger/MessengerModules.h"

#include "core/language/LanguageManager.h"
#include "webservice/gift/GiftManager.h"

#include "platform/base/StringUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/text/RichTextLabel.h"

#include <string>

namespace Com::Ombrix::View::Popup::Messenger {

namespace {

std::shared_ptr<WebService::Gift::GiftManager> Gifts() { return Modules::Ws<WebService::Gift::GiftManager>(); }

// Without a language manager the key itself is returned, and Counted then finds no tags in it to
// replace.
std::string Lang(const std::string& key) {
    const auto& language = Core::GlobalManager::languageManager();
    return language ? language->Get(key) : key;
}

// With 3 and 10, a text such as "[COUNT]/[TOTAL]" becomes "3/10". The first replacement inserts
// only a number, so it cannot create a tag for the second.
std::string Counted(const std::string& key, int count, int total) {
    return Base::ReplaceAll(Base::ReplaceAll(Lang(key), "[COUNT]", std::to_string(count)), "[TOTAL]",
                            std::to_string(total));
}

// Touches the object only on a real change, because these updates run for every row on every gift
// event and activation has side effects.
void Activate(const Engine::Ref<EnhancedButton>& button, bool active) {
    if (button && button->GetGameObject()->ActiveSelf() != active) button->GetGameObject()->SetActive(active);
}

} // namespace

// ---- GiftComponent

void GiftComponent::OnAddEvent() {
    if (_sendGift) _sendGift->ClickHandler.Add(this, &GiftComponent::OnClickSend);
    if (_acceptGift) _acceptGift->ClickHandler.Add(this, &GiftComponent::OnClickAccept);
    if (const auto gifts = Gifts()) {
        gifts->SentHandler.Add(this, &GiftComponent::OnSent);
        gifts->ReceivedHandler.Add(this, &GiftComponent::OnReceived);
        gifts->AcceptHandler.Add(this, &GiftComponent::OnAccepted);
        _gifts = gifts;
    }
}

// Mirrors OnAddEvent, except that the manager comes from the weak pointer and not from a new
// lookup, which could return a different one.
void GiftComponent::OnRemoveEvent() {
    if (_sendGift) _sendGift->ClickHandler.Remove(this, &GiftComponent::OnClickSend);
    if (_acceptGift) _acceptGift->ClickHandler.Remove(this, &GiftComponent::OnClickAccept);
    if (const auto gifts = _gifts.lock()) {
        gifts->SentHandler.Remove(this, &GiftComponent::OnSent);
        gifts->ReceivedHandler.Remove(this, &GiftComponent::OnReceived);
        gifts->AcceptHandler.Remove(this, &GiftComponent::OnAccepted);
    }
    _gifts.reset();
}

// The account id has to be stored first, since both updates read it.
void GiftComponent::UpdateData(int accountId) {
    _accountId = accountId;
    UpdateAcceptButton();
    UpdateSendButton();
}

void GiftComponent::UpdateAcceptButton() {
    const auto gifts = Gifts();
    // Without a gift manager the accept button is hidden, and the send button takes its place in a
    // disabled state.
    Activate(_acceptGift, gifts && gifts->CanAcceptGift(_accountId));
}

void GiftComponent::UpdateSendButton() {
    const auto gifts = Gifts();
    // The negation of the accept button's condition, so exactly one of the two is active after
    // both updates.
    Activate(_sendGift, !(gifts && gifts->CanAcceptGift(_accountId)));
    // Visible does not mean usable: once CanSendGift says no, the button stays in place but takes
    // no taps.
    if (_sendGift) _sendGift->SetInteractable(gifts && gifts->CanSendGift(_accountId));
}

// The limits are the screen's to keep: a second tap before the button turns must not count twice.
void GiftComponent::OnClickSend(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    const auto gifts = Gifts();
    if (gifts && gifts->CanSendGift(_accountId)) gifts->SendGift(_accountId);
}

// Checks again at the tap, because the button can still show the state from before the last event.
void GiftComponent::OnClickAccept(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    const auto gifts = Gifts();
    if (gifts && gifts->CanAcceptGift(_accountId)) gifts->AcceptGift(_accountId);
}

// Sending does not change whether a gift can be accepted, so the accept button is left as it is.
void GiftComponent::OnSent(const void*, const WebService::Gift::SentArgs&) { UpdateSendButton(); }

// Both are refreshed because they share one place: an accept button that appears must push the
// send button out.
void GiftComponent::OnReceived(const void*, const WebService::Gift::ReceivedArgs&) {
    UpdateAcceptButton();
    UpdateSendButton();
}

// Accepting takes the accept button away, and the send button returns, enabled or not by
// CanSendGift.
void GiftComponent::OnAccepted(const void*, const WebService::Gift::AcceptedArgs&) {
    UpdateAcceptButton();
    UpdateSendButton();
}

// ---- GiftStatsComponent

void GiftStatsComponent::OnAddEvent() {
    if (const auto gifts = Gifts()) {
        gifts->SentHandler.Add(this, &GiftStatsComponent::OnSent);
        gifts->AcceptHandler.Add(this, &GiftStatsComponent::OnAccepted);
        _gifts = gifts;
    }
}

void GiftStatsComponent::OnRemoveEvent() {
    if (const auto gifts = _gifts.lock()) {
        gifts->SentHandler.Remove(this, &GiftStatsComponent::OnSent);
        gifts->AcceptHandler.Remove(this, &GiftStatsComponent::OnAccepted);
    }
    _gifts.reset();
}

void GiftStatsComponent::Show() {
    // The counters are read again on every Show, so the texts are current from the moment the
    // panel appears.
    GetGameObject()->SetActive(true);
    UpdateGiftSent();
    UpdateGiftReceived();
}

void GiftStatsComponent::Hide() { GetGameObject()->SetActive(false); }

// Without a manager both numbers are 0, so the text is still complete.
void GiftStatsComponent::UpdateGiftSent() {
    const auto gifts = Gifts();
    if (_sentGift)
        _sentGift->SetText(Counted("GIFT_SENT_STATS", gifts ? gifts->SentCounter() : 0, gifts ? gifts->SendLimit() : 0));
}

void GiftStatsComponent::UpdateGiftReceived() {
    const auto gifts = Gifts();
    if (_receivedGift)
        _receivedGift->SetText(
            Counted("GIFT_RECEIVED_STATS", gifts ? gifts->ReceivedCounter() : 0, gifts ? gifts->ReceiveLimit() : 0));
}

void GiftStatsComponent::OnSent(const void*, const WebService::Gift::SentArgs&) { UpdateGiftSent(); }

void GiftStatsComponent::OnAccepted(const void*, const WebService::Gift::AcceptedArgs&) { UpdateGiftReceived(); }

} // namespace Com::Ombrix::View::Popup::Messenger
