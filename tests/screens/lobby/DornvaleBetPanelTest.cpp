/*
 * Checks the lobby's bet carousel against a bet catalogue held in memory. A test fills the
 * catalogue, opens the panel and compares cards, slots, dots and pages; later changes go into the
 * catalogue first and are then announced through the settings module's handlers, with a few frames
 * run before the next check. Other tests read drawn pixels, or catch the requests that the play
 * button sends to the table module. The web service, realtime and clock settings are global, so
 * the fixture sets them up and puts them back.
 */
#include "screens/lobby/DornvaleBetPanel.h"

#include "ui/bet/DornvaleUIUtils.h"

#include "platform/base/Clock.h"
#include "platform/base/TimeSpan.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/realtime/ParamObject.h"
#include "realtime/setting/DornvaleGameSettingManager.h"
#include "realtime/setting/GameSettingMessages.h"
#include "core/helpers/InternetHelper.h"
#include "world/server/FakeRestServer.h"
#include "tests/ui/RealtimeFacade.h"
#include "tests/ui/UiScene.h"
#include "webservice/core/WSManager.h"

#include <gmock/gmock.h>

#include <chrono>
#include <memory>
#include <thread>
#include <string>
#include <vector>

namespace {

using namespace Com::Ombrix::View::Intro;
using Com::Ombrix::Core::GlobalManager;
using Com::Ombrix::Helper::InternetHelper;
using Com::Ombrix::Dornvale::WebService::Game::DornvaleGameManager;
namespace Setting = Com::Ombrix::Smartfox::Setting;
using nlohmann::json;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Lets the web service manager be constructed. The bets come from the tests through AddBet, not
// from this host.
class WSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    int AppId() const override { return 9; }
    std::string Host() const override { return "http://127.0.0.1:1/v1"; }
    std::string AppVersion() const override { return "1.0.0"; }
};

// Each bet has a window from 7 to 9 o'clock, in milliseconds from midnight (7 * 3600 * 1000 =
// 25,200,000), and five rounds. The lock values used by the tests behave differently: 1 shows a
// plain lock, 2 a lock with its hours, and 3 keeps the bet out of the carousel until it is
// playable.
json BetJson(int id, int variant, int cost, int lock = 0, bool playable = true) {
    return {{"id", id},     {"variantId", variant}, {"cost", cost},           {"type", 1},
            {"lockType", lock}, {"fromTime", 7 * 3600 * 1000LL}, {"toTime", 9 * 3600 * 1000LL}, {"canPlay", playable},
            {"maxRound", 5}};
}

// The carousel over a catalogue that the test fills and a settings module whose pushes it raises.
class DornvaleBetPanelTest : public Testing::UiScene {
protected:
    // The zero offset keeps the hours on the cards independent of the time zone of the machine
    // running the test. It is set before a panel exists, as are the modules the panel works with.
    DornvaleBetPanelTest() {
        Base::Clock::SetLocalOffset(Base::TimeSpan::FromHours(0));
        Translate({{"FREE", "Free"}, {"BET_ITEM_ROUND", "[ROUND] rounds"}, {"INTRO_HOUR", "h"},
                   {"INTRO_LOCKBET_TIME_LBL", "{0}-{1}"}, {"INTRO_PLAY_NOW", "Play"}});
        Engine::GameObject::Create("Utils")->AddComponent<Com::Ombrix::View::Common::DornvaleUIUtils>();
        ws->InitializeModule({catalogue});
        GlobalManager::SetWsManager(ws);
        realtime.sfManager->InitializeModule({realtime.table, settings});
        realtime.table->SetGameVariant(Com::Ombrix::Dornvale::DORNVALE_GAME_VARIANT::REVOLUTION);
    }
    // The loop is reset first, while the managers are still registered; then the modules, the
    // registration and the clock offset are given back, as they would otherwise reach into the
    // next test.
    ~DornvaleBetPanelTest() override {
        Engine::Loop::Reset();
        ws->InitializeModule({});
        GlobalManager::SetWsManager(nullptr);
        Base::Clock::Reset();
    }

    // Adds to the bets already there and does not replace them. Tests call it before Open.
    void Catalogue(const std::vector<json>& bets) {
        for (const json& bet : bets) catalogue->AddBet(bet);
    }
    void Open() {
        Engine::GameObject* object = BuildDornvaleBetPanel(CanvasRect());
        RectOf(object)->SetAnchoredPosition({400, 300});
        panel = object->GetComponent<DornvaleBetPanel>();
        panel->Init();
        // Past the buttons' guard against double taps.
        Run(1);
    }
    // The costs of the cards standing in the page's slots, and of every active card.
    std::vector<int> Shown() const {
        // Costs come in slot order. An empty slot of the last page has no card, hence the null
        // check.
        std::vector<int> costs;
        for (const auto& card : panel->CurrentBets())
            if (card && card->GetGameObject()->ActiveSelf()) costs.push_back(card->Data->Chip());
        return costs;
    }
    // Searches inactive objects as well and filters them itself, over the whole panel and not just
    // the current page. A card of another page left visible therefore raises the count.
    int ActiveCards() const {
        int n = 0;
        for (auto* card : panel->GetGameObject()->GetComponentsInChildren<DornvaleBetItem>(true))
            n += card->GetGameObject()->ActiveSelf() ? 1 : 0;
        return n;
    }
    std::vector<bool> Slots() const {
        std::vector<bool> active;
        for (const auto& slot : panel->_showPostions) active.push_back(slot->GetGameObject()->ActiveSelf());
        return active;
    }
    // Does what a server push amounts to. The catalogue is changed before the handler is raised,
    // so a listener that reads the catalogue finds the new state, and three frames then let the
    // panel catch up.
    void Update(int betId, int lock, bool playable) {
        auto param = Platform::Realtime::ParamObject::NewInstance();
        param->PutInt("bi", betId);
        param->PutInt("blt", lock);
        param->PutLong("bft", 7 * 3600 * 1000LL);
        param->PutLong("btt", 9 * 3600 * 1000LL);
        param->PutBool("bp", playable);
        catalogue->UpdateBet(betId, static_cast<Com::Ombrix::WebService::Game::GameBetLockStatus>(lock), 0, 0, playable);
        settings->UpdateBetHandler.Raise(settings.get(), Setting::BetUpdateMessage(*param));
        loop.RunFrames(3);
    }
    // Finds cards on hidden pages too, and passes over cards without data. The first match wins,
    // so the costs within one test must differ. Null means that no card has this cost.
    DornvaleBetItem* CardOf(int cost) const {
        for (auto* card : panel->GetGameObject()->GetComponentsInChildren<DornvaleBetItem>(true))
            if (card->Data && card->Data->Chip() == cost) return card;
        return nullptr;
    }

    Testing::RealtimeFacade realtime;
    std::shared_ptr<Com::Ombrix::Dornvale::DornvaleGameSettingManager> settings =
        std::make_shared<Com::Ombrix::Dornvale::DornvaleGameSettingManager>();
    // A test may replace this module, but must then hand the new one to the web service manager
    // again, as the paging test does.
    std::shared_ptr<DornvaleGameManager> catalogue = std::make_shared<DornvaleGameManager>();
    std::shared_ptr<Com::Ombrix::WebService::WSManager> ws =
        std::make_shared<Com::Ombrix::WebService::WSManager>(std::make_shared<WSConfig>());
    DornvaleBetPanel* panel = nullptr;
};

// Three cards fill a page, so the count is rounded up: 3 bets make one page, 4 make two and 7 make
// three. A single page has no dots.
TEST_F(DornvaleBetPanelTest, PagesHoldThreeCardsByCostAndDotsShowFromTwoPagesOn) {
    struct Case {
        int bets;
        int pages;
        int dots;
        std::vector<int> first;
    };
    const std::vector<Case> cases{{0, 0, 0, {}}, {1, 1, 0, {100}}, {3, 1, 0, {100, 200, 300}}, {4, 2, 2, {100, 200, 300}},
                                  {7, 3, 3, {100, 200, 300}}};
    for (const Case& c : cases) {
        // Catalogue() only adds, so each case gets a fresh module; otherwise the bets of the
        // earlier cases would be counted too.
        catalogue = std::make_shared<DornvaleGameManager>();
        ws->InitializeModule({catalogue});
        // The ids start from ten times the number of bets, 41 to 44 for four bets and 71 to 77 for
        // seven, so they do not repeat between cases.
        std::vector<json> bets;
        // Listed from the dearest, shown from the cheapest.
        for (int i = c.bets; i >= 1; --i) bets.push_back(BetJson(10 * c.bets + i, 1, 100 * i));
        Catalogue(bets);
        Open();
        EXPECT_EQ(panel->NumOfPages(), c.pages) << c.bets;
        EXPECT_EQ(panel->_pageIndicator->ActiveCount(), c.dots) << c.bets;
        EXPECT_THAT(Shown(), ElementsAreArray(c.first)) << c.bets;
        EXPECT_EQ(ActiveCards(), static_cast<int>(c.first.size())) << c.bets;
        // Destroyed at once, so that the next case does not share the scene with this panel.
        Engine::Object::DestroyImmediate(panel->GetGameObject());
    }
}

TEST_F(DornvaleBetPanelTest, NextAndPreviousStopAtTheEndsAndALastPageLeavesSlotsEmpty) {
    // The bet of variant 0 is the cheapest and would lead the first page if it were let in; the
    // expected pages leave it out. The four others make one full page and one with a single card.
    Catalogue({BetJson(1, 1, 100), BetJson(2, 1, 200), BetJson(3, 1, 300), BetJson(4, 1, 400), BetJson(9, 0, 50)});
    Open();
    panel->ShowPrevBet();
    loop.RunFrames(3);
    EXPECT_EQ(panel->CurrentPage(), 0);
    panel->ShowNextBet();
    loop.RunFrames(3);
    EXPECT_EQ(panel->CurrentPage(), 1);
    EXPECT_THAT(Shown(), ElementsAre(400));
    EXPECT_THAT(Slots(), ElementsAre(true, false, false));
    EXPECT_EQ(ActiveCards(), 1) << "the first page's cards are hidden";
    EXPECT_TRUE(panel->_pageIndicator->Items()[1]->IsSelected());
    EXPECT_FALSE(panel->_pageIndicator->Items()[0]->IsSelected());
    // Already on the last page: a further step neither wraps round nor leaves an empty page.
    panel->ShowNextBet();
    loop.RunFrames(3);
    EXPECT_EQ(panel->CurrentPage(), 1);
    ASSERT_TRUE(ui.Tap(*panel->_pageIndicator->Items()[0]->GetGameObject()));
    loop.RunFrames(3);
    EXPECT_EQ(panel->CurrentPage(), 0) << "a dot asks for its page";
    EXPECT_THAT(Shown(), ElementsAre(100, 200, 300));
}

TEST_F(DornvaleBetPanelTest, ACardShowsItsCostRoundsAndLock) {
    // One card for each look: cost 0 reads as a word, lock 1 has no hours, and lock 2 with the
    // playable flag off shows its window as closed.
    Catalogue({BetJson(1, 1, 0), BetJson(2, 1, 500, 1), BetJson(3, 1, 800, 2, false)});
    Open();
    DornvaleBetItem* free = CardOf(0);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(Testing::UiDriver::TextOf(*free->_chipText->GetGameObject()), "Free");
    EXPECT_EQ(Testing::UiDriver::TextOf(*free->_pointText->GetGameObject()), "5 rounds");
    EXPECT_TRUE(free->_playNowButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(free->_lockObj->ActiveSelf());
    DornvaleBetItem* locked = CardOf(500);
    EXPECT_TRUE(locked->_lockObj->ActiveSelf());
    EXPECT_FALSE(locked->_timeLockObj->ActiveSelf());
    EXPECT_FALSE(locked->_playNowButton->GetGameObject()->ActiveSelf());
    DornvaleBetItem* timed = CardOf(800);
    EXPECT_TRUE(timed->_lockObj->ActiveSelf()) << "outside its window";
    EXPECT_TRUE(timed->_timeLockObj->ActiveSelf());
    EXPECT_FALSE(timed->_playNowButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(timed->_timeLockImage->GetSprite(), timed->_timeLockCloseSprite);
    // The pattern "{0}-{1}" is filled with each end of the window in hours followed by the
    // INTRO_HOUR text: 25,200,000 ms gives "7h".
    EXPECT_EQ(Testing::UiDriver::TextOf(*timed->_timeLockInfoTxt->GetGameObject()), "7h-9h");
    // The same card pointer is read again after the push, so this also requires that the card is
    // updated and not built anew.
    Update(3, 2, true);
    EXPECT_FALSE(timed->_lockObj->ActiveSelf()) << "the push opens it in place";
    EXPECT_TRUE(timed->_playNowButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(timed->_timeLockImage->GetSprite(), timed->_timeLockOpenSprite);
}

TEST_F(DornvaleBetPanelTest, EveryTextOfACardFollowsALanguageChange) {
    Catalogue({BetJson(1, 1, 0), BetJson(2, 1, 500)});
    Open();
    // The texts of another language applied, as the language manager does on a switch.
    Translate({{"FREE", "Gratuit"}, {"BET_ITEM_ROUND", "[ROUND] manches"}, {"INTRO_PLAY_NOW", "Jouer"}});
    // No frame runs between this event and the checks, so the labels must be rewritten while the
    // handler runs. The new texts have to be in place before it is raised.
    language->ChangeLanguageHandler.Raise(language.get());
    for (const int cost : {0, 500}) {
        DornvaleBetItem* card = CardOf(cost);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(Testing::UiDriver::TextOf(*card->PlayNowLabel->GetGameObject()), "Jouer") << cost;
        EXPECT_EQ(Testing::UiDriver::TextOf(*card->_pointText->GetGameObject()), "5 manches") << cost;
        EXPECT_EQ(Testing::UiDriver::TextOf(*card->_chipText->GetGameObject()), cost == 0 ? "Gratuit" : "500");
    }
}

// Whether `inner` lies inside `outer`, screen boxes both, give or take a pixel of rounding.
bool Inside(const Engine::Gui::Rect& inner, const Engine::Gui::Rect& outer) {
    return inner.XMin() >= outer.XMin() - 1 && inner.XMax() <= outer.XMax() + 1 && inner.YMin() >= outer.YMin() - 1 &&
           inner.YMax() <= outer.YMax() + 1;
}

TEST_F(DornvaleBetPanelTest, ACardIsDrawnWithItsTextsAndItsPlayButtonOnIt) {
    // A longer pattern than the fixture's, and with the cost of 80000 below it makes the cards
    // carry wide texts for the fitting checks.
    Translate({{"INTRO_LOCKBET_TIME_LBL", "From {0} to {1}"}});
    Catalogue({BetJson(1, 1, 0), BetJson(2, 1, 500, 1), BetJson(3, 1, 80000, 2, false)});
    Open();
    RectOf(panel->GetGameObject())->SetAnchoredPosition({0, 0});
    Run(0.5);
    ui.Screenshot("bet-panel");
    using Testing::UiDriver;
    // A pixel near the screen's corner, taken as the colour of the table behind the cards.
    const Engine::Color felt = ui.PixelAt(2, 2);
    for (const int cost : {0, 500, 80000}) {
        DornvaleBetItem* card = CardOf(cost);
        ASSERT_NE(card, nullptr);
        const auto box = UiDriver::ScreenRectOf(*card->GetGameObject());
        // Taken 12 pixels below the middle of the card's top edge, to hit the bare face.
        const Engine::Color face = ui.PixelAt(static_cast<int>(box.x + box.width / 2), static_cast<int>(box.y + 12));
        EXPECT_LT(face.r + face.g + face.b, 1.2f) << cost << ": the card's face is dark under its light texts";
        EXPECT_NE(face, felt) << cost;
        // Every text shown stands on the card, whole, on one line.
        for (auto* label : card->GetGameObject()->GetComponentsInChildren<Engine::Gui::RichTextLabel>()) {
            const auto at = UiDriver::ScreenRectOf(*label->GetGameObject());
            EXPECT_TRUE(Inside(at, box)) << cost << " " << label->GetGameObject()->Name();
            const auto* rect = RectOf(label->GetGameObject());
            // Measured with a practically unlimited width, so the text does not wrap and the
            // result is the length of a single line. That must fit the label's own box.
            const float width = label->GetPreferredValues(label->Text(), 1e6f).x;
            EXPECT_LE(width, rect->GetRect().width) << cost << " '" << label->Text() << "' fits its box";
        }
    }
    // The free card's button: drawn in its own colour on the card, and a tap at its centre is its own.
    auto* play = CardOf(0)->_playNowButton->GetGameObject();
    // Taken 80 units left of the centre, to land on the button's face beside its caption.
    const Engine::Color button = ui.PixelAt(UiDriver::ScreenCenterOf(*play) + Engine::Vector2{-80, 0});
    EXPECT_GT(button.g, button.r + 0.2f) << "the play button is green";
    EXPECT_TRUE(Inside(UiDriver::ScreenRectOf(*play), UiDriver::ScreenRectOf(*CardOf(0)->GetGameObject())));
    EXPECT_TRUE(ui.Tap(*play));
    // A locked card shows its padlock where the button would be.
    const Engine::Color padlock = ui.PixelAt(UiDriver::ScreenCenterOf(*CardOf(500)->_lockObj));
    EXPECT_GT(padlock.r, padlock.b + 0.3f) << "the gold padlock";
}

TEST_F(DornvaleBetPanelTest, AHiddenTimedBetJoinsAndLeavesTheCarouselWithItsPlayableFlag) {
    Catalogue({BetJson(1, 1, 100), BetJson(2, 1, 200), BetJson(3, 1, 300), BetJson(4, 1, 150, 3, false)});
    Open();
    EXPECT_EQ(panel->VisibleItems().size(), 3u);
    EXPECT_EQ(panel->NumOfPages(), 1);
    // Made playable, the bet of 150 is sorted in between 100 and 200, and the 300 card moves to a
    // second page. The page in view stays the first.
    Update(4, 3, true);
    EXPECT_EQ(panel->VisibleItems().size(), 4u);
    EXPECT_EQ(panel->CurrentPage(), 0);
    EXPECT_THAT(Shown(), ElementsAre(100, 150, 200));
    Update(4, 3, false);
    EXPECT_THAT(Shown(), ElementsAre(100, 200, 300));
    EXPECT_EQ(panel->NumOfPages(), 1);
}

TEST_F(DornvaleBetPanelTest, RemovedBetsAndVariantsTakeTheirCardsAway) {
    Catalogue({BetJson(1, 1, 100), BetJson(2, 1, 200), BetJson(3, 1, 300), BetJson(4, 1, 400)});
    Open();
    panel->ShowNextBet();
    loop.RunFrames(3);
    ASSERT_EQ(panel->CurrentPage(), 1);
    auto param = Platform::Realtime::ParamObject::NewInstance();
    param->PutInt("bi", 2);
    // Three bets are left and fit on one page, so the second page the panel was showing no longer
    // exists.
    catalogue->RemoveBet(2);
    settings->RemoveBetHandler.Raise(settings.get(), Setting::BetRemoveMessage(*param));
    loop.RunFrames(3);
    EXPECT_EQ(panel->CurrentPage(), 0) << "back to the first page";
    EXPECT_THAT(Shown(), ElementsAre(100, 300, 400));
    EXPECT_EQ(CardOf(200), nullptr);

    auto variant = Platform::Realtime::ParamObject::NewInstance();
    variant->PutByte("v", 1);
    settings->RemoveVariantHandler.Raise(settings.get(), Setting::VariantRemoveMessage(*variant));
    // Showing the group again must not bring back any card of the removed variant. The search
    // below includes inactive cards, so hiding them would not be enough.
    panel->ShowCurrentBetGroup(true);
    loop.RunFrames(3);
    EXPECT_TRUE(panel->GetGameObject()->GetComponentsInChildren<DornvaleBetItem>(true).empty());
}

TEST_F(DornvaleBetPanelTest, PlayNowAsksTheGameServerForATableOfThatBetOnlyWhenOnline) {
    World::FakeRestServer server;
    server.Route("GET", "/", World::FakeRestServer::Reply{});
    auto* probe = Engine::GameObject::Create(std::string(InternetHelper::NAME))->AddComponent<InternetHelper>();
    probe->Url = server.BaseUrl() + "/";
    std::vector<std::string> sent;
    // Stands in for the connection and writes each request as prefix, command and bet id.
    // Returning true reports it as sent.
    realtime.table->SetSendRequest([&sent](const std::string& prefix, int command, Platform::Realtime::ParamObjectPtr param) {
        sent.push_back(prefix + "." + std::to_string(command) + " bi=" + std::to_string(param->GetInt("bi")));
        return true;
    });
    Catalogue({BetJson(31, 1, 100), BetJson(32, 1, 500)});
    Open();
    DornvaleBetItem* card = CardOf(500);
    ASSERT_NE(card, nullptr);
    // No availability check has run yet, which is what makes the player offline for this first
    // tap.
    ASSERT_TRUE(ui.Tap(*card->_playNowButton->GetGameObject()));
    EXPECT_TRUE(sent.empty()) << "offline: nothing is asked";

    // The probe runs over a loopback socket, so this waits on the wall clock, boundedly.
    bool answered = false;
    probe->CheckAvailability([&answered](bool) { answered = true; });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!answered && std::chrono::steady_clock::now() < limit) {
        loop.Step(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(probe->HasInternet());
    // Lets the guard against double taps run out after the first tap, or this one could be
    // swallowed.
    Run(1);
    ASSERT_TRUE(ui.Tap(*card->_playNowButton->GetGameObject()));
    // Bet 32 is the card costing 500, so the request names the tapped card's bet and not the first
    // one's. The list has one entry, as the offline tap added none.
    EXPECT_THAT(sent, ElementsAre("t.10 bi=32"));
    realtime.SetStatus(Com::Ombrix::Smartfox::Table::TableStatus::NotPlaying);
    // Needed again for the guard: a swallowed tap would also send nothing, and the check would
    // pass for the wrong reason.
    Run(1);
    ASSERT_TRUE(ui.Tap(*card->_playNowButton->GetGameObject()));
    EXPECT_EQ(sent.size(), 1u) << "at a table already: nothing more";
}

} // namespace
