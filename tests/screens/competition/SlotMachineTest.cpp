/*
 * Drives the slot popup through taps on its buttons and compares labels, button states, reel
 * sprites, requests and pixels with scripted server replies. A typical slot test puts chips,
 * prices and a spin reply in place, taps, lets the request finish with Answered and then steps
 * time with Run, so what a check finds depends on the seconds run since the spin began. Chips
 * change through SetChips, not through the spin reply. A second, smaller fixture builds a bare
 * panel by hand and checks how two buttons switch its size.
 */
#include "tests/screens/shop/ShopScene.h"
#include "tests/ui/RealtimeFacade.h"

#include "screens/competition/CompetitionPrefabs.h"
#include "screens/competition/SlotLayout.h"
#include "screens/competition/SlotMachine.h"
#include "screens/competition/SlotPopup.h"

#include "webservice/credit/CreditManager.h"
#include "webservice/credit/CreditService.h"
#include "webservice/slot/SlotManager.h"
#include "webservice/slot/SlotService.h"

#include "core/storage/StorageManager.h"
#include "core/timer/TimerManagerX.h"
#include "ui/controls/EnhancedButton.h"
#include "platform/engine/Application.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Testing;
using Com::Ombrix::View::EnhancedButton;
using Com::Ombrix::View::PopupName;
using Com::Ombrix::View::Component::Slot::SlotMachine;
using Com::Ombrix::WebService::Credit::CreditManager;
using Com::Ombrix::WebService::Credit::ICreditService;
using Com::Ombrix::WebService::Slot::ISlotService;
using Com::Ombrix::WebService::Slot::SlotManager;
using json = nlohmann::json;

// Builds the data of a spin reply. Reel values count from 1 while the sprites count from 0, so a
// reel of 3 comes to rest on slot_symbol_2. The reward is not worked out from the reels; each test
// names its own.
json Spin(int first, int second, int third, int reward) {
    return {{"firstReel", first}, {"secondReel", second}, {"thirdReel", third}, {"reward", reward}};
}

// The lobby's slot popup over the real slot and credit modules, against the fake REST server.
class SlotMachineTest : public ShopScene {
protected:
    // The order matters: services are bound before the modules are handed over, prefabs are
    // registered before they are looked up by name, and the jackpot and price replies are in place
    // before Begin.
    SlotMachineTest() {
        Translate({{"SLOT_WIN", "Win"}, {"SLOT_AUTO_ON", "Auto"}, {"SLOT_AUTO_OFF", "Stop"},
                   {"SLOT_GAIN_BONUS", "Bonus"}, {"SLOT_JACKPOT", "Jackpot"}});
        Engine::GameObject::Create("TimerManagerX")->AddComponent<Com::Ombrix::Helper::TimerManagerX>();
        container->Bind<ISlotService>().AsSingle<Com::Ombrix::WebService::Slot::SlotService>();
        container->Bind<ICreditService>().AsSingle<Com::Ombrix::WebService::Credit::CreditService>();
        Modules({slot, credit});
        Com::Ombrix::View::Popup::RegisterCompetitionPrefabs();
        for (const std::string& name : Com::Ombrix::View::Popup::CompetitionPopupPrefabs())
            Engine::Object::Instantiate(Engine::Prefabs::Get(name), popupCanvas->GetTransform());
        Answer("GET", "slot/account/jackpot", 200, 1500);
        // Three bets, so a valid stored index runs from 0 to 2. The jackpot of 1500 above is the
        // value LoadPrices waits for, and the two must change together.
        Answer("GET", "slot/item", 200, json{{"price", {100, 500, 1000}}, {"turn", {3, 2, 1}}});
        Begin();
    }

    // The prices and the jackpot loaded, `chips` held, the popup open.
    void Open(int chips) {
        SetChips(chips);
        LoadPrices();
        Popups().ShowPopup(PopupName::Slot);
        Run(1);
    }
    void LoadPrices() {
        slot->Initialize();
        // Prices and jackpot come from two requests that may finish in either order, so the wait
        // needs both. ASSERT macros return from the enclosing function, which is why this helper
        // must stay void.
        ASSERT_TRUE(PumpUntil([this] { return !slot->Prices().empty() && slot->Jackpot() == 1500; }));
    }
    // What the credit module's push would set.
    void SetChips(int chips) { credit->UpdateCredit(chips, 0); }
    void SpinAnswer(int code, json data = nullptr) { Answer("POST", "slot/account/buy", code, std::move(data)); }
    // Waits until the loader has nothing running and nothing queued. The active count alone could
    // be 0 while a queued request has yet to start.
    bool Answered() {
        return PumpUntil([this] { return loader->ActiveCount() == 0 && loader->WaitingCount() == 0; });
    }
    // Counted once every request sent has been answered, so a request on its way is not missed.
    int Buys() {
        (void)Answered();
        return static_cast<int>(RequestsTo("POST", "slot/account/buy").size());
    }

    // The path is relative to the slot machine and must name an existing object, as the result of
    // Find is dereferenced at once.
    Engine::GameObject& Part(const std::string& path) {
        return *UiDriver::Find(*popupCanvas, "SlotPopup/Content/SlotMachine/" + path);
    }
    // The question mark stands for an object without text, which keeps it apart from a label that
    // is there but empty.
    std::string Text(const std::string& path) { return UiDriver::TextOf(Part(path)).value_or("?"); }
    bool Enabled(const std::string& path) { return Part(path).GetComponent<EnhancedButton>()->IsEnable(); }
    std::string Cell(int reel, int cell) {
        return UiDriver::SpriteOf(Part("Reels/Reel" + std::to_string(reel) + "/Cell" + std::to_string(cell)));
    }
    SlotMachine& Machine() { return *PopupOf<SlotMachine>(); }
    // The pay table's rows as shown, top down: the reward text and how many symbols it shows.
    std::vector<std::pair<std::string, int>> PayRows() {
        std::vector<std::pair<std::string, int>> rows;
        Engine::GameObject* content = UiDriver::Find(*popupCanvas, "SlotPopup/Content/SlotReward/Scroll/Content");
        for (std::size_t i = 0; i < content->GetTransform()->ChildCount(); ++i) {
            Engine::GameObject* row = content->GetTransform()->GetChild(i)->GetGameObject();
            // Rows that are switched off, or hidden with a parent, are passed over, as are
            // children under other names. The rest keep their order, which the tests compare too.
            if (!row->ActiveInHierarchy() || row->Name() != "SlotRewardItem") continue;
            int icons = 0;
            for (int icon = 0; icon < 3; ++icon)
                icons += UiDriver::Find(*row, "Icon" + std::to_string(icon))->ActiveSelf() ? 1 : 0;
            rows.emplace_back(UiDriver::TextOf(*UiDriver::Find(*row, "RewardLabel")).value_or("?"), icons);
        }
        return rows;
    }

    // Default member initialisers run before the constructor body, so both managers exist when the
    // body hands them to Modules.
    std::shared_ptr<SlotManager> slot = std::make_shared<SlotManager>();
    std::shared_ptr<CreditManager> credit = std::make_shared<CreditManager>();
};

// Follows one winning spin from the choice of bet until the controls are free again. The chips add
// up by hand: 2000 held, 500 staked and 2500 won make the 4000 pushed below.
TEST_F(SlotMachineTest, APlayerPicksABetSpinsAndSeesTheReelsStopOnTheServersResult) {
    Open(2000);
    EXPECT_EQ(Text("Price/BetLabel"), "100");
    EXPECT_EQ(Text("Credit/ChipLabel"), "2000");
    EXPECT_EQ(Text("Jackpot/JackpotLabel"), "1500");
    EXPECT_FALSE(Enabled("Price/DecreaseButton"));

    ASSERT_TRUE(ui.Tap(Part("Price/IncreaseButton")));
    EXPECT_EQ(Text("Price/BetLabel"), "500");
    EXPECT_EQ(slot->Price(), 500);
    // What is stored is the index in the price list, not the amount: 500 sits at index 1. The
    // default of 0 differs from it, so a bet that was not saved would show.
    EXPECT_EQ(Com::Ombrix::Storage::StorageManager::LoadInt(Com::Ombrix::Storage::StorageKey::SlotPriceSelected, 0), 1);

    SpinAnswer(200, Spin(3, 3, 3, 2500));
    ASSERT_TRUE(ui.Tap(Part("SpinControl/SpinButton")));
    // The three buttons lock on the tap itself, before the reply has been pumped in, so a second
    // tap can neither buy again nor change the bet under a running spin.
    EXPECT_FALSE(Enabled("SpinControl/SpinButton"));
    EXPECT_FALSE(Enabled("Price/IncreaseButton"));
    EXPECT_FALSE(Enabled("Price/DecreaseButton"));
    ASSERT_TRUE(Answered());
    const auto buys = RequestsTo("POST", "slot/account/buy");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0].form.find("price")->second, "500");
    // The win is told as soon as the answer arrives; the chips follow the server's push.
    EXPECT_EQ(Text("Credit/RewardLabel"), "Win 2500");
    SetChips(4000);
    EXPECT_EQ(Text("Credit/ChipLabel"), "4000");

    Run(1.0);
    // Searching backwards from position 0 can match at the start alone, so a result of 0 means the
    // name begins with the blur prefix.
    for (int reel = 0; reel < 3; ++reel) EXPECT_EQ(Cell(reel, 0).rfind("slot_symbol_blur_", 0), 0u) << reel;
    // Result at 1.6 s, or 2.0 s when a reel nudged.
    Run(1.2);
    // Now 1.0 + 1.2 = 2.2 s have been run, past both possible stopping times. Cell 1 holds the
    // next symbol up and cell 7 repeats cell 0.
    for (int reel = 0; reel < 3; ++reel) {
        EXPECT_EQ(Cell(reel, 0), "slot_symbol_2") << "the server's 3 is symbol 2";
        EXPECT_EQ(Cell(reel, 7), "slot_symbol_2");
        EXPECT_EQ(Cell(reel, 1), "slot_symbol_3");
    }
    EXPECT_FALSE(Enabled("SpinControl/SpinButton")) << "the win effects still run";
    Run(2.2);
    EXPECT_TRUE(Enabled("SpinControl/SpinButton"));
    EXPECT_TRUE(Enabled("Price/DecreaseButton"));
    EXPECT_FALSE(Machine().IsSpining());
    EXPECT_EQ(AnalyticsCount("hslot_start"), 1);
    EXPECT_EQ(AnalyticsCount("hslot_complete"), 1);
}

// Each round writes an index to storage, opens the popup and checks which bet it settled on. An
// index past the end or below 0 falls back to the first bet, not the nearest: 3 gives 100 and not
// 1000. At either end of the list the button leading outwards is off.
TEST_F(SlotMachineTest, TheStoredBetIsKeptWithinTheServersList) {
    struct Case {
        int stored;
        const char* label;
        bool increase, decrease;
    };
    for (const Case& c : {Case{2, "1000", false, true}, Case{1, "500", true, true}, Case{3, "100", true, false},
                          Case{-4, "100", true, false}}) {
        SCOPED_TRACE(c.stored);
        Com::Ombrix::Storage::StorageManager::Save(Com::Ombrix::Storage::StorageKey::SlotPriceSelected, c.stored);
        // Prices are loaded in the first round and stay with the slot manager, so later rounds
        // show that reopening reads the stored index again.
        if (slot->Prices().empty()) LoadPrices();
        Popups().ShowPopup(PopupName::Slot);
        Run(1);
        EXPECT_EQ(Text("Price/BetLabel"), c.label);
        EXPECT_EQ(Enabled("Price/IncreaseButton"), c.increase);
        EXPECT_EQ(Enabled("Price/DecreaseButton"), c.decrease);
        EXPECT_EQ(slot->Price(), std::stoi(c.label));
        Popups().HidePopup(PopupName::Slot, true, true);
        Run(1);
    }
}

// Without a reward there are no win effects to wait for. The button is locked at 1.5 s and free at
// 1.8 s, on either side of the stop at 1.6 s; a nudged reel, stopping at 2.0 s, would break the
// second check.
TEST_F(SlotMachineTest, ALosingSpinGivesTheButtonsBackAsSoonAsTheReelsStop) {
    Open(100);
    SpinAnswer(200, Spin(2, 3, 4, 0));
    ASSERT_TRUE(ui.Tap(Part("SpinControl/SpinButton"))) << "chips exactly at the price may spin";
    ASSERT_TRUE(Answered());
    Run(1.5);
    EXPECT_FALSE(Enabled("SpinControl/SpinButton"));
    Run(0.3);
    EXPECT_TRUE(Enabled("SpinControl/SpinButton"));
    EXPECT_EQ(Cell(0, 0), "slot_symbol_1");
    EXPECT_EQ(Cell(1, 0), "slot_symbol_2");
    EXPECT_EQ(Cell(2, 0), "slot_symbol_3");
    EXPECT_EQ(Text("Credit/RewardLabel"), "") << "no win to tell";
    EXPECT_EQ(AnalyticsCount("hslot_complete"), 0);
}

// One chip short of the lowest bet of 100. No spin begins, so the spin button must stay usable
// behind the popup.
TEST_F(SlotMachineTest, TooFewChipsOpenTheNoMoneyPopupInsteadOfBuying) {
    Open(99);
    ASSERT_TRUE(ui.Tap(Part("SpinControl/SpinButton")));
    Run(1);
    EXPECT_EQ(Buys(), 0);
    EXPECT_TRUE(Popups().IsActive(PopupName::NoMoney));
    EXPECT_TRUE(Enabled("SpinControl/SpinButton"));
}

// The popup opens while the price list is still empty. With 5000 chips held, the refusal cannot be
// put down to a lack of money, which is why NoMoney must stay closed.
TEST_F(SlotMachineTest, BeforeThePricesAreLoadedNothingIsBought) {
    SetChips(5000);
    Popups().ShowPopup(PopupName::Slot);
    Run(1);
    EXPECT_EQ(Text("Price/BetLabel"), "-1");
    EXPECT_FALSE(Enabled("Price/IncreaseButton"));
    EXPECT_FALSE(Enabled("Price/DecreaseButton"));
    // The pay table names no amounts yet; the one-symbol row is no bonus.
    using Rows = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(PayRows(), (Rows{{"", 1}, {"", 2}, {"", 3}, {"", 3}, {"", 3}, {"", 3}, {"", 3}, {"", 3}, {"Bonus", 1},
                               {"Jackpot", 3}}));

    ASSERT_TRUE(ui.Tap(Part("SpinControl/AutoButton")));
    Run(1);
    EXPECT_EQ(Buys(), 0);
    EXPECT_FALSE(Popups().IsActive(PopupName::NoMoney));
    EXPECT_FALSE(Machine().IsAuto());
    EXPECT_EQ(Text("SpinControl/AutoButton/Label"), "Auto");
    EXPECT_TRUE(Enabled("SpinControl/SpinButton"));

    // The configuration arriving later puts the real prices in place.
    slot->Initialize();
    ASSERT_TRUE(PumpUntil([this] { return !slot->Prices().empty(); }));
    // The bet label is right as soon as the prices are in, while the pay table is read after a
    // short run. Its first row shows twice the bet, 2 x 100 = 200.
    EXPECT_EQ(Text("Price/BetLabel"), "100");
    Run(0.1);
    EXPECT_EQ(PayRows().front(), (std::pair<std::string, int>{"200", 1}));
}

// Timeline from the first tap: result at about 1.6 s, second buy at 2.6 s, its result at 4.2 s, a
// third buy due at 5.2 s. The checks at 2.4 s and 2.8 s bracket the second buy. Auto spin is
// turned off at 4.6 s, inside the wait, and the last run goes well past the third.
TEST_F(SlotMachineTest, AutoSpinFollowsOnItsOwnAndStopsAtTheEndOfTheWaitWhenTurnedOff) {
    Open(1000);
    SpinAnswer(200, Spin(2, 3, 4, 0));
    ASSERT_TRUE(ui.Tap(Part("SpinControl/AutoButton")));
    EXPECT_EQ(Text("SpinControl/AutoButton/Label"), "Stop");
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Buys(), 1);
    EXPECT_FALSE(Enabled("SpinControl/SpinButton"));
    // The next spin 1.0 s after the result of a loss, at 2.6 s.
    Run(2.4);
    EXPECT_EQ(Buys(), 1);
    Run(0.4);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Buys(), 2);

    Run(1.8);
    Machine().StopAutoSpin();
    EXPECT_EQ(Text("SpinControl/AutoButton/Label"), "Auto");
    Run(3);
    EXPECT_EQ(Buys(), 2);
    EXPECT_TRUE(Enabled("SpinControl/SpinButton"));
    EXPECT_FALSE(Machine().IsSpining());
}

// 100 chips pay for one spin. They drop to 0 while it runs, so the follow-up at about 2.6 s finds
// too little and opens the popup in place of a request. Setting them before the tap would stop the
// first spin as well.
TEST_F(SlotMachineTest, AutoSpinStopsWhenTheChipsRunOut) {
    Open(100);
    SpinAnswer(200, Spin(2, 3, 4, 0));
    ASSERT_TRUE(ui.Tap(Part("SpinControl/AutoButton")));
    ASSERT_TRUE(Answered());
    SetChips(0);
    Run(3);
    EXPECT_EQ(Buys(), 1);
    EXPECT_TRUE(Popups().IsActive(PopupName::NoMoney));
    EXPECT_FALSE(Machine().IsAuto());
    EXPECT_EQ(Text("SpinControl/AutoButton/Label"), "Auto");
    EXPECT_TRUE(Enabled("SpinControl/SpinButton"));
}

// The 3 s run goes past the 2.6 s at which a next auto spin would be due, so a single buy shows
// that auto spin has ended and is not merely waiting.
TEST_F(SlotMachineTest, ARefusedSpinGivesTheControlsBackAndEndsAutoSpin) {
    Open(1000);
    SpinAnswer(402);
    ASSERT_TRUE(ui.Tap(Part("SpinControl/AutoButton")));
    ASSERT_TRUE(Answered());
    Run(3);
    EXPECT_EQ(Buys(), 1);
    EXPECT_FALSE(Machine().IsAuto());
    EXPECT_TRUE(Enabled("SpinControl/SpinButton"));
    EXPECT_TRUE(Enabled("Price/IncreaseButton"));
}

// A reply that holds no spin is a refused one: the player gets the controls back.
TEST_F(SlotMachineTest, ASpinAnsweredWithSomethingUnreadableGivesTheControlsBack) {
    // Body and content type are set by hand, since this reply must not be JSON at all. The other
    // case is valid JSON with a string where the spin object belongs.
    FakeRestServer::Reply html;
    html.body = "<html>bad gateway</html>";
    html.contentType = "text/html";
    const std::pair<const char*, FakeRestServer::Reply> cases[] = {
        {"not JSON", html},
        {"data of the wrong kind", FakeRestServer::Envelope(200, "three cherries")},
    };
    Open(100000);
    for (const auto& [name, reply] : cases) {
        // The same route is set again in each round, and the buys are counted beforehand, so that
        // a round expects exactly one more than the last left behind.
        server.Route("POST", "/v1/slot/account/buy", reply);
        const int before = Buys();
        ASSERT_TRUE(ui.Tap(Part("SpinControl/SpinButton"))) << name;
        ASSERT_TRUE(Answered()) << name;
        Run(3);
        EXPECT_EQ(Buys(), before + 1) << name;
        EXPECT_TRUE(Enabled("SpinControl/SpinButton")) << name;
        EXPECT_TRUE(Enabled("Price/IncreaseButton")) << name;
        Popups().HidePopup(PopupName::Message, true);
        Run(1);
    }
}

// The popup is closed 0.5 s into a winning auto spin, with the reel stop, the win effects and the
// follow-up spin still ahead. The closing 5 s run leaves time for a stray second buy to appear.
TEST_F(SlotMachineTest, ClosingInTheMiddleOfASpinReopensIdle) {
    Open(1000);
    SpinAnswer(200, Spin(6, 6, 6, 50000));
    ASSERT_TRUE(ui.Tap(Part("SpinControl/AutoButton")));
    ASSERT_TRUE(Answered());
    Run(0.5);
    Popups().HidePopup(PopupName::Slot, true, true);
    Run(1);
    Popups().ShowPopup(PopupName::Slot);
    Run(1);
    EXPECT_FALSE(Machine().IsSpining());
    EXPECT_FALSE(Machine().IsAuto());
    EXPECT_EQ(Text("SpinControl/AutoButton/Label"), "Auto");
    EXPECT_TRUE(Enabled("SpinControl/SpinButton"));
    Run(5);
    EXPECT_EQ(Buys(), 1) << "the cut-short auto spin never goes on";
}

TEST_F(SlotMachineTest, AutoSpinAtATableEndsWithTheCardGame) {
    using Com::Ombrix::Smartfox::Table::TableStatus;
    // A local object, destroyed at the end of the test body while the fixture lives on. The popup
    // is therefore hidden, and run for a second, while the facade still exists.
    RealtimeFacade realtime;
    realtime.SetStatus(TableStatus::Playing);
    Open(1000);
    SpinAnswer(200, Spin(2, 3, 4, 0));
    ASSERT_TRUE(ui.Tap(Part("SpinControl/AutoButton")));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(AnalyticsCount("hslot_start"), 0) << "counted as a spin at the table";

    realtime.SetStatus(TableStatus::Playing);
    EXPECT_TRUE(Machine().IsAuto()) << "a repeated status is no game end";
    realtime.SetStatus(TableStatus::NotPlaying);
    // Auto spin ends at once, while the reels still turn. The spin already bought runs to its end
    // and no second one follows.
    EXPECT_FALSE(Machine().IsAuto());
    Run(3);
    EXPECT_EQ(Buys(), 1);
    EXPECT_TRUE(Enabled("SpinControl/SpinButton"));
    Popups().HidePopup(PopupName::Slot, true, true);
    Run(1);
}

TEST_F(SlotMachineTest, ThePayTableFollowsTheChosenBet) {
    Open(2000);
    using Rows = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(PayRows(), (Rows{{"200", 1}, {"500", 2}, {"1000", 3}, {"500", 3}, {"1000", 3}, {"2500", 3}, {"4000", 3},
                               {"8000", 3}, {"Bonus", 1}, {"Jackpot", 3}}));
    ASSERT_TRUE(ui.Tap(Part("Price/IncreaseButton")));
    Run(0.1);
    const Rows rows = PayRows();
    // The size is asserted first because the lines below index up to 9. The number rows are
    // multiples of the bet: the first is 2 x 500 = 1000 and the eighth 80 x 500 = 40000, while the
    // jackpot row names no amount.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0].first, "1000");
    EXPECT_EQ(rows[7].first, "40000");
    EXPECT_EQ(rows[9].first, "Jackpot");

    // A bet of 0 pays nothing to show: the number rows keep their texts.
    slot->SetPrice(0);
    Run(0.1);
    EXPECT_EQ(PayRows(), rows);
}

TEST_F(SlotMachineTest, TheSlotMachineIsDrawn) {
    Engine::Screen::SetResolution(1280, 720, false);
    Open(2000);
    Run(1);
    const std::string path = ui.Screenshot("slot-machine");
    EXPECT_FALSE(path.empty());
    // The backdrop's purple behind the reels, the blue spin button, a row of the pay table.
    const Engine::Gui::Rect backdrop = UiDriver::ScreenRectOf(Part("Backdrop"));
    const Engine::Color purple = ui.PixelAt(int(backdrop.x) + 8, int(backdrop.y) + 8);
    EXPECT_GT(purple.b, purple.g + 0.1f);
    EXPECT_GT(purple.r, purple.g);
    const Engine::Color spin = ui.PixelAt(UiDriver::ScreenCenterOf(Part("SpinControl/SpinButton")) + Engine::Vector2{-80, 0});
    EXPECT_GT(spin.b, 0.7f);
    EXPECT_LT(spin.r, 0.4f);
    const auto texts = UiDriver::VisibleTexts(*UiDriver::Find(*popupCanvas, "SlotPopup"));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Jackpot"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "2000"), texts.end());

    // Each strip shows three whole rows in the reel window; the next row waits wholly outside it.
    const Engine::Gui::Rect window = UiDriver::ScreenRectOf(Part("Reels"));
    for (int reel = 0; reel < 3; ++reel) {
        for (int cell = 0; cell < 4; ++cell) {
            const Engine::Gui::Rect row =
                UiDriver::ScreenRectOf(Part("Reels/Reel" + std::to_string(reel) + "/Cell" + std::to_string(cell)));
            // A row cut by the window's edge is neither inside nor outside, so it fails whichever
            // of the two is expected.
            const bool inside = row.YMin() >= window.YMin() && row.YMax() <= window.YMax();
            const bool outside = row.YMin() >= window.YMax() || row.YMax() <= window.YMin();
            EXPECT_TRUE(cell < 3 ? inside : outside) << "reel " << reel << ", row " << cell;
        }
    }

    // Each symbol in sight is drawn on its light tile in its own colour, by the symbol it is.
    const Engine::Color symbolColours[] = {{0.2f, 0.65f, 0.3f, 1}, {0.85f, 0.1f, 0.15f, 1}, {1, 0.85f, 0.15f, 1},
                                           {1, 0.75f, 0.1f, 1},    {0.5f, 0.2f, 0.65f, 1},  {0.9f, 0.1f, 0.1f, 1}};
    const Engine::Color tile{0.98f, 0.96f, 0.9f, 1};
    // Each channel may be off by less than 0.08, about 20 steps of 255. The tile's blue of 0.9 is
    // further than that from 1.0, so plain white does not pass as tile.
    auto near = [](Engine::Color c, Engine::Color to) {
        return std::abs(c.r - to.r) < 0.08f && std::abs(c.g - to.g) < 0.08f && std::abs(c.b - to.b) < 0.08f;
    };
    for (int reel = 0; reel < 3; ++reel)
        for (int cell = 0; cell < 3; ++cell) {
            const std::string name = Cell(reel, cell);
            SCOPED_TRACE(name + " in reel " + std::to_string(reel) + ", row " + std::to_string(cell));
            ASSERT_EQ(name.rfind("slot_symbol_", 0), 0u);
            // The symbol is the name's last digit, so slot_symbol_4 gives 4. The bounds checks
            // that follow keep it a valid index into the six colours.
            const int symbol = name.back() - '0';
            ASSERT_GE(symbol, 0);
            ASSERT_LT(symbol, 6);
            const Engine::Gui::Rect box =
                UiDriver::ScreenRectOf(Part("Reels/Reel" + std::to_string(reel) + "/Cell" + std::to_string(cell)));
            int own = 0, onTile = 0, all = 0;
            for (int y = int(box.y) + 1; y < int(box.YMax()) - 1; ++y)
                for (int x = int(box.x) + 1; x < int(box.XMax()) - 1; ++x) {
                    const Engine::Color c = ui.PixelAt(x, y);
                    own += near(c, symbolColours[symbol]);
                    onTile += near(c, tile);
                    ++all;
                }
            // The scan leaves out the edge pixels: a box from 0 to 60 is read from 1 to 58 each
            // way, 3364 pixels. Of these more than 168 must show the symbol and more than 336 the
            // tile. An empty box fails too, as 0 is not greater than 0.
            EXPECT_GT(own, all / 20) << "the symbol's colour";
            EXPECT_GT(onTile, all / 10) << "the tile round it";
        }
}

// The table panel's size switch, on its own: two buttons and the children that follow the state.
class SlotLayoutTest : public UiScene {
protected:
    // Builds the object tree first, then wires the child components to it, and calls Init once
    // buttons and children are set. The three sprites differ by name, which is how the test tells
    // them apart.
    SlotLayoutTest() {
        root = Box("SlotLayout", CanvasRect(), {400, 300}, {400, 300});
        auto* minimize = Box("Minimize", root->GetTransform(), {-150, 120}, {60, 40});
        minimize->AddComponent<Engine::Gui::Image>();
        auto* maximize = Box("Maximize", root->GetTransform(), {150, 120}, {60, 40});
        maximize->AddComponent<Engine::Gui::Image>();
        panel = Box("Panel", root->GetTransform(), {0, -100}, {300, 100});
        sprite = Box("Icon", root->GetTransform(), {0, 0}, {40, 40})->AddComponent<Engine::Gui::Image>();
        using namespace Com::Ombrix::View::Component::Slot;
        auto* spriteChild = root->AddComponent<SlotSpriteLayoutChild>();
        spriteChild->_image = sprite;
        spriteChild->_minimizedSprite = std::make_shared<Engine::Gui::Sprite>("min", Engine::Vector2{40, 40});
        spriteChild->_normalSprite = std::make_shared<Engine::Gui::Sprite>("normal", Engine::Vector2{40, 40});
        spriteChild->_maximizedSprite = std::make_shared<Engine::Gui::Sprite>("max", Engine::Vector2{40, 40});
        auto* moveChild = root->AddComponent<SlotTransformLayoutChild>();
        moveChild->_rectTransform = static_cast<Engine::Gui::RectTransform*>(panel->GetTransform());
        for (auto [marker, y] : {std::pair{&moveChild->_minimizedMarker, -100.f}, std::pair{&moveChild->_normalMarker, 0.f},
                                 std::pair{&moveChild->_maximizedMarker, 80.f}}) {
            Engine::GameObject* object = Box("Marker", root->GetTransform(), {0, 0}, {1, 1});
            // The panel starts at x 0 and must stay there. With 33 in each marker, a move that
            // copied the whole position would be caught.
            object->GetTransform()->SetLocalPosition({33, y, 0});
            *marker = object->GetTransform();
        }
        layout = root->AddComponent<SlotLayout>();
        layout->_layoutChilds = {spriteChild, moveChild};
        layout->_minimizedButton = minimize->AddComponent<EnhancedButton>();
        layout->_maximizedButton = maximize->AddComponent<EnhancedButton>();
        // Subscribed before Init, so an event raised during Init would be counted and break the 0
        // expected in the first step.
        minimized = layout->MinimizeHandler.Add([this](const void*, const Base::EventArgs&) { ++minimizedCount; });
        layout->Init();
        loop.RunFrames(1);
    }

    Engine::GameObject* root = nullptr;
    Engine::GameObject* panel = nullptr;
    Engine::Gui::Image* sprite = nullptr;
    Com::Ombrix::View::Component::Slot::SlotLayout* layout = nullptr;
    Base::EventToken minimized;
    int minimizedCount = 0;
};

// The steps build on one another: each starts from the state the one before it left. The counter
// rises in the last step alone, when the panel shrinks to minimised; the first tap, made while it
// already is minimised, raises nothing.
TEST_F(SlotLayoutTest, TheButtonsWalkThePanelThroughItsThreeSizes) {
    using Com::Ombrix::View::Component::Slot::SlotLayoutState;
    struct Step {
        const char* button;
        SlotLayoutState state;
        const char* sprite;
        float y;
        int minimized;
    };
    EXPECT_EQ(layout->slotState(), SlotLayoutState::MINIMIZED);
    // The maximise button does nothing while minimised; the minimise button opens to normal, never maximised.
    for (const Step& step : {Step{"Maximize", SlotLayoutState::MINIMIZED, "min", -100, 0},
                             Step{"Minimize", SlotLayoutState::NORMAL, "normal", 0, 0},
                             Step{"Maximize", SlotLayoutState::MAXIMIZED, "max", 80, 0},
                             Step{"Maximize", SlotLayoutState::NORMAL, "normal", 0, 0},
                             Step{"Maximize", SlotLayoutState::MAXIMIZED, "max", 80, 0},
                             Step{"Minimize", SlotLayoutState::MINIMIZED, "min", -100, 1}}) {
        SCOPED_TRACE(std::string(step.button) + " -> " + step.sprite);
        ASSERT_TRUE(ui.Tap(*UiDriver::Find(*root, step.button)));
        // Past the move, and past the buttons' guard against repeated taps.
        Run(1);
        EXPECT_EQ(layout->slotState(), step.state);
        EXPECT_EQ(UiDriver::SpriteOf(*sprite->GetGameObject()), step.sprite);
        EXPECT_NEAR(panel->GetTransform()->LocalPosition().y, step.y, 0.01f);
        EXPECT_NEAR(panel->GetTransform()->LocalPosition().x, 0, 0.01f) << "only the height moves";
        EXPECT_EQ(minimizedCount, step.minimized);
    }
}

} // namespace
