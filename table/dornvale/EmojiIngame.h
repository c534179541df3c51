#pragma once

#include "table/scene/WidgetIngame.h"

#include "platform/engine/AnimationClip.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class Animator;
}

namespace Com::Ombrix::Dornvale::View::InGame::Component {

// A seat's message as one on/off widget that holds every emoji: the emoji named by the message
// plays, or the message shows as text. It takes one message at a time and goes away when its clip
// calls EventHide. The table shows its messages through EmojiIngameManager; nothing places this.
class EmojiIngame : public ::Com::Ombrix::View::WidgetIngame, public Engine::IAnimationEventReceiver {
public:
    static constexpr const char* EVENT_HIDE = "EventHide";
    static constexpr const char* LAYER = "layer";

    // Scene data; each may be absent.
    std::vector<Engine::Ref<Engine::Animator>> _emojis;
    Engine::Ref<Engine::Gui::RichTextLabel> _messageText;
    Engine::Ref<Engine::Animator> _mainAnimator;
    bool _rightPlayer = false;
    char _splitChar = '_';

    using WidgetIngame::Show;
    // Ignored until the widget has hidden from the last message.
    void Show(const std::string& message);
    void SetOrientation(bool rightPlayer) { _rightPlayer = rightPlayer; }
    // The part before the split character, or "" for a name without one.
    std::string GetEmojiName(const std::string& name) const;
    void EventHide();
    bool OnAnimationEvent(const Engine::AnimationEvent& animationEvent) override;

    int ActiveIndex() const { return _activeIndex; }

protected:
    void Awake() override;
    void OnHide() override;

private:
    int _activeIndex = -1;
};

} // namespace Com::Ombrix::Dornvale::View::InGame::Component
