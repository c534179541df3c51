/*
 * Puts chat bubbles over the seats, both for messages the player sends and for those that arrive
 * from other players. The two event handlers end in ShowMessage, which resolves a preset sentence
 * to its text, finds the seat, copies the bubble prefab there and lets FindEmoji decide between
 * emoji and text. An emoji bubble then makes a further copy, of the emoji's own prefab, inside
 * itself. A bubble destroys itself when its clip raises the hide event, so ShowMessage does not
 * track what it creates.
 */
#include "table/dornvale/EmojiIngameManager.h"

#include "table/TableModules.h"
#include "table/dornvale/DornvaleInGameChat.h"
#include "table/dornvale/DornvalePlayer.h"

#include "core/sound/SoundManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/chat/ChatManager.h"
#include "realtime/chat/ChatRecords.h"
#include "realtime/game/dornvale/DornvaleGameManager.h"
#include "webservice/chat/ChatManager.h"

namespace Com::Ombrix::Dornvale::View::InGame::Component::Emoji {

namespace {

using ::Com::Ombrix::View::InGame::Module;
using GameModule = Smartfox::Game::Dornvale::DornvaleGameManager;

// Gives -1 while there is no game module or no own player in it.
int OwnPlayerId() {
    const auto game = Module<GameModule>();
    const auto self = game ? game->SelfPlayer() : nullptr;
    return self ? self->PlayerId : -1;
}

void PlayFromStart(Engine::Animator* animator) {
    if (!animator) return;
    if (!animator->GetGameObject()->ActiveSelf()) animator->GetGameObject()->SetActive(true);
    // Rebind drops the state left by an earlier run, so an emoji that was hidden and is shown
    // again starts at its beginning.
    animator->Rebind();
    animator->SetEnabled(true);
}

} // namespace

// ---- EmojiIngameItem --------------------------------------------------------------------------

void EmojiIngameItem::Show() {
    PlayFromStart(_emojiAnim.Get());
    if (auto* sound = Sound::SoundManager::Instance()) sound->PlayEmojiFx(_soundFxName);
}

// Unlike EventHide this keeps the item: only the animator's object is switched off, and Show can
// start it again.
void EmojiIngameItem::Hide() {
    if (!_emojiAnim) return;
    _emojiAnim->SetEnabled(false);
    _emojiAnim->GetGameObject()->SetActive(false);
}

void EmojiIngameItem::EventHide() { Engine::Object::Destroy(GetGameObject()); }

// The event name is ChatIngameItem's constant, so the clips of emojis, bubbles and text items must
// all raise the same one.
bool EmojiIngameItem::OnAnimationEvent(const Engine::AnimationEvent& animationEvent) {
    if (animationEvent.functionName != ChatIngameItem::EVENT_HIDE) return false;
    EventHide();
    return true;
}

// ---- ChatIngameItem ---------------------------------------------------------------------------

void ChatIngameItem::StartAnimator(bool isRightPlayer) {
    if (!_mainAnimator) return;
    _mainAnimator->SetEnabled(true);
    // The layer parameter carries the side to the animator: 1 for a player on the right, 0
    // otherwise.
    _mainAnimator->SetInteger(LAYER, isRightPlayer ? 1 : 0);
}

void ChatIngameItem::ShowTextChat(const std::string& text, bool isRightPlayer) {
    if (_text) {
        // ShowEmojiChat switches the label's object off, so it has to be switched on again before
        // text can be seen.
        _text->GetGameObject()->SetActive(true);
        _text->SetPlainText(text);
    }
    StartAnimator(isRightPlayer);
}

void ChatIngameItem::ShowEmojiChat(const std::string&, const Engine::Prefab& emojiItem, bool isRightPlayer) {
    // The label gives way to the emoji, which is placed under _emojiRoot below. If that copy
    // cannot be made, the bubble's own animation has still been started.
    if (_text) _text->GetGameObject()->SetActive(false);
    StartAnimator(isRightPlayer);
    Engine::GameObject* copy = Engine::Object::Instantiate(emojiItem, _emojiRoot.Get());
    if (!copy) return;
    copy->GetTransform()->SetLocalPosition({0, 0, 0});
    // Only width and height take the emoji scale; depth stays 1.
    copy->GetTransform()->SetLocalScale({_scaleEmoji, _scaleEmoji, 1});
    if (auto* emoji = copy->GetComponent<EmojiIngameItem>()) emoji->Show();
}

void ChatIngameItem::EventHide() { Engine::Object::Destroy(GetGameObject()); }

bool ChatIngameItem::OnAnimationEvent(const Engine::AnimationEvent& animationEvent) {
    if (animationEvent.functionName != EVENT_HIDE) return false;
    EventHide();
    return true;
}

// ---- TextChatIngameItem -----------------------------------------------------------------------

void TextChatIngameItem::Show(const std::string& text) {
    if (_text) _text->SetPlainText(text);
    if (auto* sound = Sound::SoundManager::Instance()) sound->Play(Sound::SoundID::NewChatMessage);
}

void TextChatIngameItem::EventHide() { Engine::Object::Destroy(GetGameObject()); }

bool TextChatIngameItem::OnAnimationEvent(const Engine::AnimationEvent& animationEvent) {
    if (animationEvent.functionName != ChatIngameItem::EVENT_HIDE) return false;
    EventHide();
    return true;
}

// ---- EmojiIngameManager -----------------------------------------------------------------------

void EmojiIngameManager::OnAddEvent() {
    // The chat instance is kept so that OnRemoveEvent takes the handler off the same object it was
    // added to, whatever Instance() returns by then. The server chat module is looked up afresh
    // both times.
    _chat = IngameChat::DornvaleInGameChat::Instance();
    if (_chat) _chat->SendChathandler.Add(this, &EmojiIngameManager::OnSendChat);
    if (const auto chat = Module<Smartfox::Chat::ChatManager>())
        chat->NotificationInGameMessageHandler.Add(this, &EmojiIngameManager::OnInGameMessage);
}

void EmojiIngameManager::OnRemoveEvent() {
    if (_chat) _chat->SendChathandler.Remove(this, &EmojiIngameManager::OnSendChat);
    _chat = {};
    if (const auto chat = Module<Smartfox::Chat::ChatManager>())
        chat->NotificationInGameMessageHandler.Remove(this, &EmojiIngameManager::OnInGameMessage);
}

// The sentence id -1 marks the text as typed, so ShowMessage uses it as it stands and looks up no
// preset.
void EmojiIngameManager::OnSendChat(const void*, const std::string& text) { ShowMessage(OwnPlayerId(), text, -1); }

void EmojiIngameManager::OnInGameMessage(const void*, const Smartfox::Chat::InGameMessageEventArgs& e) {
    // The player's own message was shown when it was sent.
    if (e.PlayerId == OwnPlayerId()) return;
    ShowMessage(e.PlayerId, e.Message, e.SentenceId);
}

const EmojiTemplate* EmojiIngameManager::FindEmoji(const std::string& text, int sentenceId) const {
    for (const auto& emoji : _emojiItems) {
        if (!emoji.Item.IsValid()) continue;
        // Either test is enough, and the first fitting entry in list order wins. Text "cry" fits a
        // prefab named "cry_1", while a message with sentence 1003 fits the entry with ID 1003
        // even if its wording is not in the prefab's name.
        if (emoji.Item.Name().find(text) != std::string::npos || emoji.ID == sentenceId) return &emoji;
    }
    return nullptr;
}

ChatIngameItem* EmojiIngameManager::ShowMessage(int playerId, const std::string& message, int sentenceId) {
    std::string text = message;
    if (sentenceId != -1) {
        const auto sentences = ::Com::Ombrix::View::InGame::WSModule<::Com::Ombrix::WebService::Chat::ChatManager>();
        // The preset's wording replaces the message that came with it. Without the sentence module
        // the text becomes empty, and the check below then ends the call with no bubble.
        text = sentences ? sentences->GetContent(sentenceId) : std::string();
    }
    if (text.empty() || !_chatItem.IsValid()) return nullptr;

    // Seats are matched by the server player id of their bound record.
    Player::DornvalePlayer* seat = nullptr;
    // Empty seats have no bound record and are passed over. If no seat matches, the bubble gets no
    // parent and counts as a left player's.
    for (const auto& candidate : _playerChatPositions) {
        if (candidate && candidate->PlayerInfoData() && candidate->PlayerInfoData()->PlayerId == playerId) {
            seat = candidate.Get();
            break;
        }
    }
    Engine::Transform* place = seat && seat->ShowChatPlace ? seat->ShowChatPlace.Get() : nullptr;
    const bool right = seat && seat->IsRightPlayer();
    Engine::GameObject* object = Engine::Object::Instantiate(_chatItem, place);
    if (!object) return nullptr;
    // Position and scale are set after parenting, so the bubble sits exactly on the seat's chat
    // place at its natural size.
    object->GetTransform()->SetLocalPosition({0, 0, 0});
    object->GetTransform()->SetLocalScale({1, 1, 1});
    auto* bubble = object->GetComponent<ChatIngameItem>();
    if (!bubble) return nullptr;
    // The id is passed along with the resolved text, since a preset that stands for an emoji may
    // be recognised by its id alone.
    if (const EmojiTemplate* emoji = FindEmoji(text, sentenceId)) bubble->ShowEmojiChat(text, emoji->Item, right);
    else bubble->ShowTextChat(text, right);
    return bubble;
}

} // namespace Com::Ombrix::Dornvale::View::InGame::Component::Emoji
