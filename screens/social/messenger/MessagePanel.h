/*
 * Declares the abstract conversation panel that the messenger popup and its chat tabs drive, and
 * the concrete panel that draws the lines as bubbles. The callers work through the base class:
 * they call Show, then pick the public room or one partner's conversation, and call Hide and
 * ClearAllMessage when the screen closes. The concrete panel keeps a separate list and scroll for
 * each of the two conversations, while the input field, the send button and the lock serve both.
 * Its widgets are public references that the prefab builder fills before the panel is used.
 */
#pragma once

#include "screens/social/messenger/EmoticonPickers.h"

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/base/Enumerator.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/gui/controls/ValueArgs.h"
#include "realtime/chat/ChatRecords.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
}
namespace Engine::Gui {
class InputField;
class RichTextLabel;
class ScrollRect;
}
namespace Com::Ombrix::View {
class ProgressBar;
}

namespace Com::Ombrix::View::Popup::Messenger {

class SelfEmoticonMessageItem;
class PlayerEmoticonMessageItem;

// The conversation area of the messenger, for the public room and the private conversations.
class BaseMessagePanel : public BaseView {
public:
    // True leaves sending available. The tabs pass the negated mute flag, so a muted player
    // arrives here as false.
    virtual void SetButtonState(bool state) = 0;
    virtual void Show() = 0;
    virtual void ShowPublicChat() = 0;
    virtual void Hide() = 0;
    // Called after Show. The popup passes -1 when there is no chat module to name a partner, so -1
    // has to be accepted.
    virtual void ShowPrivateChat(int accountId) = 0;
    // The won count comes first and the required count second, in the order the popup takes them
    // from the stat event.
    virtual void UpdateBlockChatStat(int currentGame, int needGame) = 0;
    virtual void ClearAllMessage() = 0;

    // Set while the popup listens to events and emptied when it stops. Calling an empty
    // std::function throws, so test it before each call.
    std::function<void(int)> SelectPlayer;
};

// Shows the chat module's lines as bubbles, one per line and never twice, sends what the player
// types (the player's own line appears when the server echoes it), and shows the public chat's lock.
class EmoticonMessagePanel : public BaseMessagePanel {
public:
    // These two index _roots and _scrolls and are not the popup's tab numbers: the public room is
    // 0 here but tab 1 there, and the private conversation is 1 here but tab 2 there.
    static constexpr int PUBLIC_TAB_INDEX = 0;
    static constexpr int PRIVATE_TAB_INDEX = 1;

    void SetButtonState(bool state) override;
    void Show() override;
    void ShowPublicChat() override;
    void Hide() override;
    void ShowPrivateChat(int accountId) override;
    void UpdateBlockChatStat(int currentGame, int needGame) override;
    void ClearAllMessage() override;

    bool IsPrivateChat() const { return _isPrivateChat; }
    int ShownAccountId() const { return _accountId; }
    // Every bubble made since the last clear, oldest first.
    const std::vector<Engine::Ref<Engine::GameObject>>& Bubbles() const { return _listMessage; }

    Engine::Ref<EnhancedButton> _sendButton;
    Engine::Ref<EnhancedButton> EmotionButton;
    Engine::Ref<DornvaleEmotionPanel> Emotions;
    Engine::Ref<Engine::Gui::InputField> ChatInput;
    Engine::Prefab BaseMyMessageItem;
    Engine::Prefab BaseOtherUserMessageItem;
    Engine::Ref<Engine::GameObject> _lockChatObj;
    Engine::Ref<View::ProgressBar> _unlockChatProgress;
    Engine::Ref<Engine::Gui::RichTextLabel> _unlockChatProgressTxt;
    Engine::Ref<Engine::Gui::RichTextLabel> _unlockChatGameNeedTxt;
    // Each entry is the content of the scroll at the same index in _scrolls, so the two arrays
    // must be filled together.
    std::array<Engine::Ref<Engine::Transform>, 2> _roots;
    std::array<Engine::Ref<Engine::Gui::ScrollRect>, 2> _scrolls;

protected:
    void OnInit() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    using ClickArgs = EnhancedButton::PointerEventDataEventArgs;

    void OnSendButton(const void* sender, const ClickArgs& args);
    void OnClickEmoji(const void* sender, const ClickArgs& args);
    void OnClickEmoticon(const void* sender, const DornvaleEmotionPanel::EmoticonClickEventArgs& args);
    void OnInputChat(const void* sender, const Engine::Gui::ValueArgs<std::string>& args);
    void OnPublicMessage(const void* sender, const Base::EventArgs& args);
    void OnJoinPublicChat(const void* sender, const Base::EventArgs& args);
    void OnPrivateMessageUpdated(const void* sender, const Smartfox::Chat::PrivateMessageUpdatedArgs& args);

    void ShowScroll(bool isPrivate);
    void CreateChatItem(const std::vector<Smartfox::Chat::ChatMessage>& messages);
    void CreateChatItem(const Smartfox::Chat::ChatMessage& message);
    void CreateSelfChatItem(const Smartfox::Chat::ChatMessage& message);
    void CreateOtherChatItem(const Smartfox::Chat::ChatMessage& message);
    Engine::GameObject* PlaceBubble(const Engine::Prefab& prefab);
    void Record(const Smartfox::Chat::ChatMessage& message, Engine::GameObject* bubble);
    void UpdateScrollViewPos(float position);
    Base::Enumerator ScrollAtEndOfFrame(float position);
    void UpdateLockUI();
    static int SelfId();

    bool _isPrivateChat = false;
    // Starts at -1, the value the messenger uses for no partner, as no account has been shown yet.
    int _accountId = -1;
    // By the module's serial of the line shown.
    std::map<std::uint64_t, Engine::Ref<SelfEmoticonMessageItem>> _selfChatItem;
    std::map<std::uint64_t, Engine::Ref<PlayerEmoticonMessageItem>> _otherChatItem;
    std::map<int, std::vector<Engine::Ref<Engine::GameObject>>> _privateChatItem;
    std::vector<Engine::Ref<Engine::GameObject>> _listMessage;
    std::vector<Smartfox::Chat::ChatMessage> _listPublicMessage;
    std::vector<Smartfox::Chat::ChatMessage> _listPrivateMessage;
    int _lastPrivateChatId = -1;
    int _wonGameCount = 0;
    int _neededGame = 0;
    int _lockShown = -1;
};

} // namespace Com::Ombrix::View::Popup::Messenger
