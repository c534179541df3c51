/*
 * Checks the promotion popup from offer to sale on a fake REST server and an in-memory store.
 * Load() puts offer 4 into the promotion module, Open() shows the popup for a package, and
 * PictureLoaded() reveals its panel so that the buy button can be tapped. The server's answer to
 * the availability check and the store's answer to the tap then decide whether the popup stays.
 * Both take some frames to arrive, so a test waits for the request first and settles before it
 * asserts that nothing changed.
 */
#include "tests/screens/shop/ShopScene.h"

#include "screens/shop/PromotionPopup.h"

#include "core/config/GameConfig.h"
#include "webservice/promotion/PromotionPackage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Testing;
using Com::Ombrix::View::PopupName;
using Com::Ombrix::View::Popup::PromotionPopup;
using Com::Ombrix::WebService::Promotion::CheckAvailableArgs;
using Com::Ombrix::WebService::Promotion::PromotionPackage;
using json = nlohmann::json;

// The product id follows the offer id, so Offer(4) is sold as promo.4. The panel texts checked
// below come from the rate, credit and total given here.
json Offer(int id) {
    return {{"id", id},           {"rate", 100},        {"title", "Big offer"}, {"description", "Twice the chips"},
            {"image", "o.png"},   {"displayType", 1},   {"location", "HomePage"}, {"remainTime", 600},
            {"link", nullptr},    {"credit", 10000},    {"total", 20000},       {"price", 2.99},
            {"packageId", "promo." + std::to_string(id)}};
}

class PromotionPopupTest : public ShopScene {
protected:
    PromotionPopupTest() {
        Translate({{"PROMOTION_POPUP_PRICE", "Only [PRICE]"}, {"PROMOTION_POPUP_GET_BUTTON", "Get it"}});
        Com::Ombrix::Core::GlobalManager::SetFeaturesConfig(
            std::make_shared<Com::Ombrix::Config::GameConfig::BaseFeaturesConfig>());
        PurchaseModules();
        Begin();
        Run(0.1);
    }
    ~PromotionPopupTest() override { Com::Ombrix::Core::GlobalManager::SetFeaturesConfig(nullptr); }

    // The module holds the offer and the store sells it; each availability check answers `available`.
    std::shared_ptr<PromotionPackage> Load(bool available = true) {
        server.Route("GET", "/v1/promotion", [available](const FakeRestServer::Request& request) {
            // The list load and the availability check share this path; the promotionIds query
            // alone tells them apart. A 404 for a check therefore leaves the list itself loadable.
            const bool check = request.query.contains("promotionIds");
            return FakeRestServer::Envelope(check && !available ? 404 : 200, json::array({Offer(4)}));
        });
        promotion->Initialize();
        EXPECT_TRUE(PumpUntil([this] { return !promotion->PopupPromotions().empty(); }));
        EXPECT_TRUE(AwaitStore());
        return promotion->PopupPromotions().front();
    }
    void Open(const std::shared_ptr<PromotionPackage>& offer) {
        Popups().ShowPopup(PopupName::Promotion, PromotionPopup::BuildParam(offer));
        Run(1);
    }
    PromotionPopup* Popup() { return PopupOf<PromotionPopup>(); }
    Engine::GameObject& Part(const std::string& path) {
        return *UiDriver::Find(*popupCanvas, "PromotionPopup/Content/" + path);
    }
    std::string Text(const std::string& path) { return UiDriver::TextOf(Part(path)).value_or(""); }
    void PictureLoaded() {
        // Calls the picture's load callback by hand, so the test chooses the moment of the reveal.
        Popup()->_background->OnLoadImage();
        Run(0.1);
    }
    std::size_t Checks() {
        std::size_t checks = 0;
        // RequestsTo() matches the path without the query, so list loads are among its results;
        // the bool adds 1 for a check and 0 for a load.
        for (const auto& request : RequestsTo("GET", "promotion")) checks += request.query.contains("promotionIds");
        return checks;
    }
};

TEST_F(PromotionPopupTest, TheOfferIsShownFromThePackageItselfOnceItsPictureHasLoaded) {
    const auto offer = Load();
    const Base::Table param = PromotionPopup::BuildParam(offer);
    // The pointer form of any_cast gives null when the stored type differs, which the ASSERT below
    // catches before the dereference.
    const auto* held = std::any_cast<std::shared_ptr<PromotionPackage>>(param.Find("PromotionData"));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->get(), offer.get()) << "the package itself, not a copy";

    Open(offer);
    EXPECT_FALSE(UiDriver::IsShown(Part("Panel")));
    EXPECT_FALSE(UiDriver::IsShown(Part("Ray")));
    PictureLoaded();
    EXPECT_TRUE(UiDriver::IsShown(Part("Panel")));
    EXPECT_TRUE(UiDriver::IsShown(Part("Ray")));
    EXPECT_EQ(Text("Panel/Rate"), "100");
    EXPECT_EQ(Text("Panel/OldCredit"), "10000");
    EXPECT_EQ(Text("Panel/NewCredit"), "20000");
    EXPECT_EQ(Text("Panel/Title"), "Big offer");
    EXPECT_EQ(Text("Panel/Description"), "Twice the chips");
    EXPECT_EQ(Text("Panel/Price"), "Only 2.99 €");
    EXPECT_EQ(Text("Panel/GetButton/Label"), "Get it");
    // The popup is active before the answer as well, so its staying open proves something only
    // once the check was sent and its reply handled.
    ASSERT_TRUE(PumpUntil([this] { return Checks() == 1; }));
    Settle();
    EXPECT_TRUE(Popups().IsActive(PopupName::Promotion)) << "still available";
}

TEST_F(PromotionPopupTest, OnlyANegativeAnswerForItsOwnPackageClosesIt) {
    const auto offer = Load();
    Open(offer);
    ASSERT_TRUE(PumpUntil([this] { return Checks() == 1; }));
    Settle();
    // Offer 4 is on show, so a negative answer for 5 has to leave the popup alone.
    promotion->CheckAvailableHandler.Raise(promotion.get(), CheckAvailableArgs{5, false});
    Run(1);
    EXPECT_TRUE(Popups().IsActive(PopupName::Promotion));

    // From here the check for offer 4 itself is refused; the popup is hidden first so that Open()
    // starts a new check.
    server.Route("GET", "/v1/promotion", FakeRestServer::Envelope(404));
    Popups().HidePopup(PopupName::Promotion, true, true);
    Open(offer);
    ASSERT_TRUE(PumpUntil([this] { return !Popups().IsActive(PopupName::Promotion); }));
}

TEST_F(PromotionPopupTest, ABoughtOfferClosesThePopupAndACancelledOneLeavesItOpenWithoutTheLoading) {
    const auto offer = Load();
    Open(offer);
    PictureLoaded();

    store->SetPurchaseFailure(Platform::StorePurchaseFailure::Cancelled);
    ASSERT_TRUE(ui.Tap(Part("Panel/GetButton")));
    EXPECT_TRUE(Popups().IsActive(PopupName::Loading));
    ASSERT_TRUE(PumpUntil([this] { return !Popups().IsActive(PopupName::Loading); }));
    Settle();
    EXPECT_TRUE(Popups().IsActive(PopupName::Promotion));
    // The buy request follows a payment, so a cancelled one leaves the server unasked.
    EXPECT_TRUE(RequestsTo("POST", "promotion/4/buy").empty());

    store->SetPurchaseFailure(std::nullopt);
    server.Route("POST", "/v1/promotion/4/buy", FakeRestServer::Envelope(200, "ok"));
    Run(1);
    ASSERT_TRUE(ui.Tap(Part("Panel/GetButton")));
    ASSERT_TRUE(PumpUntil([this] { return !Popups().IsActive(PopupName::Promotion); }));
    EXPECT_EQ(RequestsTo("POST", "promotion/4/buy").size(), 1u);
    EXPECT_FALSE(Popups().IsActive(PopupName::Loading));
    EXPECT_EQ(Popups().LoadingCount(PopupName::Promotion), 0);
    EXPECT_EQ(AnalyticsCount("promotion_open"), 1);
}

TEST_F(PromotionPopupTest, APurchaseThatCannotStartShowsNoLoading) {
    (void)Load();
    // An offer the module does not hold: the store is never asked, and no answer would come.
    Open(std::make_shared<PromotionPackage>(Offer(9)));
    PictureLoaded();
    ASSERT_TRUE(ui.Tap(Part("Panel/GetButton")));
    // Gives a late loading popup or request the time to appear; without the wait the checks for
    // absence would pass too early.
    Settle();
    EXPECT_FALSE(Popups().IsActive(PopupName::Loading));
    EXPECT_EQ(Popups().LoadingCount(PopupName::Promotion), 0);
    EXPECT_TRUE(Popups().IsActive(PopupName::Promotion));
    EXPECT_TRUE(store->Purchases().empty());
}

} // namespace
