/*
 * Checks the popup shown when the player lacks chips, which has two forms: one whose button just
 * closes it, and one whose button leads to the shop. The data passed to Open picks the form, and
 * the tests tap the same button in both. Analytics counts tell how often the popup and the shop
 * opened and how often the button was handled.
 */
#include "tests/screens/shop/ShopScene.h"

#include "screens/shop/NoMoneyPopup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Testing;
using Com::Ombrix::View::PopupName;
using testing::Contains;
using testing::Not;

class NoMoneyPopupTest : public ShopScene {
protected:
    // "OK" is translated as "Fine" so that the label proves the text went through the translation
    // and is not the bare key.
    NoMoneyPopupTest() {
        Translate({{"OK", "Fine"}, {"NO_MONEY_POPUP_SHOP_BUTTON", "To the shop"}});
        Begin();
    }

    // Empty data gives the shop form; a table with isOkeButton set to true gives the form that
    // only closes.
    void Open(std::any data = {}) {
        Popups().ShowPopup(PopupName::NoMoney, std::move(data));
        Run(1);
    }
    // The popup must have been opened before, as the result of the search is dereferenced
    // directly.
    Engine::GameObject& Part(const std::string& path) { return *UiDriver::Find(*popupCanvas, "NoMoneyPopup/Content/" + path); }
    bool CloseButtonShown() { return UiDriver::IsShown(Part("CloseButton")); }
    std::string ButtonText() { return UiDriver::TextOf(Part("StoreButton/Label")).value_or(""); }
    int ShopOpenings() const { return AnalyticsCount("shop_open"); }
};

TEST_F(NoMoneyPopupTest, TheOkFormOnlyClosesAndTheShopFormOpensTheShopForThePlayer) {
    Open(Base::Table{{"isOkeButton", true}});
    EXPECT_FALSE(CloseButtonShown());
    EXPECT_EQ(ButtonText(), "Fine");
    ASSERT_TRUE(ui.Tap(Part("StoreButton")));
    Run(1);
    EXPECT_FALSE(Popups().IsActive(PopupName::NoMoney));
    EXPECT_EQ(ShopOpenings(), 0);

    // The form is decided afresh at each opening.
    Open();
    EXPECT_TRUE(CloseButtonShown());
    EXPECT_EQ(ButtonText(), "To the shop");
    ASSERT_TRUE(ui.Tap(Part("StoreButton")));
    EXPECT_FALSE(Popups().IsActive(PopupName::NoMoney)) << "closed at once";
    EXPECT_TRUE(Popups().IsActive(PopupName::Shop));
    EXPECT_FALSE(Popups().RetrieveModule(PopupName::Shop)->Data().has_value()) << "no gift account";
    // Opening and tapping are counted in both forms, so one round of each makes two.
    EXPECT_EQ(AnalyticsCount("no_money_open"), 2);
    EXPECT_EQ(AnalyticsCount("no_money_select"), 2);
}

// The popup is opened four times and tapped once. A handler added at each opening without being
// removed would count four selections instead of one.
TEST_F(NoMoneyPopupTest, ReopeningDoesNotStackTheButtonHandler) {
    for (int i = 0; i < 3; ++i) {
        Open();
        Popups().HidePopup(PopupName::NoMoney, true, true);
        Run(0.5);
    }
    Open();
    ASSERT_TRUE(ui.Tap(Part("StoreButton")));
    Run(1);
    EXPECT_EQ(AnalyticsCount("no_money_select"), 1);
    EXPECT_EQ(ShopOpenings(), 1);
}

} // namespace

namespace {

// The reopened unnamed namespace is the same one within this file, so the fixture above is in
// reach.
TEST_F(NoMoneyPopupTest, ThePopupIsDrawnWithItsShopButton) {
    Open();
    EXPECT_FALSE(ui.Screenshot("no-money").empty());
    const auto button = UiDriver::ScreenRectOf(Part("StoreButton"));
    const Engine::Color face = ui.PixelAt(static_cast<int>(button.x + 3), static_cast<int>(button.y + 3));
    EXPECT_GT(face.b, face.r) << "the blue button is drawn where it stands";
    bool written = false;
    for (int x = static_cast<int>(button.x); x < static_cast<int>(button.XMax()) && !written; ++x)
        for (int y = static_cast<int>(button.y); y < static_cast<int>(button.YMax()) && !written; ++y)
            written = ui.PixelAt(x, y).r > 0.9f;
    EXPECT_TRUE(written) << "its white label is written on it";
    const auto panel = UiDriver::ScreenRectOf(*UiDriver::Find(*popupCanvas, "NoMoneyPopup/Content"));
    EXPECT_EQ(ui.PixelAt(static_cast<int>(panel.x + 5), static_cast<int>(panel.YMax() - 80)), Engine::Color::White());
}

} // namespace
