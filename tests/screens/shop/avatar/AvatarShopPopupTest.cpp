/*
 * Drives the avatar shop popup through taps and module events, and checks the grid, preview, cart,
 * colour box and outgoing requests. JSON builders describe a small shop, which the fixture routes
 * on the fake server before signing in and opening the popup, since the item lists are requested
 * as the categories are shown. Trying an item on changes the preview and, if it is not owned, the
 * cart; buying or saving then goes to the server, and the reply comes back through the avatar
 * module. Later fixtures build on the same setup to reach a filled cart or a single part of the
 * popup. Many expectations depend on the ids, prices and order in these builders, so a change
 * there reaches many tests.
 */
#include "tests/screens/shop/avatar/AvatarShopScene.h"

#include "core/storage/StorageKey.h"
#include "core/storage/StorageManager.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/text/RichTextLabel.h"
#include "ui/widgets/MessageCount.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Testing;
using Com::Ombrix::View::PopupName;
using testing::ElementsAre;
using testing::IsEmpty;
using json = nlohmann::json;
namespace Storage = Com::Ombrix::Storage;

// Clothes (20): hats (21) and shirts (22, required); body (10): skin (11, required, the body); bags (40) without
// sub-categories; a hidden category (50).
json Tree() {
    return json::array({AvatarCategory(20, false, false, {AvatarCategory(21, false, false, json::array(), true, 0, 0),
                                                          AvatarCategory(22, false, true)}),
                        AvatarCategory(10, false, false, {AvatarCategory(11, true, true)}),
                        AvatarCategory(40, false, false), AvatarCategory(50, false, false, json::array(), false)});
}

// Worn: the skin 100 in "c1" and the shirt 201; owned, not worn: the hat 300.
json Wardrobe() {
    // The numbers 9, 3 and 2 are the layers of the pictures. The highest lies at the back, which
    // gives the order skin, shirt, hat that the preview checks expect.
    return json::array({AvatarOwned(100, 11, AvatarImages("skin", {"c1", "c2"}, 9), "c1"),
                        AvatarOwned(201, 22, AvatarImages("shirt", {"w"}, 3), "w"),
                        AvatarOwned(300, 21, AvatarImages("hat300", {"a"}, 2), "")});
}

// `count` hats from 1000 on; the first comes in red and blue, the second is sold out, the hat 300 is owned.
json Hats(int count) {
    json items = json::array();
    for (int i = 0; i < count; ++i) {
        const int id = 1000 + i;
        // The hats 1000 and 1001 both cost 100; from the third on the price is 100 plus the index,
        // so 1004 costs 104. The equal pair 5, 5 is what makes 1001 sold out.
        if (i == 0) items.push_back(AvatarForSale(id, 21, 100, AvatarImages("hat1000", {"red", "blue"}, 2), 0, 0, true));
        else if (i == 1) items.push_back(AvatarForSale(id, 21, 100, AvatarImages("hat1001", {"a"}, 2), 5, 5));
        else items.push_back(AvatarForSale(id, 21, 100 + i, AvatarImages("hat" + std::to_string(id), {"a"}, 2)));
    }
    // The owned hat is appended after the `count` others. With 16 of them the list has 17 entries,
    // so at eight to a page it stands alone on page three.
    items.push_back(AvatarForSale(300, 21, 70, AvatarImages("hat300", {"a"}, 2)));
    return {{"categoryId", 21}, {"list", items}};
}

json Shirts() {
    // The shirt 12 has no sale limit and costs 2000. The shirt 40 has one, with 10 and 3 leaving
    // it still for sale, so it can be put in the cart and be reported as sold out later.
    return {{"categoryId", 22},
            {"list", json::array({AvatarForSale(12, 22, 2000, AvatarImages("shirt12", {"w"}, 3)),
                                   AvatarForSale(40, 22, 500, AvatarImages("shirt40", {"w"}, 3), 10, 3)})}};
}

class AvatarShopPopupTest : public AvatarShopScene {
protected:
    AvatarShopPopupTest() {
        Translate({{"AVATAR_SHOP_SORT_NEW", "Newest"}, {"AVATAR_SHOP_SORT_BOUGHT", "Best sellers"},
                   {"AVATAR_SHOP_SORT_PRICE", "Price"}, {"AVATAR_SHOP_IN_STOCK", "Owned"},
                   {"AVATAR_SHOP_OUT_OF_STOCK", "Sold out"}, {"AVATAR_SHOP_NEW", "New"},
                   {"AVATAR_CART_SHOP_TITLE", "Your cart"}});
    }
    // Routes both clothes lists before the popup asks for them, then signs in and opens the shop.
    // The chips decide what the cart can pay for, and the default 16 hats make three pages.
    void Dressed(int chips = 5000, int hats = 16) {
        Answer("GET", "avatar/item/21", 200, Hats(hats));
        Answer("GET", "avatar/item/22", 200, Shirts());
        SignIn(chips, Tree(), Wardrobe());
        Open();
    }
    std::vector<std::string> TabValues(const Engine::Ref<Com::Ombrix::View::Component::Tab::TabGroup>& group) {
        std::vector<std::string> values;
        // Tabs hold their category id as an int; any_cast throws if the value has another type.
        for (const auto& tab : group->Tabs) values.push_back(std::to_string(std::any_cast<int>(tab->Value())));
        return values;
    }
    // Takes the position among the visible tabs, not a category id: 0 is category 20, 1 is 10 and
    // 2 is 40. The hidden category 50 takes no position, and an index out of range throws.
    void ShowCategory(int index) {
        Tap(*popup->TabGroup->Tabs.at(static_cast<std::size_t>(index))->GetGameObject());
    }
    // Counts within the chosen category. Under the clothes, 0 is the hats (21) and 1 the shirts
    // (22).
    void ShowSubCategory(int index) {
        Tap(*popup->SubTabGroup->Tabs.at(static_cast<std::size_t>(index))->GetGameObject());
    }
};

TEST_F(AvatarShopPopupTest, TheShopOpensOnTheFirstShownCategoryAndPagesThroughIt) {
    Answer("GET", "avatar/item/21", 200, Hats(16));
    Answer("GET", "avatar/item/22", 200, Shirts());
    SignIn(5000, Tree(), Wardrobe());
    // The popup is shown directly instead of through Dressed, because the next checks look at it
    // before the item list has arrived.
    Popups().ShowPopup(PopupName::AvatarShop);
    EXPECT_EQ(Text("PageNumber"), "1 / 1");
    for (const auto* button : {&popup->StartPageButton, &popup->PrevPageButton, &popup->NextPageButton, &popup->EndPageButton})
        EXPECT_FALSE(Enabled(*button)) << "no page yet";
    Play(40);

    EXPECT_THAT(TabValues(popup->TabGroup), ElementsAre("20", "10", "40")) << "the hidden category has no tab";
    EXPECT_THAT(TabValues(popup->SubTabGroup), ElementsAre("21", "22"));
    EXPECT_EQ(Field(RequestsTo("GET", "avatar/item/21").at(0), "gender"), "1");
    EXPECT_EQ(popup->ShopItems().size(), 8u);
    // The button is a pointer to a member of the popup, so the table can name buttons without
    // holding a popup. `back` covers the start and previous buttons, `forward` the next and end
    // buttons.
    struct Step {
        Engine::Ref<Com::Ombrix::View::EnhancedButton> AvatarShop::AvatarShopPopup::*button;
        std::string page;
        int firstId;
        std::size_t filled;
        bool back, forward;
    };
    // Sixteen hats and the owned one: three pages, the last with one item.
    EXPECT_EQ(Text("PageNumber"), "1 / 3");
    EXPECT_EQ(Cells().size(), 8u);
    EXPECT_FALSE(Enabled(popup->PrevPageButton));
    EXPECT_TRUE(Enabled(popup->NextPageButton));
    // The steps depend on their order, each starting from the page the one before left: 1 to 2,
    // then 3, back to 2, back to 1. Page two starts at 1008 because page one holds 1000 to 1007.
    for (const Step& step : {Step{&AvatarShop::AvatarShopPopup::NextPageButton, "2 / 3", 1008, 8, true, true},
                             Step{&AvatarShop::AvatarShopPopup::EndPageButton, "3 / 3", 300, 1, true, false},
                             Step{&AvatarShop::AvatarShopPopup::PrevPageButton, "2 / 3", 1008, 8, true, true},
                             Step{&AvatarShop::AvatarShopPopup::StartPageButton, "1 / 3", 1000, 8, false, true}}) {
        SCOPED_TRACE(step.page);
        Tap(popup->*step.button);
        EXPECT_EQ(Text("PageNumber"), step.page);
        ASSERT_EQ(Cells().size(), step.filled);
        EXPECT_EQ(Cells().front()->AvatarItemData->Id, step.firstId);
        EXPECT_EQ(Enabled(popup->StartPageButton), step.back);
        EXPECT_EQ(Enabled(popup->PrevPageButton), step.back);
        EXPECT_EQ(Enabled(popup->NextPageButton), step.forward);
        EXPECT_EQ(Enabled(popup->EndPageButton), step.forward);
    }
    EXPECT_EQ(RequestsTo("GET", "avatar/item/21").size(), 1u) << "later pages come from the module's cache";

    // A category without sub-categories shows its own items; an empty one reads 1 / 1.
    Answer("GET", "avatar/item/40", 200, {{"categoryId", 40}, {"list", json::array()}});
    // Index 2 is category 40. Its answer had to be routed first, since the tap sends the request.
    ShowCategory(2);
    EXPECT_THAT(TabValues(popup->SubTabGroup), IsEmpty());
    EXPECT_EQ(RequestsTo("GET", "avatar/item/40").size(), 1u);
    EXPECT_EQ(Text("PageNumber"), "1 / 1");
    EXPECT_THAT(Cells(), IsEmpty());
}

TEST_F(AvatarShopPopupTest, CellsShowPriceOwnershipStockAndTheNewBadge) {
    Dressed();
    // The hat 1000 is the one entry built with the new flag and with two colours, so it shows both
    // marks, while 1002 shows neither.
    AvatarShop::AvatarShopItem& fresh = Cell(1000);
    EXPECT_EQ(UiDriver::TextOf(*fresh.Price->GetGameObject()), "100");
    EXPECT_TRUE(fresh.NewBox->ActiveSelf());
    EXPECT_EQ(UiDriver::TextOf(*fresh.NewLabel->GetGameObject()), "New");
    EXPECT_TRUE(fresh.ColorObject->ActiveSelf()) << "two colours";
    EXPECT_FALSE(fresh.AvatarIdBox->ActiveSelf()) << "not a tester";
    EXPECT_EQ(UiDriver::TextOf(*Cell(1001).Price->GetGameObject()), "Sold out");
    EXPECT_FALSE(Cell(1002).NewBox->ActiveSelf());
    EXPECT_FALSE(Cell(1002).ColorObject->ActiveSelf()) << "one colour";
    // The owned hat is on the last page, and its cell is found once that page is showing.
    Tap(popup->EndPageButton);
    EXPECT_EQ(UiDriver::TextOf(*Cell(300).Price->GetGameObject()), "Owned");

    // A sold-out item the player does not own cannot be tried on.
    Tap(popup->StartPageButton);
    // The tap still lands on the cell, so the check is that the shop ignores it: no selection and
    // an empty cart.
    Tap(Cell(1001).SelectButton);
    EXPECT_FALSE(Cell(1001).Selected);
    EXPECT_THAT(CartIds(), IsEmpty());
}

TEST_F(AvatarShopPopupTest, TryingItemsOnFillsThePreviewAndTheCartOnePerCategory) {
    Dressed();
    EXPECT_THAT(PreviewLayers(), ElementsAre("items/skin_c1.png", "items/shirt_w.png")) << "highest layer at the back";
    EXPECT_FALSE(popup->CartButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Enabled(popup->AcceptButton)) << "nothing changed yet";

    Tap(Cell(1002).SelectButton);
    EXPECT_THAT(PreviewLayers(), ElementsAre("items/skin_c1.png", "items/shirt_w.png", "items/hat1002_a.png"));
    // 1002 is not owned, so trying it on puts it in the cart. The cart button then takes the place
    // of the accept button, which returns once the cart is empty.
    EXPECT_THAT(CartIds(), ElementsAre(1002));
    EXPECT_TRUE(Cell(1002).Selected);
    EXPECT_TRUE(Cell(1002).CloseButton->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(popup->CartButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(popup->CartCount->NumberCount(), 1);
    EXPECT_FALSE(popup->AcceptButton->GetGameObject()->ActiveSelf());

    // A second hat replaces the first in the preview and in the cart.
    Tap(Cell(1003).SelectButton);
    EXPECT_THAT(PreviewLayers(), ElementsAre("items/skin_c1.png", "items/shirt_w.png", "items/hat1003_a.png"));
    EXPECT_THAT(CartIds(), ElementsAre(1003));
    EXPECT_FALSE(Cell(1002).Selected);

    // An owned hat goes on without entering the cart; the outfit differs from the saved one.
    Tap(popup->EndPageButton);
    // The hat 300 belongs to the same category as 1003, so it pushes that one out of the cart as
    // well as off the head. Since it is owned, nothing has to be bought and the outfit can be
    // saved right away.
    Tap(Cell(300).SelectButton);
    EXPECT_THAT(CartIds(), IsEmpty());
    EXPECT_TRUE(popup->AcceptButton->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Enabled(popup->AcceptButton));

    // Taking a hat off leaves the category empty; a tried-on shirt taken off brings the saved one back.
    Tap(Cell(300).CloseButton);
    EXPECT_THAT(PreviewLayers(), ElementsAre("items/skin_c1.png", "items/shirt_w.png"));
    // The shirts are a required category in the tree and the hats are not. That is why taking off
    // shirt 12 uncovers the worn 201 instead of leaving the layer out.
    ShowSubCategory(1);
    Tap(Cell(12).SelectButton);
    EXPECT_THAT(PreviewLayers(), ElementsAre("items/skin_c1.png", "items/shirt12_w.png"));
    Tap(Cell(12).CloseButton);
    EXPECT_THAT(PreviewLayers(), ElementsAre("items/skin_c1.png", "items/shirt_w.png"));
    EXPECT_THAT(CartIds(), IsEmpty());
    EXPECT_FALSE(popup->CartButton->GetGameObject()->ActiveSelf());
}

TEST_F(AvatarShopPopupTest, TheCartShowsItsTotalAndBuysEverythingInOneRequest) {
    // 2050 chips cover the shirt at 2000 but not the shirt with the hat at 104, so the same cart
    // can be seen on both sides of the limit.
    Dressed(2050);
    ShowSubCategory(1);
    Tap(Cell(12).SelectButton);
    Tap(popup->CartButton);
    ASSERT_TRUE(popup->CartBox->IsOpen());
    EXPECT_EQ(UiDriver::TextOf(*popup->CartBox->_title->GetGameObject()), "Your cart");
    EXPECT_EQ(UiDriver::TextOf(*popup->CartBox->TotalChip->GetGameObject()), "2050");
    EXPECT_EQ(UiDriver::TextOf(*popup->CartBox->CartChip->GetGameObject()), "- 2000");
    EXPECT_EQ(popup->CartBox->CartChip->Color(), Engine::Color::White());

    // Deleting one of two rows keeps the box open with the new total; the last one closes it.
    Tap(*popup->CartBox->CloseButton->GetGameObject());
    // Gives the box time to close before it is checked.
    Play(30);
    EXPECT_FALSE(popup->CartBox->IsOpen());
    ShowSubCategory(0);
    Tap(Cell(1004).SelectButton);
    Tap(popup->CartButton);
    EXPECT_EQ(UiDriver::TextOf(*popup->CartBox->CartChip->GetGameObject()), "- 2104");
    EXPECT_NE(popup->CartBox->CartChip->Color(), Engine::Color::White()) << "more than the chips";
    auto rows = popup->CartBox->GetGameObject()->GetComponentsInChildren<AvatarShop::AvatarCartItem>();
    ASSERT_EQ(rows.size(), 2u);
    // The row is found by its item id, so the test does not rely on the order in which the
    // children are returned.
    auto* hatRow = rows[0]->AvatarItemData->Id == 1004 ? rows[0] : rows[1];
    // Deleting a row also takes the hat off the preview, while the shirt stays in both the cart
    // and the preview.
    Tap(hatRow->DeleteButton);
    EXPECT_TRUE(popup->CartBox->IsOpen());
    EXPECT_EQ(UiDriver::TextOf(*popup->CartBox->CartChip->GetGameObject()), "- 2000");
    EXPECT_THAT(CartIds(), ElementsAre(12));
    EXPECT_THAT(PreviewLayers(), ElementsAre("items/skin_c1.png", "items/shirt12_w.png"));

    Answer("POST", "avatar/buy", 200, "ok");
    Answer("PUT", "avatar/build", 200, "ok");
    Tap(popup->CartBox->BuyButton);
    // The build follows the purchase, so waiting for it covers both requests; the further frames
    // let the popup handle the replies.
    ASSERT_TRUE(PumpUntil([this] { return !RequestsTo("PUT", "avatar/build").empty(); }));
    Play(30);
    const auto buys = RequestsTo("POST", "avatar/buy");
    ASSERT_EQ(buys.size(), 1u);
    // The deleted hat must not be paid for, so the purchase names the shirt alone. In the build
    // that comes after it, 12 stands where the saved shirt 201 was, next to the skin 100.
    EXPECT_EQ(Field(buys[0], "itemIds"), "12");
    EXPECT_EQ(Field(buys[0], "gender"), "1");
    EXPECT_EQ(Field(RequestsTo("PUT", "avatar/build").at(0), "itemIds"), "100,12") << "the bought shirt is worn at once";
    EXPECT_THAT(CartIds(), IsEmpty());
    EXPECT_FALSE(popup->CartBox->IsOpen());
    EXPECT_EQ(Popups().LoadingCount(PopupName::AvatarShop), 0);
    // Opens the shirts again to see that the cell now counts the item as owned.
    ShowSubCategory(1);
    EXPECT_EQ(UiDriver::TextOf(*Cell(12).Price->GetGameObject()), "Owned");
}

TEST_F(AvatarShopPopupTest, ACartBeyondTheChipsOpensNoMoneyAndSendsNothing) {
    Dressed(1500);
    ShowSubCategory(1);
    Tap(Cell(12).SelectButton);
    Tap(popup->CartButton);
    EXPECT_EQ(UiDriver::TextOf(*popup->CartBox->TotalChip->GetGameObject()), "1500");
    EXPECT_EQ(UiDriver::TextOf(*popup->CartBox->CartChip->GetGameObject()), "- 2000");
    EXPECT_NE(popup->CartBox->CartChip->Color(), Engine::Color::White());
    // Taken just before the tap, so the comparison measures the events of this payment and not
    // those from opening the shop.
    const std::size_t events = analytics->Events().size();
    Tap(popup->CartBox->BuyButton);
    EXPECT_GT(analytics->Events().size(), events) << "the payment is tracked before the chip test";
    EXPECT_TRUE(Popups().IsActive(PopupName::NoMoney));
    // The cart box stays open behind the no-money popup, unlike after a refusal by the server,
    // which closes it.
    EXPECT_TRUE(popup->CartBox->IsOpen());
    EXPECT_TRUE(RequestsTo("POST", "avatar/buy").empty());
}

class AvatarShopAnswerTest : public AvatarShopPopupTest {
protected:
    // A shirt with a sale limit and a hat in the cart, the cart box open over the shirts.
    void CartOfTwo() {
        // The tests call this once per case within one scene. Clearing the module's cache makes
        // the lists be requested again, so an earlier case does not decide what the next one
        // shows.
        avatars->ClearCache();
        Dressed();
        ShowSubCategory(1);
        Tap(Cell(40).SelectButton);
        ShowSubCategory(0);
        Tap(Cell(1004).SelectButton);
        ShowSubCategory(1);
        // A failed ASSERT leaves this helper but not the test that called it, so the caller goes
        // on with whatever state was reached.
        ASSERT_THAT(CartIds(), ElementsAre(40, 1004));
        // The shirts were shown again before this, so the cell of shirt 40 is on the page when a
        // test looks at it later.
        Tap(popup->CartButton);
        ASSERT_TRUE(popup->CartBox->IsOpen());
    }
};

TEST_F(AvatarShopAnswerTest, EveryRefusalClosesTheCartReleasesTheLoadingAndKeepsTheCart) {
    struct Case {
        int code;
        json data;
        bool noMoney, message, shirtSoldOut;
    };
    // Code 665 reports sold-out items and is tried with its ids as a string and as an array. 666
    // means too few chips and opens the no-money popup, and 667 opens neither popup even though it
    // carries an id.
    for (const Case& c : {Case{665, "40", false, true, true}, Case{665, json::array({40, 12}), false, true, true},
                          Case{666, nullptr, true, false, false}, Case{667, "40", false, false, false}}) {
        SCOPED_TRACE(c.code);
        CartOfTwo();
        // A case without data gets an envelope holding the code alone, so a refusal lacking any
        // payload is covered too.
        server.Route("POST", "/v1/avatar/buy",
                     c.data.is_null() ? FakeRestServer::Envelope(c.code) : FakeRestServer::Envelope(c.code, c.data));
        // The request log grows over the cases, so the wait is for one more than before, and the
        // reply's request is read from the end of the log.
        const std::size_t before = RequestsTo("POST", "avatar/buy").size();
        Tap(popup->CartBox->BuyButton);
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo("POST", "avatar/buy").size() > before; }));
        Play(30);
        EXPECT_EQ(Field(RequestsTo("POST", "avatar/buy").back(), "itemIds"), "40,1004");
        EXPECT_EQ(Popups().IsActive(PopupName::NoMoney), c.noMoney);
        EXPECT_EQ(Popups().IsActive(PopupName::Message), c.message);
        EXPECT_FALSE(popup->CartBox->IsOpen());
        // The purchase puts a loading on the popup; a count above 0 here would mean that a refusal
        // left it there.
        EXPECT_EQ(Popups().LoadingCount(PopupName::AvatarShop), 0);
        EXPECT_THAT(CartIds(), ElementsAre(40, 1004));
        EXPECT_EQ(popup->CartItems().at(0)->OutOfStock, c.shirtSoldOut) << "the sold-out ids of the reply";
        EXPECT_TRUE(RequestsTo("PUT", "avatar/build").empty()) << "nothing is worn";
        // Closes the popups and lets that finish, so the next case starts by opening the shop
        // anew.
        Popups().HideAll();
        Play(60);
    }
}

TEST_F(AvatarShopAnswerTest, SoldOutIdsMarkTheCartAndTheGrid) {
    struct Case {
        std::string items;
        bool shirtSoldOut;
    };
    // Only an item with a sale limit sells out; pieces that are not whole numbers are skipped, blanks around one are not.
    for (const Case& c : {Case{"x,40,12", true}, Case{" +40 ,12", true}, Case{"1004", false}, Case{"", false}}) {
        SCOPED_TRACE(c.items);
        CartOfTwo();
        // The result is raised as the module's own event, which tests the reading of the id list
        // without a purchase. In "x,40,12" the x is skipped, 40 marks the shirt, and 12 is not in
        // the cart; in " +40 ,12" the sign and the blanks are accepted.
        avatars->AvatarBoughtHandler.Raise(avatars.get(), AvatarWS::BoughtArgs(AvatarWS::BoughtStatus::OutOfStock, c.items));
        Play(30);
        EXPECT_TRUE(Popups().IsActive(PopupName::Message));
        EXPECT_FALSE(popup->CartBox->IsOpen());
        // Stops the test if the cart has another size, because the next lines index its two
        // entries unchecked.
        ASSERT_THAT(CartIds(), ElementsAre(40, 1004)) << "sold-out entries stay in the cart";
        EXPECT_EQ(popup->CartItems()[0]->OutOfStock, c.shirtSoldOut);
        // The hat has no sale limit, so even the case that names 1004 must leave it unmarked.
        EXPECT_FALSE(popup->CartItems()[1]->OutOfStock);
        // The grid cell follows the same mark as the cart entry: shirt 40 reads "Sold out" when it
        // was named and keeps its price of 500 otherwise.
        EXPECT_EQ(UiDriver::TextOf(*Cell(40).Price->GetGameObject()), c.shirtSoldOut ? "Sold out" : "500");
        Tap(popup->CartButton);
        auto rows = popup->CartBox->GetGameObject()->GetComponentsInChildren<AvatarShop::AvatarCartItem>();
        ASSERT_EQ(rows.size(), 2u);
        auto* shirtRow = rows[0]->AvatarItemData->Id == 40 ? rows[0] : rows[1];
        EXPECT_EQ(UiDriver::TextOf(*shirtRow->Price->GetGameObject()), c.shirtSoldOut ? "Sold out" : "500");
        Popups().HideAll();
        Play(60);
    }
}

TEST_F(AvatarShopPopupTest, TheSortOrderIsStoredAndSentWithEveryItemRequest) {
    // Saved before the shop opens, because both the label and the first request have to use the
    // stored order.
    Storage::StorageManager::Save(Storage::StorageKey::SortAvatar, 2);
    Dressed();
    EXPECT_EQ(Text("SortButton/Label"), "Price");
    EXPECT_EQ(Field(RequestsTo("GET", "avatar/item/21").at(0), "orderBy"), "2");
    Tap(popup->NextPageButton);
    // From order 2 a tap goes round to 0, which is the label "Newest".
    Tap(popup->SortButton);
    EXPECT_EQ(Text("SortButton/Label"), "Newest");
    // The fallback of -1 differs from the expected 0, so a value that was never stored cannot
    // pass.
    EXPECT_EQ(Storage::StorageManager::LoadInt(Storage::StorageKey::SortAvatar, -1), 0);
    const auto requests = RequestsTo("GET", "avatar/item/21");
    // Turning to page two came from the cache and sent nothing, so the second request belongs to
    // the change of order.
    ASSERT_EQ(requests.size(), 2u) << "the cache is cleared";
    EXPECT_EQ(Field(requests[1], "orderBy"), "0");
    // Sorting keeps the player on page two instead of jumping back to the first.
    EXPECT_EQ(Text("PageNumber"), "2 / 3");
    EXPECT_EQ(Cells().front()->AvatarItemData->Id, 1008) << "the page is cut from the full answer";
}

TEST_F(AvatarShopPopupTest, ColoursFromTheBoxRecolourTheItemAndThePreview) {
    Dressed();
    AvatarShop::AvatarShopItem& hat = Cell(1000);
    // The hat goes on in blue, which is also the first colour in the box, although the builder
    // lists red first.
    Tap(hat.SelectButton);
    EXPECT_THAT(PreviewLayers(), ElementsAre("items/skin_c1.png", "items/shirt_w.png", "items/hat1000_blue.png"));
    // Kept to compare after the recolouring: a changed token shows that the cell asked for a new
    // picture.
    const std::string before = hat.Token();
    Tap(hat.SelectButton);  // a worn item with two colours opens the colours
    ASSERT_TRUE(popup->ColorBox->IsOpen());
    EXPECT_THAT(popup->ColorBox->Colors(), ElementsAre("blue", "red"));
    auto swatches = popup->ColorBox->GetGameObject()->GetComponentsInChildren<AvatarShop::AvatarColorItem>();
    ASSERT_EQ(swatches.size(), 2u);
    // Chosen by its colour, so the order of the swatches in the tree does not matter.
    auto* red = swatches[0]->ColorData == "red" ? swatches[0] : swatches[1];
    Tap(red->SeclectButton);
    EXPECT_FALSE(popup->ColorBox->IsOpen());
    EXPECT_THAT(PreviewLayers(), ElementsAre("items/skin_c1.png", "items/shirt_w.png", "items/hat1000_red.png"));
    EXPECT_NE(hat.Token(), before) << "the thumbnail is asked for again";
    EXPECT_EQ(avatars->GetAvatarCategoryColor(21), "red");

    // The skin swatch offers the body's colours; a pick saves the skin at once and redraws the body.
    Answer("PUT", "avatar/build", 200, "ok");
    // The same box now serves the skin, so the swatches have to be collected again; the earlier
    // pointers belong to the hat's colours.
    Tap(popup->SkinColorButton);
    ASSERT_TRUE(popup->ColorBox->IsOpen());
    EXPECT_THAT(popup->ColorBox->Colors(), ElementsAre("c1", "c2"));
    swatches = popup->ColorBox->GetGameObject()->GetComponentsInChildren<AvatarShop::AvatarColorItem>();
    auto* c2 = swatches[0]->ColorData == "c2" ? swatches[0] : swatches[1];
    Tap(c2->SeclectButton);
    ASSERT_TRUE(PumpUntil([this] { return !RequestsTo("PUT", "avatar/build").empty(); }));
    Play(30);
    EXPECT_THAT(PreviewLayers(), ElementsAre("items/skin_c2.png", "items/shirt_w.png", "items/hat1000_red.png"));
    // The colours follow the order of the preview: c2 for the skin, w for the shirt and red for
    // the hat being tried on.
    EXPECT_EQ(Field(RequestsTo("PUT", "avatar/build").at(0), "colors"), "c2,w,red");
    EXPECT_EQ(Popups().LoadingCount(PopupName::AvatarShop), 0) << "released by the own avatar's reload";
    EXPECT_FALSE(popup->IsChangeGender());
}

TEST_F(AvatarShopPopupTest, ARefusedSaveOfTheSkinLetsGoOfTheLoadingAndLeavesTheChangeToSave) {
    Dressed();
    // The save is refused, so no reload of the own avatar arrives to release the loading; the
    // failure itself has to do it.
    Answer("PUT", "avatar/build", 403);
    Tap(popup->SkinColorButton);
    auto swatches = popup->ColorBox->GetGameObject()->GetComponentsInChildren<AvatarShop::AvatarColorItem>();
    auto* c2 = swatches.at(0)->ColorData == "c2" ? swatches[0] : swatches.at(1);
    Tap(c2->SeclectButton);
    ASSERT_TRUE(PumpUntil([this] { return !RequestsTo("PUT", "avatar/build").empty(); }));
    Play(30);
    EXPECT_EQ(Popups().LoadingCount(PopupName::AvatarShop), 0);
    // A skin change must not be taken for a gender change, and the gender button has to be usable
    // again after the refusal.
    EXPECT_FALSE(popup->IsChangeGender());
    EXPECT_TRUE(Enabled(popup->SexButton));
    EXPECT_TRUE(Enabled(popup->AcceptButton)) << "the skin can still be saved";
}

TEST_F(AvatarShopPopupTest, AGenderSwitchRebuildsTheShopAndSavesTheNewOutfit) {
    Dressed();
    // Puts an item in the cart, so the check for an empty cart after the switch has something to
    // prove.
    Tap(Cell(1002).SelectButton);
    Answer("GET", "avatar/category", 200, Tree());
    // The other gender owns just the skin 500. With no shirt in its wardrobe, the new preview has
    // one layer and the build names one item.
    Answer("GET", "avatar/bought", 200, json::array({AvatarOwned(500, 11, AvatarImages("skinf", {"c1"}, 9), "c1")}));
    Answer("PUT", "avatar/build", 200, "ok");
    ASSERT_TRUE(Enabled(popup->SexButton));
    Tap(popup->SexButton);
    ASSERT_TRUE(PumpUntil([this] { return !RequestsTo("PUT", "avatar/build").empty(); }));
    Play(40);
    const auto builds = RequestsTo("PUT", "avatar/build");
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_EQ(Field(builds[0], "gender"), "0");
    EXPECT_EQ(Field(builds[0], "itemIds"), "500");
    EXPECT_THAT(CartIds(), IsEmpty());
    EXPECT_THAT(PreviewLayers(), ElementsAre("items/skinf_c1.png"));
    // A page has eight cells; 16 here would mean that the old ones were still listed.
    EXPECT_EQ(popup->ShopItems().size(), 8u) << "the grid is made anew, not added to";
    EXPECT_THAT(TabValues(popup->TabGroup), ElementsAre("20", "10", "40"));
    EXPECT_TRUE(popup->FemaleIcon->ActiveSelf());
    EXPECT_FALSE(popup->MaleIcon->ActiveSelf());
    EXPECT_TRUE(Enabled(popup->SexButton));
    EXPECT_EQ(Popups().LoadingCount(PopupName::AvatarShop), 0);
}

TEST_F(AvatarShopPopupTest, ClosingWithAnUnsavedGenderBringsTheSavedOneBack) {
    Dressed();
    // The build fails, so the switched gender is never saved and closing has something to undo.
    Answer("PUT", "avatar/build", 500);
    Tap(popup->SexButton);
    // The module takes the new gender with the tap, before any reply to the save.
    EXPECT_EQ(avatars->Gender(), 0);
    Popups().HidePopup(PopupName::AvatarShop, true, true);
    Play(60);
    EXPECT_EQ(avatars->Gender(), 1);
    // Going back also reloads the categories, so the last request must ask for the saved gender
    // again.
    EXPECT_EQ(Field(RequestsTo("GET", "avatar/category").back(), "gender"), "1");
    EXPECT_TRUE(popup->ShopItems().empty());
    EXPECT_EQ(Popups().LoadingCount(PopupName::AvatarShop), 0) << "a refused build does not leave the loading behind";
}

TEST_F(AvatarShopPopupTest, TheResetAsksFirstAndPutsTheSavedOutfitBack) {
    Dressed();
    Tap(Cell(1002).SelectButton);
    ASSERT_TRUE(Enabled(popup->ResetButton));
    Tap(popup->ResetButton);
    ASSERT_TRUE(Popups().IsActive(PopupName::Confirmation));
    const auto* data = DataOf(PopupName::Confirmation);
    ASSERT_NE(data, nullptr);
    // The confirmation popup's own buttons are not used: its handler is taken from the popup data
    // and called directly. It is copied and checked first, since calling an empty std::function
    // throws.
    const auto answer = data->Get<std::function<void(bool)>>("handler");
    ASSERT_TRUE(answer);
    // A no leaves the tried-on hat in the cart. The same handler then gets a yes, which empties
    // the cart, restores the preview and leaves nothing to save.
    answer(false);
    EXPECT_THAT(CartIds(), ElementsAre(1002));
    answer(true);
    EXPECT_THAT(CartIds(), IsEmpty());
    EXPECT_THAT(PreviewLayers(), ElementsAre("items/skin_c1.png", "items/shirt_w.png"));
    EXPECT_FALSE(Cell(1002).Selected);
    EXPECT_FALSE(Enabled(popup->AcceptButton));
}

TEST_F(AvatarShopPopupTest, TheShopIsDrawnWithThePreviewAndTheGrid) {
    Dressed();
    // Trying on the hat brings up the cart button, whose colour is sampled below.
    Tap(Cell(1000).SelectButton);
    DeliverPictures({0.8f, 0.3f, 0.1f, 1});
    Run(1);
    const std::string path = ui.Screenshot("avatar-shop");
    EXPECT_FALSE(path.empty());
    ExpectPreviewDrawn(Part("Preview"));
    // Despite its name, this holds the rectangle of the cart button. The sample is taken four
    // pixels in from the corner, which keeps it off the very edge.
    const auto accept = UiDriver::ScreenRectOf(*popup->CartButton->GetGameObject());
    const Engine::Color button = ui.PixelAt(static_cast<int>(accept.x + 4), static_cast<int>(accept.y + 4));
    EXPECT_GT(button.b, button.r) << "the cart button in its blue";
    EXPECT_THAT(UiDriver::VisibleTexts(*popup->GetGameObject()), testing::Contains("1 / 3"));

    Tap(popup->CartButton);
    Run(1);
    // The pictures now come in another colour, delivered after the cart box has opened and before
    // it is drawn for the second screenshot.
    DeliverPictures({0.1f, 0.7f, 0.2f, 1});
    EXPECT_FALSE(ui.Screenshot("avatar-shop-cart").empty());
    ExpectDarkCartPanel(*popup->CartBox->Box->GetGameObject());
}

} // namespace

namespace {

using namespace Testing;

// Adds nothing to its base; it gives the tests of single parts a suite name of their own.
class AvatarShopPartsTest : public AvatarShopPopupTest {};

TEST_F(AvatarShopPartsTest, ThePanelStaysInsideTheScreen) {
    Dressed();
    struct Case {
        float x;         // where the box opens, from the screen's centre
        float shift;     // how far its panel moves sideways
    };
    // The screen is 800 wide and the panel 320.
    for (const Case& c : {Case{360, -120}, Case{-360, 120}, Case{0, 0}, Case{240, 0}}) {
        SCOPED_TRACE(c.x);
        Engine::GameObject* target = Com::Ombrix::View::Kit::Placed("Target", ContentPanel(), {c.x, 0}, {10, 10});
        popup->ColorBox->UpdateData({"ff0000", "00ff00"}, *target->GetTransform());
        EXPECT_FLOAT_EQ(popup->ColorBox->Root->LocalPosition().x, c.shift);
        // Destroyed at once, so no target from this case is left in the panel for the next one.
        Engine::Object::DestroyImmediate(target);
    }
}

TEST_F(AvatarShopPartsTest, AColourTheItemAlreadyHasChangesNothingAndTheSkinColoursEveryBodyCategory) {
    Dressed();
    std::vector<std::string> colours;
    (void)avatars->ChangeCategoryColorHandler.Add(
        [&](const void*, const AvatarWS::ChangeCategoryColorArgs& e) { colours.push_back(std::to_string(e.CategoryId) + " " + e.Color); });
    AvatarShop::AvatarShopItem& hat = Cell(1000);
    Tap(hat.SelectButton);
    // The first tap puts the hat on, the second opens its colours.
    Tap(hat.SelectButton);
    ASSERT_TRUE(popup->ColorBox->IsOpen());
    // Makes blue the category's stored colour. The log is cleared afterwards so that it holds
    // nothing but events caused by the pick.
    avatars->SetCategoryColor(21, "blue");
    colours.clear();
    auto swatches = popup->ColorBox->GetGameObject()->GetComponentsInChildren<AvatarShop::AvatarColorItem>();
    auto* blue = swatches.at(0)->ColorData == "blue" ? swatches[0] : swatches.at(1);
    Tap(blue->SeclectButton);
    EXPECT_FALSE(popup->ColorBox->IsOpen());
    EXPECT_THAT(colours, IsEmpty()) << "the colour in use";

    // The skin after the item's box was closed: the body, never the item's category.
    Answer("PUT", "avatar/build", 200, "ok");
    Tap(popup->SkinColorButton);
    swatches = popup->ColorBox->GetGameObject()->GetComponentsInChildren<AvatarShop::AvatarColorItem>();
    auto* c2 = swatches.at(0)->ColorData == "c2" ? swatches[0] : swatches.at(1);
    Tap(c2->SeclectButton);
    Play(30);
    // The pick reaches the skin although the box was last used for the hat, and the hat's category
    // keeps its blue.
    EXPECT_EQ(avatars->CurrentSkinColors(), "c2");
    EXPECT_EQ(avatars->GetAvatarCategoryColor(21), "blue");
}

TEST_F(AvatarShopPartsTest, APickForACellEmptiedMeanwhileChangesNothing) {
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed);
        Dressed();
        AvatarShop::AvatarShopItem& hat = Cell(1000);
        // The box is opened for this cell directly, without putting the hat on first, so the cell
        // is the target of the pick when it goes away.
        popup->ColorBox->UpdateData(hat, hat.AvatarItemData->Colors);
        // Both ways of losing the cell are tried: its object destroyed, and the object kept but
        // the cell emptied.
        if (destroyed) Engine::Object::DestroyImmediate(hat.GetGameObject());
        else hat.Deactive();
        Play(5);
        auto swatches = popup->ColorBox->GetGameObject()->GetComponentsInChildren<AvatarShop::AvatarColorItem>();
        ASSERT_EQ(swatches.size(), 2u);
        // Either swatch would do, as neither colour may be applied. The box still closes, but with
        // no cell to colour it must not fall back to the skin or send a save.
        Tap(swatches[1]->SeclectButton);
        EXPECT_FALSE(popup->ColorBox->IsOpen());
        EXPECT_EQ(avatars->CurrentSkinColors(), "c1") << "never the skin";
        EXPECT_EQ(avatars->GetAvatarCategoryColor(21), "");
        EXPECT_TRUE(RequestsTo("PUT", "avatar/build").empty());
        Popups().HideAll();
        Play(60);
    }
}

TEST_F(AvatarShopPartsTest, ThePreviewFollowsTheModulesColours) {
    Dressed();
    // A skin colour the body item does not offer draws it in its default colour.
    Answer("PUT", "avatar/build", 200, "ok");
    // The body offers c1 and c2, so "zz" matches no picture and the preview falls back to c1.
    avatars->ChangeSkinColor("zz");
    Play(30);
    EXPECT_THAT(PreviewLayers(), ElementsAre("items/skin_c1.png", "items/shirt_w.png"));
    // A colour for a category that is not worn redraws the same stack.
    avatars->SetCategoryColor(21, "red");
    EXPECT_THAT(PreviewLayers(), ElementsAre("items/skin_c1.png", "items/shirt_w.png"));
    // Taking off the last worn item clears the preview.
    popup->AvatarEditor->RemoveItem(11);
    popup->AvatarEditor->RemoveItem(22);
    EXPECT_THAT(PreviewLayers(), IsEmpty());
}

TEST_F(AvatarShopPartsTest, ATabShowsItsOwnCategoryPictureOnly) {
    Dressed();
    auto* tab = dynamic_cast<AvatarShop::AvatarTabElement*>(popup->TabGroup->Tabs.at(0).Get());
    ASSERT_NE(tab, nullptr);
    // The icon stays off until a picture for this tab arrives.
    EXPECT_FALSE(tab->TabIcon->Enabled());
    auto picture = std::make_shared<Com::Ombrix::WebService::Image::TextureRef>(900, std::make_shared<Engine::Texture>(2, 2), [](int) {});
    // Pictures are matched to views by instance id. The id plus one stands for another view, so
    // the tab must ignore this event and take the next, which carries its own id.
    images.DownloadImageHandler.Raise(&images, {picture, tab->GetGameObject()->InstanceId() + 1, ""});
    EXPECT_FALSE(tab->TabIcon->Enabled()) << "another view's picture";
    images.DownloadImageHandler.Raise(&images, {picture, tab->GetGameObject()->InstanceId(), ""});
    EXPECT_TRUE(tab->TabIcon->Enabled());
    EXPECT_NE(tab->TabIcon->GetTexture(), nullptr);
}

} // namespace
