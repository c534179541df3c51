/*
 * Counts what is waiting for the player and shows the numbers on the quest, inbox and messenger
 * badges. The quest and inbox badges keep no running total: an event from a module makes them
 * count again from the modules' present state, so a missed or repeated event cannot make the
 * number drift. A module that is not available adds nothing. The badges subscribe when enabled and
 * count straight away, and they are hidden at zero. InboxCount and FollowInbox belong together,
 * one reading the sources and the other listening to them.
 */
#include "screens/lobby/LobbyBadges.h"

#include "screens/lobby/LobbyModules.h"
#include "screens/lobby/MainMenu.h"

#include "ui/core/LoadScene.h"
#include "ui/core/PrefabKit.h"
#include "ui/look/LookControls.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/chat/ChatManager.h"
#include "realtime/chat/ChatRecords.h"
#include "realtime/invitation/InvitationManager.h"
#include "realtime/setting/GameHistoryManager.h"
#include "webservice/account/AccountManager.h"
#include "webservice/dailylogin/DailyLoginManager.h"
#include "webservice/friend/FriendManager.h"
#include "webservice/friend/FriendRecords.h"
#include "webservice/game/DornvaleGameManager.h"
#include "webservice/message/AdminMessage.h"
#include "webservice/message/AdminMessageManager.h"
#include "webservice/news/News.h"
#include "webservice/news/NewsManager.h"
#include "webservice/quest/QuestManager.h"
#include "webservice/quest/QuestRecords.h"

namespace Com::Ombrix::View {

namespace {

using Intro::RealtimeModule;
using Intro::WebModule;
using Smartfox::Invitation::InvitationManager;
using WebService::Account::AccountManager;
using WebService::Friend::FriendManager;
using WebService::Message::AdminMessageManager;
using WebService::News::NewsManager;

void ShowCount(const Engine::Ref<Engine::Gui::RichTextLabel>& label, int count) {
    if (label) label->SetText(BadgeText(count));
}

} // namespace

// Keeps the text to two characters: 9 stays 9, while 10 and 250 both become 9+.
std::string BadgeText(int count) { return count >= 10 ? "9+" : std::to_string(count); }

// Messages, friend requests, unread news and invitations add their number; game history, a penalty
// and the account reminder add one at most. Two messages, one request, three unread news and an
// existing history give 7. A source added here also needs its events in FollowInbox, or the badge
// stays out of date until something else triggers a recount.
int InboxCount() {
    int count = 0;
    if (const auto messages = WebModule<AdminMessageManager>()) count += static_cast<int>(messages->Messages().size());
    if (const auto friends = WebModule<FriendManager>()) count += friends->RequestsCount();
    if (const auto news = WebModule<NewsManager>()) count += news->UnreadNewsCount();
    if (const auto invitations = RealtimeModule<InvitationManager>())
        count += static_cast<int>(invitations->Invitations().size());
    if (const auto history = RealtimeModule<Smartfox::Setting::GameHistoryManager>(); history && history->HasHistory())
        ++count;
    if (const auto games = WebModule<Dornvale::WebService::Game::DornvaleGameManager>(); games && games->IsPenalty())
        ++count;
    if (const auto account = WebModule<AccountManager>(); account && account->IsRemind) ++count;
    return count;
}

// One list serves both subscribing and unsubscribing, so the two cannot get out of step. The view
// must offer a member template Recount, which is instantiated for each event's own argument type.
template <class View> void FollowInbox(View* view, bool add) {
    // Takes the event and handler as auto because the events differ in type; add decides the
    // direction for the whole call.
    auto follow = [&](auto& event, auto handler) {
        if (add) event.Add(view, handler);
        else event.Remove(view, handler);
    };
    // Modules are looked up on each call. One that is missing at subscription time is skipped, and
    // its events reach the view only after a later call with add set.
    if (const auto friends = WebModule<FriendManager>()) {
        follow(friends->FriendRequestHandler, &View::template Recount<Base::EventArgs>);
        follow(friends->AddFriendHandler, &View::template Recount<WebService::Friend::FriendEventArgs>);
        follow(friends->RemoveFriendHandler, &View::template Recount<WebService::Friend::FriendEventArgs>);
    }
    if (const auto invitations = RealtimeModule<InvitationManager>()) {
        follow(invitations->InvitationReceivedHandler, &View::template Recount<InvitationManager::InvitationReceivedArgs>);
        follow(invitations->InvitationAnswerHandler, &View::template Recount<InvitationManager::InvitationAnswerArgs>);
        follow(invitations->InvitationOutDateHandler, &View::template Recount<Base::EventArgs>);
    }
    if (const auto news = WebModule<NewsManager>()) {
        follow(news->PublishNewsHandler, &View::template Recount<Base::EventArgs>);
        follow(news->UnpublishNewsHandler, &View::template Recount<Base::EventArgs>);
        follow(news->ReadNewsHandler, &View::template Recount<WebService::News::ReadNewsEventArgs>);
        follow(news->LoadNewsCompleteHandler, &View::template Recount<Base::EventArgs>);
    }
    if (const auto messages = WebModule<AdminMessageManager>()) {
        follow(messages->AcceptHandler, &View::template Recount<WebService::Message::AcceptArgs>);
        follow(messages->LoadHandler, &View::template Recount<Base::EventArgs>);
    }
    if (const auto history = RealtimeModule<Smartfox::Setting::GameHistoryManager>())
        follow(history->HistoryUpdateHandler, &View::template Recount<Base::EventArgs>);
    if (const auto account = WebModule<AccountManager>())
        follow(account->BindReminderHandler, &View::template Recount<Base::EventArgs>);
    if (const auto games = WebModule<Dornvale::WebService::Game::DornvaleGameManager>())
        follow(games->PenaltyUpdatedHandler, &View::template Recount<WebService::Game::PenaltyUpdatedArgs>);
}

// The template's body is in this source file, so other files can link just the instantiations
// named here. A further view that follows the inbox needs its own line.
template void FollowInbox<InboxNotifyComponent>(InboxNotifyComponent*, bool);
template void FollowInbox<Intro::SubMenuIntro>(Intro::SubMenuIntro*, bool);

// QuestNotifyComponent

bool QuestNotifyComponent::IsNotify(const WebService::Quest::Quest& quest) {
    // True for a quest that is complete but not yet rewarded: 5 games of 5 required notify until
    // the reward is taken, 4 of 5 do not.
    return quest.Game >= quest.RequiredGame && !quest.HasRewarded;
}

// _countType chooses the sources: quests, the daily login, or both for ALL. With two completed
// quests, a completed special quest and a claimable daily reward, ALL shows 4, QUEST 3 and
// DAILY_LOGIN 1.
void QuestNotifyComponent::UpdateQuestCount() {
    int count = 0;
    if (_countType == QUEST_SHOW::QUEST || _countType == QUEST_SHOW::ALL) {
        if (const auto quests = WebModule<WebService::Quest::QuestManager>()) {
            for (const auto& quest : quests->Quests())
                if (IsNotify(quest)) ++count;
            // The special quest is held apart from the list and may be absent, so it is tested and
            // counted separately.
            if (const auto& special = quests->SpecialQuest(); special && IsNotify(*special)) ++count;
        }
    }
    if (_countType == QUEST_SHOW::DAILY_LOGIN || _countType == QUEST_SHOW::ALL) {
        const auto daily = WebModule<WebService::DailyLogin::DailyLoginManager>();
        if (daily && daily->HasClaimableReward()) ++count;
    }
    ShowCount(_notifyCount, count);
    // The text is written even at zero, but the root is then inactive.
    if (_root) _root->SetActive(count > 0);
}

void QuestNotifyComponent::OnEnable() {
    BaseView::OnEnable();
    AddEvent();
    // Counting after subscribing gives the badge the current number at once, without waiting for
    // the first event.
    UpdateQuestCount();
}

void QuestNotifyComponent::OnAddEvent() {
    using WebService::Quest::QuestManager;
    if (const auto quests = WebModule<QuestManager>()) {
        // These seven events share one argument type and can go through a loop; the claim and
        // daily login events carry their own types and are added one by one. The list must match
        // the one in OnRemoveEvent, or a subscription is left behind.
        for (Base::Event<>* event : {&quests->QuestLoadedHandler, &quests->QuestEnabledHandler, &quests->QuestDisabledHandler,
                                     &quests->RemainTimeUpdateHandler, &quests->BoostItemLoadedHandler,
                                     &quests->QuestBoostItemDisabledHandler, &quests->QuestBoostItemEnabledHandler})
            event->Add(this, &QuestNotifyComponent::Recount<Base::EventArgs>);
        quests->ClaimRewardHandler.Add(this, &QuestNotifyComponent::Recount<WebService::Quest::ClaimRewardArgs>);
    }
    if (const auto daily = WebModule<WebService::DailyLogin::DailyLoginManager>())
        daily->LoadDailyLoginInfoHandler.Add(this, &QuestNotifyComponent::Recount<WebService::DailyLogin::DailyLoginInfo>);
}

void QuestNotifyComponent::OnRemoveEvent() {
    using WebService::Quest::QuestManager;
    if (const auto quests = WebModule<QuestManager>()) {
        // Has to name the same events, with the same Recount instantiation, as OnAddEvent.
        for (Base::Event<>* event : {&quests->QuestLoadedHandler, &quests->QuestEnabledHandler, &quests->QuestDisabledHandler,
                                     &quests->RemainTimeUpdateHandler, &quests->BoostItemLoadedHandler,
                                     &quests->QuestBoostItemDisabledHandler, &quests->QuestBoostItemEnabledHandler})
            event->Remove(this, &QuestNotifyComponent::Recount<Base::EventArgs>);
        quests->ClaimRewardHandler.Remove(this, &QuestNotifyComponent::Recount<WebService::Quest::ClaimRewardArgs>);
    }
    if (const auto daily = WebModule<WebService::DailyLogin::DailyLoginManager>())
        daily->LoadDailyLoginInfoHandler.Remove(this, &QuestNotifyComponent::Recount<WebService::DailyLogin::DailyLoginInfo>);
}

// InboxNotifyComponent

void InboxNotifyComponent::Awake() {
    // Fields that are already wired are kept. Otherwise the first child serves as the root and the
    // first label found below serves as the count.
    if (!_root && GetTransform()->ChildCount() > 0) _root = GetTransform()->GetChild(0);
    // The search is told to include inactive objects, since a badge starts hidden, as in
    // BuildBadge.
    if (!_notifyCount) _notifyCount = GetGameObject()->GetComponentInChildren<Engine::Gui::RichTextLabel>(true);
}

void InboxNotifyComponent::OnEnable() {
    BaseView::OnEnable();
    OnAddEvent();
    UpdateInboxCount();
}

// A disabled badge hears no events; whatever changes meanwhile is picked up by the recount in
// OnEnable.
void InboxNotifyComponent::OnDisable() {
    BaseView::OnDisable();
    OnRemoveEvent();
}

void InboxNotifyComponent::UpdateInboxCount() {
    const int count = InboxCount();
    ShowCount(_notifyCount, count);
    if (_root) _root->GetGameObject()->SetActive(count > 0);
}

// Loading any scene other than home leaves the number alone.
void InboxNotifyComponent::RecountAtHome(const void*, const int& sceneId) {
    if (sceneId == SceneId::Home) UpdateInboxCount();
}

void InboxNotifyComponent::OnAddEvent() {
    // Called straight on every enable: take the previous subscriptions off first.
    FollowInbox(this, false);
    // The removal before it and this call go through the same list, so each event ends up with one
    // subscription however often the badge is enabled.
    FollowInbox(this, true);
    if (auto* switcher = LoadScene::Instance()) {
        // The scene event is not part of FollowInbox's list, so it gets the same remove-then-add
        // treatment here.
        switcher->CompleteLoadSceneHandler.Remove(this, &InboxNotifyComponent::RecountAtHome);
        switcher->CompleteLoadSceneHandler.Add(this, &InboxNotifyComponent::RecountAtHome);
    }
}

void InboxNotifyComponent::OnRemoveEvent() {
    FollowInbox(this, false);
    if (auto* switcher = LoadScene::Instance())
        switcher->CompleteLoadSceneHandler.Remove(this, &InboxNotifyComponent::RecountAtHome);
}

// MessengerComponent

void MessengerComponent::Awake() {
    if (!_button) _button = GetGameObject()->GetComponentInChildren<EnhancedButton>(true);
    if (!_animator) _animator = GetGameObject()->GetComponent<Engine::Animator>();
}

// Unlike the inbox badge, this one adds its handlers without removing them first, so it depends on
// OnDisable running between two enables.
void MessengerComponent::OnEnable() {
    if (const auto chat = RealtimeModule<Smartfox::Chat::ChatManager>())
        chat->WaitingChatUsersChangeHandler.Add(this, &MessengerComponent::OnWaitingChanged);
    if (auto* switcher = LoadScene::Instance()) switcher->CompleteLoadSceneHandler.Add(this, &MessengerComponent::OnSceneLoaded);
    UpdateInboxCount();
}

void MessengerComponent::OnDisable() {
    if (const auto chat = RealtimeModule<Smartfox::Chat::ChatManager>())
        chat->WaitingChatUsersChangeHandler.Remove(this, &MessengerComponent::OnWaitingChanged);
    if (auto* switcher = LoadScene::Instance())
        switcher->CompleteLoadSceneHandler.Remove(this, &MessengerComponent::OnSceneLoaded);
}

// Takes the number of waiting users from the chat module, or zero without one, which hides the
// badge.
void MessengerComponent::UpdateInboxCount() {
    const auto chat = RealtimeModule<Smartfox::Chat::ChatManager>();
    UpdateInboxCount(chat ? static_cast<int>(chat->WaitingChatUsers().size()) : 0);
}

void MessengerComponent::UpdateInboxCount(int count) {
    // The wired root is preferred; failing that, the label's parent is taken to be the badge. With
    // neither, just the text changes.
    Engine::GameObject* badge = _root ? _root.Get() : nullptr;
    if (!badge && NotifyCount && NotifyCount->GetTransform()->Parent())
        badge = NotifyCount->GetTransform()->Parent()->GetGameObject();
    if (badge) badge->SetActive(count > 0);
    ShowCount(NotifyCount, count);
}

// The event brings the new number with it, so the chat module is not asked again.
void MessengerComponent::OnWaitingChanged(const void*, const Smartfox::Chat::ChatUserEventArgs& e) {
    UpdateInboxCount(e.WaitingChatUser);
}

void MessengerComponent::OnSceneLoaded(const void*, const int& sceneId) {
    // Returning home reads the number afresh from the module.
    if (sceneId == SceneId::Home) UpdateInboxCount();
}

// The label comes back through count, so the caller can wire it into the component that writes the
// number.
Engine::GameObject* BuildBadge(Engine::Transform* parent, Engine::Vector2 position,
                               Engine::Ref<Engine::Gui::RichTextLabel>& count) {
    Engine::GameObject* badge = Look::CountBadge("Badge", parent, position, 44, count);
    // Starts hidden, so no empty badge shows before the first count; the update methods switch it
    // on for counts above zero.
    badge->SetActive(false);
    return badge;
}

} // namespace Com::Ombrix::View
