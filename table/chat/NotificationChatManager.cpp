/*
 * Turns a table chat message into a short-lived bubble at its sender's seat. The manager copies
 * the table's seat list when it starts and subscribes to the realtime chat module. Free text and
 * sentence ids both end in SpawnDialog, which finds the seat by player id and picks a text or
 * emoticon prefab by the message's content. CreateTextItem then instantiates the prefab, fills it
 * and calls Show. From there the bubble needs no owner: it tweens in, waits, tweens out and
 * destroys itself.
 */
#include "table/chat/NotificationChatManager.h"

#include "table/TableModules.h"
#include "table/scene/BaseInGame.h"
#include "table/scene/BasePlayer.h"
#include "ui/core/TweenView.h"
#include "ui/text/ChatTexts.h"

#include "core/helpers/EmotionHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/tween/Tweens.h"
#include "realtime/chat/ChatManager.h"
#include "webservice/chat/ChatManager.h"

namespace Com::Ombrix::View::InGame {

void NotificationChatItem::Dispose() { Engine::Object::Destroy(GetGameObject()); }

// ---- TextDialog ----

void TextDialog::Start() {
    if (_canvasGroup) _canvasGroup->SetAlpha(0);
}

void TextDialog::UpdateData(const std::string& text) {
    if (_message) _message->SetPlainText(text);
}

void TextDialog::Show() {
    Engine::Gui::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    TweenView::AlphaTo(group, 1, FADE_TIME)->Start();
    // The completion callback holds a Ref and tests it, so a bubble destroyed before its fade-out
    // ends is not disposed a second time.
    Engine::Ref<TextDialog> self = this;
    auto out = TweenView::AlphaTo(group, 0, FADE_TIME);
    out->SetDelay(ALIVE_TIME).SetMulti(true).SetOnComplete([self](TweenItem&) {
        if (self) self->Dispose();
    });
    out->Start();
}

void TextDialog::OnDestroy() {
    // The fades target the canvas group, so they are killed through that same object; left
    // running, they would outlive the bubble they belong to.
    if (_canvasGroup) Engine::Tween::Kill(_canvasGroup.Get(), false);
}

// ---- EmoticonDialog ----

void EmoticonDialog::UpdateData(const std::string& text) {
    if (_messageText) _messageText->GetSize(Helper::EmotionHelper::ConvertEmotion(text));
}

void EmoticonDialog::Show() {
    Engine::Transform* transform = GetTransform();
    // The pop starts from zero scale, so this has to precede the tween to 1.
    transform->SetLocalScale({0, 0, 0});
    TweenView::ScaleTo(transform, 1.0f, POP_TIME)->Start();
    Engine::Ref<EmoticonDialog> self = this;
    auto out = TweenView::ScaleTo(transform, 0.0f, POP_TIME);
    out->SetDelay(ALIVE_TIME).SetMulti(true).SetOnComplete([self](TweenItem&) {
        if (self) self->Dispose();
    });
    out->Start();
}

void EmoticonDialog::OnDestroy() { Engine::Tween::Kill(GetTransform(), false); }

// ---- NotificationChatManager ----

const std::regex& NotificationChatManager::EmoticonRegex() {
    // Finds "emo" anywhere in a message, so "hi emo3" counts as an emoticon message as a whole.
    // Built once, on first use, because compiling a regex for each message is costly.
    static const std::regex emoticon("(emo.*?)");
    return emoticon;
}

void NotificationChatManager::Start() {
    // A copy taken once: seats added to the table's own list later are not seen here. With no
    // table the list stays empty and SpawnDialog shows nothing.
    if (BaseInGame* table = BaseInGame::Instance()) _players = table->Players;
    AddEvent();
}

void NotificationChatManager::OnDestroy() {
    BaseView::OnDestroy();
    RemoveEvent();
}

void NotificationChatManager::OnAddEvent() {
    BaseView::OnAddEvent();
    if (const auto chat = Module<Smartfox::Chat::ChatManager>())
        chat->NotificationInGameMessageHandler.Add(this, &NotificationChatManager::OnNotificationInGameMessage);
}

void NotificationChatManager::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (const auto chat = Module<Smartfox::Chat::ChatManager>())
        chat->NotificationInGameMessageHandler.Remove(this, &NotificationChatManager::OnNotificationInGameMessage);
}

void NotificationChatManager::OnNotificationInGameMessage(const void*, const Smartfox::Chat::InGameMessageEventArgs& e) {
    // A SentenceId of -1 marks free text carried in the message itself; other ids are looked up in
    // the web service's chat content.
    if (e.SentenceId == -1) SpawnDialog(e.PlayerId, e.Message);
    else CreateInGameChatItem(e.PlayerId, e.SentenceId);
}

void NotificationChatManager::CreateInGameChatItem(int playerId, int sentenceId) {
    const auto chat = WSModule<WebService::Chat::ChatManager>();
    // Without the chat module the text is empty, which SpawnDialog drops.
    SpawnDialog(playerId, chat ? chat->GetContent(sentenceId) : std::string());
}

void NotificationChatManager::CreateInGameChatItem(int playerId, const std::string& message) {
    SpawnDialog(playerId, message);
}

void NotificationChatManager::SpawnDialog(int playerId, const std::string& message) {
    if (message.empty() || _players.empty()) return;
    const bool emoticon = std::regex_search(message, EmoticonRegex());
    // The seat's index also selects its prefab and anchor: a text from the player at index 2 uses
    // _baseChatItems[2] and _showMessagePosition[2]. The search ends at the first seat with that
    // player id.
    for (std::size_t i = 0; i < _players.size(); ++i) {
        BasePlayer* seat = _players[i].Get();
        if (!seat || !seat->PlayerInfoData() || seat->PlayerInfoData()->PlayerId != playerId) continue;
        const auto& templates = emoticon ? _baseEmoticonItems : _baseChatItems;
        const auto& positions = emoticon ? _showEmoticonPosition : _showMessagePosition;
        // A seat the scene gives no bubble shows none.
        if (i >= templates.size() || i >= positions.size() || !positions[i]) return;
        CreateTextItem(templates[i], positions[i].Get(), message);
        return;
    }
}

NotificationChatItem* NotificationChatManager::CreateTextItem(const Engine::Prefab& baseItem,
                                                              Engine::Transform* position, const std::string& message) {
    Engine::GameObject* object = Engine::Object::Instantiate(baseItem, GetTransform());
    auto* item = object ? object->GetComponent<NotificationChatItem>() : nullptr;
    if (!item) return nullptr;
    object->SetActive(true);
    Engine::Transform* transform = object->GetTransform();
    transform->SetParent(GetTransform(), true);
    transform->SetAsLastSibling();
    transform->SetLocalScale({1, 1, 1});
    if (position) transform->SetPosition(position->Position());
    item->UpdateData(message);
    // Comes after the scale reset and the text: an emoticon sets its scale to zero here, which a
    // later reset to 1 would undo.
    item->Show();
    return item;
}

} // namespace Com::Ombrix::View::InGame
