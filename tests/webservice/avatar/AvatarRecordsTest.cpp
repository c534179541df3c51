/*
 * Builds avatar records from JSON values shaped like service replies and checks what the
 * constructors derive from them: colour groups, worn and sold-out flags, and whether a player has
 * an avatar. Small builders nest into one another, from image to item to shop item, so a test
 * spells out just the fields it is about. Most rules are run as tables of input and expected
 * result, with the input streamed into the failure text. The setters and converting constructors
 * are then tried on records already built. The last test feeds replies of the wrong shape and
 * expects Base::RecordError for each.
 */
#include "webservice/meta/avatar/AvatarCategory.h"
#include "webservice/meta/avatar/AvatarRecords.h"

#include "platform/base/RecordError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace Avatar = Com::Ombrix::WebService::Avatar;
using testing::ElementsAre;
using testing::IsEmpty;
using json = nlohmann::json;

// A colour of nullopt leaves the key out of the object, while "" writes an empty string, so tests
// can tell the two replies apart.
json Image(int id, std::optional<std::string> color, int layer) {
    json image{{"id", id}, {"layer", layer}, {"image", "items/" + std::to_string(id) + ".png"}};
    if (color) image["color"] = *color;
    return image;
}

// The extra fields are merged last, so a key given there would replace the default of the same
// name. The images are not checked to be an array, which lets the refusal test pass an object
// instead.
json Item(json images, json extra = json::object()) {
    json item{{"id", 3}, {"categoryId", 11}, {"name", "Hat"}, {"images", std::move(images)}};
    item.update(extra);
    return item;
}

// The flag isNew is sent as the number 1 on purpose: a later test checks that it reads as true.
json ShopItem(int totalSale, int limitSale) {
    return Item(json::array({Image(1, "a", 1)}), {{"price", 100}, {"totalSale", totalSale}, {"limitSale", limitSale}, {"isNew", 1}});
}

std::vector<int> Ids(const std::vector<Avatar::AvatarItemImage>& images) {
    std::vector<int> ids;
    for (const auto& image : images) ids.push_back(image.Id);
    return ids;
}

TEST(AvatarItemTest, ColoursAreSortedAndEachKeepsItsImagesInReplyOrder) {
    const Avatar::AvatarBoughtItem item(
        Item(json::array({Image(1, "b", 1), Image(2, "a", 2), Image(3, "b", 3)}), {{"selectedColor", ""}}));
    EXPECT_THAT(item.Colors, ElementsAre("a", "b"));
    EXPECT_EQ(item.DefaultColor, "a");
    EXPECT_EQ(item.CurrentColor(), "a");
    // Image 2 stands between 1 and 3 in the reply but belongs to "a", so "b" keeps 1 and 3 in
    // their order.
    EXPECT_THAT(Ids(item.ImageColors.at("b")), ElementsAre(1, 3));
    EXPECT_THAT(Ids(item.GetImages()), ElementsAre(2));

    const Avatar::AvatarBoughtItem colourless(
        Item(json::array({Image(4, std::nullopt, 1), Image(5, "", 2), Image(6, "c", 3)}), {{"selectedColor", ""}}));
    EXPECT_THAT(colourless.Colors, ElementsAre("", "c")) << "no colour and the empty colour are one";
    EXPECT_THAT(Ids(colourless.GetImages()), ElementsAre(4, 5));

    // With no images there are no colours to choose from, so even a selected "a" gives the empty
    // current colour.
    const Avatar::AvatarBoughtItem bare(Item(json::array(), {{"selectedColor", "a"}}));
    EXPECT_THAT(bare.Colors, IsEmpty());
    EXPECT_EQ(bare.CurrentColor(), "");
    EXPECT_THAT(bare.GetImages(), IsEmpty());
}

TEST(AvatarItemTest, OnlyAColourTheItemHasCanBeChosen) {
    Avatar::AvatarBoughtItem item(Item(json::array({Image(1, "a", 1), Image(2, "b", 1)}), {{"selectedColor", ""}}));
    const struct {
        const char* set;
        const char* shown;
    } cases[] = {{"b", "b"}, {"zz", "a"}, {"b", "b"}, {"", "a"}};
    // One item goes through all the rows, so their order matters: "zz" follows "b" and must show
    // the default "a", not the "b" set just before.
    for (const auto& c : cases) {
        item.SetCurrentColor(c.set);
        EXPECT_EQ(item.CurrentColor(), c.shown) << "set " << c.set;
    }
    item.SetColor("b");
    EXPECT_THAT(Ids(item.GetImages()), ElementsAre(2));
}

TEST(AvatarItemTest, TheSelectedColourDecidesWhetherAnOwnedItemIsWorn) {
    const struct {
        // Held as json so that one row can carry null, which has to read like the empty string.
        json selected;
        bool worn;
        const char* shown;
    } cases[] = {{"", false, "a"}, {nullptr, false, "a"}, {"b", true, "b"}, {"zz", true, "a"}};
    // Worn depends on the selected text being non-empty, not on the item having that colour: "zz"
    // counts as worn, yet the colour shown falls back to "a".
    for (const auto& c : cases) {
        const Avatar::AvatarBoughtItem item(
            Item(json::array({Image(1, "a", 1), Image(2, "b", 1)}), {{"selectedColor", c.selected}}));
        EXPECT_EQ(item.IsSelected, c.worn) << c.selected;
        EXPECT_EQ(item.CurrentColor(), c.shown) << c.selected;
    }
}

TEST(AvatarItemTest, CopiesAreIndependentAndTellWhetherTheyAreWorn) {
    const Avatar::AvatarBoughtItem worn(Item(json::array({Image(1, "a", 1), Image(2, "b", 1)}), {{"selectedColor", "b"}}));
    // The base reference makes the next line pick the constructor that takes a BaseAvatarItem;
    // passing the bought item itself would pick the copy constructor.
    const Avatar::BaseAvatarItem& base = worn;

    Avatar::AvatarBoughtItem unworn(base);
    EXPECT_FALSE(unworn.IsSelected);
    EXPECT_EQ(unworn.SelectedColor, "");
    EXPECT_EQ(unworn.CurrentColor(), "b") << "the source's colour";
    // Both changes are made to the copy, and the source is read afterwards to show that the colour
    // and the list are not shared.
    unworn.SetCurrentColor("a");
    unworn.Colors.push_back("c");
    EXPECT_EQ(worn.CurrentColor(), "b");
    EXPECT_THAT(worn.Colors, ElementsAre("a", "b"));

    // The source currently shows "a", so the "b" seen below comes from the argument, while the
    // default colour is carried over unchanged.
    const Avatar::AvatarBoughtItem dressed(unworn, "b");
    EXPECT_TRUE(dressed.IsSelected);
    EXPECT_EQ(dressed.SelectedColor, "b");
    EXPECT_EQ(dressed.CurrentColor(), "b");
    EXPECT_EQ(dressed.Id, 3);
    EXPECT_EQ(dressed.CategoryId, 11);
    EXPECT_EQ(dressed.DefaultColor, "a");
    // Here an empty colour still means worn, unlike in a reply, where an empty selectedColor means
    // not worn.
    EXPECT_TRUE(Avatar::AvatarBoughtItem(unworn, "").IsSelected) << "worn without a colour";
}

TEST(AvatarItemTest, OnlyAnItemWithASaleLimitSellsOut) {
    const struct {
        int total, limit;
        bool outOfStock;
    } cases[] = {{9, 0, false}, {9, -1, false}, {5, 5, true}, {6, 5, true}, {4, 5, false}};
    // A limit of zero or below means unlimited, so 9 sold is fine; with a limit of 5, stock ends
    // at exactly 5 sold, not at 6.
    for (const auto& c : cases)
        EXPECT_EQ(Avatar::AvatarItem(ShopItem(c.total, c.limit)).OutOfStock, c.outOfStock) << c.total << "/" << c.limit;

    // Without a limit the setter has no effect: the flag stays false and the total stays 2.
    Avatar::AvatarItem unlimited(ShopItem(2, 0));
    unlimited.SetOutOfStock(true);
    EXPECT_FALSE(unlimited.OutOfStock);
    EXPECT_EQ(unlimited.TotalSale, 2);

    // With a limit the setter also raises the total from 2 to the limit of 5, so the count agrees
    // with the flag.
    Avatar::AvatarItem limited(ShopItem(2, 5));
    limited.SetOutOfStock(true);
    EXPECT_TRUE(limited.OutOfStock);
    EXPECT_EQ(limited.TotalSale, 5);
    EXPECT_TRUE(limited.IsNew) << "a number reads as a flag";
    EXPECT_EQ(limited.Price, 100);
}

TEST(AvatarPlayerTest, WithoutTheFlagAPlayerHasAnAvatarExactlyWhenItHasAnImage) {
    const struct {
        json player;
        bool hasAvatar;
    } cases[] = {
        {{{"accountId", 1}, {"image", ""}}, false},
        {{{"accountId", 1}, {"image", nullptr}}, false},
        {{{"accountId", 1}, {"image", "a.png"}}, true},
        {{{"accountId", 1}, {"image", "a.png"}, {"hasAvatar", false}}, false},
        {{{"accountId", 1}, {"image", ""}, {"hasAvatar", 1}}, true},
    };
    // When the flag is in the reply it wins over the image both ways: false with "a.png" gives
    // false, and 1 with an empty image gives true.
    for (const auto& c : cases) EXPECT_EQ(Avatar::AvatarPlayer(c.player).HasAvatar, c.hasAvatar) << c.player;
    // Built from an id and a path there is no reply to judge by, and the flag stays false even
    // though the path is not empty.
    EXPECT_FALSE(Avatar::AvatarPlayer(4, "a.png").HasAvatar);
}

TEST(AvatarRecordsTest, ListsKeepTheReplyOrder) {
    // Only the second item has reached its limit, so the flag shows which one landed at index 1.
    const Avatar::AvatarItemList shop(json{{"categoryId", 11}, {"list", json::array({ShopItem(0, 0), ShopItem(5, 5)})}});
    EXPECT_EQ(shop.CategoryId, 11);
    ASSERT_EQ(shop.Items.size(), 2u);
    EXPECT_TRUE(shop.Items[1].OutOfStock);

    // The ids run 5 then 1, so a list sorted by id would fail here.
    const Avatar::AvatarBotList bots(json::array({{{"id", 5}, {"type", 2}, {"image", "admin.png"}}, {{"id", 1}, {"type", 1}, {"image", "b.png"}}}));
    ASSERT_EQ(bots.Avatars.size(), 2u);
    EXPECT_EQ(bots.Avatars[0].Type, 2);
    EXPECT_EQ(bots.Avatars[1].Image, "b.png");

    const Avatar::AvatarDefaultList defaults(json::array({{{"id", 8}, {"gender", 1}, {"image", "d.png"}}}));
    ASSERT_EQ(defaults.Avatars.size(), 1u);
    EXPECT_EQ(defaults.Avatars[0].Gender, 1);

    EXPECT_TRUE(Avatar::AvatarAccount(json{{"image", "me.png"}, {"hasAvatar", true}}).HasAvatar);
    EXPECT_EQ(Avatar::AvatarStatistic(json{{"spent", 1200}}).Spent, 1200);
}

TEST(AvatarRecordsTest, AReplyThatDoesNotFitIsRefused) {
    // Takes the object by value, so erasing the key changes a copy and the caller gets that copy
    // back.
    const auto without = [](json object, const char* key) {
        object.erase(key);
        return object;
    };
    // Entries cover absent keys, a wrong container and a wrong value type. Several sit just beside
    // an accepted input: hasAvatar may be 1 but not "yes", spent may be 1200 but not 1.5, and
    // selectedColor may be null but not absent.
    const std::function<void()> unreadable[] = {
        [] { Avatar::AvatarAccount(json{{"image", "me.png"}}); },
        [] { Avatar::AvatarAccount(json::array()); },
        [] { Avatar::AvatarBotList(json{{"id", 1}}); },
        [] { Avatar::AvatarBotList(nullptr); },
        [] { Avatar::AvatarBotList(json::array({{{"id", 1}, {"image", "b.png"}}})); },
        [&] { Avatar::AvatarItem(without(ShopItem(0, 0), "price")); },
        [&] { Avatar::AvatarItem(without(ShopItem(0, 0), "images")); },
        [] { Avatar::AvatarItem(Item(json::array({json{{"id", 1}, {"layer", 1}}}), {{"price", 1}, {"totalSale", 0}, {"limitSale", 0}, {"isNew", false}})); },
        [] { Avatar::AvatarItem(Item(json{{"id", 1}}, {{"price", 1}, {"totalSale", 0}, {"limitSale", 0}, {"isNew", false}})); },
        [] { Avatar::AvatarItem(Item(json::array(), {{"price", "cheap"}, {"totalSale", 0}, {"limitSale", 0}, {"isNew", false}})); },
        [] { Avatar::AvatarItemList(json{{"categoryId", 1}}); },
        [] { Avatar::AvatarBoughtItemList(json::array({Item(json::array())})); },
        [] { Avatar::AvatarDefaultList(json::array({{{"id", 8}, {"image", "d.png"}}})); },
        [] { Avatar::AvatarPlayerList(json::array({{{"image", "a.png"}}})); },
        [] { Avatar::AvatarPlayerList(json::array({{{"accountId", 1}, {"image", "a.png"}, {"hasAvatar", "yes"}}})); },
        [] { Avatar::AvatarStatistic(json{{"spent", 1.5}}); },
        [] { Avatar::AvatarCategoryList(json::array({{{"id", 1}}})); },
    };
    // The functions carry no name, so a failure is reported by its zero-based place in the table;
    // inserting an entry shifts the numbers after it.
    for (std::size_t i = 0; i < std::size(unreadable); ++i)
        EXPECT_THROW(unreadable[i](), Base::RecordError) << "case " << i;
}

} // namespace
