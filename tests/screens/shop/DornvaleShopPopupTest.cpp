/*
 * Runs the chip shop popup against a fake server and a fake store, from the tap on a row to the
 * receipt sent, the purchase finished with the store and the total in the header. The fixture
 * loads packages and promotions through the modules, opens the popup and reads its widgets by
 * path; the counters and recorded requests then tell how a purchase ended. Order matters: a canned
 * answer has to be set before the step that triggers its request, and the data has to be loaded
 * before the popup opens. The last test looks at drawn pixels instead of widgets.
 */
#include "tests/screens/shop/ShopScene.h"

#include "screens/shop/DornvaleShopPopup.h"
#include "screens/shop/NoMoneyPopup.h"

#include "core/config/GameConfig.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "ui/look/LookArt.h"
#include "webservice/promotion/PromotionPackage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Testing;
using Com::Ombrix::Dornvale::View::Popup::DornvaleShopItem;
using Com::Ombrix::Dornvale::View::Popup::Shop::DornvaleShopPopup;
using Com::Ombrix::View::PopupName;
using testing::ElementsAre;
using json = nlohmann::json;

// The store product id is built from the id, so Package(2, 5000) is sold as "chips.2", the name
// the store's Consumed and Pending lists report. The default price with its currency comes out as
// the label "1.99 €"; a test passes -1 to stand for a price that has not loaded.
json Package(int id, int credit, double price = 1.99) {
    return {{"id", id},         {"credit", credit}, {"price", price}, {"currency", "EUR"},
            {"image", "p.png"}, {"link", nullptr},  {"packageId", "chips." + std::to_string(id)}};
}

// The total follows the rate as a percentage on top of the 1000 credit: a rate of 50 gives 1000 +
// 500 = 1500. The remaining time is in seconds, and the default of 600 is ten minutes.
json Offer(int id, int rate, long long remainTime = 600) {
    return {{"id", id},           {"rate", rate},     {"title", "Offer " + std::to_string(id)},
            {"description", "More chips"}, {"image", ""}, {"displayType", 0},
            {"location", "Shop"}, {"remainTime", remainTime}, {"link", nullptr},
            {"credit", 1000},     {"total", 1000 + rate * 10}, {"price", 4.99},
            {"packageId", "promo." + std::to_string(id)}};
}

// An absent field reads as "(none)", which keeps it apart from one sent with an empty value; the
// tests for toAccountId rely on that difference.
std::string Field(const FakeRestServer::Request& request, const std::string& name) {
    const auto found = request.form.find(name);
    return found == request.form.end() ? "(none)" : found->second;
}

class DornvaleShopPopupTest : public ShopScene {
protected:
    DornvaleShopPopupTest() {
        Translate({{"SHOP_POPUP_TITLE", "Chip shop"},
                   {"SHOP_POPUP_OFFER_TITLE", "Send chips"},
                   {"SHOP_POPUP_PROMOTION_TITLE", "Offers"},
                   {"SHOP_POPUP_TAB_PACKAGES", "Chips"},
                   {"SHOP_POPUP_TAB_PROMOTIONS", "Special offers"},
                   {"SHOP_POPUP_VIP_LABEL", "VIP players get more"},
                   {"NO_MONEY_POPUP_SHOP_BUTTON", "To the shop"},
                   {"DAYS", "days"},
                   {"HOURS", "hours"},
                   {"MINUTES", "min"}});
        // The features config is held globally, not by the fixture, so the destructor has to clear
        // it or the next test in the process would start with it.
        Com::Ombrix::Core::GlobalManager::SetFeaturesConfig(
            std::make_shared<Com::Ombrix::Config::GameConfig::BaseFeaturesConfig>());
        PurchaseModules();
        (void)shop->PaymentFailedHandler.Add([this](const void*, const Base::EventArgs&) { ++paymentFailed; });
        (void)shop->PurchasedItemHandler.Add(
            [this](const void*, const Com::Ombrix::WebService::Shop::PurchaseItemArgs&) { ++purchased; });
        Begin();
        Run(0.1);
    }
    ~DornvaleShopPopupTest() override { Com::Ombrix::Core::GlobalManager::SetFeaturesConfig(nullptr); }

    // Counting the requests before starting lets the wait notice a new one even if packages were
    // fetched earlier. A failed ASSERT here leaves this helper alone, not the test that called it,
    // so the first failure reported is the one to read.
    void LoadPackages(json packages) {
        Answer("GET", "shop/item", 200, std::move(packages));
        const std::size_t before = RequestsTo("GET", "shop/item").size();
        shop->Initialize();
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo("GET", "shop/item").size() > before; }));
        ASSERT_TRUE(AwaitStore());
    }
    // Waits for HasPromotion, so the offers passed in must not be empty: an empty answer leaves it
    // false and the wait would run out.
    void LoadPromotions(json offers) {
        Answer("GET", "promotion", 200, std::move(offers));
        promotion->Initialize();
        ASSERT_TRUE(PumpUntil([this] { return promotion->HasPromotion(); }));
        ASSERT_TRUE(AwaitStore());
    }
    // Without an account the argument-free call is used, the player's own shop; with one the popup
    // opens as a gift. The run afterwards lets the opening finish before widgets are read or
    // tapped.
    void Open(std::optional<int> toAccountId = std::nullopt) {
        if (toAccountId) Popups().ShowShopPopup(*toAccountId);
        else Popups().ShowShopPopup();
        Run(1);
    }
    void Close() {
        Popups().HidePopup(PopupName::Shop, false, true);
        Run(1);
    }
    // The player's restart: a fresh store component, the shop module started again.
    void NextStart() {
        // The fake store, the server and the counters live on across the restart, so a purchase
        // left pending is still there for the new component, and request counts go on from where
        // they were. The zero-length steps run a frame after the destroy and after the create
        // without moving the clock.
        Engine::Object::Destroy(appPurchase->GetGameObject());
        loop.Step(0);
        shop->Dispose();
        appPurchase = Engine::GameObject::Create("AppPurchase")->AddComponent<Com::Ombrix::Payment::AppPurchase>();
        loop.Step(0);
        shop->Initialize();
    }

    // A sliding popup moves beside the screen content while open.
    DornvaleShopPopup* Popup() { return dynamic_cast<DornvaleShopPopup*>(Popups().RetrieveModule(PopupName::Shop)); }
    // Needs the popup to exist already. A wrong path is reported as a failure and the popup's own
    // object is returned, so the reference stays valid and the test can go on to its other checks.
    Engine::GameObject& Part(const std::string& path) {
        Engine::GameObject* found = UiDriver::Find(*Popup()->GetGameObject(), "Content/" + path);
        EXPECT_NE(found, nullptr) << path;
        return found ? *found : *Popup()->GetGameObject();
    }
    std::string Text(const std::string& path) { return UiDriver::TextOf(Part(path)).value_or(""); }
    // Despite the member's name these are the package rows: the list belongs to the package tab.
    // The offers are reached through PromotionRows.
    const std::vector<Engine::Ref<DornvaleShopItem>>& Rows() { return Popup()->_shopTab->_promotionList->Items(); }
    const auto& PromotionRows() {
        return Popup()->GetGameObject()->GetComponentInChildren<Com::Ombrix::Dornvale::View::Popup::DornvaleShopPromoList>(true)->Items();
    }
    // Gives one entry per row in list order, with an empty string where a widget has no text, so
    // positions still match the rows.
    std::vector<std::string> Column(const std::string& name) {
        std::vector<std::string> texts;
        for (const auto& row : Rows()) texts.push_back(UiDriver::TextOf(*UiDriver::Find(*row->GetGameObject(), name)).value_or(""));
        return texts;
    }
    // The index is the place in the list, not the package id: in the first test row 1 holds
    // package 2. An index past the end throws instead of tapping something else.
    bool TapRow(std::size_t i) { return ui.Tap(*Rows().at(i)->PurchaseButton->GetGameObject()); }
    // Returns the requests made since the test began, earliest first, so a retry is found at index
    // 1 behind the original at index 0.
    std::vector<FakeRestServer::Request> Buys(int id) { return RequestsTo("POST", "shop/item/" + std::to_string(id) + "/buy"); }

    // Both counters run for the whole test and are not reset by closing or restarting, so a second
    // purchase is awaited as purchased == 2.
    int paymentFailed = 0;
    int purchased = 0;
};

TEST_F(DornvaleShopPopupTest, APlayerBuysAPackageFromTheNoMoneyPopupAndTheChipsArriveOnTheHeader) {
    // Sent out of order on purpose: the rows must come out as 1000, 5000, 20000, which puts
    // package 2 at row 1, the one tapped below.
    LoadPackages(json::array({Package(2, 5000), Package(1, 1000), Package(3, 20000)}));
    credit->UpdateCredit(300, 0);
    Popups().ShowPopup(PopupName::NoMoney);
    Run(1);
    ASSERT_TRUE(ui.Tap(*UiDriver::Find(*popupCanvas, "NoMoneyPopup/Content/StoreButton")));
    Run(1);
    ASSERT_TRUE(Popups().IsActive(PopupName::Shop));
    EXPECT_EQ(Text("Title"), "Chip shop") << "no promotion: the package tab";
    EXPECT_EQ(Text("PackagePage/ListTitle"), "Chip shop");
    EXPECT_EQ(Text("Chip"), "300");
    EXPECT_FALSE(UiDriver::IsShown(Part("Tabs/PromotionTab")));
    EXPECT_EQ(Text("Tabs/PackageTab/Label"), "Chips");
    EXPECT_THAT(Column("Chip"), ElementsAre("1000", "5000", "20000"));
    EXPECT_THAT(Column("PurchaseButton/Label"), ElementsAre("1.99 €", "1.99 €", "1.99 €"));
    std::vector<bool> shaded;
    for (const auto& row : Rows()) shaded.push_back(row->_background->Enabled());
    EXPECT_THAT(shaded, ElementsAre(false, true, false)) << "every other row shaded";

    Answer("POST", "shop/item/2/buy", 200, "ok");
    ASSERT_TRUE(TapRow(1));
    // The loading is taken at the tap and counted under None, not under the shop's own name; its
    // return to zero marks the end of the purchase.
    EXPECT_EQ(Popups().LoadingCount(PopupName::None), 1);
    ASSERT_TRUE(PumpUntil([this] { return Popups().LoadingCount(PopupName::None) == 0; }));
    // One request, with a receipt in its payload and no account field, is what a purchase for the
    // player looks like to the server.
    ASSERT_EQ(Buys(2).size(), 1u);
    EXPECT_FALSE(Field(Buys(2)[0], "payload").empty());
    EXPECT_EQ(Field(Buys(2)[0], "toAccountId"), "(none)");
    EXPECT_EQ(purchased, 1);
    EXPECT_THAT(store->Consumed(), ElementsAre("chips.2")) << "finished with the store once the server took it";
    // The server credits the chips and pushes the new total.
    credit->UpdateCredit(5300, 0);
    Run(0.1);
    // The header follows the credit module, not the purchase answer: 300 + 5000 shows only after
    // the update above.
    EXPECT_EQ(Text("Chip"), "5300");
    EXPECT_TRUE(Popups().IsActive(PopupName::Shop));
}

TEST_F(DornvaleShopPopupTest, ALostBuyRequestFailsThePaymentAndTheNextStartCompletesThePurchaseOnce) {
    LoadPackages(json::array({Package(1, 1000)}));
    Open();
    // The store has taken the payment by the time the server answers 503. Finishing the purchase
    // now would lose the receipt, so it must stay pending until the server accepts it.
    Answer("POST", "shop/item/1/buy", 503);
    ASSERT_TRUE(TapRow(0));
    ASSERT_TRUE(PumpUntil([this] { return Buys(1).size() == 1 && Popups().LoadingCount(PopupName::None) == 0; }));
    // The extra settling gives a late or repeated event time to arrive, so the exact counts below
    // also rule out duplicates.
    Settle();
    EXPECT_EQ(paymentFailed, 1);
    EXPECT_EQ(purchased, 0);
    EXPECT_THAT(store->Pending(), ElementsAre("chips.1")) << "paid and kept with the store";
    Close();

    Answer("POST", "shop/item/1/buy", 200, "ok");
    NextStart();
    // Two requests in total: the refused one and the one the restart sends by itself, with no tap.
    ASSERT_TRUE(PumpUntil([this] { return Buys(1).size() == 2 && purchased == 1; }));
    // An unchanged payload shows that the old purchase is being completed, not a new one made.
    EXPECT_EQ(Field(Buys(1)[1], "payload"), Field(Buys(1)[0], "payload")) << "the same receipt";
    ASSERT_TRUE(AwaitStore());
    Settle();
    EXPECT_THAT(store->Consumed(), ElementsAre("chips.1")) << "finished with the store once it is ready";
    EXPECT_TRUE(store->Pending().empty());

    // Later starts and loads find nothing left to send.
    NextStart();
    // NextStart does not wait for its own fetch. Three is the first load plus the two restarts, so
    // reaching it means that the second restart has asked for its packages.
    ASSERT_TRUE(PumpUntil([this] { return RequestsTo("GET", "shop/item").size() == 3; }));
    ASSERT_TRUE(AwaitStore());
    Settle();
    EXPECT_EQ(Buys(1).size(), 2u);
    EXPECT_EQ(purchased, 1);
}

TEST_F(DornvaleShopPopupTest, AGiftNamesItsAccountOnceAndTheNextOpeningBuysForThePlayerAgain) {
    LoadPackages(json::array({Package(1, 1000)}));
    // Offers are loaded on purpose: they would normally open first, which lets the test show that
    // a gift skips them.
    LoadPromotions(json::array({Offer(7, 50)}));
    Answer("POST", "shop/item/1/buy", 200, "ok");

    Open(57);
    EXPECT_EQ(Popup()->ToAccountId(), 57);
    EXPECT_EQ(Text("PackagePage/ListTitle"), "Send chips");
    EXPECT_EQ(Text("Title"), "Chip shop") << "a gift goes straight to the packages";
    ASSERT_TRUE(TapRow(0));
    ASSERT_TRUE(PumpUntil([this] { return purchased == 1; }));
    ASSERT_EQ(Buys(1).size(), 1u);
    EXPECT_EQ(Buys(1)[0].form.count("toAccountId"), 1u);
    EXPECT_EQ(Field(Buys(1)[0], "toAccountId"), "57");
    Close();

    Open();
    // No account is held as -1 inside the popup, but that value must not reach the server: the
    // request leaves the field out.
    EXPECT_EQ(Popup()->ToAccountId(), -1);
    EXPECT_EQ(Text("Title"), "Offers") << "promotions open first for the player";
    // With offers loaded the popup starts on them, so the package tab has to be chosen before a
    // package row can be tapped.
    ASSERT_TRUE(ui.Tap(Part("Tabs/PackageTab")));
    Run(1);
    EXPECT_EQ(Text("Title"), "Chip shop");
    EXPECT_EQ(Text("PackagePage/ListTitle"), "Chip shop");
    ASSERT_TRUE(TapRow(0));
    ASSERT_TRUE(PumpUntil([this] { return purchased == 2; }));
    ASSERT_EQ(Buys(1).size(), 2u);
    EXPECT_EQ(Field(Buys(1)[1], "toAccountId"), "(none)");
}

TEST_F(DornvaleShopPopupTest, ACancelledStorePurchaseFailsThePaymentAndChangesNothing) {
    LoadPackages(json::array({Package(1, 1000)}));
    credit->UpdateCredit(300, 0);
    Open();
    // Set before the tap, since the store's outcome is decided while the purchase runs.
    store->SetPurchaseFailure(Platform::StorePurchaseFailure::Cancelled);
    ASSERT_TRUE(TapRow(0));
    EXPECT_TRUE(Popups().IsActive(PopupName::Loading));
    ASSERT_TRUE(PumpUntil([this] { return paymentFailed == 1; }));
    // Without this pause a buy request sent after the failure event would go unseen by the empty
    // check below.
    Settle();
    EXPECT_EQ(Popups().LoadingCount(PopupName::None), 0);
    EXPECT_FALSE(Popups().IsActive(PopupName::Loading));
    EXPECT_TRUE(Buys(1).empty());
    EXPECT_TRUE(store->Pending().empty());
    EXPECT_EQ(purchased, 0);
    EXPECT_EQ(Text("Chip"), "300");
    EXPECT_TRUE(Popups().IsActive(PopupName::Shop));
}

// The store's answer comes while a promotion pushed meanwhile has moved the shop to its offers.
TEST_F(DornvaleShopPopupTest, APromotionPushedDuringAPackagePurchaseLeavesNoLoadingBehind) {
    LoadPackages(json::array({Package(1, 1000)}));
    Open();
    ASSERT_EQ(Text("Title"), "Chip shop");
    // The delay keeps the store's answer open long enough for the promotion to arrive and the tab
    // to change; the Run(5) further down carries the clock past it.
    store->Completions().SetDelay(5);
    Answer("POST", "shop/item/1/buy", 200, "ok");
    ASSERT_TRUE(TapRow(0));
    EXPECT_EQ(Popups().LoadingCount(PopupName::None), 1);

    // The answer must be in place before UpdatePromotion, which makes the module fetch the offers.
    Answer("GET", "promotion", 200, json::array({Offer(4, 50)}));
    promotion->UpdatePromotion({4});
    ASSERT_TRUE(PumpUntil([this] { return promotion->HasPromotion(); }));
    Run(0.5);
    ASSERT_EQ(Text("Title"), "Offers") << "the push moved the shop to its offers";

    Run(5);
    ASSERT_TRUE(PumpUntil([this] { return purchased == 1; }));
    Run(0.1);
    // The loading was taken while the packages were shown and must still be released now that
    // their tab is hidden; otherwise the loading popup would stay over the shop.
    EXPECT_EQ(Popups().LoadingCount(PopupName::None), 0);
    EXPECT_FALSE(Popups().IsActive(PopupName::Loading));

    // Heard once: the next purchase's outcome is the shown list's alone.
    Popup()->_tabGroup->SetIndex(1);
    Run(0.5);
    store->Completions().SetDelay(0);
    ASSERT_TRUE(TapRow(0));
    // Exactly one again after coming back to the packages: switching tabs must not leave a second
    // listener that takes or releases the loading twice.
    EXPECT_EQ(Popups().LoadingCount(PopupName::None), 1);
    ASSERT_TRUE(PumpUntil([this] { return purchased == 2; }));
    Run(0.1);
    EXPECT_EQ(Popups().LoadingCount(PopupName::None), 0);
}

TEST_F(DornvaleShopPopupTest, APackageWithoutALoadedPriceNeverStartsAPurchase) {
    LoadPackages(json::array({Package(1, 1000, -1), Package(2, 2000)}));
    Open();
    // A price of -1 is shown as a dash, while the priced row beside it is unaffected.
    EXPECT_THAT(Column("PurchaseButton/Label"), ElementsAre("-", "1.99 €"));
    EXPECT_FALSE(Rows()[0]->PurchaseButton->IsEnable());
    (void)TapRow(0);
    // Even a click that reaches the button.
    Rows()[0]->PurchaseButton->ClickHandler.Raise(Rows()[0]->PurchaseButton.Get());
    Settle();
    // The list of store purchases is empty, so the click was stopped before the store was asked,
    // not refused by it.
    EXPECT_TRUE(store->Purchases().empty());
    EXPECT_EQ(Popups().LoadingCount(PopupName::None), 0);
    EXPECT_FALSE(Popups().IsActive(PopupName::Loading));
}

TEST_F(DornvaleShopPopupTest, PromotionsOpenFirstByRateAndTheirLastRemovalMovesToThePackages) {
    LoadPackages(json::array({Package(1, 1000)}));
    // The times are chosen for their two largest units: 3 × 86400 + 5 × 3600 s is 3 days 5 hours,
    // and 20 × 3600 + 15 × 60 s is 20 hours 15 minutes.
    LoadPromotions(json::array({Offer(4, 50, 3 * 86400 + 5 * 3600), Offer(5, 200, 20 * 3600 + 15 * 60), Offer(6, 100)}));
    Open();
    EXPECT_EQ(Text("Title"), "Offers");
    EXPECT_TRUE(UiDriver::IsShown(Part("Tabs/PromotionTab")));
    std::vector<int> ids;
    for (const auto& row : PromotionRows()) ids.push_back(row->ItemId());
    // Highest rate first: 200, 100, 50 gives the ids 5, 6, 4, whatever order the server sent.
    EXPECT_THAT(ids, ElementsAre(5, 6, 4));
    struct Case {
        std::size_t row;
        std::string dayText, dayLabel, hourText, hourLabel;
    };
    // The Day and Hour widgets hold the larger and the smaller unit, not fixed ones: under a day
    // they show hours and minutes.
    for (const Case& c : {Case{0, "20", "hours", "15", "min"}, Case{2, "3", "days", "5", "hours"}}) {
        Engine::GameObject& row = *PromotionRows()[c.row]->GetGameObject();
        EXPECT_EQ(UiDriver::TextOf(*UiDriver::Find(row, "Info/DayText")), c.dayText);
        EXPECT_EQ(UiDriver::TextOf(*UiDriver::Find(row, "Info/DayLabel")), c.dayLabel);
        EXPECT_EQ(UiDriver::TextOf(*UiDriver::Find(row, "Info/HourText")), c.hourText);
        EXPECT_EQ(UiDriver::TextOf(*UiDriver::Find(row, "Info/HourLabel")), c.hourLabel);
    }
    EXPECT_EQ(AnalyticsCount("shop_select_tab_promotion"), 1) << "the first tab's selection";

    // Index 1 is the package tab and 0 the offers. The test goes back to the offers so that the
    // move after the last removal can be seen.
    Popup()->_tabGroup->SetIndex(1);
    Run(0.5);
    EXPECT_EQ(Text("Title"), "Chip shop");
    Popup()->_tabGroup->SetIndex(0);
    Run(0.5);
    // The module forgets the offers, then tells of the last removal.
    Answer("GET", "promotion", 200, json::array());
    promotion->ReloadPromotion();
    ASSERT_TRUE(PumpUntil([this] { return !promotion->HasPromotion(); }));
    // Raised by hand once HasPromotion is false, because the popup should find no offers left when
    // it hears of the removal.
    promotion->RemovePromotionHandler.Raise(promotion.get(), {6});
    Run(0.5);
    EXPECT_FALSE(UiDriver::IsShown(Part("Tabs/PromotionTab")));
    EXPECT_EQ(Text("Title"), "Chip shop");
    EXPECT_EQ(Rows().size(), 1u);
}

// A pack the server gives no picture for shows the look's pack at once, with no spinner waiting.
TEST_F(DornvaleShopPopupTest, APackWithoutAPictureShowsTheLooksPackAndNoSpinner) {
    json bare = Package(1, 1000);
    bare["image"] = "";
    LoadPackages(json::array({bare}));
    Open();
    Run(1);
    ASSERT_EQ(Rows().size(), 1u);
    const auto& picture = Rows()[0]->_iconChipImage;
    ASSERT_TRUE(picture);
    EXPECT_TRUE(UiDriver::IsShown(*picture->GetGameObject()));
    EXPECT_EQ(picture->GetTexture(), Com::Ombrix::View::Look::ChipPack()->GetTexture());
    // The spinner must not exist at all, as opposed to being hidden, so the lookup itself has to
    // come back empty.
    EXPECT_EQ(UiDriver::Find(*Rows()[0]->GetGameObject(), "LoadingIcon"), nullptr);
}

TEST_F(DornvaleShopPopupTest, TheShopIsDrawnWithItsRowsAndBuyButtons) {
    LoadPackages(json::array({Package(1, 1000), Package(2, 5000), Package(3, 20000)}));
    credit->UpdateCredit(300, 0);
    Open();
    const std::string path = ui.Screenshot("chip-shop");
    EXPECT_FALSE(path.empty());
    const Engine::GameObject& button = *Rows()[1]->PurchaseButton->GetGameObject();
    const auto box = UiDriver::ScreenRectOf(button);
    // Samples four pixels inside the button's corner and compares channels instead of an exact
    // colour, so a change of shade within blue does not break the test.
    const Engine::Color face = ui.PixelAt(static_cast<int>(box.x + 4), static_cast<int>(box.y + 4));
    EXPECT_GT(face.b, face.r) << "the blue buy button is drawn where it stands";
    const auto panel = UiDriver::ScreenRectOf(Part("PackagePage"));
    EXPECT_EQ(ui.PixelAt(static_cast<int>(panel.x + 2), static_cast<int>(panel.y + 2)), Engine::Color::White());
    const auto shadedRow = UiDriver::ScreenRectOf(*Rows()[1]->GetGameObject());
    const Engine::Color shade = ui.PixelAt(static_cast<int>(shadedRow.x + 60), static_cast<int>(shadedRow.y + 3));
    // The panel is pure white, so a red value under 0.95 can only come from the row's shading.
    EXPECT_LT(shade.r, 0.95f) << "the second row is shaded";
    // Text inside the chip column: some pixel darker than the shade.
    const auto chip = UiDriver::ScreenRectOf(*UiDriver::Find(*Rows()[0]->GetGameObject(), "Chip"));
    // The flag stands in both loop conditions, so the search ends at the first dark pixel. Row 0
    // is unshaded, which leaves the text as the dark part.
    bool dark = false;
    for (int x = static_cast<int>(chip.x); x < static_cast<int>(chip.x + chip.width) && !dark; ++x)
        for (int y = static_cast<int>(chip.y); y < static_cast<int>(chip.y + chip.height) && !dark; ++y)
            dark = ui.PixelAt(x, y).r < 0.5f;
    EXPECT_TRUE(dark) << "the chip amount is written";
}

} // namespace
