/*
 * Exercises the parts of the slot panel at the table: the price chooser, the sliding layout, the
 * blitz button, the spinning decoration and the status picture. The chooser tests join three
 * things: a stored index, the price list the slot manager loads from a fake service, and the
 * chooser that shows the price at that index. Prices must be set on the service before the slot
 * manager is initialised, because the service answers during the call or not at all. The remaining
 * tests build their component by hand and compare its state after taps and short runs of time.
 */
#include "table/panels/SlotTableParts.h"

#include "tests/table/TableScene.h"

#include "core/config/IGameConfig.h"
#include "core/di/Container.h"
#include "core/storage/StorageManager.h"
#include "core/timer/TimerManagerX.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "ui/core/PrefabKit.h"
#include "ui/decor/Splash.h"
#include "webservice/core/ContentType.h"
#include "webservice/core/Response.h"
#include "webservice/core/WSManager.h"
#include "webservice/slot/ISlotService.h"
#include "webservice/slot/SlotManager.h"
#include "webservice/slot/SlotRecords.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Com::Ombrix::View::InGame::Slot;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;
namespace Kit = Com::Ombrix::View::Kit;
namespace WS = Com::Ombrix::WebService;

// Answers the configuration with the prices the test holds, once it holds some.
class SlotService final : public WS::Slot::ISlotService {
public:
    // An empty optional stands for a configuration that has not arrived, which differs from an
    // empty price list.
    std::optional<std::vector<int>> prices;
    void LoadConfig(WS::WSManager::Action callback) override {
        // The callback is dropped, not kept for later, so setting prices afterwards has no effect
        // until the configuration is loaded again.
        if (!prices) return;
        // The reply is real JSON text, so the manager's own parsing is exercised. Prices of 50 and
        // 150 give a data object with "price":[50,150] and "turn":[1]. The callback runs inside
        // this call, which is why tests can check the prices straight after Initialize.
        callback(WS::Response(nlohmann::json{{"code", 200}, {"data", {{"price", *prices}, {"turn", {1}}}}}.dump(),
                              WS::ContentType::Of<WS::Slot::SlotItem>(), 200, {}));
    }
    // The remaining service calls do not call back, so nothing but the configuration reaches the
    // slot manager from here.
    void GetJackpot(WS::WSManager::Action) override {}
    void Buy(int, WS::WSManager::Action) override {}
    void LoadStats(WS::WSManager::Action) override {}
};

class WSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    int AppId() const override { return 9; }
    std::string Host() const override { return "http://127.0.0.1:1/v1"; }
    std::string AppVersion() const override { return "1.0"; }
};

// Owns the service, the slot manager and the managers around them. Tests change the service
// through the same pointer that the container hands to the slot manager.
class SlotTablePartsTest : public Testing::TableScene {
protected:
    SlotTablePartsTest() {
        Engine::GameObject::Create("TimerManagerX")->AddComponent<Com::Ombrix::Helper::TimerManagerX>();
        // The binding has to exist before the injection that resolves it. Binding the instance
        // itself lets a test set prices later and have the slot manager see them.
        container->Bind<WS::Slot::ISlotService>().AsInstance(service);
        container->Inject(slot);
        wsManager->InitializeModule({slot});
        Com::Ombrix::Core::GlobalManager::SetWsManager(wsManager);
    }
    ~SlotTablePartsTest() override {
        // The slot manager is disposed while the web service manager is still reachable, and the
        // global pointer is cleared before the fixture's members are destroyed.
        slot->Dispose();
        Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr);
        wsManager->InitializeModule({});
    }

    // The chooser as the table places it: the price label between its two buttons.
    SlotPriceComponent* Price() {
        Engine::GameObject* object = Kit::Placed("SlotPrice", CanvasRect(), {0, 0}, {300, 60});
        // Activation waits until the buttons and the label exist, so the chooser finds them when
        // it starts.
        object->SetActive(false);
        auto* price = object->AddComponent<SlotPriceComponent>();
        price->DecreaseBet = Kit::Button("DecreaseBet", object->GetTransform(), {-110, 0}, {60, 60});
        price->IncreaseBet = Kit::Button("IncreaseBet", object->GetTransform(), {110, 0}, {60, 60});
        // Unlike the two buttons, the label is assigned to no field of the chooser; it is simply a
        // child of the same object.
        Kit::Label("Bet", object->GetTransform(), {0, 0}, {140, 50});
        object->SetActive(true);
        // Lets the buttons pass the half second in which they take no click.
        Run(0.6);
        return price;
    }
    static std::string Label(SlotPriceComponent* price) {
        return price->GetComponentInChildren<Engine::Gui::RichTextLabel>()->Text();
    }
    // The wait runs whether or not the tap landed; it covers the movement a tap starts as well as
    // the pause before the next tap.
    bool Tap(const Engine::Ref<Com::Ombrix::View::EnhancedButton>& button) {
        const bool hit = ui.Tap(*button->GetGameObject());
        Run(0.6);
        return hit;
    }

    std::shared_ptr<SlotService> service = std::make_shared<SlotService>();
    std::shared_ptr<WS::Slot::SlotManager> slot = std::make_shared<WS::Slot::SlotManager>();
    std::shared_ptr<WS::WSManager> wsManager = std::make_shared<WS::WSManager>(std::make_shared<WSConfig>());
    std::shared_ptr<Com::Ombrix::Core::Container> container = std::make_shared<Com::Ombrix::Core::Container>();
};

TEST_F(SlotTablePartsTest, ThePriceChooserFollowsTheStoredChoiceWithinThePrices) {
    // The stored value is an index into 100, 200, 300. Index 2 gives 300, the last price, so
    // increasing is off; index 0 gives 100, so decreasing is off. Index 7 lies outside the list
    // and falls back to the first price, with the same buttons as index 0.
    const struct {
        int stored;
        int label;
        bool increase, decrease;
    } cases[] = {{2, 300, false, true}, {0, 100, true, false}, {1, 200, true, true}, {7, 100, true, false}};
    service->prices = std::vector<int>{100, 200, 300};
    slot->Initialize();
    for (const auto& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        // The choice is saved before the chooser is built, because the chooser picks it up when it
        // starts.
        StorageManager::Save(StorageKey::SlotPriceSelected, c.stored);
        auto* price = Price();
        EXPECT_EQ(Label(price), std::to_string(c.label));
        EXPECT_EQ(price->IncreaseBet->IsEnable(), c.increase);
        EXPECT_EQ(price->DecreaseBet->IsEnable(), c.decrease);
        // The slot manager must agree with the label, or the player would see one price while the
        // manager holds another.
        EXPECT_EQ(slot->Price(), c.label);
        // The old chooser is removed and given time to go, so the next row's taps and labels
        // belong to a single chooser.
        Engine::Object::Destroy(price->GetGameObject());
        Run(0.1);
    }
}

TEST_F(SlotTablePartsTest, StepsThroughThePricesAndStoresEachChoice) {
    service->prices = std::vector<int>{100, 200, 300};
    slot->Initialize();
    StorageManager::Save(StorageKey::SlotPriceSelected, 0);
    auto* price = Price();
    // Two steps up take the index from 0 to 2, and one step down brings it to 1, which reads 200.
    ASSERT_TRUE(Tap(price->IncreaseBet));
    ASSERT_TRUE(Tap(price->IncreaseBet));
    EXPECT_EQ(Label(price), "300");
    // The index is stored, not the price. The fallback of 0 differs from the expected 2, so a
    // missing entry would fail the check.
    EXPECT_EQ(StorageManager::LoadInt(StorageKey::SlotPriceSelected, 0), 2);
    EXPECT_FALSE(price->IncreaseBet->IsEnable());
    ASSERT_TRUE(Tap(price->DecreaseBet));
    EXPECT_EQ(Label(price), "200");
    EXPECT_EQ(slot->Price(), 200);
    EXPECT_EQ(StorageManager::LoadInt(StorageKey::SlotPriceSelected, 0), 1);
}

// With no prices the index 1 points at nothing: the price is -1, the label shows that number, and
// neither direction can be taken.
TEST_F(SlotTablePartsTest, BeforeTheConfigurationArrivesThePriceIsNoneAndItsArrivalReloads) {
    StorageManager::Save(StorageKey::SlotPriceSelected, 1);
    auto* price = Price();
    EXPECT_EQ(Label(price), "-1");
    EXPECT_FALSE(price->IncreaseBet->IsEnable());
    EXPECT_FALSE(price->DecreaseBet->IsEnable());
    EXPECT_EQ(slot->Price(), -1);
    service->prices = std::vector<int>{50, 150};
    // No frame runs before the label is checked, so the chooser reloads from the manager's
    // notification. The stored index 1 survived the wait and now selects 150 out of 50 and 150.
    slot->Initialize();
    EXPECT_EQ(Label(price), "150");
    EXPECT_TRUE(price->DecreaseBet->IsEnable());
}

TEST_F(SlotTablePartsTest, TheLayoutMovesThePanelAndThePayTableBetweenItsThreeStates) {
    Engine::GameObject* object = Kit::Placed("SlotLayout", CanvasRect(), {0, 0}, {400, 400});
    // The layout reads its markers and buttons once activated, so the whole set is assigned first.
    object->SetActive(false);
    auto* layout = object->AddComponent<SlotLayoutController>();
    Engine::Transform* root = object->GetTransform();
    layout->OpenSlotButton = Kit::Button("OpenSlotButton", root, {-100, 180}, {60, 40});
    layout->OpenRewardListButton = Kit::Button("OpenRewardListButton", root, {100, 180}, {60, 40});
    // The panel starts at the height of its hide marker, -300, which matches the minimised state.
    layout->LayoutTransform = Kit::Placed("Panel", root, {0, -300}, {10, 10})->GetTransform();
    layout->SlotShowTransform = Kit::Placed("SlotShow", root, {0, 0}, {0, 0})->GetTransform();
    layout->SlotHideTransform = Kit::Placed("SlotHide", root, {0, -300}, {0, 0})->GetTransform();
    // The pay table stands at x 150 while both its markers are at x 0. A move that copied the
    // whole marker position would therefore show up as a changed x.
    layout->RewardsTransform = Kit::Placed("Rewards", root, {150, -300}, {10, 10})->GetTransform();
    layout->RewardsShowTransform = Kit::Placed("RewardsShow", root, {0, 50}, {0, 0})->GetTransform();
    layout->RewardsHideTransform = Kit::Placed("RewardsHide", root, {0, -300}, {0, 0})->GetTransform();
    object->SetActive(true);
    layout->Show();
    Run(0.6);
    auto y = [](const Engine::Ref<Engine::Transform>& t) { return t->LocalPosition().y; };

    // The tap lands, so the button is still live; it is the state that refuses to change.
    ASSERT_TRUE(Tap(layout->OpenRewardListButton));
    EXPECT_EQ(layout->slotState(), SlotLayoutState::MINIMIZED) << "nothing to open while minimised";
    // The rows form one path, each starting where the previous one ended. The pay table is opened
    // a second time so that the last row minimises from the maximised state and has to bring both
    // parts down at once.
    const struct {
        Engine::Ref<Com::Ombrix::View::EnhancedButton> button;
        SlotLayoutState state;
        // These are heights taken from the markers: 0 and -300 for the panel, 50 and -300 for the
        // pay table.
        float panel, rewards;
    } steps[] = {
        {layout->OpenSlotButton, SlotLayoutState::NORMAL, 0, -300},
        {layout->OpenRewardListButton, SlotLayoutState::MAXIMIZED, 0, 50},
        {layout->OpenRewardListButton, SlotLayoutState::NORMAL, 0, -300},
        {layout->OpenRewardListButton, SlotLayoutState::MAXIMIZED, 0, 50},
        {layout->OpenSlotButton, SlotLayoutState::MINIMIZED, -300, -300},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.button->GetGameObject()->Name() + " to " + std::to_string(static_cast<int>(s.state)));
        ASSERT_TRUE(Tap(s.button));
        EXPECT_EQ(layout->slotState(), s.state);
        EXPECT_FLOAT_EQ(y(layout->LayoutTransform), s.panel);
        EXPECT_FLOAT_EQ(y(layout->RewardsTransform), s.rewards);
        EXPECT_FLOAT_EQ(layout->RewardsTransform->LocalPosition().x, 150) << "only the height moves";
    }
    // Called directly, this locks both buttons. Reaching the maximised state by a tap does not:
    // the steps above tap the pay table button again to close it.
    layout->SetMaximized();
    EXPECT_FALSE(layout->OpenSlotButton->IsEnable());
    EXPECT_FALSE(layout->OpenRewardListButton->IsEnable());
}

TEST_F(SlotTablePartsTest, TheBlitzButtonTurnsItsIconOnAndOff) {
    Engine::GameObject* object = Kit::Placed("Blitz", CanvasRect(), {0, 0}, {80, 80});
    object->SetActive(false);
    object->AddComponent<Engine::Gui::Image>();
    auto* button = object->AddComponent<Com::Ombrix::View::EnhancedButton>();
    // The button needs a graphic of its own on this object; the icon is a separate child that the
    // component animates.
    button->SetTargetGraphic(object->GetComponent<Engine::Gui::Image>());
    auto* blitz = object->AddComponent<BlitzModeButton>();
    blitz->Icon = Kit::Placed("Icon", object->GetTransform(), {0, 0}, {40, 40})->AddComponent<Engine::Gui::Image>();
    // The colour differs from the starting white and the angle from zero, so a change that failed
    // to run would be noticed.
    blitz->ActiveColor = {1, 0.5f, 0, 1};
    blitz->_angle = 45;
    object->SetActive(true);
    Run(0.6);
    EXPECT_EQ(blitz->Icon->Color(), Engine::Color::White());
    EXPECT_NEAR(blitz->Icon->GetTransform()->LocalScale().x, 0.6f, 1e-5f);

    ASSERT_TRUE(ui.Tap(*object));
    // All three changes must be finished within 0.2 s; run one after another they would not be
    // expected to fit.
    Run(0.2);
    EXPECT_TRUE(blitz->IsEnable());
    EXPECT_EQ(blitz->Icon->Color(), blitz->ActiveColor);
    EXPECT_NEAR(blitz->Icon->GetTransform()->LocalScale().x, 0.8f, 1e-5f) << "scale, colour and turn run together";
    EXPECT_NEAR(blitz->Icon->GetTransform()->LocalEulerAngles().z, 45, 1e-3f);
    Run(0.5);
    ASSERT_TRUE(ui.Tap(*object));
    // Turning off returns the icon from 0.8 to its resting scale of 0.6 in the same short time.
    Run(0.2);
    EXPECT_FALSE(blitz->IsEnable());
    EXPECT_NEAR(blitz->Icon->GetTransform()->LocalScale().x, 0.6f, 1e-5f);
}

TEST_F(SlotTablePartsTest, TheDecorationSpinsOnlyWhileTheSpinButtonShows) {
    Engine::GameObject* object = Kit::Placed("Spin", CanvasRect(), {0, 0}, {80, 80});
    object->SetActive(false);
    auto* button = Kit::Button("SpinButton", object->GetTransform(), {0, 0}, {60, 60});
    auto* rotation = Kit::Placed("Decoration", object->GetTransform(), {0, 0}, {60, 60})
                         ->AddComponent<Com::Ombrix::View::Component::ObjectRotation>();
    // A starting speed of 5 is neither the running 20 nor the stopped 0, so both checks prove that
    // the component wrote the value.
    rotation->Speed = 5;
    // The component is handed no references, so the button and the decoration are in place as
    // children before it is added.
    object->AddComponent<SlotSpinComponent>();
    object->SetActive(true);
    Run(0.1);
    EXPECT_EQ(rotation->Speed, 20);
    // Only the button's object is hidden; the decoration stays active, and its speed has to drop
    // to 0.
    button->GetGameObject()->SetActive(false);
    Run(0.1);
    EXPECT_EQ(rotation->Speed, 0);

    auto* status = Kit::Placed("Status", CanvasRect(), {0, 0}, {10, 10})->AddComponent<SlotStatusComponent>();
    status->StatusImage = status->GetGameObject()->AddComponent<Engine::Gui::Image>();
    status->ActiveSprite = std::make_shared<Engine::Gui::Sprite>("on", Engine::Vector2{10, 10});
    status->DeactiveSprite = std::make_shared<Engine::Gui::Sprite>("off", Engine::Vector2{10, 10});
    // This is the component's own method and swaps the sprite; it does not switch the game object.
    // No frame runs before the check, so the swap is immediate.
    status->SetActive(true);
    EXPECT_EQ(status->StatusImage->GetSprite(), status->ActiveSprite);
    status->SetActive(false);
    EXPECT_EQ(status->StatusImage->GetSprite(), status->DeactiveSprite);
}

} // namespace
