#include "tests/e2e/ClientRun.h"

#include "platform/engine/ProtectedStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Testing::E2e;
using Testing::ProcessClock;

using PurchaseTest = ClientTest;

const std::string BuyRequest = "rest POST /v1/shop/item/1/buy";

// The store stand-in's settings for the client's next start; empty: none.
void SetStoreSettings(const Sandbox& run, const std::string& settings) {
    const std::filesystem::path file = run.DataFolder() / "store-settings.json";
    if (settings.empty()) {
        std::filesystem::remove(file);
        return;
    }
    std::filesystem::create_directories(run.DataFolder());
    std::ofstream(file) << settings;
}

// The store's transaction ids that it holds unacknowledged, as its file has them.
std::vector<std::string> StorePending(const Sandbox& run) {
    std::ifstream in(run.DataFolder() / "store-purchases.json");
    const auto stored = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> ids;
    if (!stored.is_object() || !stored.contains("pending") || !stored["pending"].is_array()) return ids;
    for (const auto& one : stored["pending"])
        if (one.is_object() && one.contains("transactionId") && one["transactionId"].is_string())
            ids.push_back(one["transactionId"].get<std::string>());
    return ids;
}

bool Eventually(const std::function<bool()>& done, ProcessClock::duration limit = ScreenDeadline) {
    for (const auto end = ProcessClock::now() + limit; ProcessClock::now() < end;) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

bool ShowsPopup(Client& client, const std::string& popup) {
    return client
        .WaitFor([&](const Screen& s) {
            for (const auto& object : s.objects)
                if (object.path.starts_with("PopupCanvas/" + popup + "/")) return true;
            return false;
        })
        .reached;
}

// A run whose chip purchase the back end fails as its fault says: it ends once the client shows
// `popup` for the answer.
void FailPurchase(const Sandbox& run, Backend& backend, const std::string& popup) {
    Client client(run, backend);
    Screen lobby;
    ASSERT_NO_FATAL_FAILURE(ReachLobby(client, lobby));
    ASSERT_NO_FATAL_FAILURE(StartChipPurchase(client, backend));
    ASSERT_TRUE(backend.WaitFor(BuyRequest)) << client.Log();
    ASSERT_TRUE(ShowsPopup(client, popup)) << client.Log();
    EXPECT_FALSE(backend.Saw("shop verified order-1 chips 13500"));
    EXPECT_EQ(client.Quit(), 0) << client.Log();
}

// The next start on the data folder: the chip pack's receipt ends credited exactly once, the lobby
// shows the total raised once, and the store has been told.
void ExpectCreditedOnceAfterRestart(const Sandbox& run, Backend& backend) {
    Client again(run, backend);
    Screen lobby;
    ASSERT_NO_FATAL_FAILURE(ReachLobby(again, lobby, "13500"));
    EXPECT_TRUE(Eventually([&] { return StorePending(run).empty(); })) << "the store is told" << again.Log();
    EXPECT_EQ(backend.Count("shop verified order-1 chips 13500"), 1u);
    std::size_t credits = 0;
    for (const auto& line : backend.Lines()) credits += line.starts_with("shop verified") ? 1 : 0;
    EXPECT_EQ(credits, 1u) << "one credit in all";
    EXPECT_EQ(again.Quit(), 0) << again.Log();
}

TEST_F(PurchaseTest, AChipPackBoughtInTheShopRaisesTheLobbysChipCountOnce) {
    Backend backend;
    ASSERT_TRUE(backend.Ready()) << "the back end did not name its ports";
    Client client(*run, backend);
    ASSERT_NO_FATAL_FAILURE(ReachLobby(client, lobby));
    ASSERT_NO_FATAL_FAILURE(BuyChips(client, backend, "13500"));
    EXPECT_EQ(backend.Count("shop verified order-1 chips 13500"), 1u) << "the store's receipt is taken once";
    for (const auto& line : backend.Lines()) {
        EXPECT_FALSE(line.starts_with("shop refused")) << line;
        EXPECT_FALSE(line.starts_with("rest unrouted")) << line;
    }
    EXPECT_EQ(client.Quit(), 0) << client.Log();
}

TEST_F(PurchaseTest, APurchaseAnsweredAsAnExpiredSessionIsCreditedOnceAfterTheSignInAgain) {
    Backend backend({"--fault", "buy-session-expired"});
    ASSERT_TRUE(backend.Ready()) << "the back end did not name its ports";
    Client client(*run, backend);
    ASSERT_NO_FATAL_FAILURE(ReachLobby(client, lobby));
    ASSERT_NO_FATAL_FAILURE(StartChipPurchase(client, backend));
    ASSERT_TRUE(backend.WaitFor(BuyRequest, 2)) << "the kept receipt is sent again after the sign-in" << client.Log();
    ASSERT_TRUE(backend.WaitFor("shop verified order-1 chips 13500")) << client.Log();
    // Back in the lobby after the sign-in, showing the raised total; nothing more is sent or credited.
    const auto raised = client.WaitFor([](const Screen& s) { return s.scene == "HD_Home" && ChipsShowing(s, "13500"); });
    ASSERT_TRUE(raised.reached) << (raised.screen ? raised.screen->Describe() : "no answer") << client.Log();
    EXPECT_EQ(backend.Count("shop verified order-1 chips 13500"), 1u) << "credited once";
    EXPECT_EQ(backend.Count(BuyRequest), 2u);
    for (const auto& line : backend.Lines()) EXPECT_FALSE(line.starts_with("shop refused")) << line;
    EXPECT_EQ(client.Quit(), 0) << client.Log();
}

TEST_F(PurchaseTest, APurchaseTheBackEndCouldNotAnswerIsCreditedOnceAtTheNextStart) {
    const struct {
        const char* fault;
        // What the client shows once the answer came.
        const char* popup;
    } cases[] = {{"buy-maintenance", "NoConnectionPopup"}, {"buy-cut", "MessagePopup"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        run = std::make_unique<Sandbox>();
        Backend backend({"--fault", c.fault});
        ASSERT_TRUE(backend.Ready()) << "the back end did not name its ports";
        ASSERT_NO_FATAL_FAILURE(FailPurchase(*run, backend, c.popup));
        ASSERT_NO_FATAL_FAILURE(ExpectCreditedOnceAfterRestart(*run, backend));
    }
}

TEST_F(PurchaseTest, AReceiptKeptForOneAccountIsNotSentUnderAnotherSignedInOnTheSameDevice) {
    {
        Backend first({"--fault", "buy-maintenance"});
        ASSERT_TRUE(first.Ready()) << "the back end did not name its ports";
        ASSERT_NO_FATAL_FAILURE(FailPurchase(*run, first, "NoConnectionPopup"));
    }
    // Signed out, as the settings' sign-out does: the stored sign-in goes, the journal stays.
    Engine::ProtectedStore::SetFolder(run->DataFolder().string());
    Engine::ProtectedStore::Remove("OmbrixToken");
    Engine::ProtectedStore::Flush();

    Backend second({"--account", "43"});
    ASSERT_TRUE(second.Ready()) << "the back end did not name its ports";
    Client client(*run, second);
    ASSERT_NO_FATAL_FAILURE(ReachLobby(client, lobby));
    EXPECT_TRUE(second.Saw("rest POST /v1/auth/device")) << "a new guest signs in";
    // Its own purchase comes after whatever the start and the sign-in would have sent.
    ASSERT_NO_FATAL_FAILURE(BuyChips(client, second, "13500", "second-account"));
    EXPECT_EQ(second.Count(BuyRequest), 1u) << "only its own receipt is sent";
    EXPECT_EQ(second.Count("shop verified order-2 chips 13500"), 1u);
    EXPECT_EQ(StorePending(*run), std::vector<std::string>{"order-1"}) << "the first account's purchase waits for it";
    EXPECT_EQ(client.Quit(), 0) << client.Log();
}

// Where a chip purchase is cut short by a kill, and what shows the client has reached that point.
struct KillPoint {
    const char* name;
    std::vector<std::string> world;
    // The store stand-in's settings for the run that is killed.
    std::string store;
    // Logged by the client at the point, or else reported by the back end.
    std::string clientLine;
    std::string backendLine;
};

void PrintTo(const KillPoint& point, std::ostream* out) { *out << point.name; }

class KilledPurchaseTest : public ClientTest, public testing::WithParamInterface<KillPoint> {};

TEST_P(KilledPurchaseTest, IsCreditedOnceAfterTheRestart) {
    const KillPoint& point = GetParam();
    Backend backend(point.world);
    ASSERT_TRUE(backend.Ready()) << "the back end did not name its ports";
    SetStoreSettings(*run, point.store);
    {
        Client client(*run, backend);
        ASSERT_NO_FATAL_FAILURE(ReachLobby(client, lobby));
        ASSERT_NO_FATAL_FAILURE(StartChipPurchase(client, backend));
        if (!point.clientLine.empty())
            ASSERT_TRUE(Eventually([&] { return !client.LogLines(point.clientLine).empty(); })) << client.Log();
        else
            ASSERT_TRUE(backend.WaitFor(point.backendLine)) << client.Log();
        ASSERT_TRUE(client.Kill());
        EXPECT_EQ(StorePending(*run), std::vector<std::string>{"order-1"}) << "charged, never acknowledged";
    }
    SetStoreSettings(*run, "");
    ASSERT_NO_FATAL_FAILURE(ExpectCreditedOnceAfterRestart(*run, backend));
}

INSTANTIATE_TEST_SUITE_P(
    AtEachStep, KilledPurchaseTest,
    testing::Values(KillPoint{"AfterTheChargeBeforeTheRequest", {}, R"({"holdDeliveries": true})",
                              "InMemoryStore: the delivery of order-1 is held", ""},
                    KillPoint{"AfterTheRequestBeforeItsAnswer", {"--fault", "buy-answer-held"}, "", "",
                              "shop verified order-1 chips 13500"},
                    KillPoint{"AfterTheAnswerBeforeTheAcknowledgement", {}, R"({"holdAcknowledgements": true})",
                              "InMemoryStore: the acknowledgement of order-1 is held", ""}),
    [](const auto& killPoint) { return std::string(killPoint.param.name); });

} // namespace
