/*
 * Checks the toasts that appear over the screen for friend requests, invitations, news and
 * jackpots. A test raises an event on a module, the manager queues a toast and may first ask for
 * the player's profile, and the toast is then shown, tapped, swiped or left to fade. Drain()
 * brings in the answers with hardly any game time, while Run() moves the fades and waits, so a
 * test can look at a toast before it ages. The table's status decides whether queued toasts may
 * appear.
 */
#include "tests/screens/social/inbox/InboxScene.h"
#include "tests/support/ui/ShownAsWritten.h"

#include "screens/social/toast/NotificationManager.h"
#include "screens/social/toast/Toasts.h"

#include "platform/gui/CanvasGroup.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/table/TableManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Testing;
using Com::Ombrix::View::PopupName;
using Com::Ombrix::Smartfox::Table::TableStatus;
namespace Toast = Com::Ombrix::View::Notification;
using json = nlohmann::json;

// The toasts over the inbox scene: the manager as the home scene holds it, started with the modules.
class ToastTest : public InboxScene {
protected:
    // Three profiles with different purposes: 13 answers normally, 14 fails so that its profile
    // never comes, and 15 has a name too long for the announcement. The captions carry the
    // placeholders that the toasts fill in.
    ToastTest() {
        Translate({{"INBOX_POPUP_FRIEND_REQUEST_MESSAGE", "XXX asks to be friends"},
                   {"SLOT_JACKPOT_ANNOUNCEMENT", "[NAME] won [REWARD]"},
                   {"NOTIFICATION_CONTENT_GAME_INVITATION_VARIANT_2_PLAY_WITH", "[NAME] wants you as partner for [CHIP]"}});
        Answer("GET", "friend/request/received", 200, json::array());
        Answer("GET", "message", 200, json::array());
        Answer("GET", "news", 200, json::array());
        Answer("GET", "app/account/13", 200, {{"id", 13}, {"name", "Cid"}});
        Answer("GET", "app/account/14", 500);
        Answer("GET", "app/account/15", 200, {{"id", 15}, {"name", "Maximiliana"}});
    }
    void StartToasts() {
        // The manager is built after the modules are loaded and global. Called again in the same
        // test, this would replace the pointer and leave the first manager undestroyed.
        Start();
        Engine::GameObject* object = Toast::BuildNotificationManager(nullptr);
        manager = object->GetComponent<Toast::NotificationManager>();
        loop.RunFrames(1);
    }
    // Runs before the scene's destructor, so the manager goes while the modules and globals are
    // still in place. The pointer is null when the toasts were never started or the test has
    // destroyed the manager itself.
    ~ToastTest() override {
        if (manager) Engine::Object::DestroyImmediate(manager->GetGameObject());
    }
    // Hands the request to the friend manager as a game-server message would describe it, with "a"
    // for the id and "n" for the name. The name given here can differ from the one in the profile.
    void Request(int id, const std::string& name) {
        auto param = Platform::Realtime::ParamObject::NewInstance();
        param->PutInt("a", id);
        param->PutUtfString("n", name);
        friends->AddPendingRequest(Com::Ombrix::WebService::Friend::FriendRequest(*param));
    }
    // Lists the names in the order of the manager's items, older before newer, which is not the
    // order on screen; IndexPosition() tells that. Empty entries are skipped.
    std::vector<std::string> Shown() {
        std::vector<std::string> names;
        for (const auto& item : manager->Items())
            if (item) names.push_back(item->GetGameObject()->Name());
        return names;
    }
    // Gives the oldest toast of the type or null. An empty entry is passed over, as a dynamic_cast
    // of null gives null.
    template <class T> T* First() {
        for (const auto& item : manager->Items())
            if (auto* found = dynamic_cast<T*>(item.Get())) return found;
        return nullptr;
    }

    // Not owned here: the component belongs to its game object, which the destructor destroys.
    Toast::NotificationManager* manager = nullptr;
};

TEST_F(ToastTest, AFriendRequestShowsOnceThePlayersProfileIsKnownAndATapOpensTheInbox) {
    StartToasts();
    Request(13, "Cid");
    EXPECT_TRUE(Shown().empty()) << "the profile is asked first";
    ASSERT_TRUE(Drain());
    ASSERT_THAT(Shown(), testing::ElementsAre("FriendRequestNotification"));
    auto* toast = First<Toast::FriendRequestNotification>();
    EXPECT_EQ(toast->Content->Text(), "Cid asks to be friends");
    // Long enough for the toast to fade in, as the full alpha on the next line confirms.
    Run(1.2);
    EXPECT_FLOAT_EQ(toast->GetGameObject()->GetComponent<Engine::Gui::CanvasGroup>()->Alpha(), 1) << "faded in";

    ASSERT_TRUE(ui.Tap(*toast->GetGameObject()));
    Run(1);
    ASSERT_TRUE(Popups().IsActive(PopupName::Inbox));
    EXPECT_EQ(Inbox().Tabs->Index(), 0);

    // Untouched, it stays its time, then fades out and leaves.
    Run(6);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(AnalyticsCount("notification_show_friend"), 1);
    EXPECT_EQ(AnalyticsCount("notification_select_friend"), 1);
}

TEST_F(ToastTest, AToastWaitingForAProfileThatNeverComesShowsWithWhatItHasAfterABoundedWait) {
    StartToasts();
    Request(14, "Dee");
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(Shown().empty());
    // Measured from the manager's own constant, so the test follows a changed limit: one second
    // before it nothing is shown, and the 1.5 s below end half a second past it.
    Run(Toast::NotificationManager::_profileWaitTime - 1);
    EXPECT_TRUE(Shown().empty()) << "still waiting";
    Run(1.5);
    ASSERT_THAT(Shown(), testing::ElementsAre("FriendRequestNotification"));
    EXPECT_EQ(First<Toast::FriendRequestNotification>()->Content->Text(), "Dee asks to be friends")
        << "the name the request brought";
}

TEST_F(ToastTest, AtATableAQueuedPersonToastHoldsBackTheAnnouncementBehindIt) {
    StartToasts();
    // While the player is at a table, toasts are queued and not shown, which lets two of them
    // gather before either appears.
    table->SetStatus(TableStatus::Playing);
    Request(13, "Cid");
    ASSERT_TRUE(Drain());
    // The reward of 90000 and player 15, whose name comes from the profile route and is not part
    // of the call.
    manager->CreateSlotJackpotNoti(15, 90000, false);
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(manager->IsRemainNotification());

    table->SetStatus(TableStatus::OutGame);
    Run(0.1);
    EXPECT_THAT(Shown(), testing::ElementsAre("FriendRequestNotification")) << "one at a time, friend request first";
    // About 4.3 s after the table has ended the second toast has joined, while the first is still
    // on screen.
    Run(4.2);
    EXPECT_THAT(Shown(), testing::ElementsAre("FriendRequestNotification", "GlobalAnnouncement"));
    auto* announcement = First<Toast::GlobalAnnouncement>();
    // "Maximiliana" has 11 characters; the announcement keeps the first 6 and adds three dots,
    // which makes 9.
    EXPECT_EQ(announcement->Content->Text(), "Maximi... won <color=#FFD34C>90000</color>");
    EXPECT_EQ(First<Toast::FriendRequestNotification>()->IndexPosition(), 1) << "the older toast moved down a slot";
}

TEST_F(ToastTest, APublishedNewsAndAnInvitationEachQueueTheirToastNewestOnTop) {
    Answer("GET", "news/8", 200, {{"id", 8}, {"title", "t"}, {"summary", "s"}, {"content", ""}, {"image", ""},
                                  {"thumbnail", ""}, {"target", ""}, {"startTime", 0}, {"endTime", 0}, {"hasRead", false}});
    StartToasts();
    // Set before the invitation arrives, so that its accept button is found disabled.
    games->UpdatePenalty(3);
    news->Publish(8);
    ASSERT_TRUE(Drain());
    EXPECT_THAT(Shown(), testing::ElementsAre("InboxNotification"));
    // Variant 2 in the same team selects the caption ending in VARIANT_2_PLAY_WITH, and 700 fills
    // its [CHIP].
    Push("i.1", InvitationFrom(13, 2, 700, true));
    ASSERT_TRUE(Drain());
    ASSERT_THAT(Shown(), testing::ElementsAre("InboxNotification", "GameInvitationNotification"));
    auto* invitation = First<Toast::DornvaleGameInvitationNotification>();
    EXPECT_EQ(invitation->Content->Text(), "Cid wants you as partner for 700");
    EXPECT_FALSE(invitation->AcceptButton->IsEnable()) << "a penalty runs";
    // Position 0 is the top: the newer invitation takes it and moves the news toast down to 1,
    // although the list of items has them the other way round.
    EXPECT_EQ(invitation->IndexPosition(), 0);
    EXPECT_EQ(First<Toast::InboxNotification>()->IndexPosition(), 1);

    Run(1.2);
    ASSERT_TRUE(ui.Tap(*invitation->RefuseButton->GetGameObject()));
    // One request was sent, and its dump holds "false" for the refusal.
    EXPECT_THAT(sent, testing::ElementsAre(testing::HasSubstr("false")));
    Run(1.5);
    EXPECT_THAT(Shown(), testing::ElementsAre("InboxNotification")) << "the refused invitation faded out";

    // The two runs add up to 2.7 s, in which the news toast has not yet left and can still be
    // tapped.
    ASSERT_TRUE(ui.Tap(*First<Toast::InboxNotification>()->GetGameObject()));
    Run(1);
    ASSERT_TRUE(Popups().IsActive(PopupName::Inbox));
    EXPECT_EQ(Inbox().Tabs->Index(), 1) << "the news tab";
}

TEST_F(ToastTest, EveryToastThatNamesAPlayerShowsTheNamesTagsAsWritten) {
    // The announcement cuts names past nine characters, so its player's name is short.
    const std::string shortName = "<size=9>W";
    Answer("GET", "app/account/21", 200, {{"id", 21}, {"name", TaggedName}});
    Answer("GET", "app/account/22", 200, {{"id", 22}, {"name", shortName}});
    StartToasts();
    // Each toast is read as it comes, before it fades.
    const auto shown = [&](auto* toast, const std::string& name, const char* what) {
        // A failed ASSERT leaves this lambda and not the test, so the other toasts are still
        // checked; `what` tells which one failed.
        ASSERT_NE(toast, nullptr) << what;
        ASSERT_NE(toast->Content.Get(), nullptr) << what;
        EXPECT_TRUE(ShownAsWritten(*toast->Content, name)) << what;
    };
    Request(21, TaggedName);
    ASSERT_TRUE(Drain());
    shown(First<Toast::FriendRequestNotification>(), TaggedName, "friend request");
    Push("i.1", InvitationFrom(21, 2, 700, true));
    ASSERT_TRUE(Drain());
    shown(First<Toast::DornvaleGameInvitationNotification>(), TaggedName, "invitation");
    manager->CreateSlotJackpotNoti(22, 90000, false);
    ASSERT_TRUE(Drain());
    shown(First<Toast::GlobalAnnouncement>(), shortName, "announcement");
}

TEST_F(ToastTest, ASwipedToastGoesAndMakesRoom) {
    StartToasts();
    Request(13, "Cid");
    ASSERT_TRUE(Drain());
    // The swipe waits until the toast has faded in.
    Run(1.2);
    auto* toast = First<Toast::FriendRequestNotification>();
    ASSERT_NE(toast, nullptr);
    // A sideways drag of 400 counts as dismissing the toast, which is recorded apart from a tap's
    // "select".
    ASSERT_TRUE(ui.Drag(*toast->GetGameObject(), {400, 0}));
    Run(1);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(AnalyticsCount("notification_dismiss_friend"), 1);
}

} // namespace

// The modules outlive the manager and still raise their events, as they do while the client shuts
// down: a manager that has gone hears none of them.
TEST_F(ToastTest, AManagerThatHasGoneHearsNoMoreOfTheModules) {
    StartToasts();
    table->SetStatus(TableStatus::Playing);
    Request(13, "Cid");
    ASSERT_TRUE(Drain());
    ASSERT_TRUE(manager->IsRemainNotification()) << "a toast waits for the table to end";
    Engine::Object::DestroyImmediate(manager->GetGameObject());
    // Keeps the fixture's destructor from destroying the manager a second time.
    manager = nullptr;

    // Ending the table would release the queued toast and a new request would queue another, so
    // both events would reach a manager that was still listening.
    table->SetStatus(TableStatus::OutGame);
    Request(15, "Maximiliana");
    ASSERT_TRUE(Drain());
    Run(0.1);
    EXPECT_EQ(Toast::NotificationManager::Instance(), nullptr);
}
