/*
 * Runs the piggy bank popup from the server's offer to the store purchase and the buy request.
 * Load brings in the offer, Open shows the popup, and PictureLoaded stands for the arrival of the
 * background, without which the panel and its button stay hidden. The purchase tests then follow
 * the loading count kept under the popup's own name, which has to return to zero whether the
 * purchase succeeds, is cancelled or cannot start.
 */
#include "tests/screens/shop/ShopScene.h"

#include "screens/shop/PiggyBankPopup.h"

#include "core/config/GameConfig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Testing;
using Com::Ombrix::View::PopupName;
using Com::Ombrix::View::Popup::PiggyBankPopup;
using testing::ElementsAre;
using json = nlohmann::json;

// The offer counts as boosted when boostAmount differs from amount: 500 and 800 show both numbers,
// 500 and 500 just the final one. The boost time is in seconds.
json Piggy(int amount, int boostAmount, long long boostRemainTime) {
    return {{"id", 4},          {"amount", amount},        {"boostAmount", boostAmount},
            {"price", 4.99},    {"boostRemainTime", boostRemainTime}, {"packageId", "piggy.1"},
            {"link", ""},       {"title", "Piggy"},        {"description", "Break it"},
            {"image", "pig.png"}, {"thumbnail", "pig-small.png"}};
}

class PiggyBankPopupTest : public ShopScene {
protected:
    PiggyBankPopupTest() {
        // The [PRICE] mark is replaced by the formatted price, which makes the label "Break it for
        // 4.99 €".
        Translate({{"PURCHASE_PIGGY_BANK", "Break it for [PRICE]"}, {"MINUTES", "min"}, {"SECONDS", "s"}});
        Com::Ombrix::Core::GlobalManager::SetFeaturesConfig(
            std::make_shared<Com::Ombrix::Config::GameConfig::BaseFeaturesConfig>());
        PurchaseModules();
        Begin();
        Run(0.1);
    }
    // The config is global and would otherwise outlive this fixture.
    ~PiggyBankPopupTest() override { Com::Ombrix::Core::GlobalManager::SetFeaturesConfig(nullptr); }

    // Leaving out the data gives an envelope with a bare code, as for a player without a piggy
    // bank. The first call starts the module and later ones reload it, told apart by the requests
    // already made, so a test may load several offers in turn. The store is not awaited here;
    // tests that buy do that themselves.
    void Load(int code, std::optional<json> data = std::nullopt) {
        server.Route("GET", "/v1/piggybank",
                     data ? FakeRestServer::Envelope(code, std::move(*data)) : FakeRestServer::Envelope(code));
        const std::size_t before = RequestsTo("GET", "piggybank").size();
        if (before == 0) piggyBank->Initialize();
        else piggyBank->Reload();
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo("GET", "piggybank").size() > before; }));
        Settle();
    }
    void Open() {
        Popups().ShowPopup(PopupName::PiggyBank);
        Run(1);
    }
    PiggyBankPopup* Popup() { return PopupOf<PiggyBankPopup>(); }
    Engine::GameObject& Part(const std::string& path) {
        return *UiDriver::Find(*popupCanvas, "PiggyBankPopup/Content/" + path);
    }
    std::string Text(const std::string& path) { return UiDriver::TextOf(Part(path)).value_or(""); }
    bool Shown(const std::string& path) { return UiDriver::IsShown(Part(path)); }
    // The background picture arrives.
    void PictureLoaded() {
        // Calls the image's load handler directly, so the test decides when the picture arrives
        // and can look at the popup before it.
        Popup()->_background->OnLoadImage();
        Run(0.1);
    }
};

TEST_F(PiggyBankPopupTest, TheOfferShowsItsAmountsOnceThePictureHasLoadedAndTheBoostFromTheNextTick) {
    struct Case {
        int amount, boostAmount;
        bool boosted;
        std::string finalAmount;
    };
    // The second case goes through a reload and a fresh opening, so it also shows that nothing of
    // the boosted offer is left on the panel.
    for (const Case& c : {Case{500, 800, true, "800"}, Case{500, 500, false, "500"}}) {
        SCOPED_TRACE(c.boostAmount);
        Load(200, Piggy(c.amount, c.boostAmount, 90));
        Open();
        EXPECT_FALSE(Shown("Panel")) << "hidden until its picture is there";
        PictureLoaded();
        ASSERT_TRUE(Shown("Panel"));
        EXPECT_EQ(Text("Panel/Title"), "Piggy");
        EXPECT_EQ(Text("Panel/Description"), "Break it");
        EXPECT_EQ(Text("Panel/PurchaseButton/Label"), "Break it for 4.99 €");
        EXPECT_EQ(Text("Panel/FinalAmount"), c.finalAmount);
        EXPECT_EQ(Shown("Panel/Amount"), c.boosted);
        if (c.boosted) {
            EXPECT_EQ(Text("Panel/Amount"), "500");
        }
        // The countdown is filled by the one-second tick, not by the opening, so a tick has to
        // pass before it can be checked.
        Second();
        EXPECT_EQ(Shown("Panel/CountDown"), c.boosted);
        if (c.boosted) {
            // Ninety seconds is a minute and a half, and the display rounds it up to two.
            EXPECT_EQ(Text("Panel/CountDown/Time"), "2 min");
        }
        Popups().HidePopup(PopupName::PiggyBank, true, true);
        Run(0.5);
    }
}

TEST_F(PiggyBankPopupTest, ABoughtPiggyBankClosesThePopupAndAFailedPaymentOnlyReleasesTheLoading) {
    Load(200, Piggy(500, 800, 90));
    ASSERT_TRUE(AwaitStore());
    Open();
    PictureLoaded();

    // The failure stays set until it is cleared below, so the second tap would be cancelled too
    // without that reset.
    store->SetPurchaseFailure(Platform::StorePurchaseFailure::Cancelled);
    ASSERT_TRUE(ui.Tap(Part("Panel/PurchaseButton")));
    EXPECT_EQ(Popups().LoadingCount(PopupName::PiggyBank), 1);
    ASSERT_TRUE(PumpUntil([this] { return Popups().LoadingCount(PopupName::PiggyBank) == 0; }));
    Settle();
    EXPECT_FALSE(Popups().IsActive(PopupName::Loading));
    // A failed payment keeps the popup open so that the player can try again.
    EXPECT_TRUE(Popups().IsActive(PopupName::PiggyBank));
    EXPECT_TRUE(RequestsTo("POST", "piggybank/buy").empty()) << "a cancelled purchase sends nothing";

    store->SetPurchaseFailure(std::nullopt);
    server.Route("POST", "/v1/piggybank/buy", FakeRestServer::Envelope(200, "ok"));
    Run(1);  // past the button's repeat guard
    ASSERT_TRUE(ui.Tap(Part("Panel/PurchaseButton")));
    ASSERT_TRUE(PumpUntil([this] { return !RequestsTo("POST", "piggybank/buy").empty(); }));
    ASSERT_TRUE(PumpUntil([this] { return !Popups().IsActive(PopupName::PiggyBank); }));
    EXPECT_EQ(Popups().LoadingCount(PopupName::PiggyBank), 0);
    EXPECT_FALSE(Popups().IsActive(PopupName::Loading));
    // The store lists attempts, not successes: the cancelled purchase and the completed one both
    // appear.
    EXPECT_THAT(store->Purchases(), ElementsAre("piggy.1", "piggy.1"));
}

TEST_F(PiggyBankPopupTest, APiggyBankTheStoreCannotSellEndsTheWaitAtOnce) {
    Load(200, Piggy(500, 800, 90));
    ASSERT_TRUE(AwaitStore());
    // Withdrawn after the store is ready, so the refusal concerns this product and not a store
    // still starting up.
    store->SetProductAvailable("piggy.1", false);
    Open();
    PictureLoaded();

    ASSERT_TRUE(ui.Tap(Part("Panel/PurchaseButton")));
    Settle();
    // No store answer will come for a purchase that never began, so the loading has to be released
    // without waiting for one.
    EXPECT_EQ(Popups().LoadingCount(PopupName::PiggyBank), 0);
    EXPECT_FALSE(Popups().IsActive(PopupName::Loading));
    EXPECT_TRUE(Popups().IsActive(PopupName::PiggyBank));
    EXPECT_TRUE(store->Purchases().empty());
}

TEST_F(PiggyBankPopupTest, WithoutAPiggyBankThePanelStaysHiddenAndNothingIsBought) {
    Load(404);
    Open();
    EXPECT_FALSE(Shown("Panel"));
    // The hidden panel leaves no button to tap, so the click is raised directly to show that the
    // handler itself does nothing without an offer.
    Popup()->_purchaseButton->ClickHandler.Raise(Popup()->_purchaseButton.Get());
    Settle();
    EXPECT_EQ(Popups().LoadingCount(PopupName::PiggyBank), 0);
    EXPECT_FALSE(Popups().IsActive(PopupName::Loading));
    EXPECT_TRUE(store->Purchases().empty());
}

} // namespace
