/*
 * Checks three table displays: the pot label, the jackpot tab with winner, loser and pot figures,
 * and the piggy-bank widget that counts up to a new amount. The first two read the table module,
 * so a test changes the module and then raises the update event. The piggy bank gets its data
 * through a real manager that loads from a fake service. The fixture wires that manager into the
 * global web-service manager for the length of a test. Widgets are built inactive and switched on
 * once their fields are set.
 */
#include "table/panels/JackpotViews.h"
#include "table/scene/ScenePrefabs.h"

#include "tests/table/TableScene.h"

#include "core/config/IGameConfig.h"
#include "core/di/Container.h"
#include "core/timer/TimerManagerX.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/realtime/ParamObject.h"
#include "ui/text/AnimatedTexts.h"
#include "webservice/core/Response.h"
#include "webservice/core/WSManager.h"
#include "webservice/piggybank/IPiggyBankService.h"
#include "webservice/piggybank/PiggyBank.h"
#include "webservice/piggybank/PiggyBankManager.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Com::Ombrix::View::InGame::DornvaleJackpotView;
using Com::Ombrix::View::InGame::InGamePiggyBank;
using Com::Ombrix::View::InGame::JackpotView;
using Com::Ombrix::View::InGame::PiggyBankComponent;
using Com::Ombrix::WebService::Response;
using Com::Ombrix::WebService::ResponseCode;
using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::PiggyBank::IPiggyBankService;
using Com::Ombrix::WebService::PiggyBank::PiggyBank;
using Com::Ombrix::WebService::PiggyBank::PiggyBankManager;
using nlohmann::json;
namespace P = Com::Ombrix::View::Prefab;

// Values that satisfy the manager's constructor; piggy-bank loads are answered by the fake service
// below.
class WSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    int AppId() const override { return 9; }
    std::string Host() const override { return "http://127.0.0.1:1/v1"; }
    std::string AppVersion() const override { return "1.0"; }
};

// Answers every piggy-bank load with the piggy bank the test holds (none: a failed load).
class FakePiggyBankService final : public IPiggyBankService {
public:
    // The callback runs before this returns, so a reload has its result by the next statement. The
    // response starts as a failure and becomes a success only when a piggy bank is held.
    void LoadPiggy(WSManager::Action callback) override {
        Response response = Response::Failed({});
        if (piggy) {
            response.Code = ResponseCode::Ok;
            response.Data = PiggyBank(*piggy);
        }
        callback(response);
    }
    void PurchaseItem(int, const std::string&, WSManager::Action) override {}
    void LoadBe2billInfo(WSManager::Action) override {}

    std::optional<json> piggy;
};

// Only the two amounts vary. The remaining boost time is 60 even with a boost amount of 0, so in
// these tests it is the boost amount that separates boosted from unboosted.
json Piggy(int amount, int boostAmount) {
    return {{"amount", amount}, {"boostAmount", boostAmount}, {"price", 1.99}, {"boostRemainTime", 60},
            {"packageId", "piggy"}, {"link", ""}, {"title", "Piggy"}, {"description", ""}, {"image", ""},
            {"thumbnail", ""}};
}

class JackpotViewsTest : public Testing::TableScene {
protected:
    JackpotViewsTest() {
        // The piggy bank's boost countdown runs on it.
        Engine::GameObject::Create("TimerManagerX")->AddComponent<Com::Ombrix::Helper::TimerManagerX>();
        // The order matters: the service is bound before the manager is injected with it, and the
        // manager is initialised before it becomes globally reachable.
        auto container = std::make_shared<Com::Ombrix::Core::Container>();
        container->Bind<IPiggyBankService>().AsInstance(service);
        container->Inject(piggyBank);
        wsManager->InitializeModule({piggyBank});
        Com::Ombrix::Core::GlobalManager::SetWsManager(wsManager);
    }
    // The global manager would otherwise outlive the fixture and carry this test's piggy bank into
    // the next one.
    ~JackpotViewsTest() override { Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr); }

    // The piggy-bank widget as the table scene holds it; the reward counts from its label.
    void BuildPiggyBank() {
        Engine::GameObject* object = Box("InGamePiggyBank", CanvasRect(), {0, 0}, {300, 100});
        // Kept inactive while the components are added and linked, so that they first run with the
        // label and the reward already in place.
        object->SetActive(false);
        auto* holder = object->AddComponent<InGamePiggyBank>();
        Engine::GameObject* widget = P::Rect("PiggyBank", object->GetTransform(), {300, 100});
        component = widget->AddComponent<PiggyBankComponent>();
        reward = widget->AddComponent<Com::Ombrix::View::Component::AnimatedReward>();
        reward->_label = P::Label("Reward", widget->GetTransform(), {300, 40});
        component->_animatedReward = reward;
        holder->_piggyBankComponent = component;
        object->SetActive(true);
        Run(0.1);
    }
    // Replaces what the service answers and makes the manager load again; nullopt turns the load
    // into a failure.
    void Reload(std::optional<json> piggy) {
        service->piggy = std::move(piggy);
        piggyBank->ForceReload();
    }

    // The views read the figures from the table module, which the push has already updated.
    void InfoPushed() {
        Platform::Realtime::ParamObject info;
        // The message repeats the table's own figures, so a test sets those first and the two
        // cannot disagree.
        info.PutInt("p", table->CurrentPot);
        info.PutIntArray("r", table->CreditForWinner);
        table->UpdateTableInfoHandler.Raise(table.get(), {Com::Ombrix::Smartfox::Table::UpdateInfoMessage(info)});
    }

    // The same object is bound in the container, which is how setting its piggy bank here changes
    // what the manager loads.
    std::shared_ptr<FakePiggyBankService> service = std::make_shared<FakePiggyBankService>();
    std::shared_ptr<PiggyBankManager> piggyBank = std::make_shared<PiggyBankManager>();
    std::shared_ptr<WSManager> wsManager = std::make_shared<WSManager>(std::make_shared<WSConfig>());
    PiggyBankComponent* component = nullptr;
    Com::Ombrix::View::Component::AnimatedReward* reward = nullptr;
};

TEST_F(JackpotViewsTest, ThePotFollowsTheTableAndIsHiddenOffline) {
    // Offline, the object switches itself off, yet its text is still expected to be filled and to
    // follow the push.
    for (const bool offline : {false, true}) {
        SCOPED_TRACE(offline ? "offline" : "online");
        game->IsOffline = offline;
        table->CurrentPot = 1200;
        Engine::GameObject* object = Box("Jackpot", CanvasRect(), {0, 0}, {200, 60});
        object->SetActive(false);
        auto* view = object->AddComponent<JackpotView>();
        view->_winText = P::Label("Win", object->GetTransform(), {200, 30});
        object->SetActive(true);
        Run(0.1);
        EXPECT_EQ(object->ActiveSelf(), !offline);
        EXPECT_EQ(view->_winText->Text(), "1200");
        table->CurrentPot = 3400;
        InfoPushed();
        EXPECT_EQ(view->_winText->Text(), "3400");
    }
}

TEST_F(JackpotViewsTest, TheJackpotTabShowsZerosWithoutTheCreditFiguresAndAfterAJoin) {
    Engine::GameObject* object = Box("JackpotTab", CanvasRect(), {0, 0}, {300, 200});
    object->SetActive(false);
    auto* tab = object->AddComponent<DornvaleJackpotView>();
    tab->_winnerText = P::Label("Winner", object->GetTransform(), {100, 30});
    tab->_loserText = P::Label("Loser", object->GetTransform(), {100, 30});
    tab->_potText = P::Label("Pot", object->GetTransform(), {100, 30});
    auto shown = [tab] {
        return tab->_winnerText->Text() + " " + tab->_loserText->Text() + " " + tab->_potText->Text();
    };
    table->CurrentPot = 900;
    // The credits are used only as a pair, winner then loser. With none or a single one, all three
    // texts are zero, including the pot, although the table still holds 900. The complete case
    // comes first, so the zeros must replace real figures.
    const struct {
        std::vector<std::int32_t> credits;
        const char* shown;
    } cases[] = {{{300, -150}, "300 -150 900"}, {{}, "0 0 0"}, {{300}, "0 0 0"}};
    for (const auto& c : cases) {
        table->CreditForWinner = c.credits;
        tab->Show();
        EXPECT_EQ(shown(), c.shown);
        tab->Hide();
    }
    // Figures are set before Show(), which reads them. A push while the tab is open then moves the
    // pot to 1000, and a join clears all three although the table's values are unchanged.
    table->CreditForWinner = {500, -250};
    tab->Show();
    table->CurrentPot = 1000;
    InfoPushed();
    EXPECT_EQ(shown(), "500 -250 1000");
    table->TableJoinHandler.Raise(table.get());
    EXPECT_EQ(shown(), "0 0 0");
}

TEST_F(JackpotViewsTest, ThePiggyBankCountsUpFromWhereItWasLastSeenOnlyAtPublicTablesOutsideTheArena) {
    table->IsPublic = true;
    BuildPiggyBank();  // nothing loaded yet: the first growth counts from 0
    EXPECT_FALSE(component->GetGameObject()->ActiveSelf());
    // Amount and boost amount are remembered separately. The first boosted load counts from 0, not
    // from 400, as no boost had been seen; the next goes from 1000 to 1300, a change of 300. The
    // last is unboosted and counts from 600, the plain amount that came with the boosted load, to
    // 900.
    const struct {
        const char* name;
        json piggy;
        int value;
        int change;
    } steps[] = {
        {"first, unboosted", Piggy(400, 0), 0, 400},
        {"boosted: from the last boost amount", Piggy(500, 1000), 0, 1000},
        {"boosted again", Piggy(600, 1300), 1000, 300},
        {"unboosted: from the last amount", Piggy(900, 0), 600, 300},
    };
    // Each step counts from what the earlier ones left behind, so they cannot be reordered or run
    // alone.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        Reload(s.piggy);
        EXPECT_TRUE(component->GetGameObject()->ActiveSelf());
        EXPECT_EQ(reward->Value, s.value);
        EXPECT_EQ(reward->Change, s.change);
    }
    table->TableJoinHandler.Raise(table.get());
    EXPECT_FALSE(component->GetGameObject()->ActiveSelf());
}

TEST_F(JackpotViewsTest, ThePiggyBankStaysHiddenAtAPrivateTableAfterAnArenaGameOrWithoutAPiggyBank) {
    // Each case breaks a single condition and keeps the other two, so a widget that appears points
    // to the check that failed.
    const struct {
        const char* name;
        bool isPublic;
        bool arena;
        std::optional<json> piggy;
    } cases[] = {
        {"private", false, false, Piggy(400, 0)},
        {"arena", true, true, Piggy(400, 0)},
        {"no piggy bank", true, false, std::nullopt},
    };
    BuildPiggyBank();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        table->IsPublic = c.isPublic;
        table->HasJoinedArena = c.arena;
        Reload(c.piggy);
        EXPECT_FALSE(component->GetGameObject()->ActiveSelf());
    }
}

} // namespace
