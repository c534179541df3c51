/*
 * Checks the arena's panels, first their pure calculations in plain tests, then the popup as
 * shown. A popup test fills the fake tables, loads an arena, opens a tab and compares texts,
 * animator values and request counts; later changes arrive by a push or a poll while Run steps the
 * time. The tables must be filled before the load that reads them, and the clock is set by hand
 * wherever a countdown is compared. The last fixture builds the streak list by itself, without
 * opening the popup.
 */
#include "tests/screens/competition/arena/ArenaScene.h"
#include "tests/support/ui/ShownAsWritten.h"

#include "screens/competition/arena/ArenaLeaderboard.h"
#include "screens/competition/arena/ArenaPanels.h"
#include "screens/competition/arena/ArenaPrefabs.h"
#include "screens/competition/arena/ArenaRewardWidgets.h"
#include "screens/social/profile/ProfilePopup.h"

#include "core/storage/StorageManager.h"
#include "core/utils/StringUtils.h"
#include "platform/engine/Animator.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"

#include <gmock/gmock.h>

namespace {

using namespace Testing;
using Com::Ombrix::Smartfox::Arena::ArenaCommand;
using Com::Ombrix::View::PopupName;
using Com::Ombrix::View::Popup::Arena::ArenaDescriptionPanel;
using Com::Ombrix::View::Popup::Arena::ArenaInfoPanel;
using Com::Ombrix::View::Popup::Arena::ArenaRewardPanel;
using Com::Ombrix::WebService::Arena::ArenaMedal;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;
using json = nlohmann::json;

// Unscoped, so the values turn into plain numbers where the fake tables' rows need them.
enum Phase { Published = 2, Started = 3, Closed = 4, Ended = 5 };
enum Entry { Playing = 1, Refund = 2, Rewarded = 3, Jackpot = 4 };

// The expected values fit the streak less 4, held between 0 and the levels less the 6 shown. With
// 10 levels a streak of 7 starts at 3; 9 would give 5 but is held at 4, so the window does not run
// past the last level. With 6 levels it stays at 0.
TEST(ArenaRewardPanelTest, TheWindowFollowsTheStreakAndRestsAtTheTop) {
    const struct {
        int levels, streak, first;
    } cases[] = {{10, -1, 0}, {10, 0, 0}, {10, 4, 0}, {10, 5, 1}, {10, 7, 3},
                 {10, 8, 4}, {10, 9, 4}, {10, 10, 4}, {6, 5, 0}, {6, 6, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ArenaRewardPanel::FirstLevelShown(c.levels, c.streak, 6), c.first) << c.levels << " levels, streak " << c.streak;
}

// Near the top the state counts from the end: the last level gives 7, one below it 6, two below it
// 5. Lower down it is the streak itself, held at 4, so 7 of 10 gives 4. On a ladder of 6 a streak
// of 4 is two below the top and gives 5. A streak above the ladder returns the 99 passed in.
TEST(ArenaRewardPanelTest, TheMarkerStateByStreak) {
    const struct {
        int levels, streak, state;
    } cases[] = {{10, -1, -1}, {10, 0, 0}, {10, 3, 3}, {10, 4, 4}, {10, 7, 4}, {10, 8, 5},
                 {10, 9, 6}, {10, 10, 7}, {10, 11, 99}, {6, 5, 6}, {6, 4, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(ArenaRewardPanel::StreakState(c.levels, c.streak, 99), c.state) << c.levels << " levels, streak " << c.streak;
}

// One second under a day still gives the clock form. From a day on, minutes and seconds are
// dropped and days and hours take two digits. No translations are loaded here, so the keys
// themselves appear.
TEST(ArenaInfoPanelTest, DaysAndHoursFromADayOnElseAClock) {
    using Base::TimeSpan;
    EXPECT_EQ(ArenaInfoPanel::GetTimeString(TimeSpan(1, 1, 1, 1)), "ARENA_POPUP_REMAIN_DAY 01ARENA_POPUP_DAY 01ARENA_POPUP_HOUR");
    EXPECT_EQ(ArenaInfoPanel::GetTimeString(TimeSpan(0, 23, 59, 59)), "23:59:59");
    EXPECT_EQ(ArenaInfoPanel::GetTimeString(TimeSpan(0, 0, 0, 5)), "00:00:05");
    EXPECT_EQ(ArenaInfoPanel::GetTimeString(TimeSpan::Zero()), "00:00:00");
}

TEST(ArenaDescriptionPanelTest, EachBadgeNamesItsBandOfRanks) {
    const auto medal = [](int rank) {
        ArenaMedal m;
        m.Rank = rank;
        return m;
    };
    // A band ends one below the next medal's rank: 1, 4 and 11 give 1 to 3 and 4 to 10. The last
    // medal has no next one and gets an empty text. The second argument caps the count, so 4
    // badges still yield three texts and 2 yield two.
    EXPECT_THAT(ArenaDescriptionPanel::RankTexts({medal(1), medal(4), medal(11)}, 4),
                testing::ElementsAre("1 - 3RD", "4 - 10TH_RANKING", ""));
    EXPECT_THAT(ArenaDescriptionPanel::RankTexts({medal(1), medal(4), medal(11)}, 2), testing::ElementsAre("1 - 3RD", "4 - 10TH_RANKING"));
    EXPECT_TRUE(ArenaDescriptionPanel::RankTexts({}, 4).empty());
}

class ArenaPanelsTest : public ArenaScene {
protected:
    ArenaPanelsTest() {
        Translate({{"ARENA_REWARDLIST_VICTORY", "[STREAK] victory"}, {"ARENA_REWARDLIST_VICTORIES", "[STREAK] victories"},
                   {"ARENA_POPUP_REMAIN_DAY", "Ends in"}, {"ARENA_POPUP_DAY", "d"}, {"ARENA_POPUP_HOUR", "h"},
                   {"WIN", "win"}, {"WINS", "wins"}, {"CHIP", "chip"}, {"CHIPS", "chips"}, {"ARENA_POPUP_STREAK", "in a row"}});
    }
    // The popup opens on the information tab, so that one needs no tap. For the others the half
    // second gives the tab change time before texts are read.
    void OnTab(const std::string& tab) {
        Open();
        if (tab != "InfoTab") {
            ASSERT_TRUE(ui.Tap(*Find("Tabs/" + tab)));
            Run(0.5);
        }
    }
    // Puts the clock at a fixed whole second plus a fraction: 0.5 becomes 500 ms. The fraction
    // decides how a countdown rounds, so it must not come from the real time.
    void StartAt(double fraction) {
        Base::Clock::SetUtcNow(Base::DateTime::FromUnixTimeMilliseconds(1'800'000'000'000LL + static_cast<long long>(fraction * 1000)));
    }
    // The scroll list's live row that shows that place.
    Engine::GameObject* ListRow(const std::string& place) {
        // Rows are looked up by their shown rank text, such as 38th. Inactive rows are skipped,
        // since their text is not on show, and a place that no live row shows gives null, which
        // callers must check.
        Engine::Transform* content = Find("LeaderboardPanel/Scroll")->GetTransform()->GetChild(0);
        for (std::size_t i = 0; i < content->ChildCount(); ++i) {
            Engine::GameObject& row = *content->GetChild(i)->GetGameObject();
            Engine::GameObject* rank = UiDriver::Find(row, "Rank");
            if (row.ActiveSelf() && rank && UiDriver::TextOf(*rank) == place) return &row;
        }
        return nullptr;
    }
    static Engine::Color ColourOf(Engine::GameObject& row) {
        return UiDriver::Find(row, "Background")->GetComponent<Engine::Gui::Image>()->Color();
    }
    Engine::Animator& Marker() { return *popup->RewardPanel->_animator; }
};

TEST_F(ArenaPanelsTest, TheLadderShowsTheLevelsAroundTheStreakAndTheLiveJackpot) {
    Arena(Started, ArenaTables::Account(9, 9, Playing));
    StorageManager::Save(StorageKey::WinLastArenaGame, true);
    Open();
    // Ten levels and a streak of 9 put the window's start at 4, so the first row is level 5 and
    // the sixth is level 10, the jackpot. One below the top is marker state 6.
    EXPECT_EQ(Text("RewardPanel/Reward0/Win"), "5 wins");
    EXPECT_EQ(Text("RewardPanel/Reward0/Reward"), "500");
    EXPECT_EQ(Text("RewardPanel/Reward5/Win"), "10 wins");
    EXPECT_EQ(Text("RewardPanel/Reward5/Reward"), "JACKPOT");
    EXPECT_EQ(Text("RewardPanel/JackpotStreak"), "10 wins");
    EXPECT_EQ(Text("RewardPanel/WinReward"), "12000");
    EXPECT_EQ(Marker().GetInteger("StreakState"), 6);
    EXPECT_TRUE(Marker().GetBool("IsAnimated")) << "right after a won arena game";
    // Read with a default of true, so false proves that the flag was written back and did not just
    // vanish.
    EXPECT_FALSE(StorageManager::LoadBool(StorageKey::WinLastArenaGame, true)) << "animated once";
    EXPECT_TRUE(popup->RewardPanel->IsJackpotTimerRunning());

    // The pot grows: the module's poll brings it, the panel counts up to it.
    tables->statistics = json::array({ArenaTables::Statistic(9, 37, 15000)});
    // The new figure is put in the table and nothing is pushed, so it has to arrive by polling.
    // The push further down needs no such wait.
    Run(8.8);
    EXPECT_EQ(Text("RewardPanel/WinReward"), "15000");
    // A jackpot push has the figures reloaded and written at once.
    tables->statistics = json::array({ArenaTables::Statistic(9, 37, 16000)});
    Push(ArenaCommand::UpdateJackot);
    EXPECT_EQ(Text("RewardPanel/WinReward"), "16000");

    // On hide the marker goes idle and the count stops.
    Popups().HidePopup(PopupName::Arena, true);
    Run(0.1);
    EXPECT_EQ(Marker().GetInteger("StreakState"), -1);
    EXPECT_FALSE(popup->RewardPanel->IsJackpotTimerRunning());
}

TEST_F(ArenaPanelsTest, AtTheTopTheLadderShowsTheOwnPrizeAndStopsCounting) {
    Arena(Closed, ArenaTables::Account(9, 10, Jackpot, 9999));
    Open();
    EXPECT_EQ(Text("RewardPanel/WinReward"), "9999");
    EXPECT_FALSE(popup->RewardPanel->IsJackpotTimerRunning());
    EXPECT_EQ(Marker().GetInteger("StreakState"), 7);
    EXPECT_FALSE(Marker().GetBool("IsAnimated"));
    // Counted before the push, so a reload set off by it would show. With the jackpot won, the
    // panel keeps the 9999 from the player's entry instead of the pot.
    const int reloads = tables->Count("statistics");
    Push(ArenaCommand::UpdateJackot);
    EXPECT_EQ(tables->Count("statistics"), reloads) << "no pot to follow";
    EXPECT_EQ(Text("RewardPanel/WinReward"), "9999");

    // The winner's panel, wherever a scene shows it, holds the same prize.
    auto* winner = Find("InfoPanel/JackpotPanel")->GetComponent<Com::Ombrix::View::Popup::Arena::ArenaJackpotPanel>();
    winner->Show();
    EXPECT_TRUE(Shown("InfoPanel/JackpotPanel"));
    EXPECT_EQ(Text("InfoPanel/JackpotPanel/WinReward"), "9999");
    winner->Hide();
    EXPECT_FALSE(Shown("InfoPanel/JackpotPanel"));
}

TEST_F(ArenaPanelsTest, AShortLadderStartsAtItsFirstLevel) {
    // Six levels fill the window exactly, so it starts at level 1, although a streak of 5 would
    // move a ten-level ladder on by one. The first row also shows the singular form.
    Arena(Started, ArenaTables::Account(9, 5, Playing), "10,20,30,40,50,60");
    Open();
    EXPECT_EQ(Text("RewardPanel/Reward0/Win"), "1 win");
    EXPECT_EQ(Text("RewardPanel/Reward1/Win"), "2 wins");
    EXPECT_EQ(Text("RewardPanel/Reward5/Reward"), "60");
    EXPECT_EQ(Marker().GetInteger("StreakState"), 6);
    Popups().HidePopup(PopupName::Arena, true);
    Run(0.1);
    Arena(Started);
    Open();
    EXPECT_EQ(Marker().GetInteger("StreakState"), -1) << "no entry";
}

TEST_F(ArenaPanelsTest, TheInformationTabCountsDownToTheNextPhase) {
    // The figure shown fits the remaining seconds less 1 less the clock's fraction. 61 - 1 - 0.5 =
    // 59.5 goes up to 60, while 60 - 1 - 0.5 = 58.5 goes down to 58, so halves round to the even
    // second. 90063 s is a day, an hour and 63 s, and the day form drops those last seconds.
    const struct {
        const char* name;
        double fraction;
        int remain;
        const char* shown;
        bool counting;
    } cases[] = {
        {"59.5 s rounds to the even 60", 0.5, 61, "00:01:00", true},
        {"58.5 s rounds to the even 58", 0.5, 60, "00:00:58", true},
        {"a day and an hour", 0.6, 90063, "Ends in 01d 01h", true},
        {"already past", 0, 0, "00:00:00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartAt(c.fraction);
        tables->items = json::array({ArenaTables::Item(9, 500, Started, "1,2,3", c.remain)});
        tables->statistics = json::array({ArenaTables::Statistic(9, 37, 12000)});
        arena->LoadArenaItems();
        OnTab("InfoTab");
        auto* info = Find("InfoPanel")->GetComponent<ArenaInfoPanel>();
        EXPECT_EQ(Text("InfoPanel/TimeRemainValue"), c.shown);
        EXPECT_EQ(info->IsCountdownRunning(), c.counting);
        EXPECT_EQ(Text("InfoPanel/TimeRemainTitle"), "ARENA_POPUP_TAB_CONTENT_INFOTAB_CLOSED_TIME_REMAIN_TITLE");
        EXPECT_EQ(Text("InfoPanel/TopTitle"), "ARENA_POPUP_TAB_INFO_TITLE_TOP_1");
        EXPECT_EQ(Text("InfoPanel/RegisteredUserValue"), "37");
        Popups().HidePopup(PopupName::Arena, true);
        Run(0.1);
        // Hiding resets the text, so a value found in the next round was written in that round.
        EXPECT_EQ(Text("InfoPanel/TimeRemainValue"), "N/A");
        EXPECT_FALSE(info->IsCountdownRunning());
    }
}

TEST_F(ArenaPanelsTest, TheCountdownTicksEachSecondAndTheDayFormHoldsUntilTheHourChanges) {
    StartAt(0);
    tables->items = json::array({ArenaTables::Item(9, 500, Published, "1,2,3", 62)});
    arena->LoadArenaItems();
    OnTab("InfoTab");
    EXPECT_EQ(Text("InfoPanel/TimeRemainValue"), "00:01:01");
    EXPECT_EQ(Text("InfoPanel/TimeRemainTitle"), "ARENA_POPUP_TAB_CONTENT_INFOTAB_STARTED_TIME_REMAIN_TITLE");
    auto* info = Find("InfoPanel")->GetComponent<ArenaInfoPanel>();
    EXPECT_TRUE(info->IsPlayerTimerRunning());
    // Four whole ticks fit into 4.5 s: 61 - 4 = 57. The half second keeps the check away from the
    // edge of a tick.
    Run(4.5);
    EXPECT_EQ(Text("InfoPanel/TimeRemainValue"), "00:00:57");
    EXPECT_FALSE(info->IsPlayerTimerRunning()) << "the registered players are read once more, then left";
    // A phase change stops the count and puts the popup on hold until the list is back.
    tables->holdItems = true;
    tables->items = json::array({ArenaTables::Item(9, 500, Started, "1,2,3", 30)});
    auto param = Platform::Realtime::ParamObject::NewInstance();
    param->PutIntArray("a", {9});
    Push(ArenaCommand::ArenaStarted, param);
    EXPECT_FALSE(info->IsCountdownRunning());
    EXPECT_TRUE(Popups().IsActive(PopupName::Loading));
    Run(2);
    EXPECT_EQ(Text("InfoPanel/TimeRemainValue"), "00:00:57");
    tables->Release();
    Run(0.1);
    EXPECT_FALSE(Popups().IsActive(PopupName::Loading));
    EXPECT_EQ(Text("InfoPanel/TimeRemainTitle"), "ARENA_POPUP_TAB_CONTENT_INFOTAB_CLOSED_TIME_REMAIN_TITLE");
    EXPECT_EQ(Text("InfoPanel/TimeRemainValue"), "00:00:29") << "the reloaded arena's end";
    // 29 ticks bring the count to zero. The extra half second keeps the check clear of the last
    // one.
    Run(29.5);
    EXPECT_EQ(Text("InfoPanel/TimeRemainValue"), "00:00:00");
    EXPECT_FALSE(info->IsCountdownRunning()) << "stopped at zero";
}

TEST_F(ArenaPanelsTest, TheMedalTabNamesEachBandUnderItsBadge) {
    Arena(Started);
    // Listed lowest first by the server; two medals for four badges.
    tables->medals = json::array({json{{"rank", 4}, {"image", "medal/silver.png"}}, json{{"rank", 1}, {"image", "medal/gold.png"}}});
    Translate({{"TH_RANKING", "th"}});
    OnTab("DescriptionTab");
    // In order of rank, the medals 1 and 4 give one closed band. Badge 1 belongs to the last
    // medal, whose band has no upper end, and badge 2 has no medal, so both stay empty.
    EXPECT_EQ(Text("DescriptionPanel/Rank0"), "1 - 3RD");
    EXPECT_EQ(Text("DescriptionPanel/Rank1"), "");
    EXPECT_EQ(Text("DescriptionPanel/Rank2"), "");
    ASSERT_TRUE(ui.Tap(*Find("Tabs/InfoTab")));
    Run(0.5);
    ASSERT_TRUE(ui.Tap(*Find("Tabs/DescriptionTab")));
    Run(0.5);
    EXPECT_EQ(tables->Count("medals"), 1) << "the second look is answered from memory";
}

TEST_F(ArenaPanelsTest, WithoutAnOwnRankTheLeaderboardExplainsInsteadOfLoading) {
    // The player has an entry but no own rank has been loaded, so the list is not asked for. The
    // top players come from the season table and are shown all the same.
    Arena(Started, ArenaTables::Account(9, 1, Playing));
    tables->seasonMaster = json::array({ArenaTables::Rank(9, 101, 1, 9000, "Alexandrina Q"), ArenaTables::Rank(9, 102, 2, 8000, "Bo")});
    OnTab("LeaderboardTab");
    EXPECT_EQ(tables->Count("leaderboard 1"), 0);
    EXPECT_TRUE(Shown("LeaderboardPanel/Notice"));
    EXPECT_EQ(Text("LeaderboardPanel/Notice/Text"), "ARENA_POPUP_TAB_CONTENT_PLAYER_RANK_CONTENT");
    // A long top name keeps 7 characters and gets three dots, 10 in all.
    EXPECT_EQ(Text("LeaderboardPanel/Top0/Name"), "Alexand...");
    EXPECT_EQ(Text("LeaderboardPanel/Top0/Rank"), "1st");
    EXPECT_EQ(Text("LeaderboardPanel/Top0/Chip"), "9000");
    EXPECT_EQ(Text("LeaderboardPanel/Top1/Name"), "Bo");
    EXPECT_EQ(Text("LeaderboardPanel/Top2/Name"), "N/A") << "beyond the list";
    EXPECT_TRUE(Shown("LeaderboardPanel/Top2/DefaultAvatar"));
    EXPECT_FALSE(Shown("LeaderboardPanel/Top0/DefaultAvatar"));
}

TEST_F(ArenaPanelsTest, TheTopPlayersNamesShowTheirTagsAsWritten) {
    Arena(Started, ArenaTables::Account(9, 1, Playing));
    tables->seasonMaster = json::array({ArenaTables::Rank(9, 101, 1, 9000, ShortTaggedNames[0]),
                                        ArenaTables::Rank(9, 102, 2, 8000, ShortTaggedNames[1])});
    OnTab("LeaderboardTab");
    // The loop covers the whole name array while two rank rows are written above, so a third name
    // would need a third row.
    for (std::size_t i = 0; i < std::size(ShortTaggedNames); ++i) {
        Engine::GameObject* name = Find("LeaderboardPanel/Top" + std::to_string(i) + "/Name");
        const auto* label = name ? name->GetComponent<Engine::Gui::RichTextLabel>() : nullptr;
        ASSERT_NE(label, nullptr) << i;
        EXPECT_TRUE(ShownAsWritten(*label, ShortTaggedNames[i])) << i;
    }
}

TEST_F(ArenaPanelsTest, AnEmptyLeaderboardSaysSo) {
    Arena(Started, ArenaTables::Account(9, 1, Playing));
    tables->ranks = json::array({ArenaTables::Rank(9, Self, 3, 100, "Me")});
    // Loading the own rank first is what makes the tab ask for the list, unlike in the test
    // without a rank. The list comes back empty, hence the other notice.
    arena->LoadArenaRanks(std::nullopt, nullptr);
    OnTab("LeaderboardTab");
    EXPECT_EQ(tables->Count("leaderboard 1"), 1);
    EXPECT_TRUE(Shown("LeaderboardPanel/Notice"));
    EXPECT_EQ(Text("LeaderboardPanel/Notice/Text"), "ARENA_POPUP_TAB_CONTENT_LEADERBOARD_EMPTY");
}

TEST_F(ArenaPanelsTest, TheLeaderboardCentresTheOwnRow) {
    Translate({{"TH_RANKING", "th"}, {"ARENA_POPUP_TAB_CONTENT_PLAYER_RANK_PAGE_TITLE", "This season"},
               {"ARENA_POPUP_TAB_CONTENT_PLAYER_RANK_TITLE", "The best so far"}});
    Arena(Started, ArenaTables::Account(9, 1, Playing));
    tables->ranks = json::array({ArenaTables::Rank(9, Self, 38, 100, "Me")});
    arena->LoadArenaRanks(std::nullopt, nullptr);
    // Index 37 is the own row, rank 38, far enough down that the list has to scroll to centre it.
    // Chips fall as the index rises, so the rows agree with their ranks.
    for (int i = 0; i < 200; ++i)
        tables->leaderboard.push_back(ArenaTables::Rank(9, i == 37 ? Self : 1000 + i, i + 1, 100000 - i,
                                                        i == 37 ? "Me" : "Player number " + std::to_string(i + 1)));
    tables->seasonMaster = json::array({ArenaTables::Rank(9, 1000, 1, 100000, "Player number 1")});
    OnTab("LeaderboardTab");
    Run(0.5);
    EXPECT_FALSE(Shown("LeaderboardPanel/Notice"));
    Engine::GameObject* own = ListRow("38th");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(ColourOf(*own), (Engine::Color{1, 0.85f, 0.35f, 1}));
    EXPECT_EQ(UiDriver::TextOf(*UiDriver::Find(*own, "Name")), "Me");
    const Engine::Gui::Rect view = UiDriver::ScreenRectOf(*Find("LeaderboardPanel/Scroll"));
    EXPECT_NEAR(UiDriver::ScreenCenterOf(*own).y, view.y + view.height / 2, 30) << "centred";
    // The other rows alternate: even indexes plain, odd ones tinted.
    Engine::GameObject* even = ListRow("37th");
    // Ranks count from 1 and indexes from 0: 37th is index 36 and plain, 36th is index 35 and
    // tinted. The own row at index 37 would be tinted as well, but its highlight wins.
    Engine::GameObject* odd = ListRow("36th");
    ASSERT_NE(even, nullptr);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(ColourOf(*even), (Engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(ColourOf(*odd), (Engine::Color{0.85f, 0.82f, 0.95f, 1}));
    // A list name is cut at a space within 15 characters.
    using Com::Ombrix::Utils::StringUtils;
    EXPECT_EQ(UiDriver::TextOf(*UiDriver::Find(*even, "Name")), StringUtils::CutDownTextByLength("Player number 37", 15, "...", true));
    // The name is 16 characters long, one over the limit. The two ways of cutting give different
    // texts for it, without which the check before this one could not tell them apart.
    EXPECT_NE(UiDriver::TextOf(*UiDriver::Find(*even, "Name")), StringUtils::CutDownTextByLength("Player number 37", 15, "...", false));

    EXPECT_FALSE(ui.Screenshot("arena-leaderboard").empty());
    // The highlight has a blue of 0.35 and the other rows 1 or 0.95, so a blue below 0.5 cannot be
    // either of their backgrounds.
    const Engine::Color pixel = ui.PixelAt(UiDriver::ScreenCenterOf(*UiDriver::Find(*own, "Chip")) + Engine::Vector2{80, 15});
    EXPECT_GT(pixel.r, 0.9f);
    EXPECT_LT(pixel.b, 0.5f) << "the own row's highlight";
}

TEST_F(ArenaPanelsTest, TappingAKnownPlayersAvatarOpensTheProfile) {
    Arena(Started);
    // A profile is stored for 101 and none for 102, which gives one avatar that opens the profile
    // popup and one that does not, although both profiles are asked for.
    profiles->players[101] = json{{"id", 101}, {"name", "Bo"}, {"avatar", "avatar/bo.png"}, {"facebookId", "fb7"}};
    tables->seasonMaster = json::array({ArenaTables::Rank(9, 101, 1, 9000, "Bo"), ArenaTables::Rank(9, 102, 2, 8000, "Cy")});
    OnTab("LeaderboardTab");
    EXPECT_THAT(profiles->asked, testing::IsSupersetOf({101, 102}));
    // Cy's profile never came: nothing opens.
    ASSERT_TRUE(ui.Tap(*Find("LeaderboardPanel/Top1/Avatar/Button")));
    Run(0.6);
    EXPECT_FALSE(Popups().IsActive(PopupName::Profile));
    ASSERT_TRUE(ui.Tap(*Find("LeaderboardPanel/Top0/Avatar/Button")));
    Run(0.1);
    ASSERT_TRUE(Popups().IsActive(PopupName::Profile));
    // The pointer form of any_cast gives null when the popup holds data of another type, where the
    // reference form would throw.
    const auto* user = std::any_cast<Com::Ombrix::View::Popup::Profile::UserProfile>(&Popups().RetrieveModule(PopupName::Profile)->Data());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->AccountId, 101);
    EXPECT_EQ(user->Name, "Bo");
    EXPECT_EQ(user->Avatar, "avatar/bo.png");
    EXPECT_EQ(user->FacebookId, "fb7");
}

TEST_F(ArenaPanelsTest, LastSeasonShowsTheOwnFiguresAndTheTopPlayers) {
    // Position, wins and chips come from the own row, and a count of 1 takes the singular form. A
    // JSON null stands for a player without a last season: the four figures show the same key, yet
    // the name is still Me, so it does not depend on that row.
    const struct {
        json own;
        const char *position, *streak, *wins, *chips;
    } cases[] = {
        {ArenaTables::Season(Self, 5, 1, 1, "Me"), "#5", "4 in a row", "1 win", "1 chip"},
        {ArenaTables::Season(Self, 12, 2, 300, "Me"), "#12", "4 in a row", "2 wins", "300 chips"},
        {nullptr, "MESSAGE_POPUP_ARENA_NA", "MESSAGE_POPUP_ARENA_NA", "MESSAGE_POPUP_ARENA_NA", "MESSAGE_POPUP_ARENA_NA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        tables->lastSeasonOwn = c.own;
        tables->lastSeasonTop = json::array({ArenaTables::Season(201, 1, 30, 90000, "Ann"), ArenaTables::Season(202, 2, 20, 50000, "Ben")});
        Arena(Ended);
        OnTab("LastSeasonTab");
        EXPECT_EQ(Text("LastSeasonPanel/PositionValue"), c.position);
        EXPECT_EQ(Text("LastSeasonPanel/BestStreakValue"), c.streak);
        EXPECT_EQ(Text("LastSeasonPanel/WinValue"), c.wins);
        EXPECT_EQ(Text("LastSeasonPanel/ChipWinValue"), c.chips);
        EXPECT_EQ(Text("LastSeasonPanel/MyRank/Name"), "Me");
        EXPECT_EQ(Text("LastSeasonPanel/Top0/Name"), "Ann");
        EXPECT_EQ(Text("LastSeasonPanel/Top1/Name"), "Ben");
        EXPECT_EQ(Text("LastSeasonPanel/Top2/Name"), "N/A");
        EXPECT_TRUE(Shown("LastSeasonPanel/Top2/DefaultAvatar"));
        EXPECT_FALSE(Shown("LastSeasonPanel/Top0/DefaultAvatar"));
        Popups().HidePopup(PopupName::Arena, true);
        Run(0.1);
    }
    // A failed load gives every top item the empty look.
    tables->lastSeasonTop = nullptr;
    Arena(Ended);
    OnTab("LastSeasonTab");
    EXPECT_EQ(Text("LastSeasonPanel/Top0/Name"), "N/A");
    EXPECT_TRUE(Shown("LastSeasonPanel/Top0/DefaultAvatar"));
}

TEST_F(ArenaPanelsTest, ThePopupIsDrawn) {
    Translate({{"ARENA_POPUP_TAB_CONTENT_INFOTAB_PAGE_TITLE", "The arena"},
               {"ARENA_POPUP_TAB_INFO_TITLE_TOP_1", "Classic rules"},
               {"ARENA_POPUP_TAB_CONTENT_INFOTAB_CONTENT", "Win in a row to climb the ladder."},
               {"ARENA_POPUP_TAB_CONTENT_INFOTAB_TITLE_BOT", "The last step wins the jackpot"},
               {"ARENA_POPUP_TAB_CONTENT_INFOTAB_CLOSED_TIME_REMAIN_TITLE", "Entries close in"},
               {"ARENA_POPUP_TAB_CONTENT_INFOTAB_USER_INFO_TITLE", "Players registered"}});
    // A fixed clock gives the countdown in the screenshot the same starting point in each run.
    StartAt(0);
    Arena(Started, ArenaTables::Account(9, 2, Playing));
    Open();
    Run(0.5);
    EXPECT_FALSE(ui.Screenshot("arena-popup").empty());
    const Engine::Color find = ui.PixelAt(UiDriver::ScreenCenterOf(*Find("FindMatchButton")) + Engine::Vector2{150, 25});
    EXPECT_GT(find.b, 0.7f);
    EXPECT_LT(find.r, 0.4f) << "the find button's blue";
    const Engine::Color panel = ui.PixelAt(UiDriver::ScreenCenterOf(*Find("RewardPanel")) + Engine::Vector2{155, 255});
    EXPECT_NEAR(panel.r, 0.32f, 0.05f);
    EXPECT_NEAR(panel.b, 0.45f, 0.05f) << "the ladder's plum";
    EXPECT_THAT(UiDriver::VisibleTexts(*arenaPopup), testing::IsSupersetOf({"Find a match", "Retire", "3 wins", "12000"}));
}

// The ladder as a list: highest level first, the jackpot left out, lit by the streak.
class ArenaStreakPanelTest : public ArenaScene {};

TEST_F(ArenaStreakPanelTest, TheListShowsEachLevelBelowTheJackpotHighestFirst) {
    Translate({{"ARENA_REWARDLIST_VICTORY", "[STREAK] victory"}, {"ARENA_REWARDLIST_VICTORIES", "[STREAK] victories"},
               {"ARENA_POPUP_TAB_SUB_REWARDLIST_REMAIN_WIN", "[XXX] to go"}});
    // Four levels, the last being the jackpot, leave three rows. The streak of 2 lights the middle
    // one. Level 3 above it is still ahead and faded to 0.75; level 1 below it is passed and takes
    // the disabled colour at full opacity.
    Arena(Started, ArenaTables::Account(9, 2, Playing), "10,20,30,JACKPOT");
    auto* panel = Com::Ombrix::View::Popup::Arena::BuildArenaStreakPanel(CanvasRect());
    Run(0.1);
    panel->UpdatePanelContent();
    panel->UpdatePanelContent();
    const auto& rows = panel->RewardList->Rows();
    // Asserted before the loop, which uses the row's index in the three-entry table of expected
    // values as well.
    ASSERT_EQ(rows.size(), 3u) << "filled twice, shown once";
    const struct {
        const char* label;
        const char* value;
        bool lit;
        float alpha;
    } expected[] = {{"3 victories", "30", false, 0.75f}, {"2 victories", "20", true, 1}, {"1 victory", "10", false, 1}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->Label->Text(), expected[i].label);
        EXPECT_EQ(rows[i]->Value->Text(), expected[i].value);
        EXPECT_EQ(rows[i]->HighlightPanel->ActiveSelf(), expected[i].lit);
        // Highlight and background swap places: exactly one of the two is active in a row.
        EXPECT_EQ(rows[i]->BackgroundPanel->ActiveSelf(), !expected[i].lit);
        EXPECT_FLOAT_EQ(rows[i]->Canvas->Alpha(), expected[i].alpha);
    }
    EXPECT_EQ(rows[2]->Label->Color(), rows[2]->DisableColor) << "passed";
    EXPECT_EQ(rows[1]->Label->Color(), rows[1]->HighlightColor);
    EXPECT_EQ(rows[0]->Label->Color(), rows[0]->EnableColor);
    EXPECT_EQ(panel->RemainNumberWin->Text(), "4 to go");
    EXPECT_EQ(panel->WinReward->Text(), "12000");
}

} // namespace
