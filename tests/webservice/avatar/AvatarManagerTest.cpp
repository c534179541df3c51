/*
 * Covers the avatar manager against a fake REST server: own picture, gender, categories, wardrobe,
 * colours, shop, purchases, builds and picture URLs. The fixture registers standard answers and
 * turns the manager's events into short texts, so tests can compare which events came and in what
 * order. Many tests turn on two sets of items: the built avatar, read with Worn, and the editable
 * copies from EquippedAvatars, which a build or a reset brings back in line. Answers arrive while
 * frames run, so results are read after Finish; shop items already in the cache are delivered at
 * once.
 */
#include "webservice/meta/avatar/AvatarManager.h"

#include "tests/webservice/WSHarness.h"

#include "webservice/meta/avatar/AvatarService.h"

#include "core/global/GlobalManager.h"
#include "core/timer/TimerManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace Avatar = Com::Ombrix::WebService::Avatar;
using Avatar::AvatarManager;
using Com::Ombrix::Core::GlobalManager;
using Com::Ombrix::WebService::WSManager;
using World::FakeRestServer;
using testing::ElementsAre;
using testing::IsEmpty;
using json = nlohmann::json;
using OrderBy = AvatarManager::AvatarOrderBy;

// Shared by the asset configuration and the expected URLs, so the two cannot drift apart.
constexpr const char* Host = "https://img.test";

class TestAssets final : public Com::Ombrix::Config::IAssetConfig {
public:
    std::string AssetBundleUrl() const override { return "https://assets.test"; }
    std::string ImageHost() const override { return Host; }
};

// The tests depend on two flags. isBody makes a category follow the skin colour, and isRequired
// decides whether GetEquippedItemByCategoryId returns its item. Without sub the category is a
// leaf.
json Category(int id, bool isBody, bool isRequired, json sub = json::array()) {
    return {{"id", id},         {"name", "c" + std::to_string(id)}, {"image", "cat/" + std::to_string(id) + ".png"},
            {"posX", 0},        {"posY", 0},                       {"isBody", isBody},
            {"isShown", true},  {"isRequired", isRequired},         {"subCategories", std::move(sub)}};
}

// Body: skin (11, required) and eyes (12); clothes: hat (21, with a deeper 210) and shirt (22, required).
json Tree() {
    return json::array({Category(10, false, false, {Category(11, true, true), Category(12, true, false)}),
                        Category(20, false, false, {Category(21, false, false, {Category(210, false, false)}),
                                                    Category(22, false, true)})});
}

// One image per colour, named "<name>_<colour>.png" under "items/".
json Images(const std::string& name, const std::vector<std::string>& colors, int layer) {
    // The layer serves as the image id too. Higher layers come first in the picture URLs, so the
    // numbers chosen by the callers decide the expected order of the tags.
    json images = json::array();
    for (const auto& color : colors)
        images.push_back({{"id", layer}, {"color", color}, {"layer", layer}, {"image", "items/" + name + "_" + color + ".png"}});
    return images;
}

// In the wardrobe below, an empty selected colour marks an item that is owned but not worn.
json Owned(int id, int categoryId, json images, const std::string& selected) {
    return {{"id", id}, {"categoryId", categoryId}, {"name", "i" + std::to_string(id)}, {"images", std::move(images)},
            {"selectedColor", selected}};
}

// Worn: skin 100 and eyes 102 in c2, the hat 200 in blue; owned only: the shirt 201.
json Wardrobe() {
    return json::array({Owned(100, 11, Images("skin", {"c1", "c2"}, 1), "c2"), Owned(102, 12, Images("eyes", {"c1", "c2"}, 2), "c2"),
                        Owned(200, 21, Images("hat", {"red", "blue"}, 5), "blue"), Owned(201, 22, Images("shirt", {"w"}, 3), "")});
}

// Has a single colour and no selectedColor key, since a shop item is not worn by anyone yet.
json ShopItem(int id, int categoryId) {
    return {{"id", id}, {"categoryId", categoryId}, {"name", "s"}, {"images", Images("s" + std::to_string(id), {"a"}, 4)},
            {"price", 10}, {"totalSale", 0}, {"limitSale", 0}, {"isNew", false}};
}

// Keeps the order of the items, so a comparison also checks how a page is sorted.
std::vector<int> Ids(const std::vector<std::shared_ptr<Avatar::AvatarItem>>& items) {
    std::vector<int> ids;
    for (const auto& item : items) ids.push_back(item->Id);
    return ids;
}

std::string Field(const FakeRestServer::Request& request, const std::string& name) {
    const auto& fields = request.method == "POST" ? request.form : request.query;
    const auto found = fields.find(name);
    return found == fields.end() ? "<none>" : found->second;
}

class AvatarManagerTest : public Testing::WSHarness {
protected:
    AvatarManagerTest() {
        Engine::GameObject::Create("TimerManager")->AddComponent<Com::Ombrix::Helper::TimerManager>();
        container->Bind<WSManager>().AsInstance(wsManager);
        container->Bind<Avatar::IAvatarService>().AsSingle<Avatar::AvatarService>();
        container->Inject(avatar);
        wsManager->InitializeModule({avatar});
        GlobalManager::SetAssetConfig(std::make_shared<TestAssets>());

        // Standard answers for the start and the wardrobe. A test that needs another reply
        // registers the same path again before it triggers the request.
        Answer("GET", "avatar/me", 200, json{{"image", "me.png"}, {"hasAvatar", true}});
        Answer("GET", "avatar/gender", 200, 1);
        Answer("GET", "avatar/category", 200, Tree());
        Answer("GET", "avatar/default/bot", 200,
               json::array({{{"id", 5}, {"type", 2}, {"image", "admin-a.png"}}, {{"id", 7}, {"type", 1}, {"image", "bot7.png"}},
                            {{"id", 9}, {"type", 2}, {"image", "admin-b.png"}}}));
        Answer("GET", "avatar/bought", 200, Wardrobe());

        (void)avatar->AvatarLoadedHandler.Add(
            [this](const void*, const Avatar::AvatarAccountLoadedArgs& e) { events.push_back("avatar " + e.Avatar); });
        (void)avatar->UpdateGenderHandler.Add([this](const void*, const int& g) { events.push_back("gender " + std::to_string(g)); });
        (void)avatar->UpdateCategoriesHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("categories"); });
        (void)avatar->LoadAvatarItemsHandler.Add([this](const void*, const Avatar::LoadAvatarItemsArgs& e) {
            // The ids of the delivered page are kept apart from the event text, which carries the
            // total. After a page of four items the total can still be 20.
            delivered.push_back(Ids(e.Items));
            events.push_back("items " + std::to_string(e.CategoryId) + " total " + std::to_string(e.Total));
        });
        (void)avatar->ChangeSkinColorHandler.Add([this](const void*, const std::string& c) { events.push_back("skin " + c); });
        (void)avatar->ChangeCategoryColorHandler.Add([this](const void*, const Avatar::ChangeCategoryColorArgs& e) {
            events.push_back("colour " + std::to_string(e.CategoryId) + " " + e.Color);
        });
        (void)avatar->DefaultLayerChangedHandler.Add([this](const void*, const Base::EventArgs&) {
            // Reads the skin colour while the event is being raised. The reset test needs this to
            // see that the old skin is still set at that moment.
            events.push_back("layers with skin " + avatar->CurrentSkinColors());
        });
        (void)avatar->BuyAvatarItemHandler.Add([this](const void*, const int& id) { events.push_back("bought " + std::to_string(id)); });
        (void)avatar->AvatarBoughtHandler.Add([this](const void*, const Avatar::BoughtArgs& e) {
            // The quotes make an empty item list visible in the expected texts.
            events.push_back("purchase " + std::to_string(e.Status) + " '" + e.Items + "'");
        });
        (void)avatar->AvatarBuiltHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("built"); });
        (void)avatar->DefaultAvatarLoadedHandler.Add([this](const void*, const Avatar::AvatarDefaultList& e) {
            events.push_back("defaults " + std::to_string(e.Avatars.size()));
        });
        (void)avatar->SetDefaultAvatarHandler.Add(
            [this](const void*, const bool& ok) { events.push_back(std::string("default set ") + (ok ? "yes" : "no")); });
    }
    // The configuration is global and would otherwise stay in force for later tests.
    ~AvatarManagerTest() override { GlobalManager::SetAssetConfig(nullptr); }

    void Answer(const std::string& method, const std::string& path, int code, std::optional<json> data = std::nullopt) {
        server.Route(method, "/v1/" + path, FakeRestServer::Envelope(code, std::move(data)));
    }
    // Every request sent so far has been answered.
    void Finish() { ASSERT_TRUE(PumpUntil([&] { return loader->ActiveCount() + loader->WaitingCount() == 0; })); }

    // Signed in with the wardrobe loaded, events cleared.
    void Dressed() {
        // The categories have to be there before the wardrobe is loaded. In the other order the
        // manager does not know which category an item's colour belongs to and keeps no colours.
        avatar->Initialize();
        Finish();
        avatar->LoadAvatarBoughtItems();
        Finish();
        events.clear();
    }

    // The item of the built avatar, or null when it is not worn. Edits made to EquippedAvatars do
    // not show here until a build succeeds.
    std::shared_ptr<Avatar::AvatarBoughtItem> Worn(int id) const { return avatar->GetEquippedItemById(id); }
    // The hat must be worn, because the result of Worn is dereferenced. The last argument, 0, does
    // not reach the URL: the height is derived from the width.
    std::string HatThumbnail() const { return avatar->GetThumbAvatarItemUrl(*Worn(200), 254, 0); }

    std::shared_ptr<AvatarManager> avatar = std::make_shared<AvatarManager>();
    std::vector<std::string> events;
    // One list of ids for each delivery of shop items, empty pages included.
    std::vector<std::vector<int>> delivered;
};

TEST_F(AvatarManagerTest, StartLoadsTheOwnAvatarTheGenderWithItsCategoriesAndTheBotPictures) {
    EXPECT_FALSE(avatar->HasAvatar());
    avatar->Initialize();
    Finish();
    EXPECT_EQ(avatar->Avatar(), "me.png");
    EXPECT_TRUE(avatar->HasAvatar());
    EXPECT_EQ(avatar->Gender(), 1);
    EXPECT_FALSE(avatar->CheckChangeGender()) << "the loaded gender is the built one";
    // The picture and the gender are separate requests, so their order is left open. The
    // categories are requested for the loaded gender, which is why their request carries gender 1.
    EXPECT_THAT(events, testing::UnorderedElementsAre("avatar me.png", "gender 1", "categories"));
    const auto categories = RequestsTo("/v1/avatar/category");
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(Field(categories[0], "gender"), "1");
    ASSERT_EQ(avatar->ListAvatarCategories.size(), 2u);

    // The id -1 stands for the first row of type 2, admin-a.png. A row of type 1 is found by its
    // own id, 7, while the ids 5 and 9 of the type 2 rows give nothing, just like the unknown 8.
    const struct {
        int id;
        const char* url;
    } bots[] = {{-1, "admin-a.png"}, {7, "bot7.png"}, {5, ""}, {9, ""}, {8, ""}};
    for (const auto& bot : bots) EXPECT_EQ(avatar->GetBotAvatarUrl(bot.id), bot.url) << bot.id;
}

TEST_F(AvatarManagerTest, FailedLoadsLeaveNoAvatarAndChangeNothingElse) {
    Answer("GET", "avatar/me", 404);
    Answer("GET", "avatar/gender", 404);
    Answer("GET", "avatar/default/bot", 404);
    // Sets a picture first, so the test can tell a failed load that clears the avatar from one
    // that leaves it alone.
    avatar->SetAvatar("old.png", true);
    avatar->Initialize();
    Finish();
    EXPECT_EQ(avatar->Avatar(), "");
    EXPECT_FALSE(avatar->HasAvatar());
    EXPECT_THAT(events, ElementsAre("avatar ")) << "no gender, so no categories either";
    EXPECT_EQ(avatar->GetBotAvatarUrl(-1), "");
}

TEST_F(AvatarManagerTest, CategoriesAreSearchedThroughTheirLevels) {
    avatar->Initialize();
    Finish();
    // Category 210 sits on the third level and separates the two searches: GetCategory goes all
    // the way down, FindCategoryById stops after the second level.
    const struct {
        int id;
        bool found, foundWithinTwoLevels, required;
    } cases[] = {{10, true, true, false}, {11, true, true, true}, {22, true, true, true},
                 {210, true, false, false}, {99, false, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(avatar->GetCategory(c.id) != nullptr, c.found) << c.id;
        EXPECT_EQ(avatar->FindCategoryById(c.id) != nullptr, c.foundWithinTwoLevels) << c.id;
        EXPECT_EQ(avatar->IsRequiredCategory(c.id), c.required) << c.id;
    }
    EXPECT_EQ(avatar->GetCategory(210)->Image, "cat/210.png");
    // The search includes the category it starts from, and equal addresses show that it returns a
    // pointer into the tree, not a copy. Such a pointer must not be kept across a reload of the
    // categories.
    EXPECT_EQ(AvatarManager::GetCategory(avatar->ListAvatarCategories[1], 20), &avatar->ListAvatarCategories[1]);
    // 11 exists, but under the other top category, so the search does not leave the branch it was
    // given.
    EXPECT_EQ(AvatarManager::GetCategory(avatar->ListAvatarCategories[1], 11), nullptr);

    Answer("GET", "avatar/category", 500);
    avatar->LoadAvatarCategories(0);
    Finish();
    EXPECT_EQ(events.back(), "categories") << "raised for a failure too";
    EXPECT_EQ(avatar->ListAvatarCategories.size(), 2u) << "the old tree stays";
    CloseMessage();
}

TEST_F(AvatarManagerTest, TheWardrobeGivesTheWornItemsTheirColoursAndTheSkin) {
    EXPECT_TRUE(avatar->IsSkinColorChanged()) << "nothing built yet";
    avatar->Initialize();
    Finish();
    std::vector<int> answered;
    avatar->LoadAvatarBoughtItems([&](const auto& response) { answered.push_back(static_cast<int>(response.Code)); });
    Finish();
    EXPECT_THAT(answered, ElementsAre(200));
    EXPECT_EQ(Field(RequestsTo("/v1/avatar/bought").at(0), "gender"), "1");

    // A worn item gives its category a colour. The shirt in 22 is owned but not worn, so that
    // category answers with the empty text, the same as the unknown 99.
    const struct {
        int categoryId;
        const char* color;
    } colours[] = {{11, "c2"}, {12, "c2"}, {21, "blue"}, {22, ""}, {99, ""}};
    for (const auto& c : colours) EXPECT_EQ(avatar->GetAvatarCategoryColor(c.categoryId), c.color) << c.categoryId;
    EXPECT_EQ(avatar->CurrentSkinColors(), "c2");
    EXPECT_FALSE(avatar->IsSkinColorChanged());
    EXPECT_THAT(avatar->SkinColors(), ElementsAre("c1", "c2"));

    EXPECT_TRUE(avatar->HasBoughtItem(201));
    EXPECT_FALSE(avatar->HasSelectItem(201));
    EXPECT_TRUE(avatar->HasSelectItem(200));
    // The copies keep the order of the reply without the unworn shirt: skin, eyes, hat. Index 2 is
    // therefore the hat here and in the later tests.
    const auto editable = avatar->EquippedAvatars();
    ASSERT_EQ(editable.size(), 3u);
    EXPECT_EQ(editable[2]->Id, 200);
    EXPECT_EQ(editable[2]->CurrentColor(), "blue");
    EXPECT_FALSE(editable[2]->IsSelected) << "editable copies are not worn";
    EXPECT_NE(editable[2], Worn(200));
    editable[2]->SetColor("red");
    EXPECT_EQ(avatar->EquippedAvatars()[2]->CurrentColor(), "red") << "the manager's own copy";
    EXPECT_EQ(Worn(200)->CurrentColor(), "blue") << "the built avatar is untouched";
    EXPECT_TRUE(avatar->CheckChangeAvatar(avatar->EquippedAvatars()));

    // Returns an item for a required category that has something worn. It is again not the built
    // object, so a caller can edit it without touching the built avatar.
    const auto skin = avatar->GetEquippedItemByCategoryId(11);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->Id, 100);
    EXPECT_NE(skin, Worn(100));
    EXPECT_EQ(avatar->GetEquippedItemByCategoryId(21), nullptr) << "not a required category";
    EXPECT_EQ(avatar->GetEquippedItemByCategoryId(22), nullptr) << "required, but nothing worn";

    // Width 254 gives height 408. The tags run from the highest layer down: the hat on 5, then the
    // body items, eyes on 2 and skin on 1. The path at the end is the file of the topmost layer,
    // here the hat.
    EXPECT_EQ(HatThumbnail(), std::string(Host) + "/w_254,h_408/l_hat_blue/l_eyes_c2/l_skin_c2/items/hat_blue.png");
}

TEST_F(AvatarManagerTest, WithoutTheCategoriesTheWardrobeKeepsNoColours) {
    // Deliberately loaded before the categories: the worn items are known afterwards, but not
    // which of them belong to the body. The thumbnail below therefore shows the hat alone.
    avatar->LoadAvatarBoughtItems();
    Finish();
    EXPECT_TRUE(avatar->HasSelectItem(200));
    EXPECT_EQ(avatar->GetAvatarCategoryColor(21), "");
    EXPECT_TRUE(avatar->IsSkinColorChanged()) << "no body item is known";
    EXPECT_EQ(HatThumbnail(), std::string(Host) + "/w_254,h_408/l_hat_blue/items/hat_blue.png");

    avatar->Initialize();
    Finish();
    // Now the categories are known but the wardrobe holds just the hat, so there is still no built
    // skin to compare with.
    Answer("GET", "avatar/bought", 200, json::array({Owned(200, 21, Images("hat", {"red", "blue"}, 5), "blue")}));
    avatar->LoadAvatarBoughtItems();
    Finish();
    EXPECT_TRUE(avatar->IsSkinColorChanged()) << "still no worn body item";

    Answer("GET", "avatar/bought", 404);
    std::vector<int> answered;
    avatar->LoadAvatarBoughtItems([&](const auto& response) { answered.push_back(static_cast<int>(response.Code)); });
    Finish();
    EXPECT_THAT(answered, ElementsAre(404));
    EXPECT_TRUE(avatar->HasSelectItem(200)) << "a failed load keeps the old lists";
}

TEST_F(AvatarManagerTest, TheSkinColourDressesEveryBodyCategoryAtOnce) {
    Dressed();
    avatar->ChangeSkinColor("c2");
    EXPECT_THAT(events, IsEmpty()) << "unchanged";

    // Eyes are a body category, so the call changes the skin as a whole: one skin event instead of
    // a colour event for 12, and category 11 follows.
    avatar->SetCategoryColor(12, "c1");
    EXPECT_THAT(events, ElementsAre("skin c1"));
    EXPECT_EQ(avatar->CurrentSkinColors(), "c1");
    EXPECT_EQ(avatar->GetAvatarCategoryColor(11), "c1");
    EXPECT_EQ(avatar->GetAvatarCategoryColor(12), "c1");
    EXPECT_TRUE(avatar->IsSkinColorChanged());
    // Thumbnails use the edited skin colour for the body layers, even though the built skin is
    // still c2.
    EXPECT_EQ(HatThumbnail(), std::string(Host) + "/w_254,h_408/l_hat_blue/l_eyes_c1/l_skin_c1/items/hat_blue.png");
    EXPECT_EQ(Worn(100)->CurrentColor(), "c2") << "the built skin stays";

    events.clear();
    avatar->SetCategoryColor(21, "red");
    // The repetition raises no event, because the colour is already red.
    avatar->SetCategoryColor(21, "red");
    avatar->ChangeCategoryColor(99, "");
    avatar->ChangeCategoryColor(99, "x");
    EXPECT_THAT(events, ElementsAre("colour 21 red", "colour 99 x")) << "no entry counts as the empty colour";
    EXPECT_EQ(avatar->GetAvatarCategoryColor(21), "red");
}

TEST_F(AvatarManagerTest, ResetGoesBackToTheBuiltColoursAndLayersAndTheSkinLast) {
    Dressed();
    avatar->ChangeSkinColor("c1");
    avatar->ChangeCategoryColor(21, "red");
    avatar->EquippedAvatars()[2]->SetColor("red");
    events.clear();

    // The second round starts from the c1 set at the end of the first. It would fail if a reset
    // handed out the built items themselves, because that edit would then have changed the colours
    // the reset goes back to.
    for (int round = 0; round < 2; ++round) {
        avatar->ResetAvatarColor();
        // Listeners are told while the skin is still c1; right after the call it is c2. A listener
        // that reads the skin colour in this event gets the old value, and no skin event follows.
        EXPECT_THAT(events, ElementsAre("layers with skin c1")) << "round " << round;
        EXPECT_EQ(avatar->CurrentSkinColors(), "c2");
        EXPECT_FALSE(avatar->IsSkinColorChanged());
        EXPECT_EQ(avatar->GetAvatarCategoryColor(11), "c2");
        EXPECT_EQ(avatar->GetAvatarCategoryColor(21), "blue");
        EXPECT_FALSE(avatar->CheckChangeAvatar(avatar->EquippedAvatars()));
        EXPECT_EQ(HatThumbnail(), std::string(Host) + "/w_254,h_408/l_hat_blue/l_eyes_c2/l_skin_c2/items/hat_blue.png");
        // A skin edited after a reset must not reach the built avatar.
        avatar->ChangeSkinColor("c1");
        EXPECT_EQ(Worn(100)->CurrentColor(), "c2");
        events.clear();
    }
}

TEST_F(AvatarManagerTest, ABodyItemsThumbnailLeavesOutTheBodyLayerOfItsOwnCategory) {
    Dressed();
    // A copy, so the colour can differ from the worn skin without changing the built avatar.
    Avatar::AvatarBoughtItem skin(*Worn(100));
    skin.SetColor("c1");
    // The worn skin in c2 would lie in the same category as the item shown and is left out; the
    // eyes stay. They have the higher layer, 2 against 1, so the URL ends with their file although
    // the thumbnail is for the skin.
    EXPECT_EQ(avatar->GetThumbAvatarItemUrl(skin, 508, 1), std::string(Host) + "/w_508,h_816/l_eyes_c2/l_skin_c1/items/eyes_c2.png");
    const Avatar::AvatarBoughtItem bare(Owned(300, 22, json::array(), ""));
    Avatar::AvatarBoughtItem hat(*Worn(200));
    avatar->Dispose();
    EXPECT_EQ(avatar->GetThumbAvatarItemUrl(bare, 100, 100), "") << "no images at all";
    // After the dispose no body layers are added any more, so the hat stands alone. Width 100
    // gives height 160, whatever is passed as the last argument.
    EXPECT_EQ(avatar->GetThumbAvatarItemUrl(hat, 100, 100), std::string(Host) + "/w_100,h_160/l_hat_blue/items/hat_blue.png");
}

TEST_F(AvatarManagerTest, ShopItemsAreFetchedOncePerCategoryAndPagedFromTheCache) {
    json list = json::array();
    // The ids 0 to 19 equal the positions, so the expected pages below can be read as offsets.
    for (int i = 0; i < 20; ++i) list.push_back(ShopItem(i, 21));
    Answer("GET", "avatar/item/21", 200, json{{"categoryId", 21}, {"list", list}});
    avatar->Initialize();
    Finish();
    events.clear();

    // Asks for four items at most, from position 16 on. The first request still fetches and
    // delivers the full list; the page limits apply once the category is in the cache.
    avatar->LoadAvatarItems(21, 16, 8, OrderBy::Price);
    Finish();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].size(), 20u) << "the first page request delivers everything";
    const auto fetches = RequestsTo("/v1/avatar/item/21");
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(Field(fetches[0], "gender"), "1");
    EXPECT_EQ(Field(fetches[0], "orderBy"), "2");

    // Offset 16 with limit 8 leaves 16 to 19. An offset at or past the end, a negative offset and
    // a limit of 0 give an empty page, and even that is delivered as an event.
    const struct {
        int offset, limit;
        std::vector<int> ids;
    } pages[] = {{16, 8, {16, 17, 18, 19}}, {0, 2, {0, 1}}, {20, 8, {}}, {25, 8, {}}, {-1, 3, {}}, {3, 0, {}}};
    for (const auto& page : pages) {
        delivered.clear();
        // No frames are run in between, so the delivery has to happen inside the call. The order
        // changed from Price to New without a new request: the cache goes by category, not by
        // order.
        avatar->LoadAvatarItems(21, page.offset, page.limit, OrderBy::New);
        ASSERT_EQ(delivered.size(), 1u) << "at once";
        EXPECT_EQ(delivered[0], page.ids) << page.offset << "+" << page.limit;
    }
    EXPECT_EQ(events.back(), "items 21 total 20");
    delivered.clear();
    avatar->LoadAvatarItems(21, OrderBy::New);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].size(), 20u);
    // Lets a request that was wrongly queued reach the server before the requests are counted.
    Settle();
    EXPECT_EQ(RequestsTo("/v1/avatar/item/21").size(), 1u);

    avatar->ClearCache();
    avatar->LoadAvatarItems(21, OrderBy::Bought);
    Finish();
    const auto again = RequestsTo("/v1/avatar/item/21");
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(Field(again[1], "orderBy"), "1");

    events.clear();
    Answer("GET", "avatar/item/22", 404);
    // A failed fetch raises no event, so a caller waiting for the items gets no answer through
    // this handler.
    avatar->LoadAvatarItems(22, OrderBy::New);
    Finish();
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(AvatarManagerTest, APurchaseReportsEachItemThenTheOutcome) {
    Dressed();
    const std::vector<std::shared_ptr<Avatar::AvatarItem>> cart{std::make_shared<Avatar::AvatarItem>(ShopItem(301, 21)),
                                                                std::make_shared<Avatar::AvatarItem>(ShopItem(302, 22))};
    // 665 gives status 1, 666 gives 2, another failure -1 and success 0. The success has to stay
    // last: from then on 301 is owned, and the check after each round expects it not to be owned
    // for a failure. Its reply is one text, "301,302", which is split into an event for each item.
    const struct {
        int code;
        std::optional<json> data;
        std::vector<std::string> events;
    } cases[] = {
        {665, std::nullopt, {"purchase 1 ''"}},
        {666, std::nullopt, {"purchase 2 ''"}},
        {500, std::nullopt, {"purchase -1 ''"}},
        {200, "301,302", {"bought 301", "bought 302", "purchase 0 '301,302'"}},
    };
    for (const auto& c : cases) {
        events.clear();
        Answer("POST", "avatar/buy", c.code, c.data);
        avatar->Buy(cart);
        Finish();
        EXPECT_EQ(events, c.events) << c.code;
        EXPECT_EQ(avatar->HasBoughtItem(301), c.code == 200) << c.code;
        CloseMessage();
    }
    const auto purchases = RequestsTo("/v1/avatar/buy");
    ASSERT_EQ(purchases.size(), 4u);
    EXPECT_EQ(Field(purchases[0], "gender"), "1");
    EXPECT_EQ(Field(purchases[0], "itemIds"), "301,302");
    EXPECT_FALSE(avatar->HasSelectItem(301)) << "bought, not worn";
}

TEST_F(AvatarManagerTest, AServiceErrorOnAPurchaseAlsoShowsTheServiceErrorMessage) {
    Dressed();
    Answer("POST", "avatar/buy", 500);
    avatar->Buy({std::make_shared<Avatar::AvatarItem>(ShopItem(301, 21))});
    Finish();
    EXPECT_TRUE(ServiceErrorShown());
    EXPECT_THAT(events, ElementsAre("purchase -1 ''"));
}

TEST_F(AvatarManagerTest, ABuildSendsTheColoursParallelToTheItemsAndCommitsTheEditedAvatar) {
    Dressed();
    // Has no images and therefore no colour, which leaves a gap in the list of colours.
    const auto none = [](int id) { return std::make_shared<Avatar::AvatarBoughtItem>(Owned(id, 22, json::array(), "")); };
    const auto hat = std::make_shared<Avatar::AvatarBoughtItem>(*Worn(200));
    // The colours line up with the ids by position. A gap in the middle is kept, so 200,1,100
    // sends "blue,,c2", while gaps at the end are cut, so 200,1,2 sends "blue" and not "blue,,".
    const struct {
        AvatarManager::Items items;
        const char* ids;
        const char* colors;
    } builds[] = {{{hat, none(1), none(2)}, "200,1,2", "blue"}, {{hat, none(1), Worn(100)}, "200,1,100", "blue,,c2"}};
    Answer("PUT", "avatar/build", 400);
    for (const auto& build : builds) {
        avatar->Build(build.items);
        Finish();
    }
    const auto sent = RequestsTo("/v1/avatar/build");
    ASSERT_EQ(sent.size(), 2u);
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(Field(sent[i], "gender"), "1");
        EXPECT_EQ(Field(sent[i], "itemIds"), builds[i].ids);
        EXPECT_EQ(Field(sent[i], "colors"), builds[i].colors);
    }
    EXPECT_THAT(events, IsEmpty()) << "a refused build changes nothing";
    EXPECT_TRUE(avatar->HasSelectItem(102));

    // Moves the gender away from the built one, 1, so that the later check of CheckChangeGender
    // proves that the build committed it.
    avatar->SetGender(0);
    Finish();
    avatar->ChangeSkinColor("c1");
    // The list is a copy, but its entries are the manager's own editable items. Erasing an entry
    // leaves the manager's list alone, while SetColor does reach its item.
    auto edited = avatar->EquippedAvatars();
    edited[2]->SetColor("red");
    // Takes off the eyes, so the hat moves from index 2 to index 1, where the checks below look
    // for it.
    edited.erase(edited.begin() + 1);
    events.clear();
    // The start has already loaded the picture, so the reload is measured against this count.
    const auto avatarLoads = RequestsTo("/v1/avatar/me").size();
    Answer("PUT", "avatar/build", 200, "ok");
    avatar->Build(edited);
    Finish();
    EXPECT_THAT(events, ElementsAre("built", "avatar me.png")) << "the picture is reloaded after the build is told";
    EXPECT_EQ(RequestsTo("/v1/avatar/me").size(), avatarLoads + 1);
    EXPECT_EQ(Field(RequestsTo("/v1/avatar/build").back(), "gender"), "0");
    EXPECT_FALSE(avatar->CheckChangeGender());
    EXPECT_FALSE(avatar->IsSkinColorChanged());
    EXPECT_FALSE(avatar->HasSelectItem(102));
    ASSERT_NE(Worn(200), nullptr);
    EXPECT_TRUE(Worn(200)->IsSelected);
    EXPECT_EQ(Worn(200)->SelectedColor, "red");
    EXPECT_EQ(Worn(200)->CurrentColor(), "red");
    EXPECT_FALSE(avatar->CheckChangeAvatar(avatar->EquippedAvatars()));
    EXPECT_NE(avatar->EquippedAvatars()[1], Worn(200)) << "fresh editable copies";
    edited[1]->SetColor("blue");
    EXPECT_EQ(Worn(200)->CurrentColor(), "red") << "the list given to the build is not the built avatar";
}

TEST_F(AvatarManagerTest, CheckChangeAvatarComparesCountIdsAndColours) {
    Dressed();
    // Equal content in a separate object, so the first case passes only if items are compared by
    // value and not by pointer.
    const auto copy = [this](int id) { return std::make_shared<Avatar::AvatarBoughtItem>(*Worn(id)); };
    auto recoloured = copy(200);
    recoloured->SetColor("red");
    // Besides the equal set, the table has the same items in another order, which is no change,
    // one item fewer, an equal count with another id, and equal ids with one other colour.
    const struct {
        AvatarManager::Items selected;
        bool changed;
    } cases[] = {{{copy(100), copy(102), copy(200)}, false},
                 {{copy(200), copy(100), copy(102)}, false},
                 {{copy(100), copy(102)}, true},
                 {{copy(100), copy(102), std::make_shared<Avatar::AvatarBoughtItem>(Owned(201, 22, Images("shirt", {"w"}, 3), "w"))}, true},
                 {{copy(100), copy(102), recoloured}, true}};
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(avatar->CheckChangeAvatar(cases[i].selected), cases[i].changed) << i;
}

TEST_F(AvatarManagerTest, GenderChangesReloadTheCategoriesAndResetGoesBackToTheBuiltGender) {
    avatar->Initialize();
    Finish();
    events.clear();
    avatar->SetGender(1);
    Finish();
    EXPECT_THAT(events, ElementsAre("gender 1", "categories")) << "also when unchanged";
    avatar->SetGender(0);
    Finish();
    EXPECT_TRUE(avatar->CheckChangeGender());

    events.clear();
    // Goes back to gender 1 and reloads its categories, without the gender event that SetGender
    // raises.
    avatar->ResetGender();
    Finish();
    EXPECT_THAT(events, ElementsAre("categories")) << "no gender event";
    EXPECT_EQ(avatar->Gender(), 1);
    EXPECT_EQ(Field(RequestsTo("/v1/avatar/category").back(), "gender"), "1");
    const auto loads = RequestsTo("/v1/avatar/category").size();
    // The gender is already the built one, so this reset must send nothing; Settle gives a wrong
    // request the time to show up.
    avatar->ResetGender();
    Settle();
    EXPECT_EQ(RequestsTo("/v1/avatar/category").size(), loads);

    Answer("GET", "avatar/gender", 200, 0);
    // Asks the server for the gender again. The answer 0 becomes the current and the built gender
    // together, so no change is reported.
    avatar->UpdatePurchasedItems();
    Finish();
    EXPECT_EQ(avatar->Gender(), 0);
    EXPECT_FALSE(avatar->CheckChangeGender());
}

TEST_F(AvatarManagerTest, StartingAvatarsAreOfferedAndTheChoiceReloadsTheGender) {
    Answer("GET", "avatar/default", 200, json::array({{{"id", 8}, {"gender", 1}, {"image", "d8.png"}}, {{"id", 9}, {"gender", 0}, {"image", "d9.png"}}}));
    avatar->LoadDefaultAvatar();
    Finish();
    EXPECT_THAT(events, ElementsAre("defaults 2"));

    events.clear();
    Answer("PUT", "avatar/default/8", 200, "ok");
    // The steps follow one another: the choice is confirmed, then the gender is loaded, then the
    // categories for it.
    avatar->SetDefaultAvatar(8);
    Finish();
    EXPECT_THAT(events, ElementsAre("default set yes", "gender 1", "categories"));

    events.clear();
    Answer("PUT", "avatar/default/9", 404);
    Answer("GET", "avatar/default", 404);
    // Both calls fail, yet one event comes: a refused choice is reported, a failed load of the
    // starting avatars is not.
    avatar->SetDefaultAvatar(9);
    avatar->LoadDefaultAvatar();
    Finish();
    EXPECT_THAT(events, ElementsAre("default set no"));
    // This test never calls Initialize, so the single gender request comes from the successful
    // choice; the refused one added none.
    EXPECT_EQ(RequestsTo("/v1/avatar/gender").size(), 1u);
}

TEST_F(AvatarManagerTest, DisposeForgetsTheLoadedListsButKeepsTheAvatarUntilTheNextSignIn) {
    Dressed();
    avatar->ChangeSkinColor("c1");
    Answer("GET", "avatar/item/21", 200, json{{"categoryId", 21}, {"list", json::array({ShopItem(1, 21)})}});
    avatar->LoadAvatarItems(21, OrderBy::New);
    Finish();
    // Puts a picture question into the queue right before the dispose, which must drop it.
    avatar->UrlCache.GetAvatarUrl(77);

    avatar->Dispose();
    // The loaded data goes: categories, bot pictures, owned items and colours. What describes the
    // current avatar stays, so after a dispose HasBoughtItem is false for an owned item while
    // HasSelectItem is still true for a worn one.
    EXPECT_THAT(avatar->ListAvatarCategories, IsEmpty());
    EXPECT_EQ(avatar->GetBotAvatarUrl(-1), "");
    EXPECT_FALSE(avatar->HasBoughtItem(201));
    EXPECT_THAT(avatar->SkinColors(), IsEmpty());
    EXPECT_EQ(avatar->GetAvatarCategoryColor(21), "");
    EXPECT_EQ(avatar->Avatar(), "me.png");
    EXPECT_TRUE(avatar->HasAvatar());
    EXPECT_EQ(avatar->Gender(), 1);
    EXPECT_EQ(avatar->CurrentSkinColors(), "c1");
    EXPECT_TRUE(avatar->HasSelectItem(200));
    EXPECT_EQ(avatar->EquippedAvatars().size(), 3u);

    // 100 frames of 0.02 s are 2 s. The picture cache test below gets its request out within 60
    // such frames, so a question still in the queue would have been sent by now.
    for (int i = 0; i < 100; ++i) loop.Step(0.02);
    Settle();
    EXPECT_TRUE(RequestsTo("/v1/avatar").empty()) << "the picture question went with the dispose";
    avatar->LoadAvatarItems(21, OrderBy::New);
    Finish();
    EXPECT_EQ(RequestsTo("/v1/avatar/item/21").size(), 2u) << "the shop items were forgotten";
}

TEST_F(AvatarManagerTest, ThePictureCacheAsksTheServerForQueuedAccounts) {
    server.Route("GET", "/v1/avatar", FakeRestServer::Envelope(200, json::array({{{"accountId", 12}, {"image", "p12.png"}}})));
    std::vector<std::string> pictures;
    (void)avatar->UrlCache.AvatarLoadedHandler.Add([&](const void*, const Avatar::Cache::AvatarLoadedArgs& e) {
        pictures.push_back(std::to_string(e.AccountId) + "=" + e.Url);
    });
    avatar->Initialize();
    // Three separate calls are gathered into one request that lists the ids in the order of the
    // calls.
    for (const int id : {7, 12, 30}) avatar->UrlCache.GetAvatarUrl(id);
    for (int i = 0; i < 60; ++i) loop.Step(0.02);
    Finish();
    const auto asked = RequestsTo("/v1/avatar");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(Field(asked[0], "accountIds"), "7,12,30");
    // The reply knows account 12 only, and the other two raise no event.
    EXPECT_THAT(pictures, ElementsAre("12=p12.png"));
}

TEST(AvatarPictureUrlTest, HeightsFollowTheWidthOfTheFullPicture) {
    // The full picture is 508 by 816 and the fraction is dropped: 100 * 816 / 508 is about 160.6
    // and gives 160, and a width of 1 gives 1, not 2.
    const struct {
        int width, height;
    } cases[] = {{508, 816}, {254, 408}, {100, 160}, {0, 0}, {1, 1}, {-254, -408}};
    for (const auto& c : cases) EXPECT_EQ(AvatarManager::GetHeightByWidth(c.width), c.height) << c.width;
}

TEST(AvatarPictureUrlTest, OverlayTagsNameTheFileWithoutItsExtension) {
    // Only the part after the last slash counts, so the ".png" in a folder name does no harm. A
    // doubled extension goes completely, and a path that ends in a slash leaves the bare prefix.
    const struct {
        const char* url;
        const char* tag;
    } cases[] = {{"items/2024/hat.png", "l_hat"}, {"hat.png", "l_hat"}, {"a/x.png.png", "l_x"}, {"a.png/b", "l_b"}, {"a/", "l_"}};
    for (const auto& c : cases) EXPECT_EQ(AvatarManager::GetOverlayTag(c.url), c.tag) << c.url;
}

TEST_F(AvatarManagerTest, PictureUrlsStackTheLayersHighestFirst) {
    const auto image = [](int layer, const std::string& name) {
        return Avatar::AvatarItemImage(json{{"id", layer}, {"layer", layer}, {"image", "i/" + name + ".png"}});
    };
    // Out of order on purpose, with layers 1, 5 and 3. The URL must list them as 5, 3, 1 and end
    // with the file of layer 5.
    std::vector<Avatar::AvatarItemImage> images{image(1, "body"), image(5, "hat"), image(3, "shirt")};
    EXPECT_EQ(AvatarManager::GetAvatarItemImagesUrl(images, 10, 20), std::string(Host) + "/w_10,h_20/l_hat/l_shirt/l_body/i/hat.png");
    // The caller's list is reordered by the call, so indexes taken before it no longer fit.
    EXPECT_EQ(images[0].Layer, 5) << "sorted in place";
    std::vector<Avatar::AvatarItemImage> unsorted{image(1, "body"), image(2, "eyes")};
    EXPECT_THAT(AvatarManager::GetItemUrl(unsorted), ElementsAre("i/eyes.png", "i/body.png"));
    std::vector<Avatar::AvatarItemImage> empty;
    // No layers means no URL at all, not one made of the host and the size.
    EXPECT_EQ(AvatarManager::GetAvatarItemImagesUrl(empty, 10, 20), "");
    EXPECT_THAT(AvatarManager::GetItemUrl(empty), IsEmpty());
    EXPECT_EQ(AvatarManager::ThumbAvatarItemsUrl(empty), "");

    avatar->Initialize();
    Finish();
    // A category picture has no overlay tags and takes both sizes as given: the height stays 32,
    // whereas an item thumbnail derives it from the width.
    EXPECT_EQ(AvatarManager::GetCategoryImageUrl(*avatar->GetCategory(21), 64, 32), std::string(Host) + "/w_64,h_32/cat/21.png");
}

} // namespace
