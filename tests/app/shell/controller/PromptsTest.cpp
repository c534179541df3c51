/*
 * Drives a running controller through the events of its managers and checks which popup, request
 * or flag follows. The tests start the controller through the fixture, raise a handler or press
 * the back key, then look at the popups, the recorded requests or the analytics counts. What a
 * handler does at once is asserted right after the raise, while anything that needs an answer from
 * the fake service is waited for with PumpUntil. Table tests reuse one controller for all their
 * rows, so each row first resets the state it depends on.
 */
#include "tests/app/shell/controller/ControllerFixture.h"
#include "tests/support/ui/ShownAsWritten.h"

#include "core/notification/RateHelper.h"
#include "realtime/table/TableManager.h"
#include "webservice/account/AccountArgs.h"
#include "webservice/friend/FriendRecords.h"
#include "webservice/game/GameRecords.h"
#include "webservice/version/VersionManager.h"

#include <gmock/gmock.h>

namespace {

using namespace Testing;
using Com::Ombrix::Helper::RateHelper;
using Com::Ombrix::Smartfox::Table::TableStatus;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;
using Com::Ombrix::View::SceneId;
namespace Account = Com::Ombrix::WebService::Account;
namespace Friend = Com::Ombrix::WebService::Friend;
using testing::ElementsAre;
using testing::IsEmpty;

// Adds to the controller fixture a counter for back keys handed to the table, a builder for friend
// records and a profile loader.
class PromptsTest : public ControllerFixture {
protected:
    int InGameBackKeys() const { return _inGameBackKeys; }
    // Needs a started controller, because it subscribes to that instance. The count is a running
    // total, so a caller compares the values from before and after a key press.
    void ListenToInGameBackKey() {
        _token = controller->BackButtonInGameHandler.Add([this](const void* sender, const Base::EventArgs&) {
            EXPECT_EQ(sender, controller);
            ++_inGameBackKeys;
        });
    }

    // Built from the same JSON fields as a row of the friend list, so a raised event carries a
    // record like a loaded one. The avatar and the network id follow from the id: 9 gives "a/9"
    // and "fb9".
    static Friend::FriendPtr FriendRecord(int id, const std::string& name) {
        return std::make_shared<Friend::Friend>(nlohmann::json{
            {"accountId", id}, {"name", name}, {"avatar", "a/" + std::to_string(id)}, {"gender", 1},
            {"facebookId", "fb" + std::to_string(id)}, {"online", true}});
    }

    // The wait ends as soon as some profile is present, so the helper fits the first load of a
    // test; a second call could return while the old profile still stands. A failed ASSERT here
    // leaves this helper but does not stop the calling test.
    void LoadProfile(const nlohmann::json& profile) {
        Answer("GET", "app/account", 200, profile);
        account->LoadProfile();
        ASSERT_TRUE(PumpUntil([this] { return account->Profile() != nullptr; }));
    }

private:
    int _inGameBackKeys = 0;
    Base::EventToken _token;
};

// One key press has one effect: it closes the popup, or reaches the table, or is swallowed. With a
// message open while playing, the message closes and the table's count stays the same; a second
// press would be needed to reach the table.
TEST_F(PromptsTest, TheBackKeyClosesABackKeyPopupOrReachesTheTableAndDoesNothingOnTheHomeScreen) {
    struct Case {
        const char* name;
        TableStatus status;
        bool messageOpen;
        bool loadingOnTop;
        bool loadingScene;
        bool messageAfter;
        int inGameBackKeys;
    };
    // The last two rows open a message as well, so that a swallowed key shows in two ways: the
    // message is still there and the table heard nothing.
    const Case cases[] = {
        {"home screen", TableStatus::OutGame, false, false, false, false, 0},
        {"table, not playing", TableStatus::NotPlaying, false, false, false, false, 1},
        {"table, playing", TableStatus::Playing, false, false, false, false, 1},
        {"popup open at the table", TableStatus::Playing, true, false, false, false, 0},
        {"popup open at home", TableStatus::OutGame, true, false, false, false, 0},
        {"loading popup on top", TableStatus::Playing, true, true, false, true, 0},
        {"scene loading", TableStatus::Playing, true, false, true, true, 0},
    };
    AddSceneSwitcher();
    StartSignedIn();
    ListenToInGameBackKey();
    for (const Case& c : cases) {
        // The last two kinds of row leave their message open, and it would take the key of a row
        // that follows.
        Popups().HideAll();
        table->SetStatus(c.status);
        if (c.messageOpen) Popups().ShowMessage("title", "content");
        // Shown after the message, so that the loading popup is the one on top.
        if (c.loadingOnTop) Popups().ShowLoading(PopupName::None);
        if (c.loadingScene) switcher->StartLoadScene();
        // The counter runs on through all rows, so each row is judged by the difference.
        const int before = InGameBackKeys();

        ui.PressBack();

        EXPECT_EQ(Shown(PopupName::Message), c.messageAfter) << c.name;
        EXPECT_EQ(InGameBackKeys() - before, c.inGameBackKeys) << c.name;
        EXPECT_FALSE(Shown(PopupName::Confirmation)) << c.name;
        // Runs for rows that started no load too; without it a row placed after "scene loading"
        // would find its key swallowed.
        switcher->EndLoadScene();
    }
}

TEST_F(PromptsTest, WithoutASignInTheBackKeyOffersToCloseTheGame) {
    StartController();
    Popups().HideAll();  // the loading popup of the unanswered guest sign-in would take the key
    ui.PressBack();
    ASSERT_TRUE(Shown(PopupName::Confirmation));
    EXPECT_EQ(DataOf(PopupName::Confirmation)->GetString("message"), "CLOSE_GAME");
    // The refusal has to come first: once the quit has been requested, the flag could no longer
    // show that refusing leaves it unset.
    Confirm(false);
    EXPECT_FALSE(Engine::Application::QuitRequested());
    Confirm(true);
    EXPECT_TRUE(Engine::Application::QuitRequested());
}

// A rating offer takes the place of the ad: the due ad stays due when the rating is shown, and is
// used up when it is not. A VIP player keeps the flag because no ad is spent on them.
TEST_F(PromptsTest, EachHomeSceneLoadRefreshesStatisticsAndQuestsAndOffersARatingOrAnAd) {
    struct Case {
        const char* name;
        bool won;
        int winsSinceLastOffer;
        bool freeAds;
        bool vip;
        bool rating;
        bool freeAdsAfter;
    };
    // The threshold is 2 stored wins, and the game just won is not added on a scene load: a win
    // with 1 stored offers no rating, a win with 2 does. A loss offers none even with 2 stored,
    // and its due ad is spent, so the flag goes from true to false.
    const Case cases[] = {
        {"a win that earns the rating", true, 2, true, false, true, true},
        {"a win short of the threshold", true, 1, true, false, false, false},
        {"a loss", false, 2, true, false, false, false},
        {"a VIP player", false, 0, true, true, false, true},
        {"no ad due", false, 0, false, false, false, false},
    };
    AddSceneSwitcher();
    StartSignedIn();
    Answer("GET", "stats", 201);
    Answer("GET", "quest/game", 201);
    Answer("GET", "app", 200, nlohmann::json{{"winsForRating", 2}});
    application->LoadConfig();
    // The threshold comes from the configuration, so the rows must not start before it has
    // arrived.
    ASSERT_TRUE(PumpUntil([this] { return application->RateGame() == 2; }));
    RateHelper::Instance().SetHasShowRate(true);
    for (const Case& c : cases) {
        Popups().HideAll();
        StorageManager::Save(StorageKey::RateWinTimes, c.winsSinceLastOffer);
        game->IsWinner = c.won;
        controller->IsShowFreeAds = c.freeAds;
        credit->VipStatusUpdate(c.vip);
        // Requests of the sign-in and of earlier rows stay on record, so the proof of a refresh is
        // a count that grows past this one.
        const auto stats = RequestsTo("GET", "stats").size();
        const auto questLoads = RequestsTo("GET", "quest/game").size();

        // Raises the completion event by itself, without loading a scene. The popup and the flag
        // are settled inside the handler and are checked at once; the two requests reach the
        // server later and are waited for.
        switcher->CompleteLoadSceneHandler.Raise(switcher, SceneId::Home);

        EXPECT_EQ(Shown(PopupName::Rating), c.rating) << c.name;
        EXPECT_EQ(controller->IsShowFreeAds, c.freeAdsAfter) << c.name;
        EXPECT_TRUE(PumpUntil([&] { return RequestsTo("GET", "stats").size() > stats; })) << c.name;
        EXPECT_TRUE(PumpUntil([&] { return RequestsTo("GET", "quest/game").size() > questLoads; })) << c.name;
    }

    // The table scene is no home scene.
    const auto stats = RequestsTo("GET", "stats").size();
    // Set again because the last row left it false. With the VIP status also false from that row,
    // a controller that took this scene for a home scene would spend the ad and clear the flag.
    controller->IsShowFreeAds = true;
    switcher->CompleteLoadSceneHandler.Raise(switcher, SceneId::Game);
    // Gives a wrongly sent request the time to arrive; without the wait the equal counts below
    // would prove nothing.
    Settle();
    EXPECT_EQ(RequestsTo("GET", "stats").size(), stats);
    EXPECT_TRUE(controller->IsShowFreeAds);
}

// A real leave sets the flag to whether a game was played at a table of the normal type; a replay
// does not touch it.
TEST_F(PromptsTest, ALeaveForTheHomeScreenDecidesWhetherAFreeAdMayFollow) {
    using Com::Ombrix::WebService::Game::GameBetType;
    struct Case {
        const char* name;
        int tableType;
        bool played;
        bool replay;
        bool freeAdsBefore;
        bool freeAds;
    };
    // The first three rows start from the opposite of the value they expect, so a handler that did
    // nothing would fail them. The replay row has no game played and starts at true, so treating
    // it as a leave would turn the flag to false.
    const Case cases[] = {
        {"a game played", GameBetType::Normal, true, false, false, true},
        {"no game played", GameBetType::Normal, false, false, true, false},
        {"a special table", GameBetType::Premium, true, false, true, false},
        {"a replay stays at the table", GameBetType::Normal, false, true, true, true},
    };
    AddSceneSwitcher();
    StartSignedIn();
    for (const Case& c : cases) {
        table->Type = c.tableType;
        game->IsPlayedGame = c.played;
        controller->IsShowFreeAds = c.freeAdsBefore;
        table->TableLeaveHandler.Raise(table.get(), Com::Ombrix::Smartfox::Table::LeaveTableArgs{c.replay});
        EXPECT_EQ(controller->IsShowFreeAds, c.freeAds) << c.name;
    }
}

TEST_F(PromptsTest, ALeagueRewardShowsThreeSecondsLaterOnTheHomeScreenAndIsQueuedElsewhere) {
    AddSceneSwitcher();
    StartSignedIn();
    league->LeagueRewardedHandler.Raise(league.get());
    // The two runs enclose the delay: nothing at 2.9 s, the popup by 3.1 s.
    UiScene::Run(2.9);
    EXPECT_FALSE(Shown(PopupName::LeagueReward));
    UiScene::Run(0.2);
    EXPECT_TRUE(Shown(PopupName::LeagueReward));

    Popups().HideAll();
    Popups().ShowPopup(PopupName::Message);  // keeps the queue waiting
    // Leaves the home scene before the second reward, which now has to go through the queue.
    switcher->Load(true, SceneId::Game);
    league->LeagueRewardedHandler.Raise(league.get());
    // Longer than the three seconds, so a popup on the home screen's timer would have appeared by
    // now. HasShowPopup then tells a queued popup from a lost one, as it also reports popups that
    // are not yet shown.
    UiScene::Run(3.2);
    EXPECT_FALSE(Shown(PopupName::LeagueReward));
    EXPECT_TRUE(Popups().HasShowPopup(PopupName::LeagueReward));
}

// Either flag alone is enough for the offer, and at a table neither counts, whether a game is
// running or not.
TEST_F(PromptsTest, ANewVersionIsOfferedOnlyAwayFromTheTable) {
    struct Case {
        bool update;
        bool dropped;
        TableStatus status;
        bool shown;
    };
    const Case cases[] = {
        {true, false, TableStatus::OutGame, true},   {false, true, TableStatus::OutGame, true},
        {true, true, TableStatus::OutGame, true},    {false, false, TableStatus::OutGame, false},
        {true, true, TableStatus::Playing, false},   {true, false, TableStatus::NotPlaying, false},
    };
    StartSignedIn();
    for (const Case& c : cases) {
        Popups().HideAll();
        table->SetStatus(c.status);
        Com::Ombrix::WebService::Version::CheckVersionArgs args;
        args.IsUpdate = c.update;
        args.IsDropped = c.dropped;
        version->CheckVersionCompleteHandler.Raise(version.get(), args);
        // Labels a failing row by its inputs: update without drop starts with "10", followed by
        // the number of the status.
        const std::string name = std::to_string(c.update) + std::to_string(c.dropped) + std::to_string(static_cast<int>(c.status));
        ASSERT_EQ(Shown(PopupName::NewVersion), c.shown) << name;
        if (c.shown) {
            // The default is the opposite of the expected value, so a popup opened without this
            // entry fails instead of passing by chance.
            EXPECT_EQ(DataOf(PopupName::NewVersion)->GetBool("isDroppedVersion", !c.dropped), c.dropped) << name;
        }
    }
}

// The case without a tutorial comes first, on a queue that has not yet received one. Its wait for
// 120 makes sure that the statistics were really read before the absence is checked.
TEST_F(PromptsTest, APlayerWithoutOnlineTimeGetsTheTutorialQueued) {
    Answer("GET", "stats/account", 200, nlohmann::json{{"onlineTime", 120}});
    StartSignedIn();
    statistics->Initialize();
    ASSERT_TRUE(PumpUntil([this] { return statistics->OnlineTime() == 120; }));
    Settle();
    EXPECT_FALSE(Popups().HasShowPopup(PopupName::Tutorial));

    Popups().ShowPopup(PopupName::Message);  // keeps the queue waiting
    Answer("GET", "stats/account", 200, nlohmann::json{{"onlineTime", 0}});
    statistics->Initialize();
    EXPECT_TRUE(PumpUntil([this] { return Popups().HasShowPopup(PopupName::Tutorial); }));
}

// Follows friends into the chat by both ways, the loaded list and the single events. An added
// event for an id already known is ignored, so a changed record gets in only after a removal.
TEST_F(PromptsTest, TheRestFriendListFeedsTheChatFriends) {
    StartSignedIn();
    Answer("GET", "friend/all", 200, nlohmann::json::array({{{"accountId", 7}, {"name", "Ann"}, {"avatar", "a/7"},
                                                             {"gender", 2}, {"facebookId", "fb7"}, {"online", true}},
                                                            {{"accountId", 8}, {"name", ""}, {"avatar", "a/8"},
                                                             {"gender", 1}, {"facebookId", ""}, {"online", false}}}));
    friends->LoadFriends();
    ASSERT_TRUE(PumpUntil([this] { return chat->FindChatUser(8).has_value(); }));
    const auto ann = chat->FindChatUser(7);
    ASSERT_TRUE(ann.has_value());
    EXPECT_EQ(ann->Name, "Ann");
    EXPECT_EQ(ann->Avatar, "a/7");
    EXPECT_EQ(ann->FacebookId, "fb7");
    EXPECT_EQ(ann->Gender, 2);
    // Friend 8 has an empty name. The expected text is taken from the friend list rather than
    // spelled out, so the test holds the two sides to the same substitute name.
    EXPECT_EQ(chat->FindChatUser(8)->Name, friends->FindFriend(8)->Name()) << "the guest-name rule";

    friends->FriendChatAddedHandler.Raise(friends.get(), Friend::FriendEventArgs(FriendRecord(9, "Bob")));
    ASSERT_TRUE(chat->FindChatUser(9).has_value());
    EXPECT_EQ(chat->FindChatUser(9)->Name, "Bob");
    // Only a friend who was removed takes the new record: an existing friend keeps the one it has.
    friends->FriendChatAddedHandler.Raise(friends.get(), Friend::FriendEventArgs(FriendRecord(9, "Bobby")));
    EXPECT_EQ(chat->FindChatUser(9)->Name, "Bob");
    // The removal makes room: the same "Bobby" record that was ignored a moment ago is now taken.
    friends->FriendChatRemovedHandler.Raise(friends.get(), Friend::FriendEventArgs(FriendRecord(9, "Bob")));
    friends->FriendChatAddedHandler.Raise(friends.get(), Friend::FriendEventArgs(FriendRecord(9, "Bobby")));
    EXPECT_EQ(chat->FindChatUser(9)->Name, "Bobby");
}

// The controller puts the question and hands the answer back through the callbacks carried by the
// event; each callback here leaves a word, so the list shows which one ran.
TEST_F(PromptsTest, TheLinkPromptsShowTheLoadingPopupAndPassTheAnswerOn) {
    StartSignedIn();
    Popups().HideAll();  // the sign-in's loading popup waits for the game server
    bind->LoginPluginHandler.Raise(bind.get());
    EXPECT_TRUE(Shown(PopupName::Loading));
    bind->CompleteLoginPluginHandler.Raise(bind.get());
    EXPECT_FALSE(Shown(PopupName::Loading));

    std::vector<std::string> answers;
    // The list is captured by reference and the two words by pointer value. The words are string
    // literals, so they stay valid after this lambda has returned and its parameters are gone.
    const auto answerWith = [&](const char* yes, const char* no) {
        return std::pair{std::function<void()>([&answers, yes] { answers.push_back(yes); }),
                         std::function<void()>([&answers, no] { answers.push_back(no); })};
    };
    for (const bool yes : {true, false}) {
        Popups().HideAll();
        const auto [accept, cancel] = answerWith("force", "keep");
        bind->AccountExistErrorHandler.Raise(bind.get(), Account::AccountExistArgs{accept, cancel});
        ASSERT_TRUE(Shown(PopupName::Confirmation));
        EXPECT_EQ(DataOf(PopupName::Confirmation)->GetString("message"), "MESSAGE_POPUP_CONFIRM_FORCE_BIND");
        Confirm(yes);
    }
    for (const bool yes : {true, false}) {
        Popups().HideAll();
        // The profile popup has to be open first, because the unlink prompt puts its loading state
        // on that popup, and the count below is read from there.
        Popups().ShowPopup(PopupName::Profile);
        const auto [accept, cancel] = answerWith("unlink", "stay");
        bind->ConfirmUnbindAcccountHandler.Raise(bind.get(), Account::ConfirmUnbindAccountArgs{accept, cancel});
        EXPECT_EQ(Popups().LoadingCount(PopupName::Profile), 1);
        ASSERT_TRUE(Shown(PopupName::Confirmation));
        EXPECT_EQ(DataOf(PopupName::Confirmation)->GetString("message"), "MESSAGE_POPUP_CONFIRM_UNBIND");
        Confirm(yes);
    }
    // Checks order and number together: accepting runs the first callback, refusing the second,
    // and no callback runs twice.
    EXPECT_THAT(answers, ElementsAre("force", "keep", "unlink", "stay"));
}

TEST_F(PromptsTest, AnUnlinkOutcomeReleasesTheProfileLoadingPopupOrExplainsTheRefusal) {
    struct Case {
        int status;
        int loadingAfter;
        std::string message;
    };
    // The count starts at 1. Complete and Cancel release it silently, Error releases it and also
    // explains, Forbidden explains but keeps it, and Exist does neither.
    const Case cases[] = {
        {Account::BindStatus::Complete, 0, ""},
        {Account::BindStatus::Cancel, 0, ""},
        {Account::BindStatus::Forbidden, 1, "MESSAGE_POPUP_ONLY_ONE_ACCOUNT"},
        {Account::BindStatus::Error, 0, "MESSAGE_POPUP_CANT_UNBIND_ACCOUNT"},
        {Account::BindStatus::Exist, 1, ""},
    };
    StartSignedIn();
    for (const Case& c : cases) {
        Popups().HideAll();
        Popups().ShowPopup(PopupName::Profile);
        // Gives the handler something to release; without it the rows that expect 0 would pass
        // with no work done.
        Popups().ShowLoading(PopupName::Profile);
        bind->UnbindAccountHandler.Raise(bind.get(), Account::UnbindAccountArgs{c.status});
        EXPECT_EQ(Popups().LoadingCount(PopupName::Profile), c.loadingAfter) << c.status;
        EXPECT_EQ(MessageContent(), c.message) << c.status;
    }
}

TEST_F(PromptsTest, ALinkSuccessNamesTheProfileAndSurvivesABrokenText) {
    StartSignedIn();
    LoadProfile({{"id", AccountId}, {"createTime", 0}, {"name", "Alice"}});
    struct Case {
        std::string text;
        std::string shown;
    };
    // The name fills the placeholder in the first text. The second has an unclosed brace and
    // cannot be formatted, so it must appear unchanged rather than raise an error or leave the
    // message empty.
    for (const Case& c : {Case{"Linked to {0}!", "Linked to Alice!"}, Case{"Linked {", "Linked {"}}) {
        Popups().HideAll();
        Translate({{"MESSAGE_POPUP_BIND_SUCCESS", c.text}});
        bind->BindSuccessHandler.Raise(bind.get());
        EXPECT_EQ(MessageContent(), c.shown) << c.text;
    }
}

TEST_F(PromptsTest, ALinkSuccessShowsTheProfilesNameAsWritten) {
    StartSignedIn();
    LoadProfile({{"id", AccountId}, {"createTime", 0}, {"name", TaggedName}});
    // The translated text has bold markup of its own around the placeholder, so the check concerns
    // the inserted name and not the whole message.
    Translate({{"MESSAGE_POPUP_BIND_SUCCESS", "<b>Linked</b> to {0}!"}});
    bind->BindSuccessHandler.Raise(bind.get());
    EXPECT_TRUE(ShownAsWritten(MessageContent(), TaggedName));
}

TEST_F(PromptsTest, TheServerChatWarningIsShownAsAnError) {
    StartSignedIn();
    ConnectGameServer();
    // The warning comes over the game-server connection, which is why the test connects first and
    // then waits for the message.
    Push("c.10");
    ASSERT_TRUE(PumpUntil([this] { return !MessageContent().empty(); }));
    EXPECT_EQ(MessageContent(), "CHAT_WARN_MESSAGE");
}

TEST_F(PromptsTest, AClaimedFreeRewardReloadsTheChipsAndAnAdShownIsReportedWithItsValue) {
    StartSignedIn();
    totem->RewardClaimedHandler.Raise(totem.get());
    EXPECT_TRUE(PumpUntil([this] { return Requested("GET", "credit/account"); }));

    // Called directly in place of an ad service. The second argument becomes the end of the event
    // name, so "network" is counted as ads_impression_network, next to one event that does not
    // depend on it.
    controller->OnShowAds(nullptr, "network");
    EXPECT_EQ(AnalyticsCount("ads_impression_network"), 1);
    EXPECT_EQ(AnalyticsCount("ads_monetized_start"), 1);
}

} // namespace
