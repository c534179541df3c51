/*
 * Drives the arena buttons and the jackpot label of a built end-of-game panel through taps, server
 * answers and passing time, and checks what they show and what they send. The fixture joins three
 * sources: arena data from the fake web service, outgoing search requests recorded as text, and
 * server answers fed straight into the arena manager. A test sets the service's data, loads it,
 * acts on a button and lets time run before it reads labels, animator flags or the record. The
 * panel is built and shown once in the constructor, so later steps in a test build on the state
 * left by earlier ones.
 */
#include "table/panels/ArenaComponents.h"
#include "table/panels/EndGamePanel.h"
#include "table/panels/PanelPrefabs.h"

#include "tests/table/TableArena.h"
#include "tests/table/TableScene.h"

#include "ui/core/PrefabKit.h"

#include "platform/engine/Animator.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/arena/ArenaManager.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::View::InGame::ArenaFindMatchComponent;
using Com::Ombrix::View::InGame::ArenaJackpotComponent;
using Testing::TableArenaService;
using testing::ElementsAre;

// The values go into the service's records as plain integers. An item's status describes the
// arena, an account's the player's entry in it, and the same number means different things in the
// two: 3 is Started for one and Rewarded for the other.
enum Item { Started = 3, Closed = 4, Ended = 5 };
// None is never sent as a status; Arena() takes it to mean that the player has no account at all.
enum Account { None = 0, Playing = 1, Refund = 2, Rewarded = 3, Jackpot = 4 };

// The arena parts of the end-of-game panel at an arena table, with the game server's arena module
// recording what it sends.
class ArenaComponentsTest : public Testing::TableScene {
protected:
    ArenaComponentsTest() {
        Translate({{"END_GAME_ARENA_CLOSED", "Closed"},
                   {"END_GAME_ARENA_FIND_MATCH_BUTTON_FIND_MATCH", "Find match"},
                   {"END_GAME_ARENA_FIND_MATCH_BUTTON_SIGN_UP", "Sign up for [PRICE]"},
                   {"CANCEL", "Cancel"},
                   {"END_GAME_ARENA_CLAIM_REWARD", "Claim"},
                   {"END_GAME_ARENA_LEAVE_TABLE", "Leave"}});
        sfManager->InitializeModule({game, table, chat, search});
        // Records a request as prefix, command and, when present, the integer under "a". Command 1
        // of "ar" with a = 9 becomes "ar.1 9", and a request without "a" stays "ar.6". Returning
        // true reports the send as done.
        search->SetSendRequest([this](const std::string& prefix, int command, Platform::Realtime::ParamObjectPtr p) {
            sent.push_back(prefix + "." + std::to_string(command) + (p && p->ContainsKey("a") ? " " + std::to_string(p->GetInt("a")) : ""));
            return true;
        });
        // The arena flag and the four seats are set before the panel is built and shown, so that
        // it comes up as it would at an arena table.
        table->HasJoinedArena = true;
        game->InitPlayer(4);
        panel = Com::Ombrix::View::Prefab::BuildEndGamePanel(CanvasRect());
        Run(0.1);
        panel->Show(1);  // as after an arena game
        Run(0.6);
        buttons = panel->GetComponentInChildren<ArenaFindMatchComponent>(true);
        jackpot = panel->GetComponentInChildren<ArenaJackpotComponent>(true);
    }

    // Replaces the items, accounts and statistics as a whole, so nothing from an earlier call in
    // the same test remains. Arena 9 costs 250, has three reward steps and a live jackpot of 4000;
    // the streak and the reward belong to the player's account.
    void Arena(int itemStatus, int accountStatus, int streak = 1, int reward = 0) {
        arenas.service->items = {TableArenaService::Item(9, 250, "10,20,30", itemStatus)};
        arenas.service->accounts = nlohmann::json::array();
        if (accountStatus != None) arenas.service->accounts.push_back(TableArenaService::Account(9, streak, accountStatus, reward));
        arenas.service->statistics = {TableArenaService::Statistic(9, 4000)};
        // Loading comes after all three replies are in place, because changing the service alone
        // does not reach the panel.
        arenas.Load();
        Run(0.1);
    }
    Engine::GameObject& Named(const char* name) const { return *Testing::UiDriver::Find(*panel->GetGameObject(), name); }
    bool Shown(const char* name) const { return Testing::UiDriver::IsShown(Named(name)); }
    // Returns whether the tap hit the button, then lets 0.6 s pass so that callers can check the
    // outcome at once.
    bool Tap(const char* name) {
        const bool hit = ui.Tap(Named(name));
        Run(0.6);
        return hit;
    }
    // Hands the command to the manager as if the game server had sent it, with an empty parameter
    // object.
    void Server(Com::Ombrix::Smartfox::Arena::ArenaCommand command) {
        search->OnExtensionResponse(static_cast<int>(command), *Platform::Realtime::ParamObject::NewInstance());
    }
    const Engine::Gui::RichTextLabel& Caption(const char* button) const {
        return *Named(button).GetComponentInChildren<Engine::Gui::RichTextLabel>(true);
    }
    bool Param(const char* name) const { return panel->GetComponent<Engine::Animator>()->GetBool(name); }

    Testing::TableArena arenas;
    std::shared_ptr<Com::Ombrix::Smartfox::Arena::ArenaManager> search =
        std::make_shared<Com::Ombrix::Smartfox::Arena::ArenaManager>();
    // Filled in sending order and not cleared by the helpers, so an ElementsAre on it covers
    // everything sent since the test began.
    std::vector<std::string> sent;
    Com::Ombrix::View::InGame::EndGamePanel* panel = nullptr;
    ArenaFindMatchComponent* buttons = nullptr;
    ArenaJackpotComponent* jackpot = nullptr;
};

TEST_F(ArenaComponentsTest, TheFindButtonFollowsTheArenaAndTheAccount) {
    // A missing account offers the sign-up at a started arena, with 250 put in for [PRICE], but a
    // disabled "Closed" once the arena has closed or ended. A playing account can search even when
    // the arena is closed. Where the button is hidden, its label is expected to be empty too.
    const struct {
        int item, account;
        bool shown, enabled;
        const char* label;
    } cases[] = {
        {Started, None, true, true, "Sign up for 250"},
        {Started, Playing, true, true, "Find match"},
        {Started, Rewarded, false, false, ""},
        {Closed, Playing, true, true, "Find match"},
        {Closed, Refund, false, false, ""},
        {Closed, None, true, false, "Closed"},
        {Ended, None, true, false, "Closed"},
    };
    // The cases share one panel, so each also checks that the label and state of the case before
    // it are replaced.
    for (const auto& c : cases) {
        SCOPED_TRACE("arena " + std::to_string(c.item) + ", account " + std::to_string(c.account));
        Arena(c.item, c.account);
        EXPECT_EQ(Named("FindMatchButton").ActiveSelf(), c.shown);
        EXPECT_EQ(buttons->FindMatchButton->IsEnable(), c.enabled);
        EXPECT_EQ(buttons->FindMatchLabel->Text(), c.label);
    }
}

TEST_F(ArenaComponentsTest, SigningUpStartsTheSearchWithoutASecondTap) {
    Arena(Started, None);
    // Set after Arena() has loaded, so the panel still offers the sign-up and meets this account
    // only when the join makes it reload. Clearing the calls keeps that first load out of the
    // expected list.
    arenas.service->accounts = {TableArenaService::Account(9, 0, Playing)};  // the join's account
    arenas.service->calls.clear();
    ASSERT_TRUE(Tap("FindMatchButton"));
    EXPECT_THAT(arenas.service->calls, ElementsAre("join", "accounts", "ranks"));
    EXPECT_THAT(sent, ElementsAre("ar.1 9"));
    EXPECT_TRUE(Param("IsFindMatch"));
}

TEST_F(ArenaComponentsTest, ARefusedSignUpStartsNoSearch) {
    Arena(Started, None);
    // The service still holds no account here, and the empty record shows that the refusal ended
    // the chain before any search request.
    arenas.service->joinCode = 666;  // not enough chips
    ASSERT_TRUE(Tap("FindMatchButton"));
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(Param("IsFindMatch"));
}

TEST_F(ArenaComponentsTest, WhileSearchingOnlyTheCancelButtonAndTheTimeShow) {
    Arena(Started, Playing);
    ASSERT_TRUE(Tap("FindMatchButton"));
    EXPECT_THAT(sent, ElementsAre("ar.1 9"));
    // The account is already playing, so the tap sent the request without a join; the swap of the
    // buttons is checked after the server's answer.
    Server(Com::Ombrix::Smartfox::Arena::ArenaCommand::StartFindMatch);
    Run(0.1);
    EXPECT_FALSE(Named("FindMatchButton").ActiveSelf());
    EXPECT_FALSE(Named("LeaveTableButton").ActiveSelf());
    EXPECT_TRUE(Named("CancelFindButton").ActiveSelf());
    EXPECT_TRUE(Named("LoadingBar").ActiveSelf());
    EXPECT_EQ(buttons->CountTimeValue->Text(), "00:00");
    // The extra half second keeps the reading away from a tick: about 10.6 s have passed, which
    // shows as 00:10.
    Run(10.5);
    EXPECT_EQ(buttons->CountTimeValue->Text(), "00:10");
    // Steps in tenths until 75 s show as 01:15, which also covers the carry into minutes. The
    // limit of 800 steps, 80 s, ends the loop if the text never appears, and the next check then
    // fails.
    for (int i = 0; i < 800 && buttons->CountTimeValue->Text() != "01:15"; ++i) Run(0.1);
    EXPECT_EQ(buttons->CountTimeValue->Text(), "01:15") << "counted once a second";

    ASSERT_TRUE(Tap("CancelFindButton"));
    // Only the last entry is compared, since the search request from the first tap is still in the
    // record.
    EXPECT_EQ(sent.back(), "ar.6");
    EXPECT_FALSE(buttons->CancelFindButton->IsEnable()) << "sent once";
    Server(Com::Ombrix::Smartfox::Arena::ArenaCommand::StopFindMatch);
    Run(0.1);
    EXPECT_TRUE(Named("FindMatchButton").ActiveSelf());
    EXPECT_TRUE(Named("LeaveTableButton").ActiveSelf());
    EXPECT_FALSE(Named("CancelFindButton").ActiveSelf());
    EXPECT_EQ(buttons->CountTimeValue->Text(), "00:00");
}

TEST_F(ArenaComponentsTest, ARewardedAccountClaimsItsReward) {
    // Both statuses offer the claim. The loop ends on Jackpot, so that is the account the tap
    // below claims for.
    for (const int status : {Rewarded, Jackpot}) {
        SCOPED_TRACE(status);
        Arena(Started, status, 2, 20);
        EXPECT_TRUE(Named("ClaimRewardButton").ActiveSelf());
        EXPECT_FALSE(Named("FindMatchButton").ActiveSelf());
    }
    arenas.service->claimCode = 500;  // refused: the account is reloaded all the same
    arenas.service->calls.clear();
    ASSERT_TRUE(Tap("ClaimRewardButton"));
    EXPECT_THAT(arenas.service->calls, ElementsAre("claim", "accounts"));
    // The flag is expected even though the claim was refused.
    EXPECT_TRUE(Param("IsClaimReward"));
}

TEST_F(ArenaComponentsTest, TheButtonsThatTheComponentDoesNotTextCarryCaptionsInThePlayersLanguage) {
    const struct {
        const char* button;
        const char* english;
        const char* french;
    } cases[] = {{"CancelFindButton", "Cancel", "Annuler"},
                 {"ClaimRewardButton", "Claim", "Récupérer"},
                 {"LeaveTableButton", "Leave", "Quitter"}};
    // Each caption is written when its button first shows.
    for (const auto& c : cases) {
        Named(c.button).SetActive(true);
        EXPECT_EQ(Caption(c.button).Text(), c.english) << c.button;
    }
    Translate({{"CANCEL", "Annuler"}, {"END_GAME_ARENA_CLAIM_REWARD", "Récupérer"}, {"END_GAME_ARENA_LEAVE_TABLE", "Quitter"}});
    language->SetLocalizeVariable("retext", "x");  // re-texts what is registered, as an applied table does
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const Engine::Gui::RichTextLabel& caption = Caption(c.button);
        EXPECT_EQ(caption.Text(), c.french);
        EXPECT_LE(caption.PreferredWidth(), Com::Ombrix::View::Kit::RectOf(&Named(c.button))->SizeDelta().x) << "fits its button";
    }
}

TEST_F(ArenaComponentsTest, TheArenaButtonsAreDrawnWithTheirCaptions) {
    Arena(Started, Playing);
    ASSERT_FALSE(ui.Screenshot("arena-end-of-game-buttons").empty());
    for (const char* name : {"FindMatchButton", "LeaveTableButton"}) {
        SCOPED_TRACE(name);
        const auto box = Testing::UiDriver::ScreenRectOf(Named(name));
        int letters = 0, face = 0;
        // Two pixels are left out along each edge to keep the border out of the count. A pixel
        // cannot count as both: a letter needs red above 0.85, the blue face red below 0.4.
        for (int y = int(box.y) + 2; y < int(box.YMax()) - 2; ++y)
            for (int x = int(box.x) + 2; x < int(box.XMax()) - 2; ++x) {
                const Engine::Color c = ui.PixelAt(x, y);
                letters += c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
                face += c.b > 0.7f && c.r < 0.4f;
            }
        EXPECT_GT(letters, 20) << "white letters";
        EXPECT_GT(face, letters) << "on the blue button";
    }
}

TEST_F(ArenaComponentsTest, TheJackpotLabelShowsTheOwnRewardAtTheTopAndTheLiveJackpotBelow) {
    // The streak of 3 equals the number of steps in "10,20,30", so the account's own 9000 is shown
    // instead of the live 4000, and there is nothing left to poll.
    Arena(Started, Playing, 3, 9000);
    EXPECT_EQ(jackpot->Label()->Text(), "9000") << "three wins of three";
    EXPECT_FALSE(jackpot->IsTimerRunning());

    Arena(Started, Playing, 1);
    EXPECT_EQ(jackpot->Label()->Text(), "4000");
    arenas.service->statistics = {TableArenaService::Statistic(9, 4500)};
    arenas.arena->ReloadStatistic();
    // Just over one 3 s period, so the timer has ticked and picked up the reloaded figure.
    Run(3.1);
    EXPECT_EQ(jackpot->Label()->Text(), "4500") << "refreshed every 3 s";
    // With the statistic gone, the next tick finds no figure and the timer is expected to stop.
    arenas.service->statistics = nlohmann::json::array();
    arenas.arena->ReloadStatistic();
    Run(3.1);
    EXPECT_FALSE(jackpot->IsTimerRunning()) << "no statistic left";
}

} // namespace
