/*
 * Tests the slot panel of a game table by tapping it, answering its web requests from a fake
 * server and reading back positions, texts, button states and drawn pixels. The fixture's
 * constructor binds the services, starts the modules and waits for prices and jackpot. A test then
 * calls Place to build the panel, unfolds it through its tab, sets the answer to a spin before
 * tapping for it, waits until the loader is idle and runs time forward. The slot, credit, game and
 * panel members are shared by the helpers, so those that look inside the panel need Place first.
 */
#include "tests/screens/shop/ShopScene.h"
#include "tests/table/TableGame.h"

#include "screens/competition/InGameSlot.h"
#include "screens/competition/InGameSlotPrefab.h"
#include "screens/competition/SlotMachine.h"
#include "screens/competition/SlotReward.h"

#include "core/config/IGameConfig.h"
#include "core/timer/TimerManagerX.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/table/DornvaleTableManager.h"
#include "ui/controls/EnhancedButton.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/credit/CreditService.h"
#include "webservice/slot/SlotManager.h"
#include "webservice/slot/SlotService.h"

#include "platform/base/Stopwatch.h"
#include "platform/engine/Application.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"
#include "ui/core/PrefabKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace Testing;
using Com::Ombrix::View::EnhancedButton;
using Com::Ombrix::View::Component::Slot::SlotMachine;
using Com::Ombrix::WebService::Credit::CreditManager;
using Com::Ombrix::WebService::Credit::ICreditService;
using Com::Ombrix::WebService::Slot::ISlotService;
using Com::Ombrix::WebService::Slot::SlotManager;
using json = nlohmann::json;
namespace Kit = Com::Ombrix::View::Kit;

// Connection settings as plain constants, enough to construct a SmartfoxManager without reading
// any configuration.
class SfsConfig final : public Com::Ombrix::Config::ISFSConfig {
public:
    int Port() const override { return 9933; }
    std::string Host() const override { return "127.0.0.1"; }
    std::string Zone() const override { return "Dornvale"; }
    int ClientVersion() const override { return 1; }
};

// The table's slot panel in an 800 x 600 table, with a card game and the table module on a
// never-connected game-server facade, over the real slot and credit modules against the fake REST server.
class InGameSlotTest : public ShopScene {
protected:
    // The managers declared at the end of the class already exist when this body runs, because
    // member initialisers come before it. The services are bound first, then the modules are
    // handed over, then the answers are set, and the loading starts last.
    InGameSlotTest() {
        Translate({{"SLOT_WIN", "Win"},
                   {"SLOT_AUTO_ON", "Auto"},
                   {"SLOT_AUTO_OFF", "Stop"},
                   {"SLOT_GAIN_BONUS", "Bonus"},
                   {"SLOT_JACKPOT", "Jackpot"}});
        Engine::GameObject::Create("TimerManagerX")->AddComponent<Com::Ombrix::Helper::TimerManagerX>();
        container->Bind<ISlotService>().AsSingle<Com::Ombrix::WebService::Slot::SlotService>();
        container->Bind<ICreditService>().AsSingle<Com::Ombrix::WebService::Credit::CreditService>();
        Modules({slot, credit});
        sfManager->InitializeModule({game, table});
        // The facade is published through a global here, which outlives the test unless the
        // destructor takes it back.
        Com::Ombrix::Core::GlobalManager::SetSfManager(sfManager);
        // These answers have to stand before Begin and Initialize, which set the loading off. The
        // first price, 100, is the bet that the panel shows at the start and sends with a spin.
        Answer("GET", "slot/account/jackpot", 200, 1500);
        Answer("GET", "slot/item", 200, json{{"price", {100, 500, 1000}}, {"turn", {3, 2, 1}}});
        Begin();
        slot->Initialize();
        // Both values are awaited so that no test begins with half the slot data. The check is an
        // EXPECT because the fatal ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(PumpUntil([this] { return !slot->Prices().empty() && slot->Jackpot() == 1500; }));
        // 2000 chips cover even the highest price of 1000, and the drawing test looks for this
        // figure among the visible texts.
        credit->UpdateCredit(2000, 0);
        inGame = Kit::Placed("InGame", CanvasRect(), {0, 0}, {800, 600});
    }
    // Undoes the process-wide settings. The stopwatch source matters most: one test installs a
    // lambda that captures the fixture, and it would point at a destroyed object in the next test.
    ~InGameSlotTest() override {
        Com::Ombrix::Core::GlobalManager::SetSfManager(nullptr);
        Base::Stopwatch::SetDefaultSource({});
    }

    // The panel as the table places it, a second on (buttons take no tap in their first half second).
    void Place() {
        panel = Com::Ombrix::View::Prefab::BuildInGameSlot(inGame->GetTransform())->GetGameObject();
        Run(1);
    }
    // The path must name an existing object below the panel, since the result of the search is
    // dereferenced at once. Use it for parts that are sure to be there, not to ask whether one
    // exists.
    Engine::GameObject& Part(const std::string& path) { return *UiDriver::Find(*panel, path); }
    float Y(const std::string& path) { return Part(path).GetTransform()->LocalPosition().y; }
    bool Enabled(const std::string& path) { return Part(path).GetComponent<EnhancedButton>()->IsEnable(); }
    std::string Cell(int reel) {
        return UiDriver::SpriteOf(Part("Panel/SlotMachine/Reels/Reel" + std::to_string(reel) + "/Cell0"));
    }
    // The search is passed true to take in inactive objects, which the offline test needs: there
    // the panel itself is inactive and its machine must still be found.
    SlotMachine& Machine() { return *panel->GetComponentInChildren<SlotMachine>(true); }
    void SpinAnswer(json data) { Answer("POST", "slot/account/buy", 200, std::move(data)); }
    static json Spin(int first, int second, int third, int reward) {
        return {{"firstReel", first}, {"secondReel", second}, {"thirdReel", third}, {"reward", reward}};
    }
    // Idle means that nothing is being loaded and nothing is queued. The result is false when
    // PumpUntil gives up first, so callers assert on it.
    bool Answered() {
        return PumpUntil([this] { return loader->ActiveCount() == 0 && loader->WaitingCount() == 0; });
    }
    // Lets the loader run dry before counting, so a purchase still under way is included. The
    // count covers the whole test, which is why the callers compare it with an earlier one: with 2
    // before a tap, 3 is expected after it.
    int Buys() {
        (void)Answered();
        return static_cast<int>(RequestsTo("POST", "slot/account/buy").size());
    }
    // A tap, then past the move and the buttons' guard against repeated taps.
    void TapAndSettle(const std::string& path) {
        // A failed ASSERT leaves this helper alone and not the test that called it; the later
        // checks of the test still run.
        ASSERT_TRUE(ui.Tap(Part(path))) << path;
        Run(1);
    }

    std::shared_ptr<SlotManager> slot = std::make_shared<SlotManager>();
    std::shared_ptr<CreditManager> credit = std::make_shared<CreditManager>();
    std::shared_ptr<TableGame> game = std::make_shared<TableGame>();
    std::shared_ptr<Com::Ombrix::Dornvale::DornvaleTableManager> table =
        std::make_shared<Com::Ombrix::Dornvale::DornvaleTableManager>();
    std::shared_ptr<Com::Ombrix::Smartfox::SmartfoxManager> sfManager =
        std::make_shared<Com::Ombrix::Smartfox::SmartfoxManager>(SfsConfig(), [] { return std::string(); });
    // Plain pointers into the scene, without ownership. The second one stays null until Place.
    Engine::GameObject* inGame = nullptr;
    Engine::GameObject* panel = nullptr;
};

TEST_F(InGameSlotTest, APlayerUnfoldsThePanelAndSpinsAtTheTable) {
    Place();
    // Folded above the table with only its tab at the top edge.
    EXPECT_GT(Y("Panel"), 100);
    const Engine::Gui::Rect tab = UiDriver::ScreenRectOf(Part("Panel/SlotButton"));
    // Both edges of the tab are compared with the 600 high table, so a tab cut off at the top
    // fails as well as one that hangs out below.
    EXPECT_GE(tab.y, 0);
    EXPECT_LE(tab.y + tab.height, 600);
    EXPECT_FALSE(Machine()._soundControl->IsEnable()) << "the table plays no slot sounds";

    // The unfolded panel rests at height 0. One tap must be reported as one opening, so the count
    // would also show a tap that was handled twice.
    TapAndSettle("Panel/SlotButton");
    EXPECT_NEAR(Y("Panel"), 0, 0.01f);
    EXPECT_EQ(AnalyticsCount("slot_open"), 1);
    // A part without text yields "?", which turns a missing label into an ordinary mismatch
    // instead of an access to an empty optional.
    EXPECT_EQ(UiDriver::TextOf(Part("Panel/SlotMachine/Price/BetLabel")).value_or("?"), "100");

    // The answer is put in place before the tap, because the tap itself sends the purchase.
    SpinAnswer(Spin(3, 3, 3, 2500));
    ASSERT_TRUE(ui.Tap(Part("Panel/SlotMachine/SpinControl/SpinButton")));
    ASSERT_TRUE(Answered());
    const auto buys = RequestsTo("POST", "slot/account/buy");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0].form.find("price")->second, "100");
    Run(2.2);
    // The server counts symbols from one and the sprites count from zero: three reels answered
    // with 3 must come to rest on slot_symbol_2.
    for (int reel = 0; reel < 3; ++reel) EXPECT_EQ(Cell(reel), "slot_symbol_2") << reel;
    EXPECT_EQ(UiDriver::TextOf(Part("Panel/SlotMachine/Credit/RewardLabel")).value_or("?"), "Win 2500");

    // The pay table slides out beside the machine and back.
    const float hidden = Y("Rewards");
    // The starting height was measured rather than written down, so closing is checked against
    // where the pay table really began, whatever the layout puts there.
    TapAndSettle("Panel/PayTableButton");
    EXPECT_NEAR(Y("Rewards"), 0, 0.01f);
    TapAndSettle("Panel/PayTableButton");
    EXPECT_NEAR(Y("Rewards"), hidden, 0.01f);
    Run(3);
    EXPECT_TRUE(Enabled("Panel/SlotMachine/SpinControl/SpinButton"));
}

// Whatever the server answers a spin with, the player gets the controls back: a reply that holds
// no value at all is answered by the error message alone, so the spin is given up on in time.
TEST_F(InGameSlotTest, ASpinAnsweredWithSomethingUnreadableGivesTheControlsBack) {
    // The stopwatch now reads the fixture's own clock, so the wait for an answer can be passed by
    // adding to that clock. It is set before the panel is placed, hence before any spin is timed.
    Base::Stopwatch::SetDefaultSource([this] { return now; });
    // Builds a reply from a bare body and content type, without the envelope that normal answers
    // are wrapped in.
    auto raw = [](std::string body, std::string type) {
        FakeRestServer::Reply reply;
        reply.body = std::move(body);
        reply.contentType = std::move(type);
        return reply;
    };
    // The first three replies carry no usable envelope. The last one has a proper envelope with
    // status 200, but a string where a spin's reels and reward belong, so it gets past the outer
    // parsing and fails on the data.
    const std::pair<const char*, FakeRestServer::Reply> cases[] = {
        {"not JSON", raw("<html>bad gateway</html>", "text/html")},
        {"blank", raw("", "application/json")},
        {"null", raw("null", "application/json")},
        {"data of the wrong kind", FakeRestServer::Envelope(200, "three cherries")},
    };
    Place();
    TapAndSettle("Panel/SlotButton");
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        server.Route("POST", "/v1/slot/account/buy", reply);
        // Taken anew in each round because earlier rounds count too: the second case starts from 1
        // and must end at 2.
        const int before = Buys();
        ASSERT_TRUE(ui.Tap(Part("Panel/SlotMachine/SpinControl/SpinButton")));
        ASSERT_TRUE(Answered());
        // One millisecond past the delay, so the limit is exceeded whether it is compared with
        // "greater" or "greater or equal". Moving the clock does nothing by itself; the following
        // Run gives the frames in which the overdue spin is noticed.
        now += std::chrono::milliseconds(SlotManager::SpinAnswerDelay + 1);
        Run(3);
        // Giving up must not send the purchase again, as the player would then pay for a second
        // spin.
        EXPECT_EQ(Buys(), before + 1);
        EXPECT_TRUE(Enabled("Panel/SlotMachine/SpinControl/SpinButton"));
        EXPECT_TRUE(Enabled("Panel/SlotMachine/Price/IncreaseButton"));
        // The error message is taken away so that it cannot stand over the spin button when the
        // next case taps it.
        Popups().HidePopup(Com::Ombrix::View::PopupName::Message, true);
        Run(1);
    }
}

TEST_F(InGameSlotTest, AutoSpinEndsWithTheCardGameOrWhenThePanelIsFolded) {
    struct Case {
        const char* name;
        bool gameEnds;
    };
    // Both ways of ending auto spin run through the same steps, each on a fresh panel, and differ
    // only in what stops the spinning.
    for (const Case& c : {Case{"game end", true}, Case{"folded", false}}) {
        SCOPED_TRACE(c.name);
        Place();
        TapAndSettle("Panel/SlotButton");
        const int before = Buys();
        // A spin without a win: three different symbols and reward 0.
        SpinAnswer(Spin(2, 3, 4, 0));
        ASSERT_TRUE(ui.Tap(Part("Panel/SlotMachine/SpinControl/AutoButton")));
        ASSERT_TRUE(Answered());
        EXPECT_TRUE(Machine().IsAuto());

        if (c.gameEnds) {
            game->GameEndHandler.Raise(game.get(), {});
        } else {
            ASSERT_TRUE(ui.Tap(Part("Panel/SlotButton")));
        }
        // No Run stands between the event and this check, so auto mode has to end while the event
        // is handled and not at the next spin.
        EXPECT_FALSE(Machine().IsAuto());
        // Four seconds leave room for another spin to start, since a spin shows its result within
        // 2.2 seconds elsewhere in these tests. A purchase still scheduled would raise the count
        // to before + 2.
        Run(4);
        EXPECT_EQ(Buys(), before + 1) << "no further spin follows";
        EXPECT_TRUE(Enabled("Panel/SlotMachine/SpinControl/SpinButton"));
        // The short run lets the removal take effect before the next panel is placed or the last
        // game end is raised.
        Engine::Object::Destroy(panel);
        Run(0.1);
    }
    // Once gone, a game end reaches no panel.
    game->GameEndHandler.Raise(game.get(), {});
}

TEST_F(InGameSlotTest, AtAnOfflineTableThePanelIsInactiveFromItsFirstFrame) {
    // The flag has to be set before Place, because the panel is expected to be inactive from the
    // start and not to be switched off later.
    game->IsOffline = true;
    Place();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(Machine().IsInitialized());
}

// The comparisons are strict, so boxes that merely touch do not overlap: with one ending at x = 10
// and the other starting there, 10 < 10 is false. Both axes must overlap for the result to be
// true.
bool Overlap(const Engine::Gui::Rect& a, const Engine::Gui::Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

// An object counts as within itself, because the walk up the parents starts at its own transform.
// It ends at the root, whose parent is null.
bool Within(const Engine::GameObject& object, const Engine::GameObject& ancestor) {
    for (const Engine::Transform* t = object.GetTransform(); t; t = t->Parent())
        if (t == ancestor.GetTransform()) return true;
    return false;
}

TEST_F(InGameSlotTest, AtTheTablesScaleEveryLabelIsLegibleAndKeepsToItsOwnBox) {
    Place();
    TapAndSettle("Panel/SlotButton");
    SpinAnswer(Spin(3, 3, 3, 2500));
    ASSERT_TRUE(ui.Tap(Part("Panel/SlotMachine/SpinControl/SpinButton")));
    ASSERT_TRUE(Answered());
    Run(2.2);  // every label of the machine now holds a figure

    // Only labels that are shown and hold text are measured. The pay table is left out here
    // because it is checked by a test of its own.
    std::vector<const Engine::Gui::RichTextLabel*> labels;
    for (const auto* label : panel->GetComponentsInChildren<Engine::Gui::RichTextLabel>())
        if (UiDriver::IsShown(*label->GetGameObject()) && !label->Text().empty() &&
            !Within(*label->GetGameObject(), Part("Rewards")))
            labels.push_back(label);
    // Without a minimum, the loops below would pass on an empty list.
    ASSERT_GE(labels.size(), 8u) << "jackpot, chips, win, bet, auto, the two price symbols and the tabs";
    std::vector<const EnhancedButton*> buttons;
    for (const auto* button : panel->GetComponentsInChildren<EnhancedButton>())
        if (UiDriver::IsShown(*button->GetGameObject()) && !Within(*button->GetGameObject(), Part("Rewards")))
            buttons.push_back(button);

    for (const auto* label : labels) {
        const Engine::GameObject& object = *label->GetGameObject();
        SCOPED_TRACE(object.Name() + " \"" + label->Text() + "\"");
        // SizeDelta is in the label's own units and the screen rectangle in pixels, so their ratio
        // is the drawing scale. A font size of 24 in a box 40 units high that is drawn 20 pixels
        // high gives 24 * 20 / 40 = 12, just enough.
        const Engine::Vector2 size = Kit::RectOf(const_cast<Engine::GameObject*>(&object))->SizeDelta();
        const Engine::Gui::Rect box = UiDriver::ScreenRectOf(object);
        EXPECT_GE(label->FontSize() * box.height / size.y, 12) << "pixels high on the screen";
        EXPECT_LE(label->PreferredWidth(), size.x);
        EXPECT_LE(label->PreferredHeight(), size.y);
        // Labels nested in one another share their place by design and are exempt. So is a label
        // lying on its own button in the loop after this one.
        for (const auto* other : labels)
            if (other != label && !Within(object, *other->GetGameObject()) && !Within(*other->GetGameObject(), object)) {
                EXPECT_FALSE(Overlap(box, UiDriver::ScreenRectOf(*other->GetGameObject()))) << other->GetGameObject()->Name();
            }
        for (const auto* button : buttons)
            if (!Within(object, *button->GetGameObject())) {
                EXPECT_FALSE(Overlap(box, UiDriver::ScreenRectOf(*button->GetGameObject()))) << button->GetGameObject()->Name();
            }
    }
}

TEST_F(InGameSlotTest, TheUnfoldedPanelIsDrawn) {
    Place();
    TapAndSettle("Panel/SlotButton");
    const std::string path = ui.Screenshot("in-game-slot");
    EXPECT_FALSE(path.empty());
    const Engine::Gui::Rect backdrop = UiDriver::ScreenRectOf(Part("Panel/SlotMachine/Backdrop"));
    // Four pixels in from the corner, clear of the outermost edge. The colour is tested by the
    // order of its channels rather than by exact values, which leaves the shade of purple free.
    const Engine::Color purple = ui.PixelAt(int(backdrop.x) + 4, int(backdrop.y) + 4);
    EXPECT_GT(purple.b, purple.g + 0.1f);
    EXPECT_GT(purple.r, purple.g);
    // Twenty pixels left of the middle, so that whatever is drawn at the very centre of the button
    // is not what gets sampled.
    const Engine::Color spin =
        ui.PixelAt(UiDriver::ScreenCenterOf(Part("Panel/SlotMachine/SpinControl/SpinButton")) + Engine::Vector2{-20, 0});
    EXPECT_GT(spin.b, 0.7f);
    EXPECT_LT(spin.r, 0.4f);
    const auto texts = UiDriver::VisibleTexts(*panel);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "777"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "2000"), texts.end());
    // Only the dark caption is written on the auto button, no picture's name in light letters under it.
    const Engine::Gui::Rect autoBox = UiDriver::ScreenRectOf(Part("Panel/SlotMachine/SpinControl/AutoButton"));
    int light = 0, dark = 0;
    // Two pixels are left off at each side to keep the button's rim out of the count. Pixels
    // between the two limits, such as the smoothed edges of letters, count neither as light nor as
    // dark.
    for (int y = int(autoBox.y) + 2; y < int(autoBox.YMax()) - 2; ++y)
        for (int x = int(autoBox.x) + 2; x < int(autoBox.XMax()) - 2; ++x) {
            const Engine::Color c = ui.PixelAt(x, y);
            light += c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
            dark += c.r < 0.3f && c.g < 0.3f && c.b < 0.3f;
        }
    EXPECT_EQ(light, 0);
    EXPECT_GT(dark, 10) << "the caption is written";

    TapAndSettle("Panel/PayTableButton");
    EXPECT_FALSE(ui.Screenshot("in-game-slot-pay-table").empty());
}

// The pay table opened beside the machine at the table's scale: its ten rows in sight one under
// the other, every figure some 14 pixels high on one line in its row, on the row's stripe or on the
// pay table's own backdrop, never on the table.
TEST_F(InGameSlotTest, AtTheTablesScaleThePayTablesRowsAreLegibleAndApart) {
    using Com::Ombrix::View::Component::Slot::SlotRewardItem;
    Place();
    TapAndSettle("Panel/SlotButton");
    TapAndSettle("Panel/PayTableButton");
    const std::string path = ui.Screenshot("table-pay-table");
    ASSERT_FALSE(path.empty());

    const Engine::Gui::Rect payTable = UiDriver::ScreenRectOf(Part("Rewards"));
    std::vector<const SlotRewardItem*> rows;
    // The rows in sight: a recycling list may keep a spare one out of it.
    for (const auto* row : Part("Rewards").GetComponentsInChildren<SlotRewardItem>()) {
        const Engine::Vector2 centre = UiDriver::ScreenRectOf(*row->GetGameObject()).Center();
        const bool inside = centre.x > payTable.x && centre.x < payTable.XMax() && centre.y > payTable.y && centre.y < payTable.YMax();
        if (UiDriver::IsShown(*row->GetGameObject()) && inside) rows.push_back(row);
    }
    // An exact count, so that the checks below cannot pass by looking at fewer rows.
    ASSERT_EQ(rows.size(), 10u);
    // Colours match when no channel is off by 0.05 or more: 0.93 against 0.90 passes, 0.93 against
    // 0.85 does not.
    auto near = [](Engine::Color c, Engine::Color to) {
        return std::abs(c.r - to.r) < 0.05f && std::abs(c.g - to.g) < 0.05f && std::abs(c.b - to.b) < 0.05f;
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const Engine::Gui::Rect box = UiDriver::ScreenRectOf(*rows[i]->GetGameObject());
        EXPECT_GE(box.x, payTable.x - 0.5f);
        EXPECT_LE(box.XMax(), payTable.XMax() + 0.5f);
        EXPECT_GE(box.y, payTable.y - 0.5f);
        EXPECT_LE(box.YMax(), payTable.YMax() + 0.5f);
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            const Engine::Gui::Rect other = UiDriver::ScreenRectOf(*rows[j]->GetGameObject());
            // The row is trimmed by half a pixel at top and bottom, so rounding where two rows
            // meet is not taken for an overlap. A row from 100 to 140 is tested as 100.5 to 139.5,
            // and a neighbour starting at 139.6 still passes.
            EXPECT_FALSE(Overlap({box.x, box.y + 0.5f, box.width, box.height - 1}, other)) << "row " << j;
        }

        const Engine::Gui::RichTextLabel& label = *rows[i]->_rewardLabel.Get();
        const Engine::GameObject& object = *label.GetGameObject();
        SCOPED_TRACE("\"" + label.Text() + "\"");
        ASSERT_FALSE(label.Text().empty());
        const Engine::Vector2 size = Kit::RectOf(const_cast<Engine::GameObject*>(&object))->SizeDelta();
        const Engine::Gui::Rect text = UiDriver::ScreenRectOf(object);
        EXPECT_GE(label.FontSize() * text.height / size.y, 14) << "pixels high on the screen";
        EXPECT_LE(label.PreferredWidth(), size.x);
        EXPECT_LE(label.GetTextInfo().lineInfo.size(), 1u);
        for (const auto& icon : rows[i]->_icon)
            if (icon && UiDriver::IsShown(*icon->GetGameObject())) {
                EXPECT_FALSE(Overlap(text, UiDriver::ScreenRectOf(*icon->GetGameObject()))) << icon->GetGameObject()->Name();
            }

        // What the figure stands on: the row's stripe on every other row, the backdrop between them.
        const Engine::Color ground = rows[i]->Index() % 2 == 0 ? Engine::Color{0.93f, 0.9f, 1, 1} : Engine::Color{0.76f, 0.7f, 0.88f, 1};
        int onGround = 0, ink = 0, all = 0;
        for (int y = int(text.y) + 1; y < int(text.YMax()) - 1; ++y)
            for (int x = int(text.x) + 1; x < int(text.XMax()) - 1; ++x) {
                const Engine::Color c = ui.PixelAt(x, y);
                onGround += near(c, ground);
                ink += c.r < 0.35f && c.g < 0.35f && c.b < 0.35f;
                ++all;
            }
        // More than half of the sampled pixels must show the expected ground: of 400, at least
        // 201. The dark pixels are counted apart, so a row with the right ground but no figure
        // fails too.
        EXPECT_GT(onGround, all / 2);
        EXPECT_GT(ink, 8) << "the figure is written";
    }
}

} // namespace
