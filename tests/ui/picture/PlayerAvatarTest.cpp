/*
 * Checks the views that show a player's, bot's or social account's picture, and the switches that
 * choose between two of them. The fixture sets up the managers the views reach globally, and the
 * tests play the loader, the URL cache and the social service by raising their events. A view
 * turns an account into a path, the path into a sized URL and the URL into an MD5 token, and takes
 * the answer with that token. A shared count of freed pictures shows that references are given
 * back.
 */
#include "ui/picture/PlayerAvatar.h"
#include "ui/picture/SocialAvatars.h"
#include "ui/picture/LoadingIcon.h"
#include "ui/picture/PicturePrefabs.h"

#include "core/global/GlobalManager.h"
#include "core/utils/StringUtils.h"
#include "offline/BaseServerOffline.h"
#include "platform/engine/Texture.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/game/dornvale/DornvaleGameManager.h"
#include "tests/ui/UiScene.h"
#include "webservice/core/WSManager.h"
#include "webservice/facebook/FacebookAvatarManager.h"
#include "webservice/image/LoadImageHelper.h"
#include "webservice/meta/avatar/AvatarManager.h"
#include "webservice/meta/avatar/AvatarRecords.h"
#include "webservice/meta/avatar/IAvatarService.h"
#include "core/di/Container.h"
#include "webservice/core/Response.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Com::Ombrix::View::Component;
using Com::Ombrix::Core::GlobalManager;
using Com::Ombrix::Utils::StringUtils;
namespace Image = Com::Ombrix::WebService::Image;
namespace Cache = Com::Ombrix::WebService::Avatar::Cache;

// A fixed host, which UrlOf below repeats when it builds the URLs to expect.
class Assets final : public Com::Ombrix::Config::IAssetConfig {
public:
    std::string AssetBundleUrl() const override { return "https://assets.test"; }
    std::string ImageHost() const override { return "https://img.test"; }
};
class WSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    int AppId() const override { return 9; }
    std::string Host() const override { return "http://127.0.0.1:1/v1"; }
    std::string AppVersion() const override { return "1.0.0"; }
};
class SFSConfig final : public Com::Ombrix::Config::ISFSConfig {
public:
    int Port() const override { return 9933; }
    std::string Host() const override { return "127.0.0.1"; }
    std::string Zone() const override { return "Dornvale"; }
    int ClientVersion() const override { return 1; }
};

// The picture views with what they reach: an image loader whose answers the test gives, the avatar
// module (its URL cache answered by the test), the card-game module and the image host.
class PlayerAvatarTest : public Testing::UiScene {
protected:
    // The modules are handed to their managers before those are made global, so a view that looks
    // them up finds them already in place.
    PlayerAvatarTest() {
        GlobalManager::SetAssetConfig(std::make_shared<Assets>());
        ws->InitializeModule({avatars});
        GlobalManager::SetWsManager(ws);
        sf->InitializeModule({game});
        GlobalManager::SetSfManager(sf);
    }
    // The loop is reset before the managers are taken away, while the members used by the
    // pictures' callbacks still exist. The global pointers are cleared so that the next test does
    // not meet these managers.
    ~PlayerAvatarTest() override {
        Engine::Loop::Reset();
        ws->InitializeModule({});
        GlobalManager::SetWsManager(nullptr);
        GlobalManager::SetSfManager(nullptr);
        GlobalManager::SetAssetConfig(nullptr);
    }

    // The default size is cut to 100 x 64, the same numbers UrlOf has as defaults; a test that
    // passes another size must pass it there too.
    PlayerAvatar* NewAvatar(Engine::Vector2 size = {100.9f, 64.2f}) {
        auto* object = Box("Avatar", CanvasRect(), {0, 0}, size);
        auto* view = object->AddComponent<PlayerAvatar>();
        view->RealAvatar = object->AddComponent<Engine::Gui::RawImage>();
        return view;
    }
    FacebookAvatar* NewFacebookAvatar(const std::string& name, Engine::Vector2 size = {80, 80}) {
        auto* object = Box(name, CanvasRect(), {0, 0}, size);
        // Kept inactive until the image is set, so that what the view does on becoming active
        // already finds its FacebookImage.
        object->SetActive(false);
        auto* view = object->AddComponent<FacebookAvatar>();
        view->FacebookImage = object->AddComponent<Engine::Gui::RawImage>();
        object->SetActive(true);
        return view;
    }
    // A shared picture whose frees are counted.
    std::shared_ptr<Image::TextureRef> Picture() {
        return std::make_shared<Image::TextureRef>(++lastCacheId, std::make_shared<Engine::Texture>(4, 4),
                                                   [this](int) { ++freed; });
    }
    // These views match by a string token, so the token is passed as a std::string and the URL is
    // a fixed word that plays no part.
    void Deliver(const std::shared_ptr<Image::TextureRef>& picture, const std::string& token) {
        loader.DownloadImageHandler.Raise(&loader, Image::DownloadedImageArgs{picture, std::string(token), "url"});
    }
    void Fail(const std::string& token) {
        loader.DownloadFailedHandler.Raise(&loader, Image::DownloadedImageArgs{nullptr, std::string(token), "url"});
    }
    // Raises the cache's event directly, as if it had looked the account up, so no service is
    // needed.
    void CacheAnswers(int accountId, const std::string& path) {
        avatars->UrlCache.AvatarLoadedHandler.Raise(&avatars->UrlCache, Cache::AvatarLoadedArgs(accountId, path));
    }
    // Builds the expected URL by hand instead of asking the code under test; tests compare its MD5
    // with the view's token.
    static std::string UrlOf(const std::string& path, int w = 100, int h = 64) {
        return "https://img.test/w_" + std::to_string(w) + ",h_" + std::to_string(h) + "/" + path;
    }

    Image::LoadImageHelper loader;
    std::shared_ptr<Com::Ombrix::WebService::WSManager> ws =
        std::make_shared<Com::Ombrix::WebService::WSManager>(std::make_shared<WSConfig>());
    std::shared_ptr<Com::Ombrix::WebService::Avatar::AvatarManager> avatars =
        std::make_shared<Com::Ombrix::WebService::Avatar::AvatarManager>();
    std::shared_ptr<Com::Ombrix::Smartfox::SmartfoxManager> sf =
        std::make_shared<Com::Ombrix::Smartfox::SmartfoxManager>(SFSConfig(), [] { return std::string(); });
    std::shared_ptr<Com::Ombrix::Smartfox::Game::Dornvale::DornvaleGameManager> game =
        std::make_shared<Com::Ombrix::Smartfox::Game::Dornvale::DornvaleGameManager>();
    int lastCacheId = 0;
    int freed = 0;
};

TEST_F(PlayerAvatarTest, APictureIsAskedAtTheViewsTruncatedSizeAndTakenOnlyByItsToken) {
    auto* view = NewAvatar();
    view->UpdateData(7, "avatars/7.png");
    // The token covers the whole URL, size included, so the same path at another size gives
    // another token. MD5 in hex has 32 characters.
    EXPECT_EQ(view->Token(), StringUtils::ToMD5(UrlOf("avatars/7.png")));
    EXPECT_EQ(view->Token().size(), 32u);

    auto other = Picture();
    // Another account's picture at the same size: the token differs, so it is refused and the
    // image stays off.
    Deliver(other, StringUtils::ToMD5(UrlOf("avatars/8.png")));
    EXPECT_FALSE(view->HoldsTexture());
    EXPECT_FALSE(view->RealAvatar->Enabled());

    auto mine = Picture();
    Deliver(mine, view->Token());
    ASSERT_TRUE(view->HoldsTexture());
    EXPECT_TRUE(view->RealAvatar->Enabled());
    // GetTexture on the shared picture takes a reference, given back by the Release below so that
    // the view is the only holder.
    EXPECT_EQ(view->RealAvatar->GetTexture(), mine->GetTexture());
    mine->Release();  // the test's own look
    EXPECT_EQ(view->RealAvatar->Color(), Engine::Color::White());

    // A second answer for the same token is not taken twice; a new account releases the picture.
    Deliver(mine, view->Token());
    // Had the repeated answer added a reference, this change of account would give back only one
    // of two and the count would stay 0.
    view->UpdateData(8, "avatars/8.png");
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(view->RealAvatar->GetTexture(), nullptr);
    // Alpha 0 as well as no texture, as a RawImage without a texture would otherwise show as a
    // plain block of colour.
    EXPECT_EQ(view->RealAvatar->Color().a, 0);
}

TEST_F(PlayerAvatarTest, AnAccountWithoutAPathIsResolvedByTheCacheForThatAccountOnly) {
    auto* view = NewAvatar();
    // With no path given there is nothing to ask the loader for yet; the token stays empty until
    // the cache names one.
    view->UpdateData(7);
    EXPECT_EQ(view->Token(), "");
    CacheAnswers(8, "avatars/8.png");
    EXPECT_EQ(view->Token(), "") << "another account's answer";
    CacheAnswers(7, "avatars/7.png");
    EXPECT_EQ(view->Token(), StringUtils::ToMD5(UrlOf("avatars/7.png")));
    // The picture is a temporary: from here on the view alone keeps it.
    Deliver(Picture(), view->Token());
    ASSERT_TRUE(view->HoldsTexture());

    const std::string shown = view->Token();
    // The view already shows a picture, so a new path for the same account changes neither token
    // nor picture.
    CacheAnswers(7, "avatars/7b.png");
    EXPECT_EQ(view->Token(), shown) << "ignored while a picture is held";

    // Loading an image only keeps the account; once it shows, the cache is ignored again.
    view->LoadImageOnly("frames/gold.png");
    // The account stays 7 although the picture is no longer that account's.
    EXPECT_EQ(view->AccountId(), 7);
    Deliver(Picture(), view->Token());
    const std::string onlyImage = view->Token();
    CacheAnswers(7, "avatars/7c.png");
    EXPECT_EQ(view->Token(), onlyImage);
    // The first picture went when LoadImageOnly asked for the next, not when that one arrived.
    EXPECT_EQ(freed, 1) << "the first picture was released when the next was asked";

    // Gives back the second picture and sets the account to -1, the value for none.
    view->Dispose();
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(view->AccountId(), -1);
}

// The avatar service as far as the URL cache asks it: every batch is recorded and answered with
// the paths the test gives.
class AvatarImages final : public Com::Ombrix::WebService::Avatar::IAvatarService {
public:
    using Action = Com::Ombrix::WebService::WSManager::Action;
    // Calls back before it returns, so the cache gets its answer inside its own request. The
    // answer is real JSON in a Response, so it is parsed as one from a server would be. An id
    // missing from images gets a default entry, which means no picture.
    void GetAvatarImages(const std::vector<int>& accountIds, Action callback) override {
        batches.push_back(accountIds);
        nlohmann::json items = nlohmann::json::array();
        for (int id : accountIds) items.push_back({{"accountId", id}, {"image", images[id]}});
        const nlohmann::json body = {{"code", 200}, {"data", items}};
        callback(Com::Ombrix::WebService::Response(
            body.dump(), Com::Ombrix::WebService::ContentType::Of<Com::Ombrix::WebService::Avatar::AvatarPlayerList>(), 200, {}));
    }
    // The remaining calls do nothing and never call back, so code that waits for one of them would
    // wait for ever.
    void LoadBotAvatar(Action) override {}
    void GetCategories(int, Action) override {}
    void GetItems(int, int, int, Action) override {}
    void Buy(int, const std::vector<int>&, Action) override {}
    void Build(std::any, int, const std::vector<int>&, const std::vector<std::string>&, Action) override {}
    void GetBoughtItems(int, Action) override {}
    void GetGender(Action) override {}
    void LoadStatistic(Action) override {}
    void GetDefaultAvatar(Action) override {}
    void SetDefaultAvatar(int, Action) override {}
    void LoadAvatar(Action) override {}

    // Path by account id, set by the test before the cache asks.
    std::map<int, std::string> images;
    // One entry for each request, in order, with the ids it asked for.
    std::vector<std::vector<int>> batches;
};

TEST_F(PlayerAvatarTest, AnAccountWithoutAPictureIsAskedForOnceAndStaysEmpty) {
    auto service = std::make_shared<AvatarImages>();
    service->images = {{7, ""}, {8, "avatars/8.png"}};
    Com::Ombrix::Core::Container container;
    container.Bind<Com::Ombrix::WebService::Avatar::IAvatarService>().AsInstance(service);
    // The service has to be bound before the injection, and the injection done before the cache is
    // initialized, as the cache gets its answers through that service.
    container.Inject(avatars);
    avatars->UrlCache.Initialize();

    auto* empty = NewAvatar();
    auto* shown = NewAvatar();
    empty->UpdateData(7);
    shown->UpdateData(8);
    // Gives the cache time to gather both accounts; they were asked for one after the other and
    // still go out in a single batch.
    Run(1.5);
    ASSERT_EQ(service->batches.size(), 1u);
    EXPECT_EQ(shown->Token(), StringUtils::ToMD5(UrlOf("avatars/8.png")));
    EXPECT_EQ(empty->Token(), "");
    EXPECT_FALSE(empty->RealAvatar->Enabled()) << "the empty picture";

    // An answer without a picture is final: no batch asks for it again.
    Run(5);
    EXPECT_EQ(service->batches.size(), 1u);
    // The avatar module belongs to the fixture and outlives this body, so the cache started above
    // is ended here.
    avatars->UrlCache.Dispose();
}

TEST_F(PlayerAvatarTest, ASpinnerCoversThePictureOnlyWhileItIsOnItsWay) {
    // The base fixture makes no icon manager, so a test that looks at spinners has to build one.
    Prefabs::BuildLoadingIconManager();
    auto* view = NewAvatar();
    // Looks the icon up anew at each call, as it comes and goes during the test and a kept pointer
    // could be stale.
    const auto spinner = [view] { return LoadingIconManager::IconOn(view->RealAvatar->GetTransform()); };
    view->UpdateData(7, "avatars/7.png");
    ASSERT_NE(spinner(), nullptr);
    Deliver(Picture(), view->Token());
    EXPECT_EQ(spinner(), nullptr) << "the picture came";

    // A fetch that fails: another picture's failure leaves the spinner, its own takes it away and
    // leaves the picture off, so what lies under the view shows; the picture may still come later.
    view->UpdateData(8, "avatars/8.png");
    ASSERT_NE(spinner(), nullptr);
    Fail(StringUtils::ToMD5(UrlOf("avatars/9.png")));
    EXPECT_NE(spinner(), nullptr);
    // The token outlives the failure, which is why the late picture below is still accepted.
    Fail(view->Token());
    EXPECT_EQ(spinner(), nullptr);
    EXPECT_FALSE(view->RealAvatar->Enabled());
    EXPECT_FALSE(view->HoldsTexture());
    auto late = Picture();
    Deliver(late, view->Token());
    EXPECT_TRUE(view->HoldsTexture());

    view->UpdateData(10, "avatars/10.png");
    ASSERT_NE(spinner(), nullptr);
    view->Reset();
    EXPECT_EQ(spinner(), nullptr) << "nothing is awaited after a reset";

    auto* social = NewFacebookAvatar("Social");
    // The spinner is there as soon as the id is set, before the social service has named any URL.
    social->UpdateData("fb-1");
    ASSERT_NE(LoadingIconManager::IconOn(social->FacebookImage->GetTransform()), nullptr);
    social->Reset();
    EXPECT_EQ(LoadingIconManager::IconOn(social->FacebookImage->GetTransform()), nullptr);
}

TEST_F(PlayerAvatarTest, OfflinePicturesComeFromTheOfflineServerWithoutADownload) {
    // With this flag set the views take textures straight from the offline server; no token is
    // made and the loader is not asked.
    game->IsOffline = true;
    std::vector<std::shared_ptr<Engine::Texture>> seats;
    for (int i = 0; i < 5; ++i) seats.push_back(std::make_shared<Engine::Texture>(2, 2));
    auto fallback = std::make_shared<Engine::Texture>(2, 2);
    auto* server = Engine::GameObject::Create("Offline")->AddComponent<Com::Ombrix::ServerOffline::BaseServerOffline>();
    server->SetTextures(seats, fallback);

    auto* view = NewAvatar();
    Com::Ombrix::Smartfox::Game::UserInfo player;
    player.AccountId = 5;
    // The player gets the first seat's texture: the account id 5 is not used as an index.
    view->UpdateData(player);
    EXPECT_EQ(view->RealAvatar->GetTexture(), seats[0]);
    EXPECT_EQ(view->Token(), "");
    EXPECT_TRUE(view->RealAvatar->Enabled());

    const struct {
        int npc;
        std::shared_ptr<Engine::Texture> shown;
    } cases[] = {{2, seats[2]}, {7, fallback}, {-1, fallback}};
    // A bot's number is its index among the five seats. 2 gives seats[2]; 7 lies past the end and
    // -1 before the start, so both give the fallback.
    for (const auto& c : cases) {
        view->UpdateNPCData(c.npc);
        EXPECT_EQ(view->RealAvatar->GetTexture(), c.shown) << c.npc;
        EXPECT_EQ(view->NpcId(), c.npc);
        // The texture belongs to the offline server and is not a counted reference, so the view
        // has nothing to give back.
        EXPECT_FALSE(view->HoldsTexture());
    }
}

TEST_F(PlayerAvatarTest, ABotWithoutAPictureStaysEmptyOnline) {
    auto* view = NewAvatar();
    // The same call as offline, but the game is online here and bot 3 has no path: nothing is
    // asked for and the image stays off.
    view->UpdateNPCData(3);
    EXPECT_EQ(view->Token(), "");
    EXPECT_FALSE(view->RealAvatar->Enabled());
    view->UpdateAdminData();
    // Changing to the administrator drops the bot number 3 set before.
    EXPECT_EQ(view->NpcId(), -1);
    EXPECT_EQ(view->Token(), "");
}

TEST_F(PlayerAvatarTest, ATapOnTheButtonRaisesTheClickAndDisablingItStopsThem) {
    auto* view = NewAvatar({100, 100});
    auto* buttonObject = ImageBox("AvatarButton", RectOf(view->GetGameObject()), {0, 0}, {100, 100});
    view->Button = buttonObject->AddComponent<Com::Ombrix::View::EnhancedButton>();
    int clicks = 0;
    // The token is kept so that the listener can be taken off again at the end.
    auto token = view->ClickAvatarHandler.Add([&clicks](const void*, const Base::EventArgs&) { ++clicks; });
    Run(1);  // past the buttons' click interval from the start of the clock
    EXPECT_TRUE(ui.Tap(*buttonObject));
    EXPECT_EQ(clicks, 1);
    view->SetIsEnable(false);
    // Waits out the click interval again, so that the missing click is due to the disabling and
    // not to taps coming too fast.
    Run(1);
    ui.Tap(*buttonObject);
    EXPECT_EQ(clicks, 1);
    // The listener refers to the local clicks while the view lives until the fixture goes, so it
    // must not outlast this body.
    view->ClickAvatarHandler.Remove(token);
}

TEST_F(PlayerAvatarTest, SocialPicturesOfOneSizeShareOneDownloadEachHoldingOneReference) {
    auto* first = NewFacebookAvatar("Fb1");
    auto* second = NewFacebookAvatar("Fb2");
    // Same account but 50 x 50, to show that the size is part of what a view matches.
    auto* resized = NewFacebookAvatar("Fb3", {50, 50});
    for (auto* view : {first, second, resized}) view->UpdateData("fb-1");
    auto& social = Com::Ombrix::WebService::Facebook::FacebookAvatarManager::Instance();
    // The service's answer is matched by id and size. This one is for an account no view shows, so
    // it changes nothing; the next has the right id and fits the two 80 x 80 views only.
    social.AvatarRetrievedHandler.Raise(&social, {"https://graph.test/p.jpg", "fb-2", 80, 80});
    social.AvatarRetrievedHandler.Raise(&social, {"https://graph.test/p.jpg", "fb-1", 80, 80});

    auto picture = Picture();
    // For social pictures the token is the MD5 of the URL exactly as the service gave it, with no
    // size added.
    Deliver(picture, StringUtils::ToMD5("https://graph.test/p.jpg"));
    EXPECT_TRUE(first->HoldsTexture());
    EXPECT_TRUE(second->HoldsTexture());
    EXPECT_FALSE(resized->HoldsTexture()) << "asked at another size";
    EXPECT_TRUE(first->FacebookImage->Enabled());

    first->Reset();
    // The second view still holds its reference, so nothing is freed yet.
    EXPECT_EQ(freed, 0);
    EXPECT_FALSE(first->FacebookImage->Enabled());
    first->Reset();
    EXPECT_EQ(freed, 0) << "a reset view has nothing more to release";
    // Destroying the last holder frees the picture, and the count of 1 also shows that the double
    // reset gave back just one reference.
    Engine::Object::DestroyImmediate(second->GetGameObject());
    EXPECT_EQ(freed, 1);
}

class SwitchAvatarTest : public PlayerAvatarTest {
protected:
    // Builds either kind of switch with all its parts: two pictures of each kind, a button and a
    // marker for each. The root stays inactive until every field is set, because a switch that
    // became active earlier would find its parts missing.
    template <class T> T* NewSwitch() {
        auto* root = Box("Switch", CanvasRect(), {0, 0}, {300, 300});
        root->SetActive(false);
        auto* view = root->AddComponent<T>();
        const auto avatar = [&](const char* name) {
            auto* object = Box(name, RectOf(root), {0, 0}, {100, 100});
            auto* picture = object->AddComponent<PlayerAvatar>();
            picture->RealAvatar = object->AddComponent<Engine::Gui::RawImage>();
            return picture;
        };
        const auto social = [&](const char* name) {
            auto* object = Box(name, RectOf(root), {0, 0}, {100, 100});
            auto* picture = object->AddComponent<FacebookAvatar>();
            picture->FacebookImage = object->AddComponent<Engine::Gui::RawImage>();
            return picture;
        };
        view->PlayerAvatar = avatar("Large");
        view->SmallPlayerAvatar = avatar("Small");
        view->FacebookAvatar = social("LargeFb");
        view->SmallFacebookAvatar = social("SmallFb");
        // The buttons lie above the pictures and 10 apart, so a tap on one cannot land on a
        // picture or on the other button.
        view->PlayerAvatarButton =
            ImageBox("PlayerButton", RectOf(root), {0, 200}, {90, 90})->AddComponent<Com::Ombrix::View::EnhancedButton>();
        view->FacebookAvatarButton =
            ImageBox("FbButton", RectOf(root), {100, 200}, {90, 90})->AddComponent<Com::Ombrix::View::EnhancedButton>();
        view->PlayerAvatarSelect = Box("PlayerMark", RectOf(root), {0, 0}, {1, 1});
        view->FacebookAvatarSelect = Box("FbMark", RectOf(root), {0, 0}, {1, 1});
        root->SetActive(true);
        Run(1);  // started, and past the buttons' click interval from the start of the clock
        return view;
    }
    // Reads the object's own flag and ignores its parents, which is the flag the tests mean to see
    // switched.
    static bool Active(const Engine::Component* component) { return component->GetGameObject()->ActiveSelf(); }
};

TEST_F(SwitchAvatarTest, TheEnhancedSwitchShowsOnlyTheButtonToTheOtherPicture) {
    auto* view = NewSwitch<EnhancedSwitchAvatar>();
    // Both markers were built active, so it is the switch that turned them off on starting.
    EXPECT_FALSE(view->PlayerAvatarSelect->ActiveSelf());
    EXPECT_FALSE(view->FacebookAvatarSelect->ActiveSelf());
    // Loading shows the player's picture first and fills the small pictures as well as the large
    // ones.
    view->Load(7, "avatars/7.png", "fb-7");
    EXPECT_TRUE(Active(view->PlayerAvatar.Get()));
    EXPECT_FALSE(Active(view->FacebookAvatar.Get()));
    // The button of the picture on show is hidden, so the only tap possible leads to the other
    // one.
    EXPECT_FALSE(Active(view->PlayerAvatarButton.Get()));
    EXPECT_TRUE(Active(view->FacebookAvatarButton.Get()));
    EXPECT_EQ(view->SmallPlayerAvatar->AccountId(), 7);
    EXPECT_EQ(view->SmallFacebookAvatar->FacebookId(), "fb-7");

    // The tap swaps both pairs: the social picture shows and the button back to the player's
    // appears.
    EXPECT_TRUE(ui.Tap(*view->FacebookAvatarButton->GetGameObject()));
    EXPECT_FALSE(Active(view->PlayerAvatar.Get()));
    EXPECT_TRUE(Active(view->FacebookAvatar.Get()));
    EXPECT_TRUE(Active(view->PlayerAvatarButton.Get()));
    EXPECT_FALSE(Active(view->FacebookAvatarButton.Get()));
    EXPECT_FALSE(view->PlayerAvatarSelect->ActiveSelf()) << "markers are left alone";
}

TEST_F(SwitchAvatarTest, ThePlainSwitchMarksTheChoiceAndHidesEverythingWithoutASocialId) {
    auto* view = NewSwitch<SwitchAvatar>();
    view->Load(7, "avatars/7.png", "fb-7");
    // Unlike the enhanced switch, this one keeps both buttons on show and tells the choice by the
    // marker.
    EXPECT_TRUE(Active(view->PlayerAvatarButton.Get()));
    EXPECT_TRUE(Active(view->FacebookAvatarButton.Get()));
    EXPECT_TRUE(view->PlayerAvatarSelect->ActiveSelf());
    EXPECT_TRUE(ui.Tap(*view->FacebookAvatarButton->GetGameObject()));
    EXPECT_TRUE(Active(view->FacebookAvatar.Get()));
    EXPECT_TRUE(view->FacebookAvatarSelect->ActiveSelf());
    EXPECT_FALSE(view->PlayerAvatarSelect->ActiveSelf());

    // Loaded while the social picture is chosen. Without a social id there is nothing to choose
    // between, so buttons and markers all go, yet the account is still loaded.
    view->Load(8, "", "");
    EXPECT_FALSE(Active(view->PlayerAvatarButton.Get()));
    EXPECT_FALSE(Active(view->FacebookAvatarButton.Get()));
    EXPECT_FALSE(view->PlayerAvatarSelect->ActiveSelf());
    EXPECT_FALSE(view->FacebookAvatarSelect->ActiveSelf());
    EXPECT_EQ(view->PlayerAvatar->AccountId(), 8);

    view->Reset();
    // The reset reaches the picture inside, whose account returns to -1.
    EXPECT_EQ(view->PlayerAvatar->AccountId(), -1);
}

TEST_F(PlayerAvatarTest, ABotImageSetShowsOnlyTheNumberedImage) {
    auto* root = Box("Bots", CanvasRect(), {0, 0}, {10, 10});
    auto* bots = root->AddComponent<NPCAvatar>();
    // Three images, all active at first, so hiding the others is the work of SetAvatar.
    for (int i = 0; i < 3; ++i)
        bots->Avatars.push_back(ImageBox("Bot" + std::to_string(i), RectOf(root), {0, 0}, {1, 1})
                                    ->GetComponent<Engine::Gui::Image>());
    const struct {
        int x;
        std::vector<bool> shown;
    } cases[] = {{1, {true, false, false}}, {3, {false, false, true}}, {0, {false, false, false}}, {4, {false, false, false}}};
    // Numbers start at 1: 1 shows Avatars[0] and 3 shows Avatars[2]. 0 and 4 match no image and
    // leave all three hidden, without an error. Each case follows the one before on the same
    // object, so the earlier image must also be turned off.
    for (const auto& c : cases) {
        bots->SetAvatar(c.x);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(bots->Avatars[i]->GetGameObject()->ActiveSelf(), c.shown[i]) << c.x << " " << i;
    }
    // Switches off the object holding the set, not the single images.
    bots->Hide();
    EXPECT_FALSE(root->ActiveSelf());
}

} // namespace
