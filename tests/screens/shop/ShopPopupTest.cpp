/*
 * Plays the generic chip shop popup as a player would: packages and offers are loaded from the
 * fake server, the popup is opened for the player or for a gift, rows are tapped, and the buy
 * requests and the visible rows are compared. LoadPackages() and LoadPromotions() come before
 * Open() where a test wants the content there from the start; without promotions the tab bar is
 * hidden. Part() and Rows() read the live popup, so they need it to be in the canvas. The last two
 * tests look at rendered pixels.
 */
#include "tests/screens/shop/ShopScene.h"

#include "screens/shop/ShopPopup.h"

#include "core/config/GameConfig.h"
#include "platform/gui/Image.h"
#include "realtime/SmartfoxManager.h"
#include "webservice/promotion/PromotionPackage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Testing;
using Com::Ombrix::View::PopupName;
using Com::Ombrix::View::Popup::ShopPopup;
using Com::Ombrix::View::Popup::Shop::PromotionItem;
using Com::Ombrix::View::Popup::Shop::ShopItem;
using testing::ElementsAre;
using json = nlohmann::json;

// Product ids follow the package id, so a purchase of package 2 ends in the store as chips.2.
json Package(int id, int credit, double price = 1.99) {
    return {{"id", id},         {"credit", credit}, {"price", price}, {"currency", "EUR"},
            {"image", "p.png"}, {"link", nullptr},  {"packageId", "chips." + std::to_string(id)}};
}

// The rate is a percentage on top of 1000 chips: 50 gives a total of 1500 and 200 gives 3000. The
// tests use the rate to fix the order of the rows and remainTime to fix the time shown.
json Offer(int id, int rate, long long remainTime = 600) {
    return {{"id", id},           {"rate", rate},     {"title", "Offer " + std::to_string(id)},
            {"description", "More chips"}, {"image", ""}, {"displayType", 0},
            {"location", "Shop"}, {"remainTime", remainTime}, {"link", nullptr},
            {"credit", 1000},     {"total", 1000 + rate * 10}, {"price", 4.99},
            {"packageId", "promo." + std::to_string(id)}};
}

std::string Field(const FakeRestServer::Request& request, const std::string& name) {
    const auto found = request.form.find(name);
    return found == request.form.end() ? "(none)" : found->second;
}

// The framework's chip shop stands in the canvas in place of the product's.
class ShopPopupTest : public ShopScene {
protected:
    ShopPopupTest() : ShopScene("GenericShopPopup") {
        Translate({{"SHOP_POPUP_TITLE", "Chip shop"},
                   {"SHOP_POPUP_OFFER_TITLE", "Send chips"},
                   {"SHOP_POPUP_PROMOTION_TITLE", "Offers"},
                   {"SHOP_POPUP_TAB_PACKAGES", "Chips"},
                   {"SHOP_POPUP_TAB_PROMOTIONS", "Special offers"},
                   {"SHOP_POPUP_VIP_LABEL", "VIP players get more"},
                   {"DAYS", "days"},
                   {"HOURS", "hours"},
                   {"MINUTES", "min"}});
        Com::Ombrix::Core::GlobalManager::SetFeaturesConfig(
            std::make_shared<Com::Ombrix::Config::GameConfig::BaseFeaturesConfig>());
        PurchaseModules();
        (void)shop->PurchasedItemHandler.Add(
            [this](const void*, const Com::Ombrix::WebService::Shop::PurchaseItemArgs&) { ++purchased; });
        Begin();
        Run(0.1);
    }
    ~ShopPopupTest() override { Com::Ombrix::Core::GlobalManager::SetFeaturesConfig(nullptr); }

    void LoadPackages(json packages) {
        Answer("GET", "shop/item", 200, std::move(packages));
        // Counted before Initialize(), so that a request from an earlier load cannot end the wait.
        const std::size_t before = RequestsTo("GET", "shop/item").size();
        shop->Initialize();
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo("GET", "shop/item").size() > before; }));
        ASSERT_TRUE(AwaitStore());
    }
    void LoadPromotions(json offers) {
        Answer("GET", "promotion", 200, std::move(offers));
        promotion->Initialize();
        ASSERT_TRUE(PumpUntil([this] { return promotion->HasPromotion(); }));
        ASSERT_TRUE(AwaitStore());
    }
    void Open(std::optional<int> toAccountId = std::nullopt) {
        // Without an account the popup is for the player and ToAccountId() reads -1; with one it
        // is a gift.
        if (toAccountId) Popups().ShowShopPopup(*toAccountId);
        else Popups().ShowShopPopup();
        Run(1);
    }
    void Close() {
        Popups().HidePopup(PopupName::Shop, false, true);
        Run(1);
    }

    ShopPopup* Popup() { return dynamic_cast<ShopPopup*>(Popups().RetrieveModule(PopupName::Shop)); }
    Engine::GameObject& Part(const std::string& path) {
        Engine::GameObject* found = UiDriver::Find(*Popup()->GetGameObject(), "Content/" + path);
        // A wrong path fails the test here; the popup's root is returned then, because a reference
        // cannot be null and the test goes on.
        EXPECT_NE(found, nullptr) << path;
        return found ? *found : *Popup()->GetGameObject();
    }
    std::string Text(const std::string& path) { return UiDriver::TextOf(Part(path)).value_or(""); }
    bool TabBarShown() { return UiDriver::IsShown(Part("Tabs")); }

    // The rows the list shows, top first.
    template <class Row> std::vector<Row*> Rows() {
        std::vector<Row*> rows;
        // The list holds package rows or promotion rows depending on the tab; the cast picks the
        // wanted kind, so asking for the other kind yields an empty result.
        for (auto* item : Popup()->_enhancedScroll->ViewItems())
            if (auto* row = dynamic_cast<Row*>(item)) rows.push_back(row);
        // Sorted by index since the scroller's own order of views is not relied on.
        std::sort(rows.begin(), rows.end(), [](const Row* a, const Row* b) { return a->Index() < b->Index(); });
        return rows;
    }
    std::vector<std::string> Column(const std::string& name) {
        std::vector<std::string> texts;
        for (auto* row : Rows<ShopItem>())
            texts.push_back(UiDriver::TextOf(*UiDriver::Find(*row->GetGameObject(), name)).value_or(""));
        return texts;
    }
    std::vector<int> PromotionIds() {
        std::vector<int> ids;
        for (auto* row : Rows<PromotionItem>()) ids.push_back(row->ItemId());
        return ids;
    }
    // Index i is the place from the top, not the package id; at() throws if the row is not there.
    bool TapRow(std::size_t i) { return ui.Tap(*Rows<ShopItem>().at(i)->PurchaseButton->GetGameObject()); }
    std::vector<FakeRestServer::Request> Buys(int id) { return RequestsTo("POST", "shop/item/" + std::to_string(id) + "/buy"); }

    int purchased = 0;
};

TEST_F(ShopPopupTest, APlayerBuysAPackageFromTheListAndTheChipsArriveOnTheHeader) {
    // Given as 2, 1, 3 but listed by rising chips, so row 1 below is package 2 with 5000.
    LoadPackages(json::array({Package(2, 5000), Package(1, 1000), Package(3, 20000)}));
    credit->UpdateCredit(300, 0);
    Open();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Text("Title"), "Chip shop");
    EXPECT_EQ(Text("Chip"), "300");
    EXPECT_FALSE(TabBarShown()) << "no promotion to offer";
    EXPECT_THAT(Column("Chip"), ElementsAre("1000", "5000", "20000"));
    EXPECT_THAT(Column("PurchaseButton/Label"), ElementsAre("1.99 €", "1.99 €", "1.99 €"));
    std::vector<bool> shaded;
    for (auto* row : Rows<ShopItem>()) shaded.push_back(row->_background->Enabled());
    EXPECT_THAT(shaded, ElementsAre(false, true, false)) << "every other row shaded";

    Answer("POST", "shop/item/2/buy", 200, "ok");
    ASSERT_TRUE(TapRow(1));
    // The shop's loading is counted under PopupName::None, and it is up as soon as the tap
    // returns.
    EXPECT_EQ(Popups().LoadingCount(PopupName::None), 1);
    ASSERT_TRUE(PumpUntil([this] { return Popups().LoadingCount(PopupName::None) == 0; }));
    ASSERT_EQ(Buys(2).size(), 1u);
    EXPECT_EQ(Field(Buys(2)[0], "toAccountId"), "(none)");
    EXPECT_EQ(purchased, 1);
    EXPECT_THAT(store->Consumed(), ElementsAre("chips.2"));
    // The test moves the balance itself; what it checks is that the open popup follows the credit
    // module.
    credit->UpdateCredit(5300, 0);
    Run(0.1);
    EXPECT_EQ(Text("Chip"), "5300");
}

TEST_F(ShopPopupTest, AGiftListsOnlyPackagesAndTheNextOpeningOffersPromotionsFreshlyLoaded) {
    LoadPackages(json::array({Package(1, 1000)}));
    // Offers are listed by falling rate: 200, 100, 50 gives the ids 8, 9, 7.
    LoadPromotions(json::array({Offer(7, 50), Offer(8, 200), Offer(9, 100)}));
    Answer("POST", "shop/item/1/buy", 200, "ok");

    Open(57);
    EXPECT_EQ(Popup()->ToAccountId(), 57);
    EXPECT_EQ(Text("Title"), "Send chips");
    EXPECT_FALSE(TabBarShown()) << "a gift is never a promotion";
    ASSERT_EQ(Rows<ShopItem>().size(), 1u);
    EXPECT_TRUE(Rows<PromotionItem>().empty());
    ASSERT_TRUE(TapRow(0));
    ASSERT_TRUE(PumpUntil([this] { return purchased == 1; }));
    ASSERT_EQ(Buys(1).size(), 1u);
    EXPECT_EQ(Buys(1)[0].form.count("toAccountId"), 1u);
    EXPECT_EQ(Field(Buys(1)[0], "toAccountId"), "57");
    Close();

    // Taken before the popup opens, because selecting the promotion tab sends the reload that has
    // to add exactly one.
    const std::size_t loads = RequestsTo("GET", "promotion").size();
    Open();
    EXPECT_EQ(Popup()->ToAccountId(), -1);
    EXPECT_EQ(Text("Title"), "Chip shop");
    EXPECT_TRUE(TabBarShown());
    ASSERT_TRUE(PumpUntil([this] { return Rows<PromotionItem>().size() == 3; }));
    EXPECT_EQ(RequestsTo("GET", "promotion").size(), loads + 1) << "the promotion tab reloads the offers";
    EXPECT_THAT(PromotionIds(), ElementsAre(8, 9, 7));
    EXPECT_EQ(AnalyticsCount("shop_select_tab_promotion"), 1);

    ASSERT_TRUE(ui.Tap(Part("Tabs/PackageTab")));
    Run(0.5);
    EXPECT_TRUE(Rows<PromotionItem>().empty());
    ASSERT_EQ(Rows<ShopItem>().size(), 1u);
    ASSERT_TRUE(TapRow(0));
    ASSERT_TRUE(PumpUntil([this] { return purchased == 2; }));
    // The gift's account must not survive the reopening, so the second buy request has to lack the
    // field.
    ASSERT_EQ(Buys(1).size(), 2u);
    EXPECT_EQ(Field(Buys(1)[1], "toAccountId"), "(none)") << "bought for the player again";
}

TEST_F(ShopPopupTest, RemovedPromotionsReloadTheListAndTheLastOneMovesToThePackages) {
    LoadPackages(json::array({Package(1, 1000)}));
    // Offer 4 has 259200 + 18000 = 277200 seconds left, shown as 3 days 5 hours; offer 5 has 72000
    // + 900 = 72900, shown as 20 hours 15 min. The stopwatch clock stands still, as this test does
    // not call Second(), so these round values do not drop to the next lower unit.
    LoadPromotions(json::array({Offer(4, 50, 3 * 86400 + 5 * 3600), Offer(5, 200, 20 * 3600 + 15 * 60)}));
    Open();
    ASSERT_TRUE(PumpUntil([this] { return Rows<PromotionItem>().size() == 2; }));
    EXPECT_THAT(PromotionIds(), ElementsAre(5, 4));
    struct Case {
        std::size_t row;
        std::string dayText, dayLabel, hourText, hourLabel;
    };
    // The views are named for days and hours but hold the two largest units: below a day DayText
    // carries hours and HourText minutes. Row 0 is offer 5, whose rate is higher.
    for (const Case& c : {Case{0, "20", "hours", "15", "min"}, Case{1, "3", "days", "5", "hours"}}) {
        Engine::GameObject& row = *Rows<PromotionItem>()[c.row]->GetGameObject();
        EXPECT_EQ(UiDriver::TextOf(*UiDriver::Find(row, "Info/DayText")), c.dayText);
        EXPECT_EQ(UiDriver::TextOf(*UiDriver::Find(row, "Info/DayLabel")), c.dayLabel);
        EXPECT_EQ(UiDriver::TextOf(*UiDriver::Find(row, "Info/HourText")), c.hourText);
        EXPECT_EQ(UiDriver::TextOf(*UiDriver::Find(row, "Info/HourLabel")), c.hourLabel);
    }

    promotion->RemovePromotion(5);
    Run(0.5);
    EXPECT_THAT(PromotionIds(), ElementsAre(4));
    EXPECT_TRUE(TabBarShown());

    // With the last offer gone the promotion tab has nothing to show, so the popup has to hide the
    // tabs and select the packages itself.
    promotion->RemovePromotion(4);
    Run(0.5);
    EXPECT_FALSE(TabBarShown());
    EXPECT_EQ(Popup()->TabGroup->Index(), ShopPopup::PackageTab);
    EXPECT_TRUE(Rows<PromotionItem>().empty());
    EXPECT_THAT(Column("Chip"), ElementsAre("1000"));
}

TEST_F(ShopPopupTest, APushedPromotionTakesThePlayerFromThePackagesToTheOffers) {
    LoadPackages(json::array({Package(1, 1000)}));
    Open();
    ASSERT_FALSE(TabBarShown());
    ASSERT_EQ(Rows<ShopItem>().size(), 1u);

    // Routed before UpdatePromotion(), which makes the module load the offers.
    Answer("GET", "promotion", 200, json::array({Offer(7, 50)}));
    promotion->UpdatePromotion({7});
    ASSERT_TRUE(PumpUntil([this] { return TabBarShown(); }));
    EXPECT_EQ(Popup()->TabGroup->Index(), ShopPopup::PromotionTab);
    ASSERT_TRUE(PumpUntil([this] { return Rows<PromotionItem>().size() == 1; }));
    EXPECT_THAT(PromotionIds(), ElementsAre(7));
}

// Enough settings to build a SmartfoxManager on the loopback address; the test raises the
// connection events by hand.
class SFSConfig final : public Com::Ombrix::Config::ISFSConfig {
public:
    int Port() const override { return 9933; }
    std::string Host() const override { return "127.0.0.1"; }
    std::string Zone() const override { return "Dornvale"; }
    int ClientVersion() const override { return 1; }
};

TEST_F(ShopPopupTest, ATickOfThePromotionTimeNeverReopensAPurchaseWhileTheConnectionIsDown) {
    const auto sf = std::make_shared<Com::Ombrix::Smartfox::SmartfoxManager>(SFSConfig(), [] { return std::string(); });
    Com::Ombrix::Core::GlobalManager::SetSfManager(sf);
    LoadPackages(json::array({Package(1, 1000)}));
    LoadPromotions(json::array({Offer(4, 50, 2 * 3600 + 60)}));
    Open();
    ASSERT_TRUE(PumpUntil([this] { return Rows<PromotionItem>().size() == 1; }));
    PromotionItem& row = *Rows<PromotionItem>()[0];
    ASSERT_TRUE(row._purchaseButton->IsEnable());
    const int before = row.RemainTime();

    sf->ConnectionLostHandler.Raise(sf.get());
    EXPECT_FALSE(row._purchaseButton->IsEnable());
    // One raised event takes one second off. The tick updates the row, and that update must not
    // enable the button again, so the button is read after it as well as before.
    promotion->RemainTimeUpdateHandler.Raise(promotion.get());
    EXPECT_EQ(row.RemainTime(), before - 1) << "the time still runs";
    EXPECT_FALSE(row._purchaseButton->IsEnable());
    sf->ConnectionLiveHandler.Raise(sf.get());
    EXPECT_TRUE(row._purchaseButton->IsEnable());
    // Closed before the manager is withdrawn. The pointer is global and the fixture's destructor
    // does not reset it, so the test must.
    Close();
    Com::Ombrix::Core::GlobalManager::SetSfManager(nullptr);
}

TEST_F(ShopPopupTest, TheShopIsDrawnWithItsRowsAndBuyButtons) {
    LoadPackages(json::array({Package(1, 1000), Package(2, 5000), Package(3, 20000)}));
    credit->UpdateCredit(300, 0);
    Open();
    const std::string path = ui.Screenshot("generic-chip-shop");
    EXPECT_FALSE(path.empty());
    const auto rows = Rows<ShopItem>();
    ASSERT_EQ(rows.size(), 3u);
    // Pixels are read 4 in from the corner of the button, and the colour test compares blue with
    // red instead of asking for an exact value, so small changes of shade pass.
    const auto box = UiDriver::ScreenRectOf(*rows[1]->PurchaseButton->GetGameObject());
    const Engine::Color face = ui.PixelAt(static_cast<int>(box.x + 4), static_cast<int>(box.y + 4));
    EXPECT_GT(face.b, face.r) << "the blue buy button is drawn where it stands";
    const auto shadedRow = UiDriver::ScreenRectOf(*rows[1]->GetGameObject());
    const Engine::Color shade = ui.PixelAt(static_cast<int>(shadedRow.x + 60), static_cast<int>(shadedRow.y + 3));
    EXPECT_LT(shade.r, 0.95f) << "the second row is shaded";
    const auto chip = UiDriver::ScreenRectOf(*UiDriver::Find(*rows[0]->GetGameObject(), "Chip"));
    bool dark = false;
    // Where the digits fall inside the rectangle depends on the font, so the whole area is
    // searched; testing !dark in both loops ends the search at the first dark pixel.
    for (int x = static_cast<int>(chip.x); x < static_cast<int>(chip.x + chip.width) && !dark; ++x)
        for (int y = static_cast<int>(chip.y); y < static_cast<int>(chip.y + chip.height) && !dark; ++y)
            dark = ui.PixelAt(x, y).r < 0.5f;
    EXPECT_TRUE(dark) << "the chip amount is written in its row";
}

TEST_F(ShopPopupTest, TheOffersAreDrawnUnderTheTabBar) {
    LoadPackages(json::array({Package(1, 1000)}));
    LoadPromotions(json::array({Offer(4, 50, 3 * 86400 + 5 * 3600), Offer(5, 200)}));
    Open();
    ASSERT_TRUE(PumpUntil([this] { return Rows<PromotionItem>().size() == 2; }));
    Run(0.1);
    EXPECT_FALSE(ui.Screenshot("generic-chip-shop-offers").empty());
    const auto tab = UiDriver::ScreenRectOf(Part("Tabs/PromotionTab"));
    const Engine::Color active = ui.PixelAt(static_cast<int>(tab.x + 4), static_cast<int>(tab.y + 4));
    EXPECT_GT(active.b, active.r) << "the selected tab is drawn in the active colour";
    const auto buy = UiDriver::ScreenRectOf(*Rows<PromotionItem>()[1]->_purchaseButton->GetGameObject());
    const Engine::Color face = ui.PixelAt(static_cast<int>(buy.x + 4), static_cast<int>(buy.y + 4));
    EXPECT_GT(face.b, face.r) << "each offer has its buy button";
}

} // namespace
