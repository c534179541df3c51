/*
 * Plays the end of a game at a table with a fake server and checks the panel it raises: ranking,
 * sounds, rewards, buttons and piggy bank. A test seats the player, sets chips or a piggy bank
 * where it needs them, sends the game-end message and advances time; taps on the panel then become
 * commands that the server records. The credit and piggy-bank modules are shared with the views
 * through the global WSManager, so a change made in a test shows on the panel. A second fixture
 * adds the account module and varies whether the profile loads before or after seating.
 */
#include "tests/table/dornvale/DornvaleTable.h"

#include "table/dornvale/DornvaleEndGame.h"
#include "table/dornvale/DornvalePiggyBankComponent.h"
#include "table/dornvale/DornvaleReplayGameComponent.h"
#include "table/dornvale/DornvaleScorePanel.h"
#include "table/panels/JackpotViews.h"
#include "ui/core/PrefabKit.h"
#include "ui/text/AnimatedTexts.h"

#include "core/ads/AdsAdapter.h"
#include "core/config/IGameConfig.h"
#include "core/di/Container.h"
#include "core/timer/TimerManagerX.h"
#include "platform/engine/QualitySettings.h"
#include "platform/gui/text/RichTextLabel.h"
#include "webservice/account/AccountManager.h"
#include "webservice/account/IAccountService.h"
#include "webservice/account/Profile.h"
#include "webservice/core/Response.h"
#include "webservice/core/WSManager.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/credit/CreditRecords.h"
#include "webservice/piggybank/IPiggyBankService.h"
#include "webservice/piggybank/PiggyBank.h"
#include "webservice/piggybank/PiggyBankManager.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace World::Dornvale;
using World::EndOfGame;
using Testing::UiDriver;
using testing::HasSubstr;
using Names = std::vector<std::string>;
using Variant = Com::Ombrix::Dornvale::DORNVALE_GAME_VARIANT;
using Com::Ombrix::Dornvale::View::InGame::DornvaleEndGame;
using Com::Ombrix::Dornvale::View::InGame::EndgamePlayerDetail;
using Com::Ombrix::Dornvale::View::InGame::EndGame::DornvaleReplayGameComponent;
using Com::Ombrix::Dornvale::View::InGame::PiggyBank::DornvalePiggyBankComponent;
using Com::Ombrix::Sound::SoundID;
using Com::Ombrix::WebService::Response;
using Com::Ombrix::WebService::ResponseCode;
using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::PiggyBank::IPiggyBankService;
using Com::Ombrix::WebService::PiggyBank::PiggyBankManager;
using nlohmann::json;

// Answers every piggy-bank load at once with the piggy bank the test holds.
class FakePiggyBankService final : public IPiggyBankService {
public:
    // An unset piggy bank is answered as a failure. The callback runs before LoadPiggy returns, so
    // a test can read the label straight after a reload without advancing time. Each answer is
    // built anew from piggy, so a change to it counts from the next load.
    void LoadPiggy(WSManager::Action callback) override {
        Response response = Response::Failed({});
        if (piggy) {
            response.Code = ResponseCode::Ok;
            response.Data = Com::Ombrix::WebService::PiggyBank::PiggyBank(*piggy);
        }
        callback(response);
    }
    // This call and the next drop their callback, so whoever makes them gets no answer.
    void PurchaseItem(int, const std::string&, WSManager::Action) override {}
    void LoadBe2billInfo(WSManager::Action) override {}

    std::optional<json> piggy;
};

// The boost time is 60 whatever the amounts, so here a boosted bank differs from an unboosted one
// only by its amounts: Piggy(1200, 1200) is unboosted, Piggy(1300, 2600) boosted.
json Piggy(int amount, int boostAmount) {
    return {{"amount", amount}, {"boostAmount", boostAmount}, {"price", 1.99}, {"boostRemainTime", 60},
            {"packageId", "piggy"}, {"link", ""}, {"title", "Piggy"}, {"description", ""}, {"image", ""},
            {"thumbnail", ""}};
}

// An interstitial that, when ready, stays up until the test closes it.
class TestAds final : public Com::Ombrix::Ads::AdsAdapter {
public:
    bool ready = true;
    int shown = 0;
    bool IsInterstitialReady() override { return ready; }
    bool IsRewardedVideoReady() override { return false; }
    // Only counts the call; nothing completes until Close. The using declaration below keeps the
    // base class's other overloads callable, which this override would otherwise hide.
    void ShowInterstitial() override { ++shown; }
    using AdsAdapter::ShowInterstitial;
    // Completes the ad, which is when the panel looks at the chips again and sends the request it
    // held back, or drops it.
    void Close() { OnComplete(); }
};

// The end of a game at the Dornvale table: the player is id 1, Dee id 0, Bea id 2, Cid id 3; the
// chips and the piggy bank come from the web-service modules.
class DornvaleEndGameTest : public Testing::DornvaleTable {
protected:
    using ParamObject = Platform::Realtime::ParamObject;

    // The fake service is bound before the container injects piggyBank, so the module loads from
    // it. The manager is made global last, when its modules have been initialized.
    DornvaleEndGameTest() {
        Engine::GameObject::Create("TimerManagerX")->AddComponent<Com::Ombrix::Helper::TimerManagerX>();
        auto container = std::make_shared<Com::Ombrix::Core::Container>();
        container->Bind<IPiggyBankService>().AsInstance(piggyService);
        container->Inject(piggyBank);
        wsManager->InitializeModule({credit, piggyBank});
        Com::Ombrix::Core::GlobalManager::SetWsManager(wsManager);
    }
    // The global entries outlive the fixture. Clearing them here, which also happens when a failed
    // assertion cuts a test short, keeps the next test from reaching this one's objects.
    ~DornvaleEndGameTest() override {
        Com::Ombrix::Core::GlobalManager::SetAds({});
        Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr);
    }

    // Tests choose their chips around this price: 499 is one short, 500 is just enough.
    void SitDownAt500() {
        SitDown(Variant::BASIC);
        table->CreditForJoin = 500;
    }
    // Points are listed by player id, so {120, 80, 80, 20} gives Dee 120 and the player 80. The
    // chips are the change made by the game, not the new total. After the 0.7 s the tests expect
    // the panel to be up.
    void EndGame(std::vector<std::int32_t> points, int chips = 120) {
        Send({{10, EndOfGame(std::move(points), chips), 0}});
        Advance(0.7);
    }
    DornvaleEndGame* Panel() const { return controller->_endGamePopup.Get(); }
    // Here r is a place in the ranking counted from 0 at the top, not a player id.
    EndgamePlayerDetail* Row(int r) const { return Panel()->_pointDetails[static_cast<std::size_t>(r)].Get(); }
    DornvaleReplayGameComponent* Replay() const {
        return Panel()->GetGameObject()->GetComponentInChildren<DornvaleReplayGameComponent>(true);
    }
    bool Playing(SoundID id) const { return sound->IsAudioSourcePlaying(Com::Ombrix::Sound::SoundName(id)); }
    // Sets the total rather than adding to it: Chips(1000) followed by Chips(100) leaves 100,
    // below the table's price.
    void Chips(int chips) { credit->UpdateCredit(chips, Com::Ombrix::WebService::Credit::CreditEarnType::Reload); }
    // The named button must exist under the panel, since the result of Find is dereferenced. The
    // return value tells whether the tap landed, not whether the button did anything with it.
    bool TapButton(const char* name) {
        const bool hit = ui.Tap(*UiDriver::Find(*Panel()->GetGameObject(), name));
        // Past the button's guard against a double tap.
        Advance(0.6);
        return hit;
    }
    // The table commands that reached the server, in order.
    Names TableCommands() const {
        // Commands without the "t." prefix are left out, so other traffic does not disturb the
        // counts.
        Names sent;
        for (const auto& e : gameServer.Extensions())
            if (e.cmd.rfind("t.", 0) == 0) sent.push_back(e.cmd);
        return sent;
    }
    // The count is a total that includes whatever was sent while sitting down, which is why tests
    // add to a number they noted before. More commands than asked for also satisfy it, so tests
    // that forbid extras compare the size exactly after SettleSends.
    bool Sent(std::size_t count) {
        return Pump([&] { return TableCommands().size() >= count; });
    }

    std::shared_ptr<Com::Ombrix::WebService::Credit::CreditManager> credit =
        std::make_shared<Com::Ombrix::WebService::Credit::CreditManager>();
    std::shared_ptr<FakePiggyBankService> piggyService = std::make_shared<FakePiggyBankService>();
    std::shared_ptr<PiggyBankManager> piggyBank = std::make_shared<PiggyBankManager>();
    std::shared_ptr<WSManager> wsManager = std::make_shared<WSManager>(std::make_shared<Testing::DornvaleWSConfig>());
};

TEST_F(DornvaleEndGameTest, TheFinalRankingPlacesTiedPlayersTogetherAndPlaysThePlayersPlace) {
    // In {20, 80, 120, 80} Bea leads with 120. The player and Cid tie on 80, so both are 2ND, the
    // lower id first, and Dee comes fourth because the tie uses up the third place. The sound
    // follows the player's standing and not the row: with 50 points shared with Dee the player
    // sits in row 1 but still hears TableWin.
    const struct {
        std::vector<std::int32_t> points;
        std::vector<int> ids;  // row by row
        Names ranks;
        SoundID sound;  // the player is id 1
    } cases[] = {
        {{120, 80, 80, 20}, {0, 1, 2, 3}, {"1ST", "2ND", "2ND", "4TH_RANKING"}, SoundID::SecondWinPlayer},
        {{20, 80, 120, 80}, {2, 1, 3, 0}, {"1ST", "2ND", "2ND", "4TH_RANKING"}, SoundID::SecondWinPlayer},
        {{50, 50, 10, 30}, {0, 1, 3, 2}, {"1ST", "1ST", "3RD", "4TH_RANKING"}, SoundID::TableWin},
        {{90, 0, 60, 30}, {0, 2, 3, 1}, {"1ST", "2ND", "3RD", "4TH_RANKING"}, SoundID::LostPlayer},
    };
    SitDownAt500();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.points));
        // The previous case's sound could still be playing and would then fail the check below
        // that the other sounds are silent.
        sound->StopAllFx();
        EndGame(c.points);
        ASSERT_TRUE(UiDriver::IsShown(*Panel()->GetGameObject()));
        for (int r = 0; r < 4; ++r) {
            EndgamePlayerDetail* row = Row(r);
            ASSERT_NE(row->PlayerInfoData(), nullptr) << r;
            EXPECT_EQ(row->PlayerInfoData()->PlayerId, c.ids[static_cast<std::size_t>(r)]) << r;
            EXPECT_EQ(row->_standingTxt->Text(), c.ranks[static_cast<std::size_t>(r)]) << r;
            EXPECT_TRUE(UiDriver::IsShown(*row->GetGameObject())) << r;
            // The first two standings have the winners' look, whatever row they take.
            const bool win = c.ranks[static_cast<std::size_t>(r)] == "1ST" || c.ranks[static_cast<std::size_t>(r)] == "2ND";
            EXPECT_EQ(row->_firstPlaceIcon->ActiveSelf(), win) << r;
            EXPECT_EQ(row->_standingTxt->Color(), win ? row->_winTextColor : row->_loseTextColor) << r;
        }
        for (int r = 0; r < 4; ++r) {
            const int id = c.ids[static_cast<std::size_t>(r)];
            // The player's own name depends on the loaded profile, so DornvaleOwnNameTest checks
            // it.
            if (id != 1) {
                EXPECT_EQ(Row(r)->_nameTxt->Text(), game->SearchByPlayerId(id)->Name) << r;
            }
        }
        EXPECT_TRUE(Playing(c.sound));
        for (SoundID other : {SoundID::TableWin, SoundID::SecondWinPlayer, SoundID::ThirdWinPlayer, SoundID::LostPlayer})
            if (other != c.sound) {
                EXPECT_FALSE(Playing(other));
            }
    }
}

TEST_F(DornvaleEndGameTest, TheRatingAndChipChangesFollowTheGameEnd) {
    // Set before the game ends, because the label keeps the total of that moment: it shows 2000
    // with "- 150" beside it, not 1850.
    Chips(2000);
    SitDownAt500();
    // The rating goes from 1000 to 1012, so the label must show the new value and the difference
    // of 12.
    Send({{10, EndOfGame({120, 80, 80, 20}, -150, 1000, 1012), 0}});
    Advance(0.7);
    EXPECT_THAT(Panel()->_eloReward->Label()->Text(), HasSubstr("1012 "));
    EXPECT_THAT(Panel()->_eloReward->Label()->Text(), HasSubstr("+ 12"));
    EXPECT_THAT(Panel()->_chipReward->Label()->Text(), HasSubstr("2000 ")) << "the total when the game ended";
    EXPECT_THAT(Panel()->_chipReward->Label()->Text(), HasSubstr("- 150"));
}

TEST_F(DornvaleEndGameTest, AntiAliasingIsRaisedFromTheGameEndUntilThePanelIsSwitchedOff) {
    SitDownAt500();
    // Starting from 0 makes both changes visible: up to 4 at the game's end, then back to the
    // earlier value as soon as the panel is switched off, with no frame run in between.
    Engine::QualitySettings::SetAntiAliasing(0);
    EndGame({120, 80, 80, 20});
    EXPECT_EQ(Engine::QualitySettings::AntiAliasing(), 4);
    Panel()->GetGameObject()->SetActive(false);
    EXPECT_EQ(Engine::QualitySettings::AntiAliasing(), 0);
    Panel()->GetGameObject()->SetActive(true);
    Advance(0.1);
    EXPECT_FALSE(UiDriver::IsShown(*Panel()->GetGameObject())) << "switched on again, the panel starts hidden";
}

TEST_F(DornvaleEndGameTest, ReplayAndNewMatchNeedTheTablesPriceAndSendOneRequestPerGame) {
    SitDownAt500();
    // Noted after sitting down, so that commands sent by then do not count.
    const std::size_t before = TableCommands().size();
    Chips(499);
    EndGame({120, 80, 80, 20});
    ASSERT_TRUE(TapButton("ReplayButton"));
    ASSERT_TRUE(TapButton("NewMatchButton"));
    // That nothing was sent can be told only once pending sends have had time to arrive.
    SettleSends();
    EXPECT_EQ(TableCommands().size(), before) << "not enough chips: nothing sent";
    EXPECT_TRUE(Replay()->_replayBtn->IsEnable()) << "the replay stays usable";

    // Chips equal to the price are enough; the check is not for more than the price.
    Chips(500);
    ASSERT_TRUE(TapButton("ReplayButton"));
    ASSERT_TRUE(Sent(before + 1));
    EXPECT_EQ(TableCommands().back(), "t.9");
    EXPECT_FALSE(Replay()->_replayBtn->IsEnable());
    // The result is ignored, since it does not matter whether a disabled button takes the tap,
    // only that no second command follows.
    TapButton("ReplayButton");
    SettleSends();
    EXPECT_EQ(TableCommands().size(), before + 1) << "one replay per game";

    // A replay already asked for does not block a new match, which goes out as a separate command
    // and carries the table's bet.
    ASSERT_TRUE(TapButton("NewMatchButton"));
    ASSERT_TRUE(Sent(before + 2));
    EXPECT_EQ(TableCommands().back(), "t.10");
    EXPECT_EQ(gameServer.Extensions().back().params->GetInt("bi"), table->BetId);

    EndGame({120, 80, 80, 20});
    EXPECT_TRUE(Replay()->_replayBtn->IsEnable()) << "the next game's end offers the replay again";
    ASSERT_TRUE(TapButton("LeaveTableButton"));
    ASSERT_TRUE(Sent(before + 3));
    EXPECT_EQ(TableCommands().back(), "t.7");
}

TEST_F(DornvaleEndGameTest, APlayerWithoutVipStatusSeesTheInterstitialBeforeTheReplay) {
    auto* ads = Engine::GameObject::Create("AdsAdapter")->AddComponent<TestAds>();
    Com::Ombrix::Core::GlobalManager::SetAds(ads);
    Chips(1000);
    // The ad comes in only for a player without VIP status. The 1000 chips matter too: a player
    // short of the price gets neither ad nor request.
    credit->VipStatusUpdate(false);
    SitDownAt500();
    const std::size_t before = TableCommands().size();
    EndGame({120, 80, 80, 20});
    ASSERT_TRUE(TapButton("ReplayButton"));
    EXPECT_EQ(ads->shown, 1);
    SettleSends();
    EXPECT_EQ(TableCommands().size(), before) << "not before the ad has closed";
    ads->Close();
    ASSERT_TRUE(Sent(before + 1));
    EXPECT_EQ(TableCommands().back(), "t.9");

    // No interstitial ready: the request goes at once.
    ads->ready = false;
    // No Close is needed this time, and the count of ads stays at 1.
    ASSERT_TRUE(TapButton("NewMatchButton"));
    ASSERT_TRUE(Sent(before + 2));
    EXPECT_EQ(TableCommands().back(), "t.10");
    EXPECT_EQ(ads->shown, 1);

    // Chips spent while the ad is up: the closed ad asks for none the server would refuse.
    ads->ready = true;
    EndGame({120, 80, 80, 20});
    ASSERT_TRUE(TapButton("NewMatchButton"));
    EXPECT_EQ(ads->shown, 2);
    // The price is checked both at the tap and when the ad closes. With 100 chips against 500, the
    // new match is dropped and the total stays at before + 2.
    Chips(100);
    ads->Close();
    SettleSends();
    EXPECT_EQ(TableCommands().size(), before + 2);

    // The same during the replay's ad: the replay is offered again and goes once the chips are back.
    Advance(0.6);
    ASSERT_TRUE(TapButton("ReplayButton"));
    EXPECT_EQ(ads->shown, 2) << "short of the price: no ad, no request";
    Chips(1000);
    ASSERT_TRUE(TapButton("ReplayButton"));
    EXPECT_EQ(ads->shown, 3);
    // The button is off while the ad is up. If the close then sends nothing, it has to come on
    // again, or the player could not ask for a replay of this game.
    EXPECT_FALSE(Replay()->_replayBtn->IsEnable());
    Chips(100);
    ads->Close();
    SettleSends();
    EXPECT_EQ(TableCommands().size(), before + 2);
    EXPECT_TRUE(Replay()->_replayBtn->IsEnable()) << "the replay follows the chips again";
    Chips(1000);
    ASSERT_TRUE(TapButton("ReplayButton"));
    EXPECT_EQ(ads->shown, 4);
    ads->Close();
    // Three requests in all: the first replay, one new match and this replay. The two taps whose
    // chips ran out during the ad sent nothing, although the ad was shown four times.
    ASSERT_TRUE(Sent(before + 3));
    EXPECT_EQ(TableCommands().back(), "t.9");
}

TEST_F(DornvaleEndGameTest, ThePiggyBankLabelShowsThePotAndItsGrowthSinceItLastLooked) {
    // Loaded before the game ends, so that the first step below counts its growth from 1000.
    piggyService->piggy = Piggy(1000, 1000);
    piggyBank->ForceReload();
    SitDownAt500();
    EndGame({120, 80, 80, 20});
    auto* holder = Panel()->_piggyBank.Get();
    ASSERT_TRUE(holder->GetGameObject()->ActiveSelf()) << "a piggy bank exists";
    auto* label = holder->GetGameObject()->GetComponentInChildren<DornvalePiggyBankComponent>(true);
    ASSERT_NE(label, nullptr);
    // An unboosted bank shows its amount, a boosted one its boost amount, and growth is counted
    // from the last value of the same kind. So 1200 - 1000 gives 200, then 2600 - 1200 gives 1400,
    // where the plain amounts would give only 100, and 3000 - 2600 gives 400.
    const struct {
        const char* name;
        json piggy;
        const char* value;
        const char* change;
        bool boosted;
    } steps[] = {
        {"unboosted: from the last amount", Piggy(1200, 1200), "1200 ", "+ 200", false},
        {"boosted: from the last boost amount", Piggy(1300, 2600), "2600 ", "+ 1400", true},
        {"boosted again", Piggy(1400, 3000), "3000 ", "+ 400", true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        piggyService->piggy = s.piggy;
        piggyBank->ForceReload();
        const std::string text = label->_chipReward->Label()->Text();
        EXPECT_THAT(text, HasSubstr(s.value));
        EXPECT_THAT(text, HasSubstr(s.change));
        // The colour is part of the label's text, so the expected one is looked for in the same
        // string as the numbers.
        EXPECT_THAT(text, HasSubstr(Com::Ombrix::View::Component::GetColor(
                              s.boosted ? label->_boostColor : label->_normalColor, "")));
    }
}

// Nothing sets piggy here, and the whole holder object must be inactive, not just its label empty.
TEST_F(DornvaleEndGameTest, WithoutAPiggyBankThePanelLeavesItsPiggyBankOut) {
    SitDownAt500();
    EndGame({120, 80, 80, 20});
    EXPECT_FALSE(Panel()->_piggyBank->GetGameObject()->ActiveSelf());
}

TEST_F(DornvaleEndGameTest, ThePlayersSeatAnnouncedAgainTakesThePanelAwayAtOnce) {
    SitDownAt500();
    EndGame({120, 80, 80, 20});
    ASSERT_TRUE(UiDriver::IsShown(*Panel()->GetGameObject()));
    auto self = ParamObject::NewInstance();
    // 1 is the player's own id, so the announcement concerns the player's seat and not another's.
    self->PutByte("p", 1);
    gameServer.SendExtensionResponse("t.43", self);
    // The message has to travel from the server first, so the test waits for the panel to hide
    // instead of looking at once.
    ASSERT_TRUE(Pump([&] { return !UiDriver::IsShown(*Panel()->GetGameObject()); }));
}

TEST_F(DornvaleEndGameTest, TheEndOfGamePanelIsDrawnWithItsRankingAndButtons) {
    SitDownAt500();
    EndGame({120, 80, 80, 20});
    Advance(0.5);
    const std::string path = ui.Screenshot("dornvale-end-of-game");
    EXPECT_FALSE(path.empty());
    // The replay button in the button colour.
    const auto button = UiDriver::ScreenRectOf(*UiDriver::Find(*Panel()->GetGameObject(), "ReplayButton"));
    // Read six pixels in from the corner, so that the button's very edge is not what gets
    // compared.
    const Engine::Color pixel = ui.PixelAt(Engine::Vector2{button.x + 6, button.y + 6});
    EXPECT_NEAR(pixel.r, Com::Ombrix::View::Kit::ButtonColor.r, 0.05f);
    EXPECT_NEAR(pixel.g, Com::Ombrix::View::Kit::ButtonColor.g, 0.05f);
    EXPECT_NEAR(pixel.b, Com::Ombrix::View::Kit::ButtonColor.b, 0.05f);
    // Each row's standing is drawn in its colour: some of its box is bright.
    for (int r = 0; r < 4; ++r) {
        const auto text = UiDriver::ScreenRectOf(*Row(r)->_standingTxt->GetGameObject());
        // A pixel is bright when its three channels add up to more than 1.8 out of 3: white with
        // 3.0 counts, a mid grey with 1.5 does not. More than ten such pixels are asked for, so a
        // few stray ones do not pass for a drawn standing.
        int bright = 0;
        for (int x = static_cast<int>(text.x); x < static_cast<int>(text.x + text.width); ++x)
            for (int y = static_cast<int>(text.y); y < static_cast<int>(text.y + text.height); ++y)
                if (const auto p = ui.PixelAt(x, y); p.r + p.g + p.b > 1.8f) ++bright;
        EXPECT_GT(bright, 10) << "standing of row " << r;
    }
}

} // namespace

namespace {

using Com::Ombrix::WebService::Account::AccountManager;
using Com::Ombrix::WebService::Account::IAccountService;

// The player's own rows on the score panel and the final ranking, with the own profile loaded
// before the seat was announced, as after play now, or only after it, as when the server seats a
// returning player before the profile has answered.
class DornvaleOwnNameTest : public DornvaleEndGameTest {
protected:
    // The base constructor has already initialized the manager with the credit and piggy-bank
    // modules and made it global. Here the same two are passed again together with account, which
    // must have its service injected first.
    DornvaleOwnNameTest() {
        auto container = std::make_shared<Com::Ombrix::Core::Container>();
        container->Bind<IAccountService>().AsInstance(std::make_shared<Testing::FakeAccountService>());
        container->Inject(account);
        wsManager->InitializeModule({credit, piggyBank, account});
    }

    // The two orders differ only in which side of SitDownAt500 the reload falls. The profile is
    // asserted right after it with no time advanced, so the account service has to answer at once.
    // The game's start and end are then sent together, start first.
    void PlayToTheEnd(bool profileFirst) {
        if (profileFirst) account->ReloadProfile();
        SitDownAt500();
        if (!profileFirst) account->ReloadProfile();
        ASSERT_NE(account->Profile(), nullptr);
        Send({{6, GameStart(0), 0}, {10, EndOfGame({120, 80, 80, 20}), 0}});
        Advance(0.7);
    }
    // Keeps the panel's row order, so comparing the list checks each name's position as well.
    std::vector<std::string> ScoreNames() const {
        std::vector<std::string> names;
        for (const auto& row : controller->_scorePanel->_listPlayerScores) names.push_back(row->_playerName->Text());
        return names;
    }

    std::shared_ptr<AccountManager> account = std::make_shared<AccountManager>();
};

TEST_F(DornvaleOwnNameTest, TheOwnRowsNameThePlayerWhenTheProfileLoadedBeforeTheSeat) {
    PlayToTheEnd(true);
    // The player ties with Bea on 80 points and has the lower id, which puts the player in row 1,
    // below Dee.
    EXPECT_EQ(Row(1)->_nameTxt->Text(), "Zoe");
    EXPECT_EQ(ScoreNames(), (Names{"Dee", "Zoe", "Bea", "Cid"}));
}

TEST_F(DornvaleOwnNameTest, TheOwnRowsNameThePlayerWhenTheProfileLoadedAfterTheSeat) {
    PlayToTheEnd(false);
    EXPECT_TRUE(game->SelfPlayer()->HasData) << "the seat announced without a profile is filled when it loads";
    EXPECT_EQ(Row(1)->_nameTxt->Text(), "Zoe") << "never the free seat's name";
    EXPECT_TRUE(Row(1)->_avatar->GetGameObject()->ActiveSelf());
    EXPECT_EQ(ScoreNames(), (Names{"Dee", "Zoe", "Bea", "Cid"}));
}

// The player's own seat, announced before the profile had answered, shows a free seat until the
// profile loads and the player from then on, without the invitation to a free seat.
TEST_F(DornvaleOwnNameTest, TheOwnSeatNamesThePlayerOnceTheProfileLoadsAfterTheSeat) {
    SitDownAt500();
    // The player's own seat is view 0 although the player's id is 1. The reference is held across
    // the reload, so the checks below see this same view change in place.
    const auto& own = *SeatView(0);
    // Makes sure the seat starts without a profile; otherwise the checks after the reload would
    // prove nothing.
    ASSERT_FALSE(game->SelfPlayer()->HasData);
    ASSERT_NE(own.Name->Text(), "Zoe");

    // No time is advanced before the checks, so the seat has to be filled during the reload
    // itself.
    account->ReloadProfile();
    EXPECT_TRUE(game->SelfPlayer()->HasData);
    EXPECT_EQ(game->SelfPlayer()->AccountId, 77);
    EXPECT_EQ(own.Name->Text(), "Zoe");
    EXPECT_FALSE(Testing::UiDriver::IsShown(*own.InviteButton->GetGameObject()));
    EXPECT_TRUE(own.Avatar->GetGameObject()->ActiveSelf());
}

// A profile that loads after the player has left the table fills no seat.
TEST_F(DornvaleOwnNameTest, AProfileLoadingAfterTheTableWasLeftFillsNoSeat) {
    SitDownAt500();
    ASSERT_FALSE(game->SelfPlayer()->HasData);
    // Reset comes before the reload, so the profile arrives when the player no longer sits at the
    // table. SelfPlayer can still be read afterwards and must stay without data.
    game->Reset(-1);
    account->ReloadProfile();
    EXPECT_FALSE(game->SelfPlayer()->HasData);
}

} // namespace
