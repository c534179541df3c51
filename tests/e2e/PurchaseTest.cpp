#include "tests/e2e/ClientRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Testing::E2e;

using PurchaseTest = ClientTest;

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
    const std::string buy = "rest POST /v1/shop/item/1/buy";
    ASSERT_TRUE(backend.WaitFor(buy, 2)) << "the kept receipt is sent again after the sign-in" << client.Log();
    ASSERT_TRUE(backend.WaitFor("shop verified order-1 chips 13500")) << client.Log();
    // Back in the lobby after the sign-in, showing the raised total; nothing more is sent or credited.
    const auto raised = client.WaitFor([](const Screen& s) { return s.scene == "HD_Home" && ChipsShowing(s, "13500"); });
    ASSERT_TRUE(raised.reached) << (raised.screen ? raised.screen->Describe() : "no answer") << client.Log();
    EXPECT_EQ(backend.Count("shop verified order-1 chips 13500"), 1u) << "credited once";
    EXPECT_EQ(backend.Count(buy), 2u);
    for (const auto& line : backend.Lines()) EXPECT_FALSE(line.starts_with("shop refused")) << line;
    EXPECT_EQ(client.Quit(), 0) << client.Log();
}

} // namespace
