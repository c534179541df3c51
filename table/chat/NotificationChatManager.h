#pragma once

#include "ui/core/BaseView.h"

#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "realtime/chat/ChatRecords.h"

#include <regex>
#include <string>
#include <vector>

namespace Engine::Gui {
class CanvasGroup;
class RectTransform;
class RichTextLabel;
}
namespace Com::Ombrix::View {
class BasePlayer;
}
namespace Com::Ombrix::View::Component {
class MessageText;
}

namespace Com::Ombrix::View::InGame {

// A chat bubble at a seat: it takes the message, then shows itself and goes on its own schedule.
class NotificationChatItem : public BaseView {
public:
    virtual void UpdateData(const std::string& text) = 0;
    virtual void Show() = 0;
    void Dispose();
};

// A text bubble: fades in over 0.5 s, stays until 3 s, fades out over 0.5 s and goes.
class TextDialog : public NotificationChatItem {
public:
    static constexpr float ALIVE_TIME = 3.0f;
    static constexpr float FADE_TIME = 0.5f;

    Engine::Ref<Engine::Gui::RichTextLabel> _message;
    Engine::Ref<Engine::Gui::CanvasGroup> _canvasGroup;

    void UpdateData(const std::string& text) override;
    void Show() override;

protected:
    void Start() override;
    void OnDestroy() override;
};

// An emoticon bubble: its codes drawn as pictures; pops in over 0.2 s and out at 3 s.
class EmoticonDialog : public NotificationChatItem {
public:
    static constexpr float ALIVE_TIME = 3.0f;
    static constexpr float POP_TIME = 0.2f;

    Engine::Ref<Com::Ombrix::View::Component::MessageText> _messageText;

    void UpdateData(const std::string& text) override;
    void Show() override;

protected:
    void OnDestroy() override;
};

// Shows every chat message of the table as a bubble beside its sender's seat.
class NotificationChatManager : public BaseView {
public:
    // Scene data, one entry per seat view, in the table's seat order.
    std::vector<Engine::Prefab> _baseChatItems;
    std::vector<Engine::Prefab> _baseEmoticonItems;
    std::vector<Engine::Ref<Engine::Transform>> _showEmoticonPosition;
    std::vector<Engine::Ref<Engine::Transform>> _showMessagePosition;

    void CreateInGameChatItem(int playerId, int sentenceId);
    void CreateInGameChatItem(int playerId, const std::string& message);
    void SpawnDialog(int playerId, const std::string& message);
    NotificationChatItem* CreateTextItem(const Engine::Prefab& baseItem, Engine::Transform* position,
                                         const std::string& message);

protected:
    void Start() override;
    void OnDestroy() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnNotificationInGameMessage(const void* sender, const Smartfox::Chat::InGameMessageEventArgs& e);

    static const std::regex& EmoticonRegex();
    std::vector<Engine::Ref<BasePlayer>> _players;
};

} // namespace Com::Ombrix::View::InGame
