/*
 * Runs the in-game chat: it opens and closes the panel, sends emojis and preset sentences, and
 * keeps a short emoji history. A click on an EmojiItem passes through the action handed down by
 * InGameChatEmojiPanel to DornvaleInGameChat, which sends the emoji, tells its listeners, closes
 * the panel and then saves the history. Show and Hide both go through Place, which moves the panel
 * and updates the open state that ChatButtonIngame reads to decide between opening and closing.
 * Round events set a flag that limits when swipes are obeyed. Modules are looked up at each use
 * and tested, since a lookup can come back empty.
 */
#include "table/dornvale/DornvaleInGameChat.h"

#include "table/TableModules.h"
#include "table/chat/InGameChat.h"
#include "table/scene/BaseInGame.h"
#include "ui/core/TweenView.h"
#include "ui/panel/EnhancedSwipeEvent.h"
#include "ui/widgets/TabGroup.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/storage/StorageManager.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Ease.h"
#include "realtime/chat/ChatManager.h"
#include "realtime/game/dornvale/DornvaleGameManager.h"
#include "realtime/table/TableManager.h"

#include <algorithm>

namespace Com::Ombrix::Dornvale::View::InGame::IngameChat {

namespace {

using GameModule = Smartfox::Game::Dornvale::DornvaleGameManager;
using ::Com::Ombrix::View::InGame::Module;
using Storage::StorageKey;
using Storage::StorageManager;

// The result can be empty, so callers test it before use. Look it up again each time instead of
// storing it, as the methods below do.
std::shared_ptr<GameModule> Game() { return Module<GameModule>(); }

} // namespace

// ---- EmojiItem --------------------------------------------------------------------------------

std::string EmojiItem::EmojiOfName(const std::string& objectName) {
    // Takes the text between the first and second underscore, or up to the end if there is no
    // second. "Emoji_smile_1" has underscores at 5 and 11, so 11 - 5 - 1 = 5 characters are taken
    // from index 6: "smile". A name without an underscore gives an empty string.
    const auto first = objectName.find('_');
    if (first == std::string::npos) return {};
    const auto second = objectName.find('_', first + 1);
    return objectName.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

// May be called again: the action and text are replaced, but _subscribed keeps the click handler
// from being added twice, which would send one click's emoji twice. The name comes from the
// button's object, or from the item's own object if it has no button.
void EmojiItem::InitEmojiItem(EmojiAction act) {
    _selectEmojiAct = std::move(act);
    _emojiText = EmojiOfName(_btn ? _btn->GetGameObject()->Name() : GetGameObject()->Name());
    if (_btn && !_subscribed) {
        _btn->ClickHandler.Add(this, &EmojiItem::OnClick);
        _subscribed = true;
    }
}

void EmojiItem::OnDestroy() {
    if (_btn && _subscribed) _btn->ClickHandler.Remove(this, &EmojiItem::OnClick);
    _subscribed = false;
}

void EmojiItem::OnClick(const void*, const ::Com::Ombrix::View::EnhancedButton::PointerEventDataEventArgs&) {
    if (_selectEmojiAct) _selectEmojiAct(_emojiText);
}

// ---- InGameChatEmojiPanel ---------------------------------------------------------------------

void InGameChatEmojiPanel::Init(EmojiAction selectEmojiAct) {
    // Builds the list afresh, so a second call leaves no duplicates. Empty slots are skipped, and
    // each item gets its own copy of the action.
    _selectEmojiAct = std::move(selectEmojiAct);
    _constantEmojis.clear();
    for (const auto& item : _emojisChat) {
        if (!item) continue;
        item->InitEmojiItem(_selectEmojiAct);
        _constantEmojis.push_back(item);
    }
}

// ---- DornvaleInGameChat -----------------------------------------------------------------------

std::string DornvaleInGameChat::AddToHistory(const std::string& history, const std::string& emoji) {
    // Expects the form it writes itself, with a separator after each emoji. With "a b c d e " and
    // the new emoji "f", the split gives six entries including the empty one, so "a" is dropped
    // and the result is "b c d e f ".
    std::vector<std::string> entries;
    if (!history.empty()) {
        // A trailing separator leaves a last, empty entry, which counts towards the limit.
        std::size_t start = 0;
        while (true) {
            const auto next = history.find(InGameChatEmojiPanel::SEPERATOR_HISTORY, start);
            entries.push_back(history.substr(start, next == std::string::npos ? std::string::npos : next - start));
            if (next == std::string::npos) break;
            start = next + 1;
        }
        // Removing the earlier copy first moves a repeated emoji to the end without pushing out
        // another: "a b c d e " plus "c" leaves five entries here, nothing is dropped, and the
        // result is "a b d e c ".
        if (const auto found = std::find(entries.begin(), entries.end(), emoji); found != entries.end())
            entries.erase(found);
        // One removal is enough, because each call adds at most one emoji to a history that was
        // within the limit before.
        if (entries.size() > static_cast<std::size_t>(MAX_HISTORY_CHAT)) entries.erase(entries.begin());
    }
    entries.push_back(emoji);
    std::string stored;
    // Skipping empty entries removes the one left by the trailing separator, and also means that
    // an empty emoji is never stored.
    for (const auto& entry : entries)
        if (!entry.empty()) stored += entry + InGameChatEmojiPanel::SEPERATOR_HISTORY;
    return stored;
}

// Subscribes before the panels are set up and before the opening and closing pass. That pass runs
// the full Show and Hide, so it also makes their analytics calls and raises CloseChatButtonHandler
// once.
void DornvaleInGameChat::Start() {
    Init();
    AddEvent();
    Engine::Ref<DornvaleInGameChat> self = this;
    if (_emojiPanel)
        _emojiPanel->Init([self](const std::string& emoji) {
            if (self) self->OnSelectEmojiHandler(emoji);
        });
    if (_presetSentencePanel) _presetSentencePanel->Init();
    // Opened and closed once, so that every part starts in its closed place.
    Show();
    Hide(true);
}

void DornvaleInGameChat::OnDestroy() {
    BaseView::OnDestroy();
    // Clears the shared instance only if it still points here; if another chat has registered
    // itself in Awake meanwhile, that one stays reachable.
    if (_instance.Get() == this) _instance = {};
}

void DornvaleInGameChat::OnInit() { Hide(true); }

// Each subscription here has its counterpart in OnRemoveEvent under the same null test. Change
// both together, or a handler stays registered after the view has let go.
void DornvaleInGameChat::OnAddEvent() {
    if (_closeButton) _closeButton->ClickHandler.Add(this, &DornvaleInGameChat::OnClickCloseButtonHandler);
    if (_quitButton) _quitButton->ClickHandler.Add(this, &DornvaleInGameChat::OnClickQuit);
    if (_presetSentencePanel)
        _presetSentencePanel->OnSelectPresetSentenceHandler.Add(this, &DornvaleInGameChat::OnSelectPresetSentenceHandler);
    if (const auto game = Game()) {
        game->RoundEndHandler.Add(this, &DornvaleInGameChat::OnRoundEnd);
        game->RoundStartHandler.Add(this, &DornvaleInGameChat::OnRoundStart);
    }
    if (_swipeEvent) _swipeEvent->OnSwipeHandler.Add(this, &DornvaleInGameChat::OnSwipe);
}

void DornvaleInGameChat::OnRemoveEvent() {
    if (_closeButton) _closeButton->ClickHandler.Remove(this, &DornvaleInGameChat::OnClickCloseButtonHandler);
    if (_quitButton) _quitButton->ClickHandler.Remove(this, &DornvaleInGameChat::OnClickQuit);
    if (_presetSentencePanel)
        _presetSentencePanel->OnSelectPresetSentenceHandler.Remove(this, &DornvaleInGameChat::OnSelectPresetSentenceHandler);
    if (const auto game = Game()) {
        game->RoundEndHandler.Remove(this, &DornvaleInGameChat::OnRoundEnd);
        game->RoundStartHandler.Remove(this, &DornvaleInGameChat::OnRoundStart);
    }
    if (_swipeEvent) _swipeEvent->OnSwipeHandler.Remove(this, &DornvaleInGameChat::OnSwipe);
}

// Hiding moves the root to the other anchor and leaves its object active; only the close button is
// switched off. The anchor's local position is copied as it is, so the anchors need the same
// parent space as the root. Without an anchor the panel stays where it is but its state still
// changes; without a root, _showed does not change.
void DornvaleInGameChat::Place(Engine::Transform* anchor, bool showed) {
    if (_root) {
        if (showed && !_root->GetGameObject()->ActiveSelf()) _root->GetGameObject()->SetActive(true);
        if (anchor) _root->SetLocalPosition(anchor->LocalPosition());
        _showed = showed;
        // Called after _showed is set, so the callback reads the new state. It also runs when the
        // state is the same as before, for instance on a second Hide.
        if (ChangeStateChatHandler) ChangeStateChatHandler();
    }
    if (_closeButton) _closeButton->GetGameObject()->SetActive(showed);
}

void DornvaleInGameChat::Show() {
    if (_tab) _tab->SetIndex(EMOJI_TAB);
    Helper::AnalyticsHelper::Instance().TrackChatInGameScreenOpen();
    Place(_showPosition.Get(), true);
}

void DornvaleInGameChat::Hide(bool) {
    Helper::AnalyticsHelper::Instance().TrackInGameScreen();
    Place(_hidePosition.Get(), false);
    // Raised last, when Showed() is already false, and also when the panel was closed to begin
    // with. Listeners must cope with repeated calls.
    CloseChatButtonHandler.Raise(this);
}

void DornvaleInGameChat::OnClickCloseButtonHandler(const void*, const ClickArgs&) { Hide(true); }

void DornvaleInGameChat::OnClickQuitButton() {
    // Closes the chat before asking the table to exit, so the panel is out of the way when
    // ExitGame runs.
    Hide(true);
    if (auto* table = ::Com::Ombrix::View::BaseInGame::Instance()) table->ExitGame();
}

void DornvaleInGameChat::OnRoundEnd(const void*, const Smartfox::Game::Dornvale::DornvaleRoundEndArgs&) {
    _canOpenChat = false;
    Hide(true);
}

void DornvaleInGameChat::OnRoundStart(const void*, const Base::EventArgs&) { _canOpenChat = true; }

void DornvaleInGameChat::OnSwipe(const void*, const ::Com::Ombrix::View::SwipeEventArgs& e) {
    const auto game = Game();
    // After the game has ended swipes do nothing in either direction, so a swipe cannot close the
    // panel then either.
    if (game && game->IsGameEnded) return;
    // Between two rounds of a running game the chat stays shut; a table waiting for players is
    // not running.
    const auto table = Module<Smartfox::Table::TableManager>();
    // With no table module this is false, and _canOpenChat alone decides.
    const bool waiting = table && table->Status() == Smartfox::Table::TableStatus::NotPlaying;
    if (!_canOpenChat && !waiting) return;
    if (e.Direction == ::Com::Ombrix::View::DirectionSwipe::left) Hide(true);
    else if (e.Direction == ::Com::Ombrix::View::DirectionSwipe::right) Show();
}

// Takes the same path as a click in the panel, so it also closes the chat and updates the history.
void DornvaleInGameChat::SendEmojiChat(const std::string& emoji) { OnSelectEmojiHandler(emoji); }

void DornvaleInGameChat::OnSelectEmojiHandler(const std::string& emoji) {
    Helper::AnalyticsHelper::Instance().TrackChatInGameSelectEmoticon();
    // Without a chat module nothing is sent, yet the listeners are still told, the panel closes
    // and the emoji enters the history.
    if (const auto chat = Module<Smartfox::Chat::ChatManager>()) chat->SendInGameMessage(emoji);
    SendChathandler.Raise(this, emoji);
    Hide(true);
    // Loads, changes and saves the history in one step; the empty default makes the first emoji
    // start a new list.
    StorageManager::Save(StorageKey::ChatHistory,
                         AddToHistory(StorageManager::Load(StorageKey::ChatHistory, std::string()), emoji));
}

void DornvaleInGameChat::SendChat(int id, const std::string& content) {
    Helper::AnalyticsHelper::Instance().TrackChatInGameSelectMessage();
    // The chat module gets the sentence's id, while local listeners get its text. The int argument
    // selects a different overload from the one used for emojis, and preset sentences do not enter
    // the emoji history.
    if (const auto chat = Module<Smartfox::Chat::ChatManager>()) chat->SendInGameMessage(id);
    SendChathandler.Raise(this, content);
    Hide(true);
}

void DornvaleInGameChat::OnSelectPresetSentenceHandler(const void*, ::Com::Ombrix::View::InGame::PresetSentenceItem* const& item) {
    if (item) SendChat(item->Id, item->Content());
}

// ---- ChatButtonIngame -------------------------------------------------------------------------

void ChatButtonIngame::OnAddEvent() {
    if (_chatBtn) _chatBtn->ClickHandler.Add(this, &ChatButtonIngame::OnClick);
    if (const auto game = Game()) {
        game->GameStartHandler.Add(this, &ChatButtonIngame::OnGameStart);
        game->DornvaleGameEndHandler.Add(this, &ChatButtonIngame::OnGameEnd);
        // A reconnect uses the game start handler, so the online check is repeated when the player
        // comes back into a running game.
        game->DornvaleReconnect.Add(this, &ChatButtonIngame::OnGameStart);
    }
    if (const auto table = Module<Smartfox::Table::TableManager>())
        table->TableJoinHandler.Add(this, &ChatButtonIngame::OnTableJoin);
}

void ChatButtonIngame::OnRemoveEvent() {
    if (_chatBtn) _chatBtn->ClickHandler.Remove(this, &ChatButtonIngame::OnClick);
    if (const auto game = Game()) {
        game->GameStartHandler.Remove(this, &ChatButtonIngame::OnGameStart);
        game->DornvaleGameEndHandler.Remove(this, &ChatButtonIngame::OnGameEnd);
        game->DornvaleReconnect.Remove(this, &ChatButtonIngame::OnGameStart);
    }
    if (const auto table = Module<Smartfox::Table::TableManager>())
        table->TableJoinHandler.Remove(this, &ChatButtonIngame::OnTableJoin);
}

void ChatButtonIngame::OnClick(const void*, const ::Com::Ombrix::View::EnhancedButton::PointerEventDataEventArgs&) {
    auto* chat = DornvaleInGameChat::Instance();
    if (!chat) return;
    // Showed() is the only state consulted, so the button follows the panel even when a swipe or a
    // sent message has closed it.
    if (chat->Showed()) chat->Hide(true);
    else chat->Show();
}

void ChatButtonIngame::EnableWhenOnline() {
    const auto game = Game();
    // A missing game module counts as offline and disables the button.
    if (_chatBtn) _chatBtn->SetIsEnable(game && !game->IsOffline);
}

void ChatButtonIngame::OnGameStart(const void*, const Base::EventArgs&) { EnableWhenOnline(); }

void ChatButtonIngame::OnGameEnd(const void*, const Smartfox::Game::Dornvale::DornvaleGameEndArgs&) {
    Engine::Transform* transform = GetTransform();
    // Already shrunk to nothing, so no second tween is started.
    if (transform->LocalScale() == Engine::Vector3{0, 0, 0}) return;
    auto tween = ::Com::Ombrix::View::TweenView::ScaleTo(transform, Engine::Vector3{0, 0, 0}, SCALE_TIME);
    tween->SetEaseType(Engine::Tween::Ease::OutQuint);
    tween->Start();
}

void ChatButtonIngame::OnTableJoin(const void*, const Base::EventArgs&) {
    Engine::Transform* transform = GetTransform();
    // A button at full size is left alone, so joining does not make it shrink and grow again for
    // no reason.
    if (transform->LocalScale() == Engine::Vector3{1, 1, 1}) return;
    // Starts from 0.05 in x and y with z already at 1, so the tween to {1, 1, 1} changes only the
    // width and height. A button caught partly shrunk also jumps to this size first.
    transform->SetLocalScale({JOIN_SCALE, JOIN_SCALE, 1});
    auto tween = ::Com::Ombrix::View::TweenView::ScaleTo(transform, Engine::Vector3{1, 1, 1}, SCALE_TIME);
    tween->SetEaseType(Engine::Tween::Ease::OutQuint);
    tween->Start();
}

} // namespace Com::Ombrix::Dornvale::View::InGame::IngameChat
