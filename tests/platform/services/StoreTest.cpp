/*
 * Exercises the in-memory store from initialisation through purchase to consumption, with a
 * listener that records what it is told and answers each delivery as the test decides. Requests go
 * through the controller that the listener receives on initialisation, and one loop frame delivers
 * their outcome. A purchase answered with Complete is consumed at once; one answered with Pending
 * stays until it is confirmed or delivered again at the next initialisation. The later tests put
 * the store on a folder and replace it there, to check what survives a restart.
 */
#include "platform/services/Store.h"

#include "platform/engine/Application.h"
#include "platform/engine/Files.h"
#include "platform/engine/Loop.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Platform;

// Keeps everything the store reports, in order. Its answer field decides what happens to a
// purchase after delivery, so tests set it before the frame that delivers.
struct RecordingListener final : StoreListener {
    // Only a successful initialisation sets the controller; a failed one leaves the earlier
    // controller in place.
    void OnInitialized(std::shared_ptr<StoreController> c) override { controller = std::move(c); }
    void OnInitializeFailed(StoreInitializationFailure reason) override { initFailures.push_back(Name(reason)); }
    PurchaseProcessing ProcessPurchase(const StoreProduct& product) override {
        purchased.push_back(product);
        return answer;
    }
    void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailure reason) override {
        failures.push_back({product.Id, reason});
    }

    std::shared_ptr<StoreController> controller;
    std::vector<std::string> initFailures;
    std::vector<StoreProduct> purchased;
    std::vector<std::pair<std::string, StorePurchaseFailure>> failures;
    // By default a delivered purchase is finished straight away. Pending makes the store hold it
    // until it is confirmed.
    PurchaseProcessing answer = PurchaseProcessing::Complete;
};

class StoreTest : public ::testing::Test {
protected:
    // May be called again on the same store; this is also what brings unfinished purchases back to
    // the listener.
    void Initialize(std::vector<std::string> ids) {
        store->Initialize(listener, {std::move(ids)});
        loop.RunFrames(1);
    }

    // Needs an earlier successful Initialize, since the controller is null until then. The frame
    // delivers either the purchase or its failure.
    void Buy(const std::string& id) {
        listener->controller->InitiatePurchase(id);
        loop.RunFrames(1);
    }

    Engine::SteppedLoop loop;
    std::shared_ptr<InMemoryStore> store = std::make_shared<InMemoryStore>();
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
};

TEST_F(StoreTest, InitialisationGivesTheControllerAndTheConfiguredProducts) {
    // Set before initialisation, so the catalogue handed over already carries the flag.
    store->SetProductAvailable("chips.2", false);
    store->Initialize(listener, {{"chips.1", "chips.2"}});
    EXPECT_FALSE(listener->controller);
    loop.RunFrames(1);
    ASSERT_TRUE(listener->controller);
    ASSERT_TRUE(listener->controller->FindProduct("chips.1"));
    EXPECT_TRUE(listener->controller->FindProduct("chips.1")->AvailableToPurchase);
    // A configured product that can't be bought is still found, with its flag off. Only an id left
    // out of the configuration gives nothing.
    ASSERT_TRUE(listener->controller->FindProduct("chips.2"));
    EXPECT_FALSE(listener->controller->FindProduct("chips.2")->AvailableToPurchase);
    EXPECT_FALSE(listener->controller->FindProduct("chips.3"));
}

TEST_F(StoreTest, ReinitialisingWithALongerListServesTheNewProducts) {
    Initialize({"chips.1"});
    Initialize({"chips.1", "piggy.1"});
    // The second list takes the place of the first, so a product can be added without making a new
    // store.
    EXPECT_TRUE(listener->controller->FindProduct("piggy.1"));
    ASSERT_EQ(store->Configurations().size(), 2u);
    EXPECT_EQ(store->Configurations()[1].ConsumableIds, (std::vector<std::string>{"chips.1", "piggy.1"}));
}

TEST_F(StoreTest, AFailedInitialisationGivesItsReasonAndKeepsTheEarlierCatalogue) {
    Initialize({"chips.1"});
    store->SetInitializationFailure(StoreInitializationFailure::StoreUnavailable);
    // The listener still holds the controller from the first initialisation, and that controller
    // must go on serving the old list: chips.1 is found, piggy.1 is not.
    Initialize({"chips.1", "piggy.1"});
    EXPECT_EQ(listener->initFailures, std::vector<std::string>{"StoreUnavailable"});
    EXPECT_TRUE(listener->controller->FindProduct("chips.1"));
    EXPECT_FALSE(listener->controller->FindProduct("piggy.1"));
}

TEST_F(StoreTest, ASuccessfulPurchaseCarriesAReceiptWithAPayloadAndIsConsumed) {
    Initialize({"chips.1"});
    Buy("chips.1");
    ASSERT_EQ(listener->purchased.size(), 1u);
    // Parsed in two stages, because Payload is a string that itself contains JSON text, not a
    // nested object.
    const auto receipt = nlohmann::json::parse(listener->purchased[0].Receipt);
    ASSERT_TRUE(receipt.contains("Payload"));
    const auto payload = nlohmann::json::parse(receipt["Payload"].get<std::string>());
    EXPECT_TRUE(payload["json"].is_string());
    // The default answer is Complete, so a single frame takes the purchase all the way from bought
    // to consumed, with nothing left pending.
    EXPECT_EQ(store->Purchases(), std::vector<std::string>{"chips.1"});
    EXPECT_EQ(store->Consumed(), std::vector<std::string>{"chips.1"});
    EXPECT_TRUE(store->Pending().empty());
}

TEST_F(StoreTest, APendingPurchaseWaitsForConfirmationAndComesBackAtTheNextInitialisation) {
    // A payload that is not JSON itself; the store has to pass the chosen receipt on as it is.
    store->SetReceipt(R"({"Payload":"plain"})");
    Initialize({"chips.1"});
    listener->answer = PurchaseProcessing::Pending;
    Buy("chips.1");
    EXPECT_EQ(store->Pending(), std::vector<std::string>{"chips.1"});
    EXPECT_TRUE(store->Consumed().empty());

    // Changed before the store is initialised again, because that call redelivers the waiting
    // purchase and acts on the new answer.
    listener->answer = PurchaseProcessing::Complete;
    Initialize({"chips.1"});
    // Two deliveries of a single purchase: one after buying, one after the second initialisation.
    // It is consumed once.
    ASSERT_EQ(listener->purchased.size(), 2u);
    EXPECT_EQ(listener->purchased[1].Receipt, R"({"Payload":"plain"})");
    EXPECT_EQ(store->Consumed(), std::vector<std::string>{"chips.1"});

    listener->answer = PurchaseProcessing::Pending;
    Buy("chips.1");
    // Confirmation goes by transaction id, and an unknown id changes nothing.
    listener->controller->ConfirmPendingPurchase("order-unknown");
    EXPECT_EQ(store->Pending(), std::vector<std::string>{"chips.1"});
    listener->controller->ConfirmPendingPurchase(listener->purchased.back().TransactionId);
    EXPECT_TRUE(store->Pending().empty());
    // One was consumed through the redelivery, the other through the confirmation.
    EXPECT_EQ(store->Consumed().size(), 2u);
}

TEST_F(StoreTest, FailedPurchasesGiveTheirReason) {
    store->SetProductAvailable("promo.1", false);
    Initialize({"chips.1", "promo.1"});
    // An id that was never configured and a configured but unavailable one are refused with the
    // same reason.
    Buy("unknown.1");
    Buy("promo.1");
    // Chosen only now, so that the first two failures come from the products themselves. chips.1
    // is available and fails for this reason alone.
    store->SetPurchaseFailure(StorePurchaseFailure::Cancelled);
    Buy("chips.1");
    const std::vector<std::pair<std::string, StorePurchaseFailure>> expected = {
        {"unknown.1", StorePurchaseFailure::ProductUnavailable},
        {"promo.1", StorePurchaseFailure::ProductUnavailable},
        {"chips.1", StorePurchaseFailure::Cancelled},
    };
    EXPECT_EQ(listener->failures, expected);
    EXPECT_TRUE(listener->purchased.empty());
    EXPECT_TRUE(store->Consumed().empty());
}

TEST_F(StoreTest, AnswersForAListenerThatIsGoneAreDroppedAndThePurchaseStaysUnfinished) {
    Initialize({"chips.1"});
    // A copy of its own, so that the controller can be used after the listener is gone.
    auto controller = listener->controller;
    controller->InitiatePurchase("chips.1");
    // Dropped between the purchase and the frame that would deliver it. The store must not keep
    // the listener alive.
    listener.reset();
    loop.RunFrames(1);
    // The listener would have answered Complete and so emptied this list; an entry here shows that
    // nobody was called.
    EXPECT_EQ(store->Pending(), std::vector<std::string>{"chips.1"});
}

// A store on a data folder, as the app makes it, and the next start's store on the same folder.
class KeptStoreTest : public StoreTest {
protected:
    // Replaces the store the base class made with one that has a folder. The folder member is
    // initialised before this body runs, and the directory is created before the store is given
    // its path.
    KeptStoreTest() {
        std::filesystem::create_directories(folder);
        store = std::make_shared<InMemoryStore>(folder.string());
    }
    ~KeptStoreTest() override { std::filesystem::remove_all(folder); }

    // Imitates a new start after a kill. The new store is constructed while the old one still
    // exists, so it sees only what was already written, nothing saved on destruction. The new
    // listener has no records, no controller and the default answer, so Initialize must follow
    // before buying.
    void Restart() {
        store = std::make_shared<InMemoryStore>(folder.string());
        listener = std::make_shared<RecordingListener>();
    }

    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("dornvale-store-" + std::to_string(::getpid()) + "-" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(KeptStoreTest, APurchaseNotFinishedBeforeAKillIsDeliveredAgainByTheNextStartsStore) {
    Initialize({"chips.1", "chips.2"});
    listener->answer = PurchaseProcessing::Pending;
    Buy("chips.1");
    Buy("chips.2");
    ASSERT_EQ(listener->purchased.size(), 2u);
    // Finishes chips.2 only, the later of the two, so the restart has to tell a finished purchase
    // from an unfinished one.
    listener->controller->ConfirmPendingPurchase(listener->purchased[1].TransactionId);
    // Copied, because Restart replaces the listener that holds it.
    const StoreProduct unfinished = listener->purchased[0];

    Restart();
    // Known before Initialize is called, so the pending list is restored when the store is made;
    // only the delivery waits for a listener.
    EXPECT_EQ(store->Pending(), std::vector<std::string>{"chips.1"});
    Initialize({"chips.1", "chips.2"});
    ASSERT_EQ(listener->purchased.size(), 1u) << "only the purchase never finished";
    EXPECT_EQ(listener->purchased[0].Id, "chips.1");
    EXPECT_EQ(listener->purchased[0].TransactionId, unfinished.TransactionId);
    EXPECT_EQ(listener->purchased[0].Receipt, unfinished.Receipt);
    EXPECT_TRUE(store->Pending().empty()) << "consumed this time";

    // A second restart shows that finishing the purchase was saved as well; otherwise it would be
    // delivered a third time.
    Restart();
    Initialize({"chips.1"});
    EXPECT_TRUE(listener->purchased.empty());
}

TEST_F(KeptStoreTest, APurchaseWhoseListenerIsGoneSurvivesTheRestart) {
    Initialize({"chips.1"});
    auto controller = listener->controller;
    controller->InitiatePurchase("chips.1");
    // Undelivered is treated like unfinished: the purchase must already be on disk although no
    // listener has seen it.
    listener.reset();
    loop.RunFrames(1);
    Restart();
    EXPECT_EQ(store->Pending(), std::vector<std::string>{"chips.1"});
}

TEST_F(KeptStoreTest, TransactionIdsAreNeverRepeatedAcrossRestarts) {
    std::set<std::string> seen;
    for (int start = 0; start < 3; ++start) {
        Initialize({"chips.1"});
        Buy("chips.1");
        Buy("chips.1");
        // insert() gives false for an id already seen. Restart brings a new listener each round,
        // so only this round's two purchases are checked: three rounds of two give the six ids
        // below.
        for (const auto& product : listener->purchased) EXPECT_TRUE(seen.insert(product.TransactionId).second) << product.TransactionId;
        Restart();
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(KeptStoreTest, AnUnreadableFileStartsEmpty) {
    // Written before Restart, so that the new store finds the damaged file. It must start with
    // nothing pending and still be able to sell.
    ASSERT_TRUE(Engine::Files::WriteAllText((folder / "store-purchases.json").string(), "{not json"));
    Restart();
    EXPECT_TRUE(store->Pending().empty());
    Initialize({"chips.1"});
    Buy("chips.1");
    EXPECT_EQ(listener->purchased.size(), 1u);
}

// Each row gives the settings text, whether the listener sees the purchase, whether the purchase
// is finished, and the one log line expected. A value of the wrong type, such as "yes", holds
// nothing and logs nothing, while text that can't be parsed is logged and otherwise ignored.
TEST_F(KeptStoreTest, TheSettingsFileHoldsDeliveriesOrAcknowledgementsForTheRunWithALogLine) {
    const struct {
        const char* settings;
        bool delivered;
        bool finished;
        const char* logged;
    } cases[] = {{R"({"holdDeliveries": true})", false, false, "InMemoryStore: the delivery of order-1 is held"},
                 {R"({"holdAcknowledgements": true})", true, false, "InMemoryStore: the acknowledgement of order-1 is held"},
                 {R"({"holdDeliveries": "yes"})", true, true, nullptr},
                 {"[not json", true, true, "InMemoryStore: unreadable settings, none used"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        // Emptied for each case, so that earlier purchases don't carry over and the first
        // transaction is order-1 again, as the expected log lines need.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(Engine::Files::WriteAllText((folder / "store-settings.json").string(), c.settings));
        std::vector<std::string> logged;
        // Added before Restart, so that messages logged while the store is being made are caught
        // too.
        const auto token = Engine::Application::LogMessageReceived.Add(
            [&](Base::Event<Engine::LogMessageArgs>::Sender, const Engine::LogMessageArgs& e) { logged.push_back(e.message); });
        Restart();
        Initialize({"chips.1"});
        Buy("chips.1");
        EXPECT_EQ(listener->purchased.size(), c.delivered ? 1u : 0u);
        // With acknowledgements held, the listener has answered Complete and the purchase is
        // pending all the same.
        EXPECT_EQ(store->Pending().empty(), c.finished);
        // The handler refers to this round's vector, so it has to be removed before the round
        // ends.
        Engine::Application::LogMessageReceived.Remove(token);
        // Compares the whole list, so any extra message fails the case as well.
        EXPECT_EQ(logged, c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
        // A finished purchase leaves nothing for a further start to deliver.
        if (c.finished) continue;

        // The next start without the file: delivered again and finished.
        std::filesystem::remove(folder / "store-settings.json");
        Restart();
        Initialize({"chips.1"});
        EXPECT_EQ(listener->purchased.size(), 1u);
        EXPECT_TRUE(store->Pending().empty());
    }
}

} // namespace
