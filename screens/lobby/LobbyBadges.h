#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Engine {
class Animator;
class GameObject;
class Transform;
}
namespace Engine::Gui {
class RichTextLabel;
}
namespace Com::Ombrix::Smartfox::Chat {
struct ChatUserEventArgs;
}
namespace Com::Ombrix::WebService::Quest {
class Quest;
}

namespace Com::Ombrix::View {

// A badge's count: 1 to 9 as they are, 10 or more as "9+".
std::string BadgeText(int count);

// Everything waiting in the inbox: admin messages, friend requests, unread news, game invitations,
// and one each for a last game's history, a penalty and the social-link reminder.
int InboxCount();

// Adds or removes `view`'s Recount on every source of the inbox count; made for the inbox badge
// and the side menu.
template <class View> void FollowInbox(View* view, bool add);

enum class QUEST_SHOW { NONE = 1, QUEST = 2, DAILY_LOGIN = 4, ALL = 6 };

// Complete unclaimed quests and a claimable daily-login reward.
class QuestNotifyComponent : public BaseView {
public:
    void UpdateQuestCount();
    static bool IsNotify(const WebService::Quest::Quest& quest);

    QUEST_SHOW _countType = QUEST_SHOW::ALL;
    Engine::Ref<Engine::Gui::RichTextLabel> _notifyCount;
    Engine::Ref<Engine::GameObject> _root;

    template <class A> void Recount(const void*, const A&) { UpdateQuestCount(); }

protected:
    void OnEnable() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
};

// The inbox button's badge; it follows its sources while enabled.
class InboxNotifyComponent : public BaseView {
public:
    void UpdateInboxCount();

    Engine::Ref<Engine::Transform> _root;
    Engine::Ref<Engine::Gui::RichTextLabel> _notifyCount;
    Engine::Ref<EnhancedButton> _inboxButton;

    template <class A> void Recount(const void*, const A&) { UpdateInboxCount(); }
    void RecountAtHome(const void*, const int& sceneId);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
};

// The messenger button's badge: players whose private lines are unread.
class MessengerComponent : public Engine::Behaviour {
public:
    void UpdateInboxCount();
    void UpdateInboxCount(int count);

    Engine::Ref<EnhancedButton> _button;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::Gui::RichTextLabel> NotifyCount;
    Engine::Ref<Engine::GameObject> _root;  // optional: the label's parent stands in

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnWaitingChanged(const void*, const Smartfox::Chat::ChatUserEventArgs& e);
    void OnSceneLoaded(const void*, const int& sceneId);
};

// A round badge with its count, hidden until there is one to show.
Engine::GameObject* BuildBadge(Engine::Transform* parent, Engine::Vector2 position,
                               Engine::Ref<Engine::Gui::RichTextLabel>& count);

} // namespace Com::Ombrix::View
