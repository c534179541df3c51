/*
 * Plays a bet through a fake game server and checks what the real waiting popup shows while the
 * table waits: prizes, time window, bot countdown and the button that asks for bots. The fixture
 * swaps the popup in, scripts the server's answer to play now and adds two bets, and each test
 * then calls PlayNow and reads the popup's parts by path. Two inputs steer a test: botSeconds,
 * which is read when the request arrives and so must be set before PlayNow, and the stopwatch
 * time, which only Wait moves.
 */
#include "tests/app/shell/controller/ControllerFixture.h"

#include "screens/lobby/popup/DornvaleWaitingPopup.h"
#include "screens/lobby/popup/LobbyPopupPrefabs.h"
#include "table/scene/DornvaleClock.h"
#include "ui/bet/DornvaleUIUtils.h"

#include "platform/base/Stopwatch.h"
#include "platform/gui/Image.h"
#include "realtime/game/dornvale/DornvaleGameManager.h"

#include <gmock/gmock.h>

namespace {

using namespace Testing;
using Com::Ombrix::Dornvale::View::Popup::DornvaleWaitingPopup;
using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamObjectPtr;
namespace Popup = Com::Ombrix::View::Popup;
using namespace std::chrono_literals;

// The ids tie PlayNow to the catalogue entries added in the constructor. The timed bet has a
// window from 0 to 3600000, and the plain one has none.
constexpr int TimedBet = 11;
constexpr int PlainBet = 12;

// The controller with the product's card-game module on the fake game server and the real waiting
// popup in place of its stand-in. The server answers play now with a seat at a waiting table whose
// add-bot countdown a test chooses, then the table's prizes. Stopwatch timers run on a clock the
// test moves.
class WaitingPopupTest : public ControllerFixture {
protected:
    WaitingPopupTest() {
        // The source reads this fixture's member, so the destructor has to take it out again
        // before the object is gone.
        Base::Stopwatch::SetDefaultSource([this] { return now; });
        sf->InitializeModule({chat, cardGame, table});
        Translate({{"INTRO_LOCKBET_TIME_LBL", "Open from {0} to {1}"}, {"INTRO_HOUR", "h"},
                   {"WAITING_POPUP_TITLE", "Waiting for players"}, {"WAITING_POPUP_BOT_INFO", "Bots can join soon"},
                   {"WAITING_POPUP_PLAY_BOT", "Play with bots"}});
        Engine::GameObject::Create("UIUtils")->AddComponent<Com::Ombrix::View::Common::DornvaleUIUtils>();

        Engine::Object::Destroy(Popups().RetrieveModule(PopupName::Waiting)->GetGameObject());
        Popups().RemovePopup(PopupName::Waiting);
        waiting = Popup::Prefabs::BuildWaitingPopup(popupCanvas->GetTransform())->GetComponent<DornvaleWaitingPopup>();
        waiting->HasShadow = false;
        Popups().AddPopup(waiting);
        Frames(1);

        gameServer.SetExtensionHandler([this](const FakeGameServer::Extension& request) {
            std::vector<FakeGameServer::Extension> replies;
            // Other commands get an empty list of replies. They still show up in Extensions(),
            // which is where the tests look for the bot request.
            if (request.cmd != "t.10") return replies;
            auto join = JoinParams(request.params->GetInt("bi"));
            // With botSeconds empty the field is left out altogether, which is not the same as
            // sending 0: the popup then offers no bots, while 0 offers them at once.
            if (botSeconds) join->PutInt("bt", *botSeconds);
            auto seat = ParamObject::NewInstance();
            seat->PutByte("p", 0);
            auto info = ParamObject::NewInstance();
            info->PutInt("p", 0);
            // Two amounts for four places: PlayNow waits for exactly this number, and the places
            // left over must read 0.
            info->PutIntArray("r", {1500, 500});
            replies.push_back({"t.5", join});
            replies.push_back({"t.43", seat});
            replies.push_back({"t.39", info});
            return replies;
        });
        StartSignedIn();
        ConnectGameServer();
        // After the sign-in, whose catalogue load is left unanswered.
        catalogue->AddBet({{"id", TimedBet}, {"variantId", 2}, {"cost", 500}, {"type", 1}, {"lockType", 2},
                           {"fromTime", 0}, {"toTime", 3600000}, {"canPlay", true}, {"maxRound", 6}});
        catalogue->AddBet({{"id", PlainBet}, {"variantId", 0}, {"cost", 100}, {"type", 1}, {"lockType", 0},
                           {"fromTime", 0}, {"toTime", 0}, {"canPlay", true}, {"maxRound", 3}});
    }
    ~WaitingPopupTest() override { Base::Stopwatch::SetDefaultSource({}); }

    // The player's play now, until the popup has finished appearing with the prizes in.
    void PlayNow(int betId) {
        // The ASSERT below leaves only this helper when it fails. The calling test carries on and
        // reports its own failures as well.
        table->PlayNow(betId, 0);
        ASSERT_TRUE(PumpUntil([this] { return Shown(PopupName::Waiting) && table->CreditForWinner.size() == 2; }));
        Frames(30);
    }
    // Seconds of the stopwatch timers and of game time together.
    void Wait(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so that 2.2 seconds gives 132 frames even
        // if the product falls just below that.
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
            // The clock moves before the step, so the frame already sees the new time. The
            // division drops the fraction: a step is 16666666 ns, and 60 of them fall 40 ns short
            // of a second.
            now += std::chrono::nanoseconds(1s) / 60;
            loop.Step(1.0 / 60);
        }
    }

    // The result is dereferenced at once, so the path must name a part that exists under Content,
    // shown or not.
    Engine::GameObject& Part(const std::string& path) { return *UiDriver::Find(*waiting->GetGameObject(), "Content/" + path); }
    bool PartShown(const std::string& path) { return UiDriver::IsShown(Part(path)); }
    std::vector<std::string> Prizes() {
        std::vector<std::string> prizes;
        // A place without a text reads "?", which tells a missing label from a prize of 0.
        for (int place = 1; place <= 4; ++place)
            prizes.push_back(UiDriver::TextOf(Part("Prize" + std::to_string(place))).value_or("?"));
        return prizes;
    }
    // Being shown and being enabled are separate: after a press the button is disabled while the
    // popup is still open.
    bool ButtonReady() { return PartShown("PlayBotButton") && waiting->_playBotBtn->IsEnable(); }

    // Made by its initializer, so it exists before the constructor body hands it to
    // InitializeModule.
    std::shared_ptr<Com::Ombrix::Smartfox::Game::Dornvale::DornvaleGameManager> cardGame =
        std::make_shared<Com::Ombrix::Smartfox::Game::Dornvale::DornvaleGameManager>();
    DornvaleWaitingPopup* waiting = nullptr;
    std::optional<int> botSeconds;
    std::chrono::nanoseconds now{0};
};

// With 5 seconds until bots the bar runs for 4. The waits below add up to 2, 4.2 and 5.2 seconds:
// bar half full, bar gone but no button yet, button ready.
TEST_F(WaitingPopupTest, AfterPlayNowThePopupShowsThePrizesTheTimeWindowAndRunsTheBotCountdown) {
    botSeconds = 5;
    PlayNow(TimedBet);
    EXPECT_THAT(Prizes(), testing::ElementsAre("1500", "500", "0", "0")) << "places the server gave no amount win 0";
    ASSERT_TRUE(PartShown("TimeLock"));
    EXPECT_EQ(UiDriver::SpriteOf(Part("TimeLock/Icon")), "time_lock_open");
    EXPECT_EQ(UiDriver::TextOf(Part("TimeLock/Info")).value_or(""),
              Com::Ombrix::View::Common::DornvaleUIUtils::Instance()->GetTimeLockText(table->BetItem.get()));
    EXPECT_TRUE(PartShown("Cooldown"));
    EXPECT_TRUE(PartShown("Clock/Timebar"));
    EXPECT_FALSE(PartShown("PlayBotButton"));
    EXPECT_FALSE(ui.Screenshot("waiting-popup").empty());
    // Sampled 3 units inside the left edge at mid height, before any Wait has let the bar run
    // down.
    const Engine::Color bar = ui.PixelAt(UiDriver::ScreenRectOf(Part("Clock/Timebar")).x + 3,
                                         UiDriver::ScreenCenterOf(Part("Clock/Timebar")).y);
    EXPECT_GT(bar.b, bar.r + 0.3f) << "the blue bar is drawn";
    EXPECT_THAT(UiDriver::VisibleTexts(*waiting->GetGameObject()), testing::IsSupersetOf({"1500", "500"}));

    // The bar runs one second short of the table's countdown, whose end offers the bots.
    Wait(2);
    // 2 of the bar's 4 seconds are gone. The tolerance leaves room for the frame in which the
    // timers started.
    const float half = waiting->_clock->Timebar->FillAmount();
    EXPECT_NEAR(half, 0.5f, 0.05f);
    Wait(2.2);
    EXPECT_FALSE(PartShown("Clock/Timebar")) << "an empty bar hides";
    EXPECT_FALSE(PartShown("PlayBotButton"));
    Wait(1);
    EXPECT_TRUE(ButtonReady());
    EXPECT_FALSE(PartShown("Cooldown"));

    // One request per press: the button stays disabled until the popup closes.
    ASSERT_TRUE(ui.Tap(Part("PlayBotButton")));
    EXPECT_FALSE(waiting->_playBotBtn->IsEnable());
    ASSERT_TRUE(PumpUntil([this] {
        const auto sent = gameServer.Extensions();
        return std::any_of(sent.begin(), sent.end(), [](const auto& e) { return e.cmd == "t.11"; });
    }));
    (void)ui.Tap(Part("PlayBotButton"));
    // Gives a second request time to reach the server, without which the count of one would prove
    // little.
    Settle();
    const auto sent = gameServer.Extensions();
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const auto& e) { return e.cmd == "t.11"; }), 1);
}

// Each case joins the table, checks the popup as it stands once it has appeared, with no Wait in
// between, and leaves again so that the next case starts with the popup closed.
TEST_F(WaitingPopupTest, TheCountdownStartsFromWhatTheTableHoldsWhenThePopupHasAppeared) {
    struct Case {
        std::optional<int> botSeconds;
        bool clock;
        bool cooldown;
        bool button;
    };
    // At 1 second the bar would have 1 - 1 = 0 seconds to run, so it stays hidden inside a clock
    // that is shown. At 0 the countdown is already over and the button takes its place.
    const Case cases[] = {
        {std::nullopt, false, true, false},  // bots not offered at this table
        {0, false, false, true},
        {1, true, true, false},  // the clock is there, but its bar never runs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.botSeconds ? std::to_string(*c.botSeconds) : "none");
        botSeconds = c.botSeconds;
        PlayNow(PlainBet);
        EXPECT_EQ(PartShown("Clock"), c.clock);
        EXPECT_FALSE(PartShown("Clock/Timebar"));
        EXPECT_EQ(PartShown("Cooldown"), c.cooldown);
        EXPECT_EQ(ButtonReady(), c.button);
        EXPECT_FALSE(PartShown("TimeLock")) << "a bet without a time window";
        // Takes the player out of the table. The status is awaited first, then the frames let the
        // popup finish closing.
        Push("t.7", ParamObject::NewInstance());
        ASSERT_TRUE(PumpUntil([this] { return table->Status() == Com::Ombrix::Smartfox::Table::TableStatus::OutGame; }));
        Frames(30);
        EXPECT_FALSE(Shown(PopupName::Waiting)) << "leaving the table closes it";
        EXPECT_FALSE(PartShown("PlayBotButton"));
    }
}

// The popup is already open when the second prize list comes, so this covers an update and not
// just the first fill.
TEST_F(WaitingPopupTest, PrizesFollowTheTableAndTheGameStartClosesThePopup) {
    PlayNow(PlainBet);
    auto info = ParamObject::NewInstance();
    info->PutInt("p", 0);
    info->PutIntArray("r", {4000, 2000, 1000, 500, 250});
    Push("t.39", info);
    // The first list had two amounts, so a size of five can only mean that the new one has
    // arrived.
    ASSERT_TRUE(PumpUntil([this] { return table->CreditForWinner.size() == 5; }));
    EXPECT_THAT(Prizes(), testing::ElementsAre("4000", "2000", "1000", "500")) << "more amounts than places";

    // The event is raised straight on the module, without a server message, so only the popup's
    // own reaction is tested.
    cardGame->GameStartHandler.Raise(cardGame.get());
    Frames(30);
    EXPECT_FALSE(Shown(PopupName::Waiting));
}

} // namespace
