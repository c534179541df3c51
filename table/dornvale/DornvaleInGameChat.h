#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Com::Ombrix::View {
class EnhancedSwipeEvent;
struct SwipeEventArgs;
}
namespace Com::Ombrix::View::Component::Tab {
class TabGroup;
}
namespace Com::Ombrix::View::InGame {
class PresetSentencePanel;
class PresetSentenceItem;
}
namespace Com::Ombrix::Smartfox::Game::Dornvale {
struct DornvaleRoundEndArgs;
struct DornvaleGameEndArgs;
}

namespace Com::Ombrix::Dornvale::View::InGame::IngameChat {

using EmojiAction = std::function<void(const std::string&)>;

// One emoji button of the chat panel; the emoji it sends is the part of its object's name after
// the first "_".
class EmojiItem : public Engine::Behaviour {
public:
    Engine::Ref<::Com::Ombrix::View::EnhancedButton> _btn;

    void InitEmojiItem(EmojiAction act);
    const std::string& EmojiText() const { return _emojiText; }
    static std::string EmojiOfName(const std::string& objectName);

protected:
    void OnDestroy() override;

private:
    void OnClick(const void* sender, const ::Com::Ombrix::View::EnhancedButton::PointerEventDataEventArgs& args);

    std::string _emojiText;
    EmojiAction _selectEmojiAct;
    bool _subscribed = false;
};

// The emoji page: its fixed buttons report the emoji chosen.
class InGameChatEmojiPanel : public Engine::Behaviour {
public:
    static constexpr char SEPERATOR_HISTORY = ' ';
    static constexpr int ROW_NUM_ICON = 5;

    std::vector<Engine::Ref<EmojiItem>> _emojisChat;

    void Init(EmojiAction selectEmojiAct);
    const std::vector<Engine::Ref<EmojiItem>>& ConstantEmojis() const { return _constantEmojis; }

private:
    std::vector<Engine::Ref<EmojiItem>> _constantEmojis;
    EmojiAction _selectEmojiAct;
};

// The table chat: a side panel with the emoji grid and the preset sentences. What the player
// picks goes to the table at once and the panel closes. The last five emojis sent are kept in
// the settings, most recent last.
class DornvaleInGameChat : public ::Com::Ombrix::View::BaseView {
public:
    static constexpr int MAX_HISTORY_CHAT = 5;
    // The page the panel opens on.
    static constexpr int EMOJI_TAB = 1;

    static DornvaleInGameChat* Instance() { return _instance.Get(); }

    // Scene data; each may be absent.
    Engine::Ref<Engine::Transform> _hidePosition;
    Engine::Ref<Engine::Transform> _showPosition;
    Engine::Ref<Engine::Transform> _root;
    Engine::Ref<::Com::Ombrix::View::EnhancedButton> _closeButton;
    Engine::Ref<::Com::Ombrix::View::EnhancedButton> _quitButton;
    Engine::Ref<::Com::Ombrix::View::InGame::PresetSentencePanel> _presetSentencePanel;
    Engine::Ref<InGameChatEmojiPanel> _emojiPanel;
    Engine::Ref<::Com::Ombrix::View::Component::Tab::TabGroup> _tab;
    Engine::Ref<::Com::Ombrix::View::EnhancedSwipeEvent> _swipeEvent;

    Base::Event<> CloseChatButtonHandler;
    std::function<void()> ChangeStateChatHandler;
    // The text of every message the player sends, as sent.
    Base::Event<std::string> SendChathandler;

    bool Showed() const { return _showed; }
    bool CanOpenChat() const { return _canOpenChat; }
    void Show();
    // At once; the flag changes nothing.
    void Hide(bool immediately = true);
    void SendEmojiChat(const std::string& emoji);
    void SendChat(int id, const std::string& content);
    void OnClickQuitButton();

    // The stored history with the emoji added: each emoji once, most recent last, at most five.
    static std::string AddToHistory(const std::string& history, const std::string& emoji);

protected:
    void Awake() override { _instance = this; }
    void Start() override;
    void OnDestroy() override;
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    using ClickArgs = ::Com::Ombrix::View::EnhancedButton::PointerEventDataEventArgs;
    void OnClickCloseButtonHandler(const void* sender, const ClickArgs& args);
    void OnClickQuit(const void*, const ClickArgs&) { OnClickQuitButton(); }
    void OnSelectPresetSentenceHandler(const void* sender, ::Com::Ombrix::View::InGame::PresetSentenceItem* const& item);
    void OnSelectEmojiHandler(const std::string& emoji);
    void OnRoundEnd(const void* sender, const Smartfox::Game::Dornvale::DornvaleRoundEndArgs& e);
    void OnRoundStart(const void* sender, const Base::EventArgs& args);
    void OnSwipe(const void* sender, const ::Com::Ombrix::View::SwipeEventArgs& e);
    void Place(Engine::Transform* anchor, bool showed);

    bool _showed = false;
    bool _canOpenChat = true;
    static inline Engine::Ref<DornvaleInGameChat> _instance;
};

// The table's chat button: it opens and closes the chat, is usable only online, and leaves the
// table with the game's end.
class ChatButtonIngame : public ::Com::Ombrix::View::BaseView {
public:
    static constexpr float SCALE_TIME = 0.5f;
    static constexpr float JOIN_SCALE = 0.05f;

    Engine::Ref<::Com::Ombrix::View::EnhancedButton> _chatBtn;

protected:
    void Start() override { AddEvent(); }
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClick(const void* sender, const ::Com::Ombrix::View::EnhancedButton::PointerEventDataEventArgs& args);
    void OnGameStart(const void* sender, const Base::EventArgs& args);
    void OnGameEnd(const void* sender, const Smartfox::Game::Dornvale::DornvaleGameEndArgs& e);
    void OnTableJoin(const void* sender, const Base::EventArgs& args);
    void EnableWhenOnline();
};

} // namespace Com::Ombrix::Dornvale::View::InGame::IngameChat
