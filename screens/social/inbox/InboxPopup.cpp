/*
 * Runs the two-tab inbox: it picks the tab to open, keeps a count on each tab and remembers the
 * last tab in storage. On opening, a tab asked for by the caller wins, then waiting notifications,
 * then unread news, then the stored tab. The counts are computed afresh from the modules rather
 * than kept here, and the subscriptions in OnAddEvent follow the modules they come from. A tab
 * change recolours both badges and stores the index; hiding stores it once more and resets the
 * group. The builder assembles tabs, badges and pages and links them to the popup.
 */
#include "screens/social/inbox/InboxPopup.h"

#include "screens/social/inbox/InboxModules.h"
#include "screens/social/inbox/News.h"
#include "screens/social/inbox/NotificationPage.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/storage/StorageManager.h"
#include "ui/core/PrefabKit.h"
#include "ui/popup/PopupManager.h"
#include "ui/text/LocalizeTexts.h"

#include "platform/base/Table.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"

#include <charconv>
#include <optional>
#include <string>

namespace Com::Ombrix::View::Popup::Inbox {

namespace {

using Storage::StorageKey;
using Storage::StorageManager;

// The "tabIndex" the toasts pass, as the text of its value.
std::optional<int> RequestedTab(const std::any& data) {
    // The pointer form of any_cast yields null instead of throwing when the popup was opened with
    // no data or with data of another type.
    const auto* table = std::any_cast<Base::Table>(&data);
    const std::any* value = table ? table->Find("tabIndex") : nullptr;
    if (!value) return std::nullopt;
    const bool isText = value->type() == typeid(std::string) || value->type() == typeid(const char*);
    // A value that is not text is read as a number, with the notifications tab as the fallback.
    if (!isText) return table->GetInt("tabIndex", InboxPopup::TAB_NOTIFICATIONS);
    const std::string text = table->GetString("tabIndex");
    int tab = 0;
    // The whole text must be a number: "1" gives 1, while "1x" stops before the end and is turned
    // down by the test below, as is " 1", since from_chars skips no spaces.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), tab);
    // Text that is no number asks for no tab: the popup opens as if nothing was asked.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return tab;
}

} // namespace

// Messages, friend requests and invitations count one by one; a game history, a penalty and a bind
// reminder add one each, however much stands behind them. Two messages, one request and a history
// make 4. A missing module adds nothing. OnShow uses the same sum to choose the tab, so a new
// source affects both badge and choice.
int InboxPopup::CountNoti() {
    int count = 0;
    if (auto messages = MessageModule()) count += static_cast<int>(messages->Messages().size());
    if (auto friends = FriendModule()) count += friends->RequestsCount();
    if (auto invitations = InvitationModule()) count += static_cast<int>(invitations->Invitations().size());
    if (auto history = HistoryModule(); history && history->HasHistory()) ++count;
    if (auto games = GameModule(); games && games->IsPenalty()) ++count;
    if (auto account = AccountModule(); account && account->IsRemind) ++count;
    return count;
}

void InboxPopup::UpdateNotificationCounter() {
    if (NotificationCount) NotificationCount->SetNumberCount(CountNoti());
}

// Without the news module the badge is set to 0 rather than left at its old number.
void InboxPopup::UpdateNewsCounter() {
    const auto news = NewsModule();
    if (NewsCount) NewsCount->SetNumberCount(news ? news->UnreadNewsCount() : 0);
}

// Each module that CountNoti reads is listened to here, and the news module for the other badge. A
// new source needs a subscription as well, or its changes stay unseen until something else causes
// a recount.
void InboxPopup::OnAddEvent() {
    if (Tabs) Tabs->ChangeHandler.Add(this, &InboxPopup::OnTabChangeHandler);
    if (auto friends = FriendModule()) {
        friends->FriendRequestHandler.Add(this, &InboxPopup::OnUpdateNotification);
        friends->AddFriendHandler.Add(this, &InboxPopup::OnFriend);
        friends->RemoveFriendHandler.Add(this, &InboxPopup::OnFriend);
    }
    if (auto invitations = InvitationModule()) {
        invitations->InvitationReceivedHandler.Add(this, &InboxPopup::OnInvitationReceived);
        invitations->InvitationAnswerHandler.Add(this, &InboxPopup::OnInvitationAnswer);
        invitations->InvitationOutDateHandler.Add(this, &InboxPopup::OnUpdateNotification);
    }
    if (auto messages = MessageModule()) {
        messages->AcceptHandler.Add(this, &InboxPopup::OnMessageAccepted);
        messages->LoadHandler.Add(this, &InboxPopup::OnUpdateNotification);
    }
    if (auto news = NewsModule()) {
        news->ReadNewsHandler.Add(this, &InboxPopup::OnReadNews);
        news->PublishNewsHandler.Add(this, &InboxPopup::OnUpdateNews);
        news->UnpublishNewsHandler.Add(this, &InboxPopup::OnUpdateNews);
        news->LoadNewsCompleteHandler.Add(this, &InboxPopup::OnUpdateNews);
    }
    if (auto history = HistoryModule()) history->HistoryUpdateHandler.Add(this, &InboxPopup::OnUpdateNotification);
    if (auto games = GameModule()) games->PenaltyUpdatedHandler.Add(this, &InboxPopup::OnPenalty);
    if (auto account = AccountModule()) account->BindReminderHandler.Add(this, &InboxPopup::OnUpdateNotification);
}

// Must mirror OnAddEvent handler for handler, since the modules are not owned by the popup and may
// outlive it.
void InboxPopup::OnRemoveEvent() {
    if (Tabs) Tabs->ChangeHandler.Remove(this, &InboxPopup::OnTabChangeHandler);
    if (auto friends = FriendModule()) {
        friends->FriendRequestHandler.Remove(this, &InboxPopup::OnUpdateNotification);
        friends->AddFriendHandler.Remove(this, &InboxPopup::OnFriend);
        friends->RemoveFriendHandler.Remove(this, &InboxPopup::OnFriend);
    }
    if (auto invitations = InvitationModule()) {
        invitations->InvitationReceivedHandler.Remove(this, &InboxPopup::OnInvitationReceived);
        invitations->InvitationAnswerHandler.Remove(this, &InboxPopup::OnInvitationAnswer);
        invitations->InvitationOutDateHandler.Remove(this, &InboxPopup::OnUpdateNotification);
    }
    if (auto messages = MessageModule()) {
        messages->AcceptHandler.Remove(this, &InboxPopup::OnMessageAccepted);
        messages->LoadHandler.Remove(this, &InboxPopup::OnUpdateNotification);
    }
    if (auto news = NewsModule()) {
        news->ReadNewsHandler.Remove(this, &InboxPopup::OnReadNews);
        news->PublishNewsHandler.Remove(this, &InboxPopup::OnUpdateNews);
        news->UnpublishNewsHandler.Remove(this, &InboxPopup::OnUpdateNews);
        news->LoadNewsCompleteHandler.Remove(this, &InboxPopup::OnUpdateNews);
    }
    if (auto history = HistoryModule()) history->HistoryUpdateHandler.Remove(this, &InboxPopup::OnUpdateNotification);
    if (auto games = GameModule()) games->PenaltyUpdatedHandler.Remove(this, &InboxPopup::OnPenalty);
    if (auto account = AccountModule()) account->BindReminderHandler.Remove(this, &InboxPopup::OnUpdateNotification);
}

void InboxPopup::OnShow() {
    BasePopup::OnShow();
    if (auto* popups = PopupManager::Instance()) popups->HidePopup(PopupName::CreateTable, false, true);
    Helper::AnalyticsHelper::Instance().TrackInboxOpenScreen();
    // Read before SetIndex, because OnTabChangeHandler writes the new index over the stored one.
    int tab = StorageManager::LoadInt(StorageKey::InboxTab, TAB_NOTIFICATIONS);
    const auto news = NewsModule();
    // The first match wins, so the stored tab survives only when nothing was requested and nothing
    // is waiting. With 3 notifications and 5 unread news the notifications open; with 0 and 5 the
    // news do.
    if (const auto requested = RequestedTab(Data())) tab = *requested;
    else if (CountNoti() > 0) tab = TAB_NOTIFICATIONS;
    else if (news && news->UnreadNewsCount() >= 1) tab = TAB_NEWS;
    if (Tabs) Tabs->SetIndex(tab);
    UpdateNotificationCounter();
    UpdateNewsCounter();
}

void InboxPopup::OnTabChangeHandler(const void*, const Base::EventArgs&) {
    const int index = Tabs ? Tabs->Index() : TAB_NOTIFICATIONS;
    // The badges get opposite states, so one of them at a time carries the active colour.
    if (NotificationCount) NotificationCount->SetActiveColor(index == TAB_NOTIFICATIONS);
    if (NewsCount) NewsCount->SetActiveColor(index != TAB_NOTIFICATIONS);
    StorageManager::Save(StorageKey::InboxTab, index);
    Helper::AnalyticsHelper::Instance().TrackInboxSelectTab(index == TAB_NOTIFICATIONS ? "Notification" : "News");
}

void InboxPopup::OnHide() {
    BasePopup::OnHide();
    if (!Tabs) return;
    // Nothing chosen means the popup never got to show a tab: keep what is stored.
    if (Tabs->Index() >= 0) StorageManager::Save(StorageKey::InboxTab, Tabs->Index());
    // Reset comes after the save, so the index is stored before the group is put back to its
    // initial state.
    Tabs->Reset();
}

// ---- Builder

namespace {

using Engine::GameObject;
using Engine::Transform;

constexpr Engine::Vector2 PopupSize{780, 570};
// Centred at -40, a page spans -270 to 190 in height. The tabs span 210 to 270, so 20 units stay
// free between them, and 15 remain above the popup's lower edge at -285.
constexpr Engine::Vector2 PageSize{760, 460};

// Returns the tab and hands its count back through badge, which must point to a valid variable: it
// is written without a test.
Component::Tab::TabElement* Tab(const std::string& name, Transform* parent, float x, const std::string& key,
                                Component::MessageCount** badge) {
    EnhancedButton* button = Kit::Button(name, parent, {x, 240}, {260, 60});
    // Clear of the count's badge, which stands on the tab's top right corner.
    auto* label = Kit::Label("Label", button->GetTransform(), {-18, 0}, {224, 60});
    label->SetFontSize(30);
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    Component::Localize::SetCaption(label, Component::Localize::Caption::Key(key));
    auto* tab = button->GetGameObject()->AddComponent<Component::Tab::TabElement>();
    tab->SetButton(button);
    // The button's own background is what the tab recolours, so the normal and active colours
    // below apply to the whole button.
    tab->TabImage = button->GetGameObject()->GetComponent<Engine::Gui::Image>();
    tab->TabTextNew = label;
    tab->NormalColor = {0.75f, 0.8f, 0.9f, 1};
    tab->ActiveColor = Kit::ButtonColor;
    tab->TextNormalColor = Kit::TextColor;
    tab->TextActiveColor = Kit::ButtonTextColor;
    // From the button's centre, the label ends at 94 and this badge spans 98 to 138, so 4 units
    // part them and the badge stands 8 beyond the tab's edge at 130.
    GameObject* count = Kit::Placed("Count", button->GetTransform(), {118, 22}, {40, 40});
    count->AddComponent<Engine::Gui::Image>()->SetColor({0.9f, 0.2f, 0.2f, 1});
    auto* number = Kit::Label("Text", count->GetTransform(), {0, 0}, {40, 40});
    number->SetColor(Kit::ButtonTextColor);
    number->SetFontSize(28);
    number->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    *badge = count->AddComponent<Component::MessageCount>();
    (*badge)->_darkColor = {0.9f, 0.2f, 0.2f, 1};
    (*badge)->_lightColor = {1, 1, 1, 1};
    return tab;
}

} // namespace

GameObject* BuildInboxPopup(Transform* parent) {
    auto* popup = Kit::ClosablePopup<InboxPopup>("InboxPopup", parent, PopupSize);
    Transform* content = Kit::Content(popup);
    GameObject* tabsObject = Kit::Placed("Tabs", content, {0, 0}, PopupSize);
    auto* tabs = tabsObject->AddComponent<Component::Tab::TabGroup>();
    // Both are filled in by the Tab calls below, and then stored on the popup for the counters.
    Component::MessageCount* notifications = nullptr;
    Component::MessageCount* news = nullptr;
    tabs->Tabs.emplace_back(Tab("NotificationTab", tabsObject->GetTransform(), -150, "INBOX_POPUP_NOTIFICATION_TAB", &notifications));
    tabs->Tabs.emplace_back(Tab("NewsTab", tabsObject->GetTransform(), 150, "INBOX_POPUP_NEWS_TAB", &news));
    GameObject* pages = Kit::Placed("Pages", content, {0, -40}, PageSize);
    // The pages are added in the same order as the tabs above, notifications first, so that each
    // position holds a matching pair. Keep both lists in step when adding one.
    tabs->TabContents.emplace_back(BuildNotificationPage(pages->GetTransform(), PageSize));
    tabs->TabContents.emplace_back(News::BuildNewsPage(pages->GetTransform(), PageSize));
    popup->Tabs = tabs;
    popup->NotificationCount = notifications;
    popup->NewsCount = news;
    // The tabs object is as large as the popup itself, so the close button goes last to stay above
    // it.
    popup->CloseButton->GetTransform()->SetAsLastSibling();
    return popup->GetGameObject();
}

} // namespace Com::Ombrix::View::Popup::Inbox
