/*
 * Tests the product shop's grid cell and cart box one at a time, each instantiated from its prefab
 * without opening the shop around it. The first fixture signs in, makes cells and counts the
 * pictures they give back, which shows when a cell asks, keeps or releases. The second adds a cart
 * box and plays the part of its owner: the box raises delete and buy events, and the fixture's
 * handlers change the cart list or record the answer. A test without `Listen` has no owner, which
 * is itself one of the cases.
 */
#include "tests/screens/shop/avatar/AvatarShopScene.h"

#include "screens/shop/avatar/DornvaleAvatarCartBox.h"
#include "screens/shop/avatar/DornvaleAvatarShopItem.h"

#include "ui/picture/LoadingIcon.h"

#include "platform/gui/CanvasGroup.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/text/RichTextLabel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Testing;
using Com::Ombrix::View::PopupName;
using testing::ElementsAre;
using json = nlohmann::json;
namespace Product = Com::Ombrix::Dornvale::View::Popup::Avatar;
using Com::Ombrix::View::Component::LoadingIconManager;

// Category 21 is the one the hats belong to, and it has to be in this tree because `NewCell` looks
// it up in the avatar module.
json Tree() {
    return json::array({AvatarCategory(20, false, false, {AvatarCategory(21, false, false)}),
                        AvatarCategory(10, false, false, {AvatarCategory(11, true, true)})});
}

json Wardrobe() { return json::array({AvatarOwned(100, 11, AvatarImages("skin", {"c1", "c2"}, 9), "c1")}); }

// Two colours give the colour change test something to switch to. Each call makes a separate item,
// so two hats with the same id are still different pointers.
std::shared_ptr<AvatarWS::AvatarItem> Hat(int id, int price) {
    return std::make_shared<AvatarWS::AvatarItem>(
        AvatarForSale(id, 21, price, AvatarImages("hat" + std::to_string(id), {"blue", "red"}, 2)));
}

class DornvaleAvatarPartsTest : public AvatarShopScene {
protected:
    // The 450 chips equal the price of the cart box tests' three hats (100 + 200 + 150), which
    // puts those tests exactly on the edge of what can be paid.
    explicit DornvaleAvatarPartsTest(int chips = 450) { SignIn(chips, Tree(), Wardrobe()); }

    Product::DornvaleAvatarShopItem& NewCell(const std::shared_ptr<AvatarWS::AvatarItem>& item) {
        Engine::GameObject* object =
            Engine::Object::Instantiate(Engine::Prefabs::Get("DornvaleAvatarShopItem"), popupCanvas->GetTransform());
        auto* cell = object->GetComponent<Product::DornvaleAvatarShopItem>();
        // Filling the cell does not show it; the tests call `Show` themselves. The three callbacks
        // do nothing, as cell taps are not tested here.
        cell->UpdateData(item, *avatars->GetCategory(21), [](auto&) {}, [](auto&) {}, [](auto&) {});
        return *cell;
    }
    // The cell's picture arrives; `freed` counts how often a picture was given back.
    void Deliver(Product::DornvaleAvatarShopItem& cell) {
        auto texture = std::make_shared<Engine::Texture>(8, 8);
        // The token is read at the moment of delivery, so this answers whatever the cell asked for
        // last. A cell that has not asked has an empty token.
        images.DownloadImageHandler.Raise(
            &images, {std::make_shared<Com::Ombrix::WebService::Image::TextureRef>(++_pictures, texture,
                                                                                    [this](int) { ++freed; }),
                      cell.Token(), ""});
    }
    bool Spinning(Product::DornvaleAvatarShopItem& cell) { return LoadingIconManager::IconOn(cell.GetTransform()); }

    int freed = 0;

private:
    int _pictures = 0;
};

TEST_F(DornvaleAvatarPartsTest, ACellAsksForItsThumbnailOnlyOnceTheGridShowsIt) {
    auto& cell = NewCell(Hat(1, 100));
    EXPECT_TRUE(cell.Token().empty()) << "filled out of view";
    EXPECT_FALSE(Spinning(cell));

    cell.Show();
    // The token outlives the answer, so comparing it later tells whether a new request was made.
    const std::string asked = cell.Token();
    EXPECT_FALSE(asked.empty());
    EXPECT_TRUE(Spinning(cell));
    Deliver(cell);
    EXPECT_TRUE(cell.AvatarImage->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Spinning(cell));

    // Shown again, hidden and shown: the picture held stays, nothing is asked again.
    cell.Show();
    cell.Hide();
    cell.Show();
    EXPECT_EQ(freed, 0);
    EXPECT_EQ(cell.Token(), asked);

    // A forced reload asks on the next showing, giving the old picture back.
    cell.ForceReloadAvatar();
    // Showing a cell that is already visible does nothing, even with a reload pending. It takes a
    // hide and another show for the request to go out.
    cell.Show();
    EXPECT_EQ(freed, 0) << "already visible";
    cell.Hide();
    cell.Show();
    // The old picture goes back when the new request is made, before its answer has arrived.
    EXPECT_EQ(freed, 1);
    EXPECT_TRUE(Spinning(cell));
}

TEST_F(DornvaleAvatarPartsTest, AColourChangeAsksAtOnceInViewAndOnTheNextShowingOtherwise) {
    for (const bool inView : {true, false}) {
        SCOPED_TRACE(inView ? "in view" : "out of view");
        auto& cell = NewCell(Hat(inView ? 1 : 2, 100));
        cell.Show();
        Deliver(cell);
        if (!inView) cell.Hide();
        const std::string blue = cell.Token();

        // The colour is set on the category, not on the item, and reaches the cell through the
        // avatar module.
        avatars->SetCategoryColor(21, "red");
        Play(1);
        if (inView) {
            EXPECT_NE(cell.Token(), blue);
        } else {
            // A hidden cell puts the request off: it keeps the old token but no longer counts its
            // picture as loaded, and that makes the next `Show` ask.
            EXPECT_EQ(cell.Token(), blue);
            EXPECT_FALSE(cell.LoadedAvatar());
            cell.Show();
            EXPECT_NE(cell.Token(), blue);
        }
        EXPECT_EQ(cell.AvatarItemData->CurrentColor(), "red");
        // The module outlives the round, so the colour goes back to blue to make red a real change
        // for the second cell. Destroying the first cell keeps it from reacting too.
        avatars->SetCategoryColor(21, "blue");
        Engine::Object::Destroy(cell.GetGameObject());
        Play(1);
    }
}

TEST_F(DornvaleAvatarPartsTest, AnAnswerForAnotherRequestOrASecondAnswerLeavesThePicture) {
    auto& cell = NewCell(Hat(1, 100));
    cell.Show();
    Deliver(cell);
    // The same request answered twice: the second picture is not taken.
    Deliver(cell);
    EXPECT_EQ(freed, 0);
    const std::string asked = cell.Token();
    // This picture has its own empty release callback, so it cannot disturb `freed`. The one
    // release counted below is that of the picture the cell held.
    images.DownloadImageHandler.Raise(
        &images, {std::make_shared<Com::Ombrix::WebService::Image::TextureRef>(99, std::make_shared<Engine::Texture>(8, 8),
                                                                                [](int) {}),
                  std::string("other"), ""});
    EXPECT_EQ(cell.Token(), asked);
    Engine::Object::Destroy(cell.GetGameObject());
    Play(1);
    EXPECT_EQ(freed, 1) << "a destroyed cell gives its picture back";
}

class DornvaleCartBoxTest : public DornvaleAvatarPartsTest {
protected:
    DornvaleCartBoxTest() {
        Engine::GameObject* object =
            Engine::Object::Instantiate(Engine::Prefabs::Get("DornvaleAvatarCartBox"), popupCanvas->GetTransform());
        box = object->GetComponent<Product::DornvaleAvatarCartBox>();
        cart = {Hat(1, 100), Hat(2, 200), Hat(3, 150)};
    }
    // Kept out of the constructor so that a test can leave the box without an owner.
    void Listen() {
        box->DeleteItemHandler.Add(this, &DornvaleCartBoxTest::OnDelete);
        box->BuyItemHandler.Add(this, &DornvaleCartBoxTest::OnBought);
    }
    // The box leaves the list to its owner, so the entry is taken out here. The item is matched by
    // pointer and must be in the cart, as erasing the end iterator is undefined.
    void OnDelete(const void*, const AvatarShop::CartItemArgs& e) {
        cart.erase(std::find(cart.begin(), cart.end(), e.Item));
    }
    void OnBought(const void*, const AvatarWS::BoughtArgs& e) { answers.push_back(static_cast<int>(e.Status)); }
    std::vector<int> RowIds() const {
        std::vector<int> ids;
        // A destroyed row still in the list reads -1, so it would show up in a comparison instead
        // of being passed over.
        for (const auto& row : box->Rows()) ids.push_back(row ? row->AvatarItemData->Id : -1);
        return ids;
    }
    std::string Total() const { return UiDriver::TextOf(*box->_cartChip->GetGameObject()).value_or(""); }

    Product::DornvaleAvatarCartBox* box = nullptr;
    AvatarShop::AvatarCartList cart;
    std::vector<int> answers;
};

TEST_F(DornvaleCartBoxTest, DeletingOneOfThreeRowsDestroysThatRowAndRecomputesTheTotal) {
    Listen();
    box->UpdateData(cart);
    Play(30);
    ASSERT_TRUE(box->IsOpen());
    EXPECT_THAT(RowIds(), ElementsAre(1, 2, 3));
    EXPECT_EQ(UiDriver::TextOf(*box->_totalChip->GetGameObject()), "450");
    EXPECT_EQ(Total(), "- 450");
    // A cart of 450 against 450 chips still has the normal colour; the other colour is for a total
    // above the balance.
    EXPECT_EQ(box->_cartChip->Color(), box->_normalPriceColor);

    // This reference is held across the tap because it turns false once its row is destroyed. The
    // total then falls from 450 to 100 + 150 = 250.
    const Engine::Ref<AvatarShop::AvatarCartItem> middle = box->Rows()[1];
    Tap(middle->DeleteButton);
    EXPECT_FALSE(middle) << "the row is destroyed";
    EXPECT_THAT(RowIds(), ElementsAre(1, 3));
    EXPECT_EQ(cart.size(), 2u);
    EXPECT_EQ(Total(), "- 250");
    EXPECT_TRUE(box->IsOpen());

    // The last row closes the box; its rows go when the hide has ended.
    Tap(box->Rows()[0]->DeleteButton);
    // Index 0 is looked up afresh for each tap: the first removes item 1, after which item 3 is in
    // front and goes with the second.
    Tap(box->Rows()[0]->DeleteButton);
    Play(30);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_TRUE(box->Rows().empty());
    EXPECT_EQ(Total(), "0");
}

TEST_F(DornvaleCartBoxTest, RowsAreKeptWhenNobodyTakesTheItemOff) {
    box->UpdateData(cart);
    Play(30);
    // With no handler the item stays in the cart, and the box keeps its row: a row goes when its
    // item has left the list, not because the button was tapped.
    Tap(box->Rows()[1]->DeleteButton);
    EXPECT_THAT(RowIds(), ElementsAre(1, 2, 3));
    EXPECT_EQ(cart.size(), 3u);
}

TEST_F(DornvaleCartBoxTest, ShowingAgainBuildsOneRowPerEntry) {
    Listen();
    box->UpdateData(cart);
    Play(30);
    Tap(box->_closeButton);
    Play(30);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_TRUE(box->Rows().empty());
    cart.pop_back();
    // Two updates with no frame between them must not leave two sets of rows. The component count
    // below looks at the objects themselves, since `Rows()` alone would not reveal leftovers.
    box->UpdateData(cart);
    box->UpdateData(cart);
    Play(30);
    EXPECT_THAT(RowIds(), ElementsAre(1, 2));
    EXPECT_EQ(box->GetGameObject()->GetComponentsInChildren<AvatarShop::AvatarCartItem>().size(), 2u);
}

TEST_F(DornvaleCartBoxTest, BuyingSendsTheWholeCartOnceAndTheAnswerClosesTheBox) {
    Listen();
    box->UpdateData(cart);
    Play(30);
    Answer("POST", "avatar/buy", 200, "ok");
    Tap(box->_buyBtn);
    // The buy answer is waited for through the recorded status, because the box closes in response
    // to it and not to the tap.
    ASSERT_TRUE(PumpUntil([this] { return !answers.empty(); }));
    Play(30);
    const auto buys = RequestsTo("POST", "avatar/buy");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(Field(buys[0], "itemIds"), "1,2,3");
    EXPECT_THAT(answers, ElementsAre(0));
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(Popups().LoadingCount(PopupName::AvatarShop), 0);
}


TEST_F(DornvaleCartBoxTest, TheCartIsDrawnWithItsRowsAndTotal) {
    // The fourth hat brings the total to 550, which is 100 more than the balance.
    cart.push_back(Hat(4, 100));
    Listen();
    box->UpdateData(cart);
    Play(30);
    EXPECT_EQ(Total(), "- 550");
    EXPECT_EQ(box->_cartChip->Color(), box->_noMoneyPriceColor) << "more than the chips";
    const std::string path = ui.Screenshot("dornvale-avatar-cart");
    EXPECT_FALSE(path.empty());
    const auto panel = UiDriver::ScreenRectOf(*box->_box->GetGameObject());
    const Engine::Color corner = ui.PixelAt(static_cast<int>(panel.x + 8), static_cast<int>(panel.y + 8));
    EXPECT_LT(corner.r, 0.4f) << "the cart's dark panel";
    const auto buy = UiDriver::ScreenRectOf(*box->_buyBtn->GetGameObject());
    const Engine::Color button = ui.PixelAt(static_cast<int>(buy.x + 4), static_cast<int>(buy.y + 4));
    // Comparing the channels instead of exact values allows for shading and blending.
    EXPECT_GT(button.b, button.r) << "the buy button in its blue";
    EXPECT_THAT(UiDriver::VisibleTexts(*box->GetGameObject()), testing::Contains("- 550"));
}

} // namespace
