/*
 * Runs the messenger's friends tab against prepared REST answers and checks its rows, gift
 * buttons, counters and ways into the profile and private chat. The constructor builds the popup
 * from its prefabs and signs in with a gift module added; LoadFriends then fills the friend and
 * gift modules, and Open shows the tab. Tests act through taps or direct module calls and read the
 * result back from the rows, so they cover the path from module to screen. Answers have to be
 * prepared before the action that requests them.
 */
#include "tests/app/shell/controller/ControllerFixture.h"

#include "screens/social/messenger/FriendTab.h"
#include "screens/social/messenger/GiftComponents.h"
#include "screens/social/messenger/MessengerPopup.h"
#include "screens/social/messenger/MessengerPrefabs.h"
#include "screens/social/profile/ProfilePopup.h"

#include "ui/controls/EnhancedButton.h"
#include "webservice/gift/GiftManager.h"
#include "webservice/gift/GiftService.h"

#include "platform/engine/Prefab.h"

#include <gmock/gmock.h>

namespace {

using namespace Testing;
namespace Messenger = Com::Ombrix::View::Popup::Messenger;
namespace WS = Com::Ombrix::WebService;
using json = nlohmann::json;
using Messenger::Friend::FriendItem;

// An unscoped enum over int converts by itself, so these ids go straight into JSON, request paths
// and comparisons with account ids.
enum : int { A = 11, B = 12, N1 = 13, N2 = 14, C = 15, D = 16 };

// offlineTime is in seconds, and the tab turns it into text such as "1 minutes ago" for 90. It
// stays 0 for friends who are online.
json FriendJson(int id, const std::string& name, bool online, int offlineTime = 0) {
    return {{"accountId", id}, {"name", name},     {"avatar", ""},         {"gender", 1},
            {"facebookId", ""}, {"online", online}, {"offlineTime", offlineTime}};
}

// The messenger built from its prefab over the signed-in controller's REST modules and a gift
// module, opened on its friends tab; the game server's notices are handed to the modules as their
// push entries do.
class FriendTabTest : public ControllerFixture {
protected:
    FriendTabTest() {
        Translate({{"ONLINE", "Online"}, {"OFFLINE", "Offline"}, {"OFFLINE_MINUTES", "[MINUTE] minutes ago"},
                   {"OFFLINE_DAYS", "[DAY] days ago"}, {"GIFT_SENT_STATS", "Sent [COUNT]/[TOTAL]"},
                   {"GIFT_RECEIVED_STATS", "Accepted [COUNT]/[TOTAL]"}});
        Com::Ombrix::View::Popup::RegisterMessengerPrefabs();
        // The prefabs are looked up by name, so they have to be registered before this loop.
        for (const std::string& name : Com::Ombrix::View::Popup::MessengerPopupPrefabs())
            Engine::Object::Instantiate(Engine::Prefabs::Get(name), popupCanvas->GetTransform());
        // The argument includes inactive objects in the search, so the popup is found even while
        // it is hidden.
        messenger = popupCanvas->GetComponentInChildren<Messenger::MessengerPopup>(true);
        messenger->HasShadow = false;
        messenger->HasSound = false;
        Popups().AddPopup(messenger);
        Frames(1);
        // The service is bound before Inject so that the gift module can be given it, and the
        // module is injected before it joins the others in InitializeModule.
        container->Bind<WS::Gift::IGiftService>().AsSingle<WS::Gift::GiftService>();
        container->Inject(gifts);
        ws->InitializeModule({auth, account, bind, credit, friends, version, statistics, application, messages, totem,
                              catalogue, league, quests, adsValue, gifts});
        StartSignedIn();
        // Starts each test without loading marks, since the avatar test compares the messenger's
        // loading count with exact numbers.
        Popups().HideAllLoading();
    }

    // Online A (a gift waits), N1, N2, B (a gift waits), then C offline for 90 s and D for 36 hours
    // (a gift waits): the module puts the online ones first.
    void LoadFriends(int sendLimit = 2, int receiveLimit = 1) {
        // Sent deliberately out of order as C, A, N1, D, N2, B. With the online ones first and the
        // sequence otherwise kept, the module holds A, N1, N2, B, C, D.
        const json list = json::array({FriendJson(C, "Cecily", false, 90), FriendJson(A, "Ada", true),
                                       FriendJson(N1, "Nell", true), FriendJson(D, "Dora", false, 36 * 3600),
                                       FriendJson(N2, "Nora", true), FriendJson(B, "Bartholomew", true)});
        Answer("GET", "friend/limit", 200, 50);
        Answer("GET", "friend/total", 200, 6);
        Answer("GET", "friend/all", 200, list);
        // Both counters start at 0, so with the default limits two gifts can be sent and one
        // accepted before the buttons change.
        Answer("GET", "gift", 200,
               {{"sendLimit", sendLimit}, {"receiveLimit", receiveLimit}, {"sentCounter", 0}, {"receivedCounter", 0},
                {"sentToIds", json::array()}, {"receiveFromIds", json::array({A, B, D})}});
        gifts->Initialize();
        friends->Initialize();
        ASSERT_TRUE(PumpUntil([this] { return Idle(); }));
    }
    // Tab index 0 is the friends tab. The frames that follow let the popup finish opening before a
    // test taps or measures anything.
    void Open() {
        Popups().ShowPopup(PopupName::Messenger, Base::Table{{"tabIndex", 0}});
        Frames(40);
    }
    Messenger::FriendTab& Tab() const {
        return *Messenger()->GetGameObject()->GetComponentInChildren<Messenger::FriendTab>(true);
    }
    Messenger::MessengerPopup* Messenger() const { return messenger; }
    // Skips entries whose row object no longer exists, so the result can be dereferenced without
    // further checks.
    std::vector<FriendItem*> Rows() const {
        std::vector<FriendItem*> rows;
        for (const auto& row : Tab()._friendList->Items())
            if (row) rows.push_back(row.Get());
        return rows;
    }
    // An unknown id records a failure and yields the first row, because a reference has to refer
    // to something. The list must therefore hold at least one row.
    FriendItem& Row(int accountId) const {
        for (FriendItem* row : Rows())
            if (row->AccountId() == accountId) return *row;
        ADD_FAILURE() << "no row for " << accountId;
        return *Rows().front();
    }
    std::vector<int> Order() const {
        std::vector<int> ids;
        for (const FriendItem* row : Rows()) ids.push_back(row->AccountId());
        return ids;
    }
    // The path must exist under the row, as the search result is dereferenced at once.
    static Engine::GameObject& PartOf(const FriendItem& row, const std::string& path) {
        return *UiDriver::Find(*row.GetGameObject(), path);
    }
    static std::string TextIn(const FriendItem& row, const std::string& path) {
        return UiDriver::TextOf(PartOf(row, path)).value_or("");
    }
    static bool Shows(const FriendItem& row, const std::string& path) { return UiDriver::IsShown(PartOf(row, path)); }
    // Asks the button itself and not its looks; the part at this path must carry an
    // EnhancedButton.
    static bool Enabled(const FriendItem& row, const std::string& path) {
        return PartOf(row, path).GetComponent<Com::Ombrix::View::EnhancedButton>()->IsEnable();
    }
    std::string TabText(const std::string& path) const {
        return UiDriver::TextOf(*UiDriver::Find(*Tab().GetGameObject(), path)).value_or("");
    }
    void Press(const FriendItem& row, const std::string& path) {
        ASSERT_TRUE(ui.Tap(PartOf(row, path))) << path;
        Frames(2);
    }
    // Which gift button a row shows, and whether it can be pressed.
    std::string GiftOf(int accountId) const {
        const FriendItem& row = Row(accountId);
        // Reports "both" if the two buttons show together, so a test that expects "accept" also
        // proves that the send button is hidden.
        if (Shows(row, "Gift/AcceptGiftButton")) return Shows(row, "Gift/SendGiftButton") ? "both" : "accept";
        return Enabled(row, "Gift/SendGiftButton") ? "send" : "send disabled";
    }

    Messenger::MessengerPopup* messenger = nullptr;
    // Created by its initializer before the constructor body runs, which is what lets the
    // constructor inject it.
    std::shared_ptr<WS::Gift::GiftManager> gifts = std::make_shared<WS::Gift::GiftManager>();
};

TEST_F(FriendTabTest, TheTabListsEveryFriendWithWaitingGiftsFirstAmongTheOnlineAndIsDrawn) {
    Translate({{"MESSENGER_SEND_GIFT", "Send gift"}, {"MESSENGER_ACCEPT_GIFT", "Accept gift"},
               {"MESSENGER_INVITE_FRIENDS", "Invite"}});
    LoadFriends();
    Open();
    ASSERT_EQ(Messenger()->_tabGroup->Index(), Messenger::MessengerPopup::TAB_FRIENDS);
    // Compared with the module's A, N1, N2, B, C, D, the rows of B and N1 have traded places: B
    // moves up for its waiting gift and N1 ends up behind N2.
    EXPECT_EQ(Order(), (std::vector<int>{A, B, N2, N1, C, D})) << "offline D keeps its place despite its gift";
    EXPECT_EQ(friends->Friends()[1]->AccountId, N1) << "the module's own order is left alone";
    EXPECT_EQ(TabText("TotalFriend"), "6/50");
    EXPECT_EQ(TabText("GiftStats/Sent"), "Sent 0/2");
    EXPECT_EQ(TabText("GiftStats/Received"), "Accepted 0/1");

    // "Bartholomew" has eleven letters, so it is cut to seven plus three dots, ten in all.
    EXPECT_EQ(TextIn(Row(B), "Name"), "Barthol...") << "ten characters at most";
    EXPECT_EQ(TextIn(Row(N1), "LastLogin"), "Online");
    // 90 seconds hold one whole minute and 36 hours one whole day. Both exceed a single unit, so
    // the plural texts are used with the number 1.
    EXPECT_EQ(TextIn(Row(C), "LastLogin"), "1 minutes ago");
    EXPECT_EQ(TextIn(Row(D), "LastLogin"), "1 days ago");
    EXPECT_TRUE(Enabled(Row(N1), "ChatButton"));
    EXPECT_FALSE(Enabled(Row(C), "ChatButton")) << "no chat with an offline friend";
    EXPECT_EQ(GiftOf(A), "accept");
    EXPECT_EQ(GiftOf(N1), "send");
    EXPECT_EQ(GiftOf(D), "accept") << "a waiting gift shows however long the giver is away";

    const std::string path = ui.Screenshot("messenger-friends");
    EXPECT_FALSE(path.empty());
    const auto rect = UiDriver::ScreenRectOf(PartOf(Row(N2), "Gift/SendGiftButton"));
    // The sample lies four pixels inside the left edge at half height, to read the button's face
    // and not its label. Comparing two channels tests the hue without fixing an exact colour.
    const Engine::Color send = ui.PixelAt(Engine::Vector2{rect.x + 4, rect.y + rect.height / 2});
    EXPECT_GT(send.b, send.r + 0.3f) << "a blue send button";
    const auto acceptRect = UiDriver::ScreenRectOf(PartOf(Row(A), "Gift/AcceptGiftButton"));
    const Engine::Color accept = ui.PixelAt(Engine::Vector2{acceptRect.x + 4, acceptRect.y + acceptRect.height / 2});
    EXPECT_GT(accept.g, accept.r + 0.3f) << "a green accept button";
    EXPECT_THAT(UiDriver::VisibleTexts(*Tab().GetGameObject()),
                testing::IsSupersetOf({"6/50", "Ada", "Barthol...", "Online", "Send gift", "Accept gift", "Invite"}));
}

TEST_F(FriendTabTest, OfflineTimesUseTheFirstUnitThatFitsAndItsPluralAboveOne) {
    Translate({{"OFFLINE", "offline [SECOND]"}, {"OFFLINE_SECONDS", "[SECOND] seconds"}, {"OFFLINE_MINUTE", "[MINUTE] minute"},
               {"OFFLINE_MINUTES", "[MINUTE] minutes"}, {"OFFLINE_HOUR", "[HOUR] hour"}, {"OFFLINE_HOURS", "[HOUR] hours"},
               {"OFFLINE_DAY", "[DAY] day"}, {"OFFLINE_DAYS", "[DAY] days"}});
    // The cases sit on the borders between units. The number is rounded down while the wording
    // follows the exact time: 60 gives "1 minute", 90 gives "1 minutes" and 3599 gives "59
    // minutes". Below two seconds the plain OFFLINE text is used, and a negative time counts as 0.
    const std::vector<std::pair<int, std::string>> cases{
        {-5, "offline 0"},    {0, "offline 0"},        {1, "offline 1"},        {2, "2 seconds"},
        {59, "59 seconds"},   {60, "1 minute"},        {90, "1 minutes"},       {3599, "59 minutes"},
        {3600, "1 hour"},     {5400, "1 hours"},       {86399, "23 hours"},     {86400, "1 day"},
        {129600, "1 days"},   {10 * 86400, "10 days"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(FriendItem::OfflineText(seconds), text) << seconds;
}

TEST_F(FriendTabTest, GiftsFollowTheLimitsAndTheCounters) {
    LoadFriends();
    Open();
    Answer("PUT", "gift/send/" + std::to_string(N1), 200);
    Press(Row(N1), "Gift/SendGiftButton");
    // The row and the counter are checked before the request is awaited, so they have to change
    // with the press itself.
    EXPECT_EQ(GiftOf(N1), "send disabled");
    EXPECT_EQ(GiftOf(N2), "send") << "one sent leaves the others";
    EXPECT_EQ(TabText("GiftStats/Sent"), "Sent 1/2");
    EXPECT_TRUE(PumpUntil([this] { return Requested("PUT", "gift/send/" + std::to_string(N1)); }));
    EXPECT_EQ(AnalyticsCount("friend_send"), 1);

    // The tap still lands on the disabled button, and the counter staying at 1 shows that it had
    // no effect.
    Press(Row(N1), "Gift/SendGiftButton");
    EXPECT_EQ(gifts->SentCounter(), 1) << "a disabled button sends nothing";

    Answer("PUT", "gift/send/" + std::to_string(N2), 200);
    Press(Row(N2), "Gift/SendGiftButton");
    EXPECT_EQ(TabText("GiftStats/Sent"), "Sent 2/2");
    EXPECT_EQ(GiftOf(N2), "send disabled");
    // C was sent nothing, but two gifts sent out of two disable its button as well.
    EXPECT_EQ(GiftOf(C), "send disabled") << "the send limit is reached for every row";

    // Calls the module as the game server's notice would. N1's row changes from a disabled send
    // button to an accept button, although a gift was already sent to N1.
    gifts->ReceiveGift(N1, "Nell");
    Frames(1);
    EXPECT_EQ(GiftOf(N1), "accept") << "a gift that arrives shows at once";
    EXPECT_EQ(TabText("GiftStats/Received"), "Accepted 0/1") << "arriving is not accepting";

    Answer("PUT", "gift/receive/" + std::to_string(A), 200);
    Press(Row(A), "Gift/AcceptGiftButton");
    EXPECT_TRUE(PumpUntil([this] { return Requested("PUT", "gift/receive/" + std::to_string(A)); }));
    EXPECT_EQ(TabText("GiftStats/Received"), "Accepted 1/1");
    // The single allowed gift has been accepted, so B, N1 and D lose their accept buttons even
    // though their gifts still wait. The send button that appears instead is disabled because the
    // send limit was reached earlier.
    for (const int id : {A, B, N1, D}) EXPECT_EQ(GiftOf(id), "send disabled") << id << ": the accept limit is reached";
}

TEST_F(FriendTabTest, BeforeTheGiftsLoadEverySendButtonIsDisabledAndTheCountsReadNought) {
    Answer("GET", "friend/limit", 200, 50);
    Answer("GET", "friend/total", 200, 1);
    Answer("GET", "friend/all", 200, json::array({FriendJson(N1, "Nell", true)}));
    // The gift module is deliberately not initialized here, so limits and counters are all 0 and
    // no row may offer a send.
    friends->Initialize();
    ASSERT_TRUE(PumpUntil([this] { return Idle(); }));
    Open();
    EXPECT_EQ(GiftOf(N1), "send disabled");
    EXPECT_EQ(TabText("GiftStats/Sent"), "Sent 0/0");
    EXPECT_EQ(TabText("GiftStats/Received"), "Accepted 0/0");
}

TEST_F(FriendTabTest, AStatusChangeUpdatesTheRowAndAddingOrRemovingRebuildsTheList) {
    LoadFriends();
    Open();
    // Keeps the row's address to tell an update in place from a rebuild, which would create new
    // row objects.
    FriendItem* before = &Row(N1);
    friends->UpdateOnlineStatus(N1, false);
    Frames(1);
    EXPECT_EQ(&Row(N1), before) << "a status change keeps the rows";
    EXPECT_EQ(TextIn(Row(N1), "LastLogin"), "Offline") << "no duration until the list is rebuilt";
    EXPECT_FALSE(Enabled(Row(N1), "ChatButton"));

    friends->RemoveFriendItem(N2);
    Frames(1);
    // N1 is now offline and follows the online A and B, but still precedes C and D.
    EXPECT_EQ(Order(), (std::vector<int>{A, B, N1, C, D})) << "rebuilt in the module's new order";
    EXPECT_EQ(TabText("TotalFriend"), "5/50");
    // Counts the row components really present under the list, which would be more than five if a
    // rebuild left the old rows behind.
    EXPECT_EQ(static_cast<int>(Tab()._friendList->GetTransform()->GetChild(0)->GetComponentsInChildren<FriendItem>().size()), 5)
        << "the old rows are gone";

    Popups().HidePopup(PopupName::Messenger, true, true);
    Frames(40);
    EXPECT_TRUE(Rows().empty()) << "a hidden tab keeps no rows";
    // Adding a friend by id makes the module fetch that friend's data, so the answer has to be
    // ready first.
    Answer("GET", "friend/" + std::to_string(N2), 200, FriendJson(N2, "Nora", true));
    friends->AddFriendItem(N2);
    Frames(2);
    EXPECT_EQ(Rows().size(), 6u) << "the list follows the module while hidden";
}

TEST_F(FriendTabTest, TappingAnAvatarOpensThatProfileAndOnlyThatRequestDoes) {
    LoadFriends();
    Answer("GET", "app/account/" + std::to_string(A), 200, {{"id", A}, {"name", "Ada Lovelace"}});
    Answer("GET", "app/account/" + std::to_string(N1), 200, {{"id", N1}, {"name", "Nell"}});
    Open();
    // Loads a profile through the account module without a tap on a row. The tab hears of the same
    // kind of result but must not open a popup for it.
    account->RequestProfile(N1);
    Frames(2);
    EXPECT_FALSE(Shown(PopupName::Profile)) << "a profile loaded for another reason";

    Press(Row(A), "Avatar");
    ASSERT_TRUE(PumpUntil([this] { return Shown(PopupName::Profile); }));
    Frames(2);
    EXPECT_EQ(Popups().LoadingCount(PopupName::Messenger), 0);
    // The pointer form of any_cast gives null when the popup holds another type, which the next
    // assertion catches before the data is read.
    const auto* profile =
        std::any_cast<Com::Ombrix::View::Popup::Profile::UserProfile>(&Popups().RetrieveModule(PopupName::Profile)->Data());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->AccountId, A);
    // The full name comes from the profile answer; the friend list knew her as "Ada".
    EXPECT_EQ(profile->Name, "Ada Lovelace");

    Popups().HidePopup(PopupName::Profile, true, true);
    Frames(40);
    // The 404 means no profile arrives for N2, so the loading mark set by the tap has to end by
    // itself once PROFILE_WAIT has passed.
    Answer("GET", "app/account/" + std::to_string(N2), 404);
    Press(Row(N2), "Avatar");
    EXPECT_EQ(Popups().LoadingCount(PopupName::Messenger), 1);
    Run(FriendItem::PROFILE_WAIT + 1);
    EXPECT_EQ(Popups().LoadingCount(PopupName::Messenger), 0) << "a profile that never comes does not block the screen";
    EXPECT_FALSE(Shown(PopupName::Profile));
}

TEST_F(FriendTabTest, TheChatButtonOpensThePrivateChatAndTheInviteButtonTheInvitation) {
    LoadFriends();
    Open();
    Press(Row(N1), "ChatButton");
    EXPECT_EQ(chat->PrivateChatUser, N1);
    EXPECT_EQ(Messenger()->_tabGroup->Index(), Messenger::MessengerPopup::TAB_PRIVATE_ID);

    // The chat button left the messenger on the private tab, so it is closed and opened again on
    // the friends tab to reach the invite button.
    Popups().HidePopup(PopupName::Messenger, true, true);
    Frames(40);
    Open();
    ASSERT_TRUE(ui.Tap(*UiDriver::Find(*Tab().GetGameObject(), "InviteButton")));
    Frames(2);
    EXPECT_EQ(AnalyticsCount("invitation_send_facebook"), 1);
}

} // namespace
