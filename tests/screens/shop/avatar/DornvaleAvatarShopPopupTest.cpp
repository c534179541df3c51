/*
 * Tests the product's avatar shop popup as a player uses it: opening, trying items on, sorting,
 * changing categories, buying, switching gender and saving. The fixture puts the registered shop
 * prefabs on the canvas and answers as a server with ten hats and two shirts for sale. Most tests
 * call `Opened`, tap cells or tabs, then compare the cart, preview and grid with the requests the
 * server received. Two tests raise the avatar module's events directly, to give answers at moments
 * or with statuses of their choosing. Opening the shop saves the outfit once, so later saves are
 * counted from a number taken beforehand.
 */
#include "tests/screens/shop/avatar/AvatarShopScene.h"
#include "tests/ui/RealtimeFacade.h"

#include "screens/lobby/LobbyBars.h"
#include "screens/shop/avatar/DornvaleAvatarShopPopup.h"

#include "core/helpers/InternetHelper.h"
#include "core/storage/StorageKey.h"
#include "core/storage/StorageManager.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "ui/widgets/MessageCount.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using namespace Testing;
using Com::Ombrix::View::PopupName;
using testing::ElementsAre;
using testing::IsEmpty;
using json = nlohmann::json;
namespace Storage = Com::Ombrix::Storage;
namespace Product = Com::Ombrix::Dornvale::View::Popup::League;
using Shop = Product::DornvaleAvatarShopPopup;
using GridCell = Shop::Cell;

// Clothes (20): hats (21) and shirts (22, required); body (10): skin (11, required, the body); bags (40)
// and shoes (41) without sub-categories.
json Tree() {
    // The order is deliberately not by id: the tabs follow the list, so index 0 is category 20 and
    // index 2 is category 40. The shop starts on 21, the first sub-category of the first entry.
    return json::array({AvatarCategory(20, false, false, {AvatarCategory(21, false, false), AvatarCategory(22, false, true)}),
                        AvatarCategory(10, false, false, {AvatarCategory(11, true, true)}),
                        AvatarCategory(40, false, false), AvatarCategory(41, false, false)});
}

// Worn: the skin 100 in "c1" and the shirt 201.
json Wardrobe() {
    // The layer numbers decide the preview's order, and higher ones lie further back: skin 9, then
    // shirt 3, then the hats' 2 in front.
    return json::array({AvatarOwned(100, 11, AvatarImages("skin", {"c1", "c2"}, 9), "c1"),
                        AvatarOwned(201, 22, AvatarImages("shirt", {"w"}, 3), "w")});
}

// `count` items of a category from `firstId` on, priced 100 and up by their last two digits.
json Items(int categoryId, int firstId, int count, int layer = 2) {
    // Prices follow from the id, so totals can be worked out: item 1003 costs 100 + 3 = 103. The
    // reply wraps the list in an object with the category id, which is how an answer names its
    // category.
    json items = json::array();
    for (int id = firstId; id < firstId + count; ++id)
        items.push_back(AvatarForSale(id, categoryId, 100 + id % 100, AvatarImages("i" + std::to_string(id), {"a"}, layer)));
    return {{"categoryId", categoryId}, {"list", items}};
}

class DornvaleAvatarShopPopupTest : public AvatarShopScene {
protected:
    // The popup canvas holds what the scene registers under the shop's popup name.
    DornvaleAvatarShopPopupTest() : AvatarShopScene(AvatarShop::AvatarShopPopupPrefabs()) {
        shop = PopupOf<Shop>();
        // Set after the base has built the popup, so these captions have to be picked up when the
        // shop opens.
        Translate({{"AVATAR_SHOP_SORT_NEW", "Newest"}, {"AVATAR_SHOP_SORT_BOUGHT", "Best sellers"},
                   {"AVATAR_SHOP_SORT_PRICE", "By price"}, {"AVATAR_SHOP_IN_STOCK", "Owned"},
                   {"AVATAR_SHOP_OUT_OF_STOCK", "Sold out"}});
    }

    // Signed in with ten hats and two shirts for sale; saves are accepted.
    void SignedIn(int chips = 5000) {
        // Registered before signing in, so that the item lists and the save made on opening find
        // their answers. Item ids and category ids are separate: shirt 40 has nothing to do with
        // category 40.
        Answer("GET", "avatar/item/21", 200, Items(21, 1000, 10));
        Answer("GET", "avatar/item/22", 200,
               {{"categoryId", 22},
                {"list", json::array({AvatarForSale(12, 22, 2000, AvatarImages("shirt12", {"w"}, 3)),
                                      AvatarForSale(40, 22, 500, AvatarImages("shirt40", {"w"}, 3), 10, 3)})}});
        Answer("PUT", "avatar/build", 200, "ok");
        SignIn(chips, Tree(), Wardrobe());
    }
    // Opened, slid in and filled.
    void Opened(int chips = 5000) {
        SignedIn(chips);
        Popups().ShowPopup(PopupName::AvatarShop);
        // One second at 60 frames, longer than the base class's `Open`, to cover the slide and the
        // filling of the grid.
        Play(60);
    }
    // The index is the tab's place in the group, not a category id, and `at` throws when it is out
    // of range.
    void TapTab(const Engine::Ref<Com::Ombrix::View::Component::Tab::TabGroup>& group, int index) {
        Tap(*group->Tabs.at(static_cast<std::size_t>(index))->GetGameObject());
    }
    std::vector<int> Shown() const {
        std::vector<int> ids;
        // These are the cells of the category on show, in grid order. Cells kept for other
        // categories are not among them.
        for (const auto& cell : shop->CurrentShowItems())
            if (cell && cell->AvatarItemData) ids.push_back(cell->AvatarItemData->Id);
        return ids;
    }
    GridCell& CellOf(int itemId) {
        // Looks in the cache, so it also finds cells that are hidden because their category is not
        // on show. On a miss the failure is recorded and the first grid cell stands in, which
        // needs a grid that is not empty.
        const auto found = shop->CachedItems().find(itemId);
        if (found == shop->CachedItems().end() || !found->second) {
            ADD_FAILURE() << "no cell holds " << itemId;
            return *shop->CurrentShowItems().front();
        }
        return *found->second;
    }
    // Every picture the shop waits for arrives, in one colour.
    void Deliver(Engine::Color color) {
        // Thumbnails not yet asked for, such as those of rows out of view, have an empty token and
        // are skipped by `DeliverPictures`.
        std::vector<GridCell*> cells;
        for (const auto& cell : shop->CurrentShowItems())
            if (cell) cells.push_back(cell.Get());
        DeliverPictures(color, cells);
    }
    std::string ChipText() const { return UiDriver::TextOf(*shop->_chipText->GetGameObject()).value_or(""); }

    Shop* shop = nullptr;
};

TEST_F(DornvaleAvatarShopPopupTest, TheBottomBarsAvatarButtonOpensTheProductShopOnTheFirstCategory) {
    // An odd balance makes the chip label's text recognizable.
    SignedIn(4321);
    // The bar opens what it opens only online, as the game server's connectivity probe tells.
    Testing::RealtimeFacade realtime;
    auto* probe = Engine::GameObject::Create(std::string(Com::Ombrix::Helper::InternetHelper::NAME))
                      ->AddComponent<Com::Ombrix::Helper::InternetHelper>();
    // The probe is pointed at the fake server's root, which is given an empty reply, so the test
    // needs no real network.
    probe->Url = server.BaseUrl() + "/";
    server.Route("GET", "/", FakeRestServer::Reply{});
    bool answered = false;
    probe->CheckAvailability([&answered](bool) { answered = true; });
    ASSERT_TRUE(PumpUntil([&] { return answered; }));
    // Asserted before the bar is used: without a connection the button would open nothing, and the
    // failure would look like a fault of the shop.
    ASSERT_TRUE(probe->HasInternet());
    auto* bar = Com::Ombrix::Dornvale::View::Intro::BuildDornvaleBottomBar(screen->GetTransform());
    bar->Init();
    bar->Show();
    Play(60);  // past the buttons' first click interval

    ASSERT_NE(shop, nullptr) << "the popup canvas holds the product shop";
    EXPECT_EQ(PopupOf<AvatarShop::AvatarShopPopup>(), nullptr);
    // Tapped through the driver and not through `Tap`, whose forty frames would run past the
    // moment in which the gender button is still disabled.
    ASSERT_TRUE(ui.Tap(*UiDriver::Find(*screen, "BottomBar/Root/AvatarShopButton")));
    EXPECT_TRUE(Popups().IsActive(PopupName::AvatarShop));
    EXPECT_FALSE(shop->SexButton->IsEnable()) << "until the owned items are known";
    Play(80);

    EXPECT_EQ(ChipText(), "4321");
    std::vector<int> tabs;
    // `any_cast` throws unless the tab's value is exactly an int.
    for (const auto& tab : shop->TabGroup->Tabs) tabs.push_back(std::any_cast<int>(tab->Value()));
    EXPECT_THAT(tabs, ElementsAre(20, 10, 40, 41));
    EXPECT_EQ(shop->CurrentCategoryId(), 21);
    EXPECT_EQ(Shown(), std::vector<int>({1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009}))
        << "all the category's items at once";
    EXPECT_THAT(PreviewLayers(), ElementsAre("items/skin_c1.png", "items/shirt_w.png"));
    // Every opening saves the outfit once, after the owned items have answered.
    const auto builds = RequestsTo("PUT", "avatar/build");
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_EQ(Field(builds[0], "itemIds"), "100,201");
    EXPECT_TRUE(shop->SexButton->IsEnable());
    EXPECT_FALSE(shop->AcceptButton->IsEnable());
    EXPECT_TRUE(shop->SkinColorButton->GetGameObject()->ActiveSelf());

    // The two rows in view ask for their thumbnails; the third waits until it is scrolled to.
    for (int id = 1000; id < 1008; ++id) EXPECT_FALSE(CellOf(id).Token().empty()) << id;
    for (int id : {1008, 1009}) EXPECT_TRUE(CellOf(id).Token().empty()) << id;
    ASSERT_TRUE(ui.Drag(*shop->_lazyloadView->GetGameObject(), {0, 200}));
    Play(30);
    // Scrolling the third row into view is enough to make its cells ask, with no new request for
    // the items themselves needed.
    for (int id : {1008, 1009}) EXPECT_FALSE(CellOf(id).Token().empty()) << id;
}

TEST_F(DornvaleAvatarShopPopupTest, TryingOnKeepsOneItemACategoryAndTheCartIsBoughtInOneRequest) {
    Opened(2600);
    // A single tap on a cell has four effects checked here: the cart, the cell's mark, the preview
    // and the cart button with its count.
    Tap(CellOf(1002).SelectButton);
    EXPECT_THAT(CartIds(), ElementsAre(1002));
    EXPECT_TRUE(CellOf(1002).Selected);
    EXPECT_THAT(PreviewLayers(), ElementsAre("items/skin_c1.png", "items/shirt_w.png", "items/i1002_a.png"));
    EXPECT_TRUE(shop->CartButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(shop->CartCount->NumberCount(), 1);

    // Another hat replaces the first in the cell marks, the preview and the cart.
    Tap(CellOf(1003).SelectButton);
    EXPECT_THAT(CartIds(), ElementsAre(1003));
    EXPECT_FALSE(CellOf(1002).Selected);
    EXPECT_TRUE(CellOf(1003).Selected);
    EXPECT_THAT(PreviewLayers(), ElementsAre("items/skin_c1.png", "items/shirt_w.png", "items/i1003_a.png"));

    // A shirt of the required category: taken off again, the saved shirt comes back.
    TapTab(shop->SubTabGroup, 1);
    EXPECT_EQ(Shown(), std::vector<int>({12, 40}));
    EXPECT_FALSE(CellOf(1003).GetGameObject()->ActiveSelf()) << "kept in the cache, out of the grid";
    // The cart lists its items in the order they were tried on, across categories, hence 1003
    // before 12.
    Tap(CellOf(12).SelectButton);
    EXPECT_THAT(CartIds(), ElementsAre(1003, 12));
    // The close button takes the item off. Because category 22 is required, the outfit falls back
    // to shirt 201 instead of going without one.
    Tap(CellOf(12).CloseButton);
    EXPECT_THAT(CartIds(), ElementsAre(1003));
    EXPECT_THAT(PreviewLayers(), ElementsAre("items/skin_c1.png", "items/shirt_w.png", "items/i1003_a.png"));
    Tap(CellOf(40).SelectButton);
    EXPECT_THAT(CartIds(), ElementsAre(1003, 40));

    Tap(shop->CartButton);
    ASSERT_TRUE(shop->CartBox->IsOpen());
    EXPECT_EQ(shop->CartBox->Rows().size(), 2u);
    // Hat 1003 at 103 plus shirt 40 at 500.
    EXPECT_EQ(UiDriver::TextOf(*shop->CartBox->_cartChip->GetGameObject()), "- 603");
    Answer("POST", "avatar/buy", 200, "ok");
    // Opening has already saved once, so the save after the purchase is recognized by the count
    // going up. Waiting for it also covers the buy answer that leads to it.
    const std::size_t savesBefore = RequestsTo("PUT", "avatar/build").size();
    Tap(shop->CartBox->_buyBtn);
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("PUT", "avatar/build").size() > savesBefore; }));
    Play(30);
    const auto buys = RequestsTo("POST", "avatar/buy");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(Field(buys[0], "itemIds"), "1003,40");
    // Shirt 40 has taken the place of 201, and the hat is added to the saved outfit.
    EXPECT_EQ(Field(RequestsTo("PUT", "avatar/build").back(), "itemIds"), "100,40,1003") << "worn at once, in the map's order";
    EXPECT_THAT(CartIds(), IsEmpty());
    EXPECT_FALSE(shop->CartBox->IsOpen());
    EXPECT_FALSE(shop->CartButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Popups().LoadingCount(PopupName::AvatarShop), 0);
}

TEST_F(DornvaleAvatarShopPopupTest, TheDropDownSortsTheCategoryAndEveryOpeningStartsOnTheNewest) {
    // A different order is stored first, to show that opening replaces it and does not simply find
    // 0 there.
    Storage::StorageManager::Save(Storage::StorageKey::SortAvatar, 1);
    Opened();
    EXPECT_EQ(shop->OrderByIndex(), 0);
    // The fallback of -1 keeps a missing entry from passing as order 0.
    EXPECT_EQ(Storage::StorageManager::LoadInt(Storage::StorageKey::SortAvatar, -1), 0);
    EXPECT_EQ(UiDriver::TextOf(*shop->_sortList->_title->GetGameObject()), "Newest");
    EXPECT_EQ(Field(RequestsTo("GET", "avatar/item/21").back(), "orderBy"), "0");

    // The player opens the list and picks the price order: the cache is cleared and the category
    // asked for again in that order, from the top.
    const std::size_t asked = RequestsTo("GET", "avatar/item/21").size();
    Tap(*shop->_sortList->GetGameObject());
    ASSERT_TRUE(shop->_sortList->DropObject->ActiveSelf());
    ASSERT_EQ(shop->_sortList->Items().size(), 3u);
    EXPECT_EQ(UiDriver::TextOf(*shop->_sortList->Items()[2]->ItemLabel->GetGameObject()), "By price");
    Tap(*shop->_sortList->Items()[2]->Button->GetGameObject());
    EXPECT_FALSE(shop->_sortList->DropObject->ActiveSelf());
    EXPECT_EQ(UiDriver::TextOf(*shop->_sortList->_title->GetGameObject()), "By price");
    EXPECT_EQ(Storage::StorageManager::LoadInt(Storage::StorageKey::SortAvatar, -1), 2);
    const auto requests = RequestsTo("GET", "avatar/item/21");
    ASSERT_EQ(requests.size(), asked + 1);
    EXPECT_EQ(Field(requests.back(), "orderBy"), "2");
    // A normalized position of 1 is the top of the list; the tolerance allows for floating point.
    EXPECT_NEAR(shop->_scroll->VerticalNormalizedPosition(), 1, 1e-3) << "from the top";
    EXPECT_EQ(Shown().size(), 10u);

    // The same order picked again asks for nothing.
    Tap(*shop->_sortList->GetGameObject());
    // The picked index equals the current one, so neither the cache nor the list is touched and
    // the count stays at one more than before.
    Tap(*shop->_sortList->Items()[2]->Button->GetGameObject());
    EXPECT_EQ(RequestsTo("GET", "avatar/item/21").size(), asked + 1);
}

TEST_F(DornvaleAvatarShopPopupTest, CellsAreKeptAcrossCategoriesUntilTheCacheWouldPassForty) {
    // These two lists are sized for the cache limit: 10 hats and 15 bags make 25, and 30 shoes on
    // top would make 55.
    Answer("GET", "avatar/item/40", 200, Items(40, 2000, 15));
    Answer("GET", "avatar/item/41", 200, Items(41, 3000, 30));
    Opened();
    ASSERT_EQ(shop->CachedItems().size(), 10u);
    const GridCell* firstHat = &CellOf(1000);
    // The id is copied because the cell is destroyed when the cache is cleared. After that point
    // the pointer must not be followed, and the comparison uses the number.
    const int firstHatId = firstHat->GetGameObject()->InstanceId();

    // 10 hats and 15 bags fit: coming back to the hats reuses their cells in the module's order.
    TapTab(shop->TabGroup, 2);
    EXPECT_EQ(Shown().size(), 15u);
    EXPECT_EQ(shop->CachedItems().size(), 25u);
    TapTab(shop->TabGroup, 0);
    EXPECT_EQ(Shown(), std::vector<int>({1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009}));
    EXPECT_EQ(CellOf(1000).GetGameObject()->InstanceId(), firstHatId) << "the same cell";
    EXPECT_TRUE(firstHat->GetGameObject()->ActiveSelf());
    EXPECT_EQ(shop->CachedItems().size(), 25u);

    // 30 shoes on top of 25 cells pass forty: the cache starts again with the shoes alone, and the
    // hats afterwards (40 > 40 is not passed) join them as new cells.
    TapTab(shop->TabGroup, 3);
    // 25 + 30 = 55 passes the limit, so the old cells go before the shoes are made and 30 remain.
    // The ten hats then bring it to exactly 40, which still fits.
    EXPECT_EQ(Shown().size(), 30u);
    EXPECT_EQ(shop->CachedItems().size(), 30u);
    EXPECT_EQ(shop->CachedItems().count(1000), 0u);
    TapTab(shop->TabGroup, 0);
    EXPECT_EQ(shop->CachedItems().size(), 40u);
    EXPECT_NE(CellOf(1000).GetGameObject()->InstanceId(), firstHatId);
    EXPECT_EQ(RequestsTo("GET", "avatar/item/21").size(), 1u) << "the items themselves come from the module's cache";

    // The worn shirt's cell is marked whenever its category shows.
    TapTab(shop->SubTabGroup, 1);
    // Two shirts on top of 40 cells make 42 and clear the cache once more, so this is a fresh
    // cell. The mark has to survive leaving the category and coming back.
    Tap(CellOf(12).SelectButton);
    TapTab(shop->SubTabGroup, 0);
    TapTab(shop->SubTabGroup, 1);
    EXPECT_TRUE(CellOf(12).Selected);
    EXPECT_FALSE(CellOf(40).Selected);
}

TEST_F(DornvaleAvatarShopPopupTest, ALateAnswerForACategoryLeftMeanwhileLeavesTheGridAlone) {
    Opened();
    const auto shown = Shown();
    std::vector<std::shared_ptr<AvatarWS::AvatarItem>> shirts{std::make_shared<AvatarWS::AvatarItem>(
        AvatarForSale(77, 22, 10, AvatarImages("shirt77", {"w"}, 3)))};
    // The event is raised by hand with category 22 while the grid shows 21, as if the answer had
    // come after the player moved on. Neither the grid nor the cell cache may take the item.
    avatars->LoadAvatarItemsHandler.Raise(avatars.get(), AvatarWS::LoadAvatarItemsArgs(shirts, 22, 1));
    Play(2);
    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(shop->CachedItems().count(77), 0u);
}

TEST_F(DornvaleAvatarShopPopupTest, BuyAnswersAreActedOnByStatus) {
    // One row per status: what the server sends, then which popup is expected, whether the cart
    // keeps its entry and whether the shirt ends up sold out.
    struct Case {
        int status;
        std::string items;
        bool noMoney, message, cartKept, shirtSoldOut;
    };
    // The first list holds an entry that is not a number ahead of the real id; shirt 40 must still
    // be marked as sold out. The second status names no items, so nothing is marked.
    for (const Case& c : {Case{AvatarWS::BoughtStatus::OutOfStock, "x,40", false, true, true, true},
                          Case{AvatarWS::BoughtStatus::NotEnoughChip, "", true, false, true, false}}) {
        SCOPED_TRACE(c.status);
        avatars->ClearCache();  // the records of the last round carry its sold-out mark
        Opened();
        TapTab(shop->SubTabGroup, 1);
        Tap(CellOf(40).SelectButton);
        ASSERT_THAT(CartIds(), ElementsAre(40));
        Tap(shop->CartButton);
        ASSERT_TRUE(shop->CartBox->IsOpen());
        // Raised on the module directly, with no buy request sent, so each status can be tried
        // without preparing a server answer for it.
        avatars->AvatarBoughtHandler.Raise(avatars.get(), AvatarWS::BoughtArgs(c.status, c.items));
        Play(30);
        EXPECT_EQ(Popups().IsActive(PopupName::NoMoney), c.noMoney);
        EXPECT_EQ(Popups().IsActive(PopupName::Message), c.message);
        EXPECT_FALSE(shop->CartBox->IsOpen());
        EXPECT_THAT(CartIds(), ElementsAre(40)) << "sold-out entries stay in the cart";
        EXPECT_EQ(shop->CartItems().at(0)->OutOfStock, c.shirtSoldOut);
        // The cell's price label changes along with the item: "Sold out" takes the place of the
        // 500.
        EXPECT_EQ(UiDriver::TextOf(*CellOf(40).Price->GetGameObject()), c.shirtSoldOut ? "Sold out" : "500");
        // Both the shop and the message on top of it are hidden, and 90 frames let that finish
        // before the next round opens the shop again.
        Popups().HideAll();
        Play(90);
    }
}

TEST_F(DornvaleAvatarShopPopupTest, AGenderSwitchEmptiesTheShopAndSavesTheNewOutfitOnce) {
    Opened();
    Tap(CellOf(1002).SelectButton);
    // The new answers must be in place before the tap, because the switch loads categories and
    // wardrobe again. The new wardrobe has a skin and no shirt, so the saved outfit is 500 alone.
    Answer("GET", "avatar/category", 200, Tree());
    Answer("GET", "avatar/bought", 200, json::array({AvatarOwned(500, 11, AvatarImages("skinf", {"c1"}, 9), "c1")}));
    const std::size_t saves = RequestsTo("PUT", "avatar/build").size();
    Tap(shop->SexButton);
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("PUT", "avatar/build").size() > saves; }));
    Play(30);
    const auto builds = RequestsTo("PUT", "avatar/build");
    // Exactly one more save: the switch must not save both when it is tapped and again when the
    // new wardrobe arrives.
    ASSERT_EQ(builds.size(), saves + 1);
    // Signing in used gender 1, so the switch gives 0.
    EXPECT_EQ(Field(builds.back(), "gender"), "0");
    EXPECT_EQ(Field(builds.back(), "itemIds"), "500");
    EXPECT_THAT(CartIds(), IsEmpty());
    EXPECT_THAT(PreviewLayers(), ElementsAre("items/skinf_c1.png"));
    EXPECT_EQ(shop->TabGroup->Tabs.size(), 4u) << "made anew, not added to";
    // The hats are asked for again and answered with the same ids, so 1002 is in the cache once
    // more, but without the mark from before the switch.
    EXPECT_EQ(shop->CachedItems().count(1002), 1u);
    EXPECT_FALSE(CellOf(1002).Selected) << "a new cell for the new gender's list";
    EXPECT_TRUE(shop->FemaleIcon->ActiveSelf());
    EXPECT_TRUE(shop->SexButton->IsEnable());
    EXPECT_EQ(Popups().LoadingCount(PopupName::AvatarShop), 0) << "no loading indicator for a switch";

    // Closed with the switch saved: the gender stays.
    Popups().HidePopup(PopupName::AvatarShop, true, true);
    Play(60);
    EXPECT_EQ(avatars->Gender(), 0);
    // Closing gives up the cells, so the next opening starts with an empty cache.
    EXPECT_TRUE(shop->CachedItems().empty());
}

TEST_F(DornvaleAvatarShopPopupTest, ARefusedSaveLeavesTheAcceptButtonForAnotherTry) {
    Opened();
    Answer("PUT", "avatar/build", 500);
    // The skin swatch saves at once, and is refused.
    Tap(shop->SkinColorButton);
    auto swatches = shop->ColorBox->GetGameObject()->GetComponentsInChildren<AvatarShop::AvatarColorItem>();
    ASSERT_EQ(swatches.size(), 2u);
    // The order of the swatches is not relied on, so the one for "c2" is found by its colour.
    auto* c2 = swatches[0]->ColorData == "c2" ? swatches[0] : swatches[1];
    std::size_t saves = RequestsTo("PUT", "avatar/build").size();
    Tap(c2->SeclectButton);
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("PUT", "avatar/build").size() > saves; }));
    Play(30);
    EXPECT_EQ(Field(RequestsTo("PUT", "avatar/build").back(), "colors"), "c2,w") << "the map's order: skin, then shirt";
    // The refused change is still unsaved, which is why the button is enabled. Asserted because
    // the next step taps it.
    ASSERT_TRUE(shop->AcceptButton->IsEnable());

    // The player saves by hand; refused again, the button comes back for another try.
    saves = RequestsTo("PUT", "avatar/build").size();
    Tap(shop->AcceptButton);
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("PUT", "avatar/build").size() > saves; }));
    Play(30);
    // Both buttons depend on there being unsaved changes, and a refusal leaves the change in
    // place.
    EXPECT_TRUE(shop->AcceptButton->IsEnable());
    EXPECT_TRUE(shop->ResetButton->IsEnable());

    // Accepted: nothing is left to save.
    Answer("PUT", "avatar/build", 200, "ok");
    Tap(shop->AcceptButton);
    // `saves` was read before the refused try by hand, which already added one. Waiting for more
    // than `saves + 1` therefore means the accepted save has arrived.
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("PUT", "avatar/build").size() > saves + 1; }));
    Play(30);
    EXPECT_FALSE(shop->AcceptButton->IsEnable());
    EXPECT_FALSE(shop->ResetButton->IsEnable());
}

TEST_F(DornvaleAvatarShopPopupTest, TheShopIsDrawnWithItsChipsPreviewGridAndSortList) {
    Opened(98765);
    Tap(CellOf(1001).SelectButton);
    // The colour meets the limits of `ExpectPreviewDrawn`: red 0.8 is above 0.6 and blue 0.1 is
    // below 0.3.
    Deliver({0.8f, 0.3f, 0.1f, 1});
    Play(30);
    const std::string path = ui.Screenshot("dornvale-avatar-shop");
    EXPECT_FALSE(path.empty());
    ExpectPreviewDrawn(*shop->AvatarEditor->GetGameObject());
    const auto sort = UiDriver::ScreenRectOf(*shop->_sortList->GetGameObject());
    // Taken just inside the corner, away from the caption, so that the background is measured and
    // not the text.
    const Engine::Color sortColour = ui.PixelAt(static_cast<int>(sort.x + 4), static_cast<int>(sort.y + 4));
    EXPECT_GT(sortColour.b, sortColour.r) << "the drop-down in the buttons' blue";
    const auto selected = UiDriver::ScreenRectOf(*CellOf(1001).GetGameObject());
    // Three pixels in is close enough to the edge to hit the marking and not the item's picture.
    const Engine::Color mark = ui.PixelAt(static_cast<int>(selected.x + 3), static_cast<int>(selected.y + 3));
    EXPECT_GT(mark.r, mark.b) << "the worn item's cell is marked";
    const auto texts = UiDriver::VisibleTexts(*shop->GetGameObject());
    EXPECT_THAT(texts, testing::Contains("98765"));
    EXPECT_THAT(texts, testing::Contains("Newest"));
    EXPECT_THAT(texts, testing::Contains("100")) << "the first hat's price";

    Tap(*shop->_sortList->GetGameObject());
    EXPECT_FALSE(ui.Screenshot("dornvale-avatar-shop-sort").empty());
    EXPECT_THAT(UiDriver::VisibleTexts(*shop->GetGameObject()), testing::Contains("By price"));
    // The second tap closes the list again, so that it does not lie over the cart or catch the
    // next tap.
    Tap(*shop->_sortList->GetGameObject());

    Tap(shop->CartButton);
    Play(30);
    // The cart's rows exist once the box is open, so the first delivery could not reach them. This
    // one gives them their pictures before the screenshot.
    Deliver({0.1f, 0.7f, 0.2f, 1});
    EXPECT_FALSE(ui.Screenshot("dornvale-avatar-shop-cart").empty());
    ExpectDarkCartPanel(*shop->CartBox->_box->GetGameObject());
}

} // namespace
