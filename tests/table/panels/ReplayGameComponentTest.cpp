/*
 * Taps the replay, new-match and leave buttons at a priced table and checks which requests go out.
 * The fixture registers a credit module, hooks the table's send function and builds the component
 * last. A test then sets the balance with Chips, taps with TapButton and compares the recorded
 * strings in sent. Game ends, ad completion and the offline flag are driven by hand, so a test
 * decides when a waiting request may go.
 */
#include "table/panels/ReplayGameComponent.h"
#include "table/scene/ScenePrefabs.h"

#include "tests/table/TableScene.h"

#include "core/ads/AdsAdapter.h"
#include "core/config/IGameConfig.h"
#include "webservice/core/WSManager.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/credit/CreditRecords.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using Com::Ombrix::View::InGame::ReplayGameComponent;
using Com::Ombrix::Smartfox::Table::TableStatus;

// An ads network whose interstitial, when ready, stays on screen until the test closes it.
class TestAds final : public Com::Ombrix::Ads::AdsAdapter {
public:
    // Tests flip this between taps, so one adapter serves both the path through an ad and the
    // direct path.
    bool ready = true;
    int shown = 0;
    bool IsInterstitialReady() override { return ready; }
    bool IsRewardedVideoReady() override { return false; }
    // Counting without completing keeps the request waiting; it moves on when the test calls
    // Close.
    void ShowInterstitial() override { ++shown; }
    using AdsAdapter::ShowInterstitial;
    void Close() { OnComplete(); }
};

// The host is a loopback address, so a request made through this configuration stays on the
// machine.
class WSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    int AppId() const override { return 9; }
    std::string Host() const override { return "http://127.0.0.1:1/v1"; }
    std::string AppVersion() const override { return "1.0"; }
};

// The replay buttons at a table whose seat costs 500 chips, with the table module's requests
// recorded.
class ReplayGameComponentTest : public Testing::TableScene {
protected:
    ReplayGameComponentTest() {
        // The credit module is registered before the manager is made global, and both steps come
        // before the component exists, so a lookup made at its start-up finds them.
        wsManager->InitializeModule({credit});
        Com::Ombrix::Core::GlobalManager::SetWsManager(wsManager);
        // A request is recorded as prefix, dot, command: prefix "t" with command 9 becomes "t.9".
        // The parameters are dropped, and returning true reports the send as done.
        table->SetSendRequest([this](const std::string& prefix, int command, Platform::Realtime::ParamObjectPtr) {
            sent.push_back(prefix + "." + std::to_string(command));
            return true;
        });
        table->CreditForJoin = 500;
        table->SetStatus(TableStatus::NotPlaying);
        Engine::GameObject* object = Box("Replay", CanvasRect(), {100, 100}, {600, 100});
        // The object stays inactive until the three buttons are assigned, so the component does
        // not wake with empty references.
        object->SetActive(false);
        replay = object->AddComponent<ReplayGameComponent>();
        namespace P = Com::Ombrix::View::Prefab;
        replay->_replayBtn = P::Button("ReplayButton", object->GetTransform(), {150, 60}, {-200, 0});
        replay->_newMatchBtn = P::Button("NewMatchButton", object->GetTransform(), {150, 60}, {0, 0});
        replay->_leaveTableBtn = P::Button("LeaveButton", object->GetTransform(), {150, 60}, {200, 0});
        object->SetActive(true);
        // New buttons ignore clicks for half a second; 0.6 s puts the first tap past that.
        Run(0.6);
    }
    // The global pointer is cleared here because this fixture's manager goes away with its
    // members, right after this body.
    ~ReplayGameComponentTest() override { Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr); }

    // The figure is the new balance and not an addition: going from 500 to 499 must fall below the
    // price.
    void Chips(int chips) { credit->UpdateCredit(chips, Com::Ombrix::WebService::Credit::CreditEarnType::Reload); }
    // The name must belong to a button under the replay object, since the search result is
    // dereferenced. The result tells whether the tap landed, not whether a request was sent.
    bool TapButton(const char* name) {
        const bool hit = ui.Tap(*Testing::UiDriver::Find(*replay->GetGameObject(), name));
        Run(0.6);
        return hit;
    }

    std::shared_ptr<Com::Ombrix::WebService::Credit::CreditManager> credit =
        std::make_shared<Com::Ombrix::WebService::Credit::CreditManager>();
    std::shared_ptr<Com::Ombrix::WebService::WSManager> wsManager =
        std::make_shared<Com::Ombrix::WebService::WSManager>(std::make_shared<WSConfig>());
    ReplayGameComponent* replay = nullptr;
    std::vector<std::string> sent;
};

TEST_F(ReplayGameComponentTest, ReplayAndNewMatchAskForTheTablesPriceAndNoLess) {
    // The balances sit on both sides of the price of 500: 500 is enough and 499 is one short. An
    // empty list means that the tap sends nothing.
    const struct {
        int chips;
        const char* button;
        std::vector<std::string> sent;
    } cases[] = {
        {500, "ReplayButton", {"t.9"}},     // exactly the price
        {499, "ReplayButton", {}},          // the no-money path, never a refused join
        {500, "NewMatchButton", {"t.10"}},
        {120, "NewMatchButton", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.chips));
        sent.clear();
        Chips(c.chips);
        // A successful replay leaves its button disabled, so the second row could not tap it
        // without this.
        replay->_replayBtn->SetIsEnable(true);
        ASSERT_TRUE(TapButton(c.button));
        EXPECT_EQ(sent, c.sent);
    }
}

TEST_F(ReplayGameComponentTest, AReplayDisablesItsButtonUntilTheNextGameEnd) {
    Chips(1000);
    ASSERT_TRUE(TapButton("ReplayButton"));
    EXPECT_FALSE(replay->_replayBtn->IsEnable());
    // The result is not asserted, as the button is disabled by now. The single entry in sent shows
    // that this tap added no request.
    TapButton("ReplayButton");
    EXPECT_EQ(sent, std::vector<std::string>{"t.9"});
    // No frame runs between the event and the check, so the handler itself has to enable the
    // button.
    game->GameEndHandler.Raise(game.get(), {});
    EXPECT_TRUE(replay->_replayBtn->IsEnable());
}

TEST_F(ReplayGameComponentTest, OfflineTheNewMatchDoesNothingAndTheLeaveButtonGoesAfterTheGame) {
    // 1000 chips cover the price, so the empty list below is owed to the offline flag and not to a
    // lack of money.
    Chips(1000);
    game->IsOffline = true;
    game->GameEndHandler.Raise(game.get(), {});
    EXPECT_FALSE(replay->_leaveTableBtn->GetGameObject()->ActiveSelf());
    TapButton("NewMatchButton");
    EXPECT_TRUE(sent.empty());
    game->IsOffline = false;
}

TEST_F(ReplayGameComponentTest, APlayerWithoutVipWatchesTheInterstitialFirst) {
    auto* ads = Engine::GameObject::Create("AdsAdapter")->AddComponent<TestAds>();
    Com::Ombrix::Core::GlobalManager::SetAds(ads);
    Chips(1000);
    credit->VipStatusUpdate(false);
    ASSERT_TRUE(TapButton("ReplayButton"));
    EXPECT_EQ(ads->shown, 1);
    EXPECT_TRUE(sent.empty()) << "not before the ad has closed";
    // The button is disabled at the tap, before the request exists, so a second replay cannot be
    // queued while the ad shows.
    EXPECT_FALSE(replay->_replayBtn->IsEnable()) << "queued";
    ads->Close();
    EXPECT_EQ(sent, std::vector<std::string>{"t.9"});

    // Chips spent while the ad showed: no join the server would refuse.
    sent.clear();
    ASSERT_TRUE(TapButton("NewMatchButton"));
    // The balance is enough at the tap but 100 is below 500 when the ad closes, so the price has
    // to be checked again at that moment.
    Chips(100);
    ads->Close();
    EXPECT_TRUE(sent.empty());

    // No interstitial ready: the request goes at once; a VIP player sees no ad.
    Chips(1000);
    ads->ready = false;
    ASSERT_TRUE(TapButton("NewMatchButton"));
    EXPECT_EQ(sent, std::vector<std::string>{"t.10"});
    ads->ready = true;
    credit->VipStatusUpdate(true);
    // The first replay disabled the button and no game end has been raised since, so the test
    // enables it by hand.
    replay->_replayBtn->SetIsEnable(true);
    ASSERT_TRUE(TapButton("ReplayButton"));
    // The list was not cleared after the new match, so both requests appear in the order they were
    // sent.
    EXPECT_EQ(sent, (std::vector<std::string>{"t.10", "t.9"}));
    // The two ads belong to the first replay and the first new match. The taps with no ad ready
    // and with VIP status add none.
    EXPECT_EQ(ads->shown, 2);
    Com::Ombrix::Core::GlobalManager::SetAds({});
}

// No balance is set here: leaving does not depend on the join price.
TEST_F(ReplayGameComponentTest, LeaveSendsTheLeaveRequest) {
    ASSERT_TRUE(TapButton("LeaveButton"));
    EXPECT_EQ(sent, std::vector<std::string>{"t.7"});
}

} // namespace
