/*
 * Runs the messenger's message panel: it sends typed text, shows public and private messages as
 * bubbles and covers the public chat while it is locked. One flag, _isPrivateChat, together with
 * _accountId selects the scroll, the parent of new bubbles and the receiver, so both are set
 * before bubbles are built. Messages come from the chat module, and their serials keep one from
 * being drawn twice, which lets whole lists be passed through CreateChatItem again. Private
 * bubbles of all conversations share one parent and are switched on and off by account. Event
 * subscriptions follow the panel's enabled state.
 */
#include "screens/social/messenger/MessagePanel.h"

#include "screens/social/messenger/ChatMessageItems.h"
#include "screens/social/messenger/MessengerModules.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/language/LanguageManager.h"
#include "core/language/TextFormat.h"
#include "ui/progress/ProgressBar.h"
#include "webservice/account/AccountManager.h"

#include "platform/base/Format.h"
#include "platform/base/StringUtil.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Layout.h"
#include "platform/gui/controls/InputField.h"
#include "platform/gui/controls/ScrollRect.h"
#include "platform/gui/text/RichTextLabel.h"

#include <string>

namespace Com::Ombrix::View::Popup::Messenger {

using Smartfox::Chat::ChatMessage;

// Returns 0 while no profile is loaded, so messages are then drawn as someone else's unless their
// sender id is 0 too.
int EmoticonMessagePanel::SelfId() {
    const auto account = Modules::Ws<WebService::Account::AccountManager>();
    const auto* profile = account ? account->Profile() : nullptr;
    return profile ? profile->Id : 0;
}

void EmoticonMessagePanel::OnInit() {
    BaseMessagePanel::OnInit();
    if (Emotions) Emotions->Hide();
}

void EmoticonMessagePanel::OnEnable() {
    // The base class is enabled before events are added, and OnDisable goes the opposite way, so
    // handlers run only while the base is set up.
    BaseMessagePanel::OnEnable();
    AddEvent();
}

void EmoticonMessagePanel::OnDisable() {
    RemoveEvent();
    BaseMessagePanel::OnDisable();
}

void EmoticonMessagePanel::OnAddEvent() {
    if (_sendButton) _sendButton->ClickHandler.Add(this, &EmoticonMessagePanel::OnSendButton);
    if (EmotionButton) EmotionButton->ClickHandler.Add(this, &EmoticonMessagePanel::OnClickEmoji);
    if (Emotions) Emotions->ClickEmoticonHandler.Add(this, &EmoticonMessagePanel::OnClickEmoticon);
    if (ChatInput) ChatInput->OnValueChanged().Add(this, &EmoticonMessagePanel::OnInputChat);
    if (const auto chat = Modules::Chat()) {
        chat->PublicMessageHandler.Add(this, &EmoticonMessagePanel::OnPublicMessage);
        chat->PrivateMessageUpdatedHandler.Add(this, &EmoticonMessagePanel::OnPrivateMessageUpdated);
        chat->JoinPublicChatHandler.Add(this, &EmoticonMessagePanel::OnJoinPublicChat);
    }
}

void EmoticonMessagePanel::OnRemoveEvent() {
    if (_sendButton) _sendButton->ClickHandler.Remove(this, &EmoticonMessagePanel::OnSendButton);
    if (EmotionButton) EmotionButton->ClickHandler.Remove(this, &EmoticonMessagePanel::OnClickEmoji);
    if (Emotions) Emotions->ClickEmoticonHandler.Remove(this, &EmoticonMessagePanel::OnClickEmoticon);
    if (ChatInput) ChatInput->OnValueChanged().Remove(this, &EmoticonMessagePanel::OnInputChat);
    if (const auto chat = Modules::Chat()) {
        chat->PublicMessageHandler.Remove(this, &EmoticonMessagePanel::OnPublicMessage);
        chat->PrivateMessageUpdatedHandler.Remove(this, &EmoticonMessagePanel::OnPrivateMessageUpdated);
        chat->JoinPublicChatHandler.Remove(this, &EmoticonMessagePanel::OnJoinPublicChat);
    }
}

void EmoticonMessagePanel::Show() {
    GetGameObject()->SetActive(true);
    // The picker needs to know the field it writes to, so it gets the panel's input before it can
    // be opened.
    if (Emotions) Emotions->Input = ChatInput;
    // A muted player can still read, but the input and the emoticon button are turned off.
    SetButtonState(!Modules::IsMuted());
}

void EmoticonMessagePanel::Hide() {
    GetGameObject()->SetActive(false);
    if (Emotions) Emotions->Hide();
    if (_sendButton) _sendButton->SetIsEnable(false);
    // Back to public with no receiver, so a later send cannot go to the conversation that was open
    // before.
    _accountId = -1;
    _isPrivateChat = false;
}

void EmoticonMessagePanel::SetButtonState(bool state) {
    if (ChatInput) ChatInput->SetInteractable(state);
    if (EmotionButton) EmotionButton->SetIsEnable(state);
    // Closed in both states: an open picker must not outlive a disabled input.
    if (Emotions) Emotions->Hide();
}

void EmoticonMessagePanel::OnClickEmoji(const void*, const ClickArgs&) {
    if (Emotions) Emotions->Show();
}

// Only reports the selection to analytics; the code carried by the event is not used here.
void EmoticonMessagePanel::OnClickEmoticon(const void*, const DornvaleEmotionPanel::EmoticonClickEventArgs&) {
    Helper::AnalyticsHelper::Instance().TrackChatSelectEmoticon();
}

// Judges the text after filtering, as OnSendButton does, so input that FilterEmoji reduces to
// nothing does not enable sending.
void EmoticonMessagePanel::OnInputChat(const void*, const Engine::Gui::ValueArgs<std::string>& args) {
    if (_sendButton) _sendButton->SetIsEnable(!FilterEmoji(args.value).empty() && !Modules::IsMuted());
}

void EmoticonMessagePanel::OnSendButton(const void*, const ClickArgs&) {
    if (!ChatInput) return;
    // Trimmed first: a word followed by a space and an emoji keeps its space.
    const std::string message = FilterEmoji(Base::Trim(ChatInput->Text()));
    // Nothing is left to send, so the field is not cleared and the player can go on typing.
    if (message.empty()) return;
    // The receiver is the account of the open private chat, or -1 for the public chat.
    if (const auto chat = Modules::Chat()) chat->SendMessage(message, _isPrivateChat ? _accountId : -1);
    ChatInput->SetText("");
}

void EmoticonMessagePanel::ShowScroll(bool isPrivate) {
    const auto show = [](const Engine::Ref<Engine::Gui::ScrollRect>& scroll, bool shown) {
        if (scroll) scroll->GetGameObject()->SetActive(shown);
    };
    show(_scrolls[PUBLIC_TAB_INDEX], !isPrivate);
    show(_scrolls[PRIVATE_TAB_INDEX], isPrivate);
}

void EmoticonMessagePanel::ShowPublicChat() {
    if (ChatInput) ChatInput->SetText("");
    // Set before the bubbles are built, because PlaceBubble and Record read it to choose the
    // parent and the bookkeeping.
    _isPrivateChat = false;
    ShowScroll(false);
    const auto chat = Modules::Chat();
    _listPublicMessage = chat ? chat->Messages() : std::vector<ChatMessage>{};
    // Passes the whole list each time: known serials are skipped, so this adds just what arrived
    // while a private chat was open.
    CreateChatItem(_listPublicMessage);
    UpdateScrollViewPos(0);
    UpdateLockUI();
}

// Swaps the visible conversation by switching bubbles, not by building them again. Going from
// account 5 to 7 hides the bubbles kept under 5, shows those kept under 7 and then adds the
// messages of 7 that have no bubble yet.
void EmoticonMessagePanel::ShowPrivateChat(int accountId) {
    if (accountId != _lastPrivateChatId) {
        // An account without bubbles, including the -1 set by ClearAllMessage, gives an empty list
        // here, so nothing is hidden.
        for (const auto& bubble : _privateChatItem[_lastPrivateChatId])
            if (bubble) bubble->SetActive(false);
        _lastPrivateChatId = accountId;
    }
    for (const auto& bubble : _privateChatItem[accountId])
        if (bubble) bubble->SetActive(true);
    // Must precede CreateChatItem: Record files each new bubble under this account.
    _accountId = accountId;
    if (ChatInput) ChatInput->SetText("");
    _isPrivateChat = true;
    ShowScroll(true);
    const auto chat = Modules::Chat();
    // With no conversation yet the view stays empty, and the first bubble comes through
    // OnPrivateMessageUpdated.
    if (const auto conversation = chat ? chat->FindConversation(accountId) : nullptr) {
        conversation->MarkMessageAsRead();
        _listPrivateMessage = conversation->Messages();
        CreateChatItem(_listPrivateMessage);
        UpdateScrollViewPos(0);
    }
    UpdateLockUI();
}

void EmoticonMessagePanel::CreateChatItem(const std::vector<ChatMessage>& messages) {
    for (const ChatMessage& message : messages) CreateChatItem(message);
}

void EmoticonMessagePanel::CreateChatItem(const ChatMessage& message) {
    if (message.FromId == SelfId()) CreateSelfChatItem(message);
    else CreateOtherChatItem(message);
}

Engine::GameObject* EmoticonMessagePanel::PlaceBubble(const Engine::Prefab& prefab) {
    const auto& root = _roots[_isPrivateChat ? PRIVATE_TAB_INDEX : PUBLIC_TAB_INDEX];
    if (!root) return nullptr;
    Engine::GameObject* bubble = Engine::Object::Instantiate(prefab, root.Get());
    if (!bubble) return nullptr;
    // Placed last among its siblings, so bubbles follow the order in which messages are handed in.
    bubble->GetTransform()->SetAsLastSibling();
    bubble->GetTransform()->SetLocalPosition({0, 0, 0});
    // Position and scale are set again because attaching to a parent can leave values that do not
    // suit the layout.
    bubble->GetTransform()->SetLocalScale({1, 1, 1});
    bubble->SetActive(true);
    return bubble;
}

void EmoticonMessagePanel::CreateSelfChatItem(const ChatMessage& message) {
    // The serial is registered only after the bubble is complete, so a message whose bubble could
    // not be built is tried again the next time its list is passed in.
    if (_selfChatItem.contains(message.Serial)) return;
    Engine::GameObject* bubble = PlaceBubble(BaseMyMessageItem);
    auto* item = bubble ? bubble->GetComponent<SelfEmoticonMessageItem>() : nullptr;
    if (!item) return;
    // Sized before the message is filled in; CreateOtherChatItem keeps the same order.
    item->Setsize();
    item->UpdateData(_isPrivateChat, message, SelectPlayer);
    _selfChatItem[message.Serial] = item;
    Record(message, bubble);
}

void EmoticonMessagePanel::CreateOtherChatItem(const ChatMessage& message) {
    if (_otherChatItem.contains(message.Serial)) return;
    Engine::GameObject* bubble = PlaceBubble(BaseOtherUserMessageItem);
    auto* item = bubble ? bubble->GetComponent<PlayerEmoticonMessageItem>() : nullptr;
    if (!item) return;
    item->Setsize();
    item->UpdateData(_isPrivateChat, message, SelectPlayer);
    _otherChatItem[message.Serial] = item;
    Record(message, bubble);
}

// All bubbles go into the list that ClearAllMessage destroys; private ones are also filed by
// account so that ShowPrivateChat can switch them.
void EmoticonMessagePanel::Record(const ChatMessage&, Engine::GameObject* bubble) {
    _listMessage.emplace_back(bubble);
    if (_isPrivateChat) _privateChatItem[_accountId].emplace_back(bubble);
}

void EmoticonMessagePanel::OnPublicMessage(const void*, const Base::EventArgs&) {
    // Nothing is lost by leaving: ShowPublicChat reads the module's whole list when the player
    // returns.
    if (_isPrivateChat) return;
    const auto chat = Modules::Chat();
    if (!chat) return;
    _listPublicMessage = chat->Messages();
    if (_listPublicMessage.empty()) return;
    // One event stands for one new message, so only the last needs a bubble.
    CreateChatItem(_listPublicMessage.back());
    UpdateScrollViewPos(0);
}

void EmoticonMessagePanel::OnJoinPublicChat(const void*, const Base::EventArgs&) {
    const auto chat = Modules::Chat();
    if (!chat) return;
    _listPublicMessage = chat->Messages();
    // The list is taken over even during a private chat, but bubbles built now would land under
    // the private parent.
    if (_isPrivateChat) return;
    CreateChatItem(_listPublicMessage);
    UpdateScrollViewPos(0);
}

void EmoticonMessagePanel::OnPrivateMessageUpdated(const void*, const Smartfox::Chat::PrivateMessageUpdatedArgs& args) {
    // Updates of other conversations stay unread here and get their bubbles when ShowPrivateChat
    // opens them.
    if (!_isPrivateChat || args.AccountId != _accountId) return;
    const auto chat = Modules::Chat();
    if (!chat) return;
    // The player is looking at this conversation, so its sender stops waiting and the message
    // counts as read at once.
    chat->RemoveWaitingChatUsers(_accountId);
    const auto conversation = chat->FindConversation(_accountId);
    if (!conversation) return;
    conversation->MarkMessageAsRead();
    _listPrivateMessage = conversation->Messages();
    if (_listPrivateMessage.empty()) return;
    CreateChatItem(_listPrivateMessage.back());
    UpdateScrollViewPos(0);
}

void EmoticonMessagePanel::UpdateScrollViewPos(float position) {
    // An inactive panel has no layout to scroll, and a coroutine needs an active object to run on.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    StartCoroutine(ScrollAtEndOfFrame(position));
}

Base::Enumerator EmoticonMessagePanel::ScrollAtEndOfFrame(float position) {
    co_yield Engine::WaitForEndOfFrame{};
    // Chosen after the wait, so a switch between public and private within the same frame scrolls
    // the view that is now shown.
    const auto& scroll = _scrolls[_isPrivateChat ? PRIVATE_TAB_INDEX : PUBLIC_TAB_INDEX];
    if (!scroll) co_return;
    // The new bubble's height counts before the position is taken.
    if (auto* content = scroll->Content()) Engine::Gui::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    scroll->SetVerticalNormalizedPosition(position);
}

// Stores the numbers even while the lock is hidden, so the next UpdateLockUI can use them.
void EmoticonMessagePanel::UpdateBlockChatStat(int currentGame, int needGame) {
    _wonGameCount = currentGame;
    _neededGame = needGame;
    UpdateLockUI();
}

void EmoticonMessagePanel::UpdateLockUI() {
    const auto chat = Modules::Chat();
    // The lock covers only the public chat; private chats stay open.
    const bool locked = chat && chat->IsLockChat && !_isPrivateChat;
    if (locked) {
        // With 3 of 4 games won the bar gets 0.75. A needed count of zero gives 0 instead of a
        // division by zero.
        if (_unlockChatProgress)
            _unlockChatProgress->Progress(_neededGame > 0 ? static_cast<float>(_wonGameCount) / static_cast<float>(_neededGame) : 0,
                                          false);
        if (_unlockChatProgressTxt)
            _unlockChatProgressTxt->SetText(std::to_string(_wonGameCount) + "/" + std::to_string(_neededGame));
        if (_unlockChatGameNeedTxt)
            _unlockChatGameNeedTxt->SetText(Language::TranslateFormat("MESSENGER_POPUP_LOCK_CHAT", _neededGame));
    }
    // The numbers above are refreshed on every call while locked, but the cover is switched only
    // when the state differs from the last one shown.
    if (_lockShown == static_cast<int>(locked)) return;
    _lockShown = static_cast<int>(locked);
    if (_lockChatObj) _lockChatObj->SetActive(locked);
}

// The serial maps must be emptied along with the bubbles, or messages that come in again would
// count as drawn and never reappear.
void EmoticonMessagePanel::ClearAllMessage() {
    for (const auto& bubble : _listMessage)
        if (bubble) Engine::Object::Destroy(bubble.Get());
    _listMessage.clear();
    _selfChatItem.clear();
    _otherChatItem.clear();
    _privateChatItem.clear();
    // The bubbles of the last conversation are gone, so the next ShowPrivateChat has none to hide.
    _lastPrivateChatId = -1;
}

} // namespace Com::Ombrix::View::Popup::Messenger
