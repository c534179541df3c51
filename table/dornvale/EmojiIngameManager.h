#pragma once

#include "ui/core/BaseView.h"

#include "platform/base/Event.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class Animator;
}
namespace Engine::Gui {
class RichTextLabel;
}
namespace Com::Ombrix::Smartfox::Chat {
struct InGameMessageEventArgs;
}
namespace Com::Ombrix::Dornvale::View::InGame::Player {
class DornvalePlayer;
}
namespace Com::Ombrix::Dornvale::View::InGame::IngameChat {
class DornvaleInGameChat;
}

namespace Com::Ombrix::Dornvale::View::InGame::Component::Emoji {

// One animated emoji inside a bubble; it plays its sound when shown.
class EmojiIngameItem : public Engine::Behaviour, public Engine::IAnimationEventReceiver {
public:
    // Scene data.
    std::string _soundFxName;
    int _id = 0;
    Engine::Ref<Engine::Animator> _emojiAnim;

    int ID() const { return _id; }
    void Show();
    void Hide();
    void EventHide();
    bool OnAnimationEvent(const Engine::AnimationEvent& animationEvent) override;
};

// One bubble over a seat: a text, or an emoji copied into it. Its clip ends by calling EventHide,
// which takes the bubble away.
class ChatIngameItem : public Engine::Behaviour, public Engine::IAnimationEventReceiver {
public:
    static constexpr const char* EVENT_HIDE = "EventHide";
    static constexpr const char* LAYER = "layer";

    // Scene data; each may be absent.
    Engine::Ref<Engine::Animator> _mainAnimator;
    Engine::Ref<Engine::Gui::RichTextLabel> _text;
    Engine::Ref<Engine::Transform> _emojiRoot;
    float _scaleEmoji = 0.7f;

    void ShowTextChat(const std::string& text, bool isRightPlayer);
    void ShowEmojiChat(const std::string& text, const Engine::Prefab& emojiItem, bool isRightPlayer);
    void EventHide();
    bool OnAnimationEvent(const Engine::AnimationEvent& animationEvent) override;

private:
    void StartAnimator(bool isRightPlayer);
};

// A text bubble that sounds the chat message tone when shown; its clip ends by calling EventHide.
// The table's bubbles are ChatIngameItem; nothing places this one yet.
class TextChatIngameItem : public Engine::Behaviour, public Engine::IAnimationEventReceiver {
public:
    // Scene data.
    Engine::Ref<Engine::Gui::RichTextLabel> _text;

    void Show(const std::string& text);
    void Hide() {}
    void EventHide();
    bool OnAnimationEvent(const Engine::AnimationEvent& animationEvent) override;
};

// An emoji the bubbles can show: its template, whose name the emoji's text is looked up in, and
// the preset sentence it stands for.
struct EmojiTemplate {
    Engine::Prefab Item;
    int ID = -1;
};

// Shows every table message as a bubble over its sender's seat: the player's own at once, the
// others' as the server relays them.
class EmojiIngameManager : public ::Com::Ombrix::View::BaseView {
public:
    // Scene data.
    std::vector<EmojiTemplate> _emojiItems;
    Engine::Prefab _chatItem;
    std::vector<Engine::Ref<Player::DornvalePlayer>> _playerChatPositions;

    // The bubble made for a message; none when its text is empty.
    ChatIngameItem* ShowMessage(int playerId, const std::string& message, int sentenceId);

protected:
    void OnInit() override { AddEvent(); }
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnSendChat(const void* sender, const std::string& text);
    void OnInGameMessage(const void* sender, const Smartfox::Chat::InGameMessageEventArgs& e);
    const EmojiTemplate* FindEmoji(const std::string& text, int sentenceId) const;

    Engine::Ref<IngameChat::DornvaleInGameChat> _chat;
};

} // namespace Com::Ombrix::Dornvale::View::InGame::Component::Emoji
