/*
 * Checks that the splash screen holds the canvas group's raycast block until it has counted the
 * profile, package and category loads. The fixture wires the real managers and services to a fake
 * server, and each test picks the replies with Answer, creates the splash and then starts the
 * loads. Finish pumps the loader until no request is active or waiting, so checks come after the
 * replies. A failed sign-in or a missing network also lifts the block, and it lifts only once. The
 * last test reads the records straight from JSON, without splash or server.
 */
#include "ui/core/SplashScreen.h"

#include "tests/webservice/WSHarness.h"

#include "webservice/account/AccountManager.h"
#include "webservice/account/AccountService.h"
#include "webservice/auth/AuthMessages.h"
#include "webservice/meta/avatar/AvatarManager.h"
#include "webservice/meta/avatar/AvatarService.h"
#include "webservice/meta/shop/ShopManager.h"
#include "webservice/meta/shop/ShopService.h"

#include "core/bus/Messenger.h"
#include "core/global/GlobalManager.h"
#include "platform/base/RecordError.h"
#include "platform/engine/Application.h"
#include "platform/gui/CanvasGroup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

namespace Account = Com::Ombrix::WebService::Account;
namespace Avatar = Com::Ombrix::WebService::Avatar;
namespace Shop = Com::Ombrix::WebService::Shop;
using Com::Ombrix::View::SplashScreen;
using World::FakeRestServer;
using testing::ElementsAre;

nlohmann::json Category(int id, bool isBody, nlohmann::json sub = nlohmann::json::array()) {
    return {{"id", id},        {"name", "c" + std::to_string(id)}, {"image", "c.png"}, {"posX", 1},
            {"posY", 2},       {"isBody", isBody},                 {"isShown", true},  {"isRequired", false},
            {"subCategories", std::move(sub)}};
}

// The link is null in each package and the records are still read, so null is accepted there. The
// records test spoils copies of this object one key at a time.
nlohmann::json Package(int id, const char* packageId) {
    return {{"id", id},          {"credit", id * 1000}, {"price", 1.99}, {"currency", "EUR"},
            {"image", "p.png"}, {"link", nullptr},      {"packageId", packageId}};
}

// The three modules over the fake server, and the splash built in code over a canvas group.
class SplashScreenTest : public Testing::WSHarness {
protected:
    // The order matters: the bindings are made before Inject, which fills the managers from the
    // container, and the modules are registered before the web service manager is made global. All
    // of this is done before a test creates its splash.
    SplashScreenTest() {
        container->Bind<Com::Ombrix::WebService::WSManager>().AsInstance(wsManager);
        container->Bind<Account::IAccountService>().AsSingle<Account::AccountService>();
        container->Bind<Shop::IShopService>().AsSingle<Shop::ShopService>();
        container->Bind<Avatar::IAvatarService>().AsSingle<Avatar::AvatarService>();
        container->Inject(account);
        container->Inject(shop);
        container->Inject(avatar);
        wsManager->InitializeModule({account, shop, avatar});
        Com::Ombrix::Core::GlobalManager::SetWsManager(wsManager);

        // The creation time does not fit in 32 bits and the name is not plain ASCII, so a narrowed
        // number or a damaged string would fail the profile checks.
        Answer("app/account", 200, nlohmann::json{{"id", 42}, {"name", "Zoë"}, {"createTime", 1700000000000LL}});
        // Package 2 comes before package 1 on purpose, which lets a test tell the reply order from
        // a sorted one.
        Answer("shop/item", 200, nlohmann::json::array({Package(2, "chips.b"), Package(1, "chips.a")}));
        Answer("avatar/gender", 200, 1);
        Answer("avatar/category", 200, nlohmann::json::array({Category(10, false, {Category(11, true)})}));
    }
    // The global slot outlives the fixture, so it is cleared to keep the next test from finding
    // this test's manager.
    ~SplashScreenTest() override { Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr); }

    // The code goes into the reply's envelope, and data may be left out, as for a 404. A later
    // call for the same path takes the place of the earlier answer, so tests can override the
    // constructor's replies.
    void Answer(const std::string& path, int code, std::optional<nlohmann::json> data = std::nullopt) {
        server.Route("GET", "/v1/" + path, FakeRestServer::Envelope(code, std::move(data)));
    }

    // The splash's first frame runs its start hook; a copy that destroyed itself reads as null.
    Engine::Ref<SplashScreen> MakeSplash() {
        Engine::GameObject* object = Engine::GameObject::Create("Splash");
        const Engine::Ref<SplashScreen> splash = object->AddComponent<SplashScreen>();
        // The canvas must be set before the step below, since the start hook runs there. A step of
        // 0 runs that frame without advancing time.
        splash->Canvas = object->AddComponent<Engine::Gui::CanvasGroup>();
        loop.Step(0);
        return splash;
    }
    // Unanswered calls are tried again after their back-off.
    void Finish() { ASSERT_TRUE(PumpRetriesUntil([&] { return loader->ActiveCount() + loader->WaitingCount() == 0; })); }
    static bool Blocks(const SplashScreen& splash) { return splash.Canvas->BlocksRaycasts(); }

    // The managers are built before the constructor's body runs, so Inject receives finished
    // objects. The fixture keeps its own share of each one to start loads and read results
    // directly.
    std::shared_ptr<Account::AccountManager> account = std::make_shared<Account::AccountManager>();
    std::shared_ptr<Shop::ShopManager> shop = std::make_shared<Shop::ShopManager>();
    std::shared_ptr<Avatar::AvatarManager> avatar = std::make_shared<Avatar::AvatarManager>();
};

TEST_F(SplashScreenTest, BlocksUntilTheProfileThePackagesAndTheCategoriesHaveLoaded) {
    const Engine::Ref<SplashScreen> splash = MakeSplash();
    const std::function<void()> loads[] = {[&] { account->Initialize(); }, [&] { shop->Initialize(); },
                                           [&] { avatar->Initialize(); }};
    // Each load finishes before the next begins, so the block is checked with zero, one and two
    // loads counted, and must be gone only after the third.
    for (const auto& load : loads) {
        EXPECT_TRUE(Blocks(*splash));
        load();
        Finish();
    }
    EXPECT_FALSE(Blocks(*splash));

    ASSERT_NE(account->Profile(), nullptr);
    EXPECT_EQ(account->Profile()->Id, 42);
    EXPECT_EQ(account->Profile()->Name(), "Zoë");
    EXPECT_EQ(account->Profile()->CreateTime, 1700000000000LL);
    ASSERT_EQ(shop->Packages().size(), 2u);
    EXPECT_EQ(shop->Packages()[0].PackageId, "chips.b") << "in reply order";
    EXPECT_FLOAT_EQ(shop->Packages()[1].Price, 1.99f);
    EXPECT_EQ(avatar->Gender(), 1);
    // The server answered 1 for the gender, and that answer has to arrive before the categories
    // are asked for. A single request shows that they are not also fetched without it.
    const auto categories = RequestsTo("/v1/avatar/category");
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0].query.find("gender")->second, "1") << "the categories of the built avatar's gender";
    ASSERT_EQ(avatar->ListAvatarCategories.size(), 1u);
    ASSERT_EQ(avatar->ListAvatarCategories[0].SubCategory.size(), 1u);
    EXPECT_TRUE(avatar->ListAvatarCategories[0].SubCategory[0].IsBody);
}

TEST_F(SplashScreenTest, FailedPackageAndCategoryLoadsCountButAFailedProfileDoesNot) {
    Answer("shop/item", 404);
    Answer("avatar/category", 404);
    const Engine::Ref<SplashScreen> splash = MakeSplash();
    // Planted so that a failed load can be told from one that empties the list.
    avatar->ListAvatarCategories = {Avatar::AvatarCategory(Category(5, false))};
    shop->Initialize();
    avatar->Initialize();
    Finish();
    // Two failed loads have been counted by now, one short of the three that lift the block.
    EXPECT_TRUE(Blocks(*splash));
    EXPECT_TRUE(shop->Packages().empty());
    ASSERT_EQ(avatar->ListAvatarCategories.size(), 1u) << "a failed load keeps the previous list";
    EXPECT_EQ(avatar->ListAvatarCategories[0].Id, 5);

    Answer("app/account", 404);
    account->Initialize();
    Finish();
    EXPECT_TRUE(Blocks(*splash));
    EXPECT_EQ(account->Profile(), nullptr);

    // One more count lifts the block, which proves that the failed profile added nothing: the
    // counter still stood at two.
    splash->CheckCounter();
    EXPECT_FALSE(Blocks(*splash));
}

TEST_F(SplashScreenTest, AFailedSignInLiftsItAndLaterLoadsChangeNothing) {
    const Engine::Ref<SplashScreen> splash = MakeSplash();
    Com::Ombrix::Core::Messenger::Instance().PublishEvent(Com::Ombrix::WebService::Auth::AuthorizeFail(4));
    EXPECT_FALSE(Blocks(*splash));

    // The block is set again by hand, so that any later lifting by the splash would show. The
    // three loads that follow all succeed and must leave it alone.
    splash->Canvas->SetBlocksRaycasts(true);
    wsManager->Initialize();
    Finish();
    EXPECT_TRUE(Blocks(*splash)) << "it lifts only once";
}

TEST_F(SplashScreenTest, WithoutNetworkItNeverWaitsOnTheLoads) {
    // Set before the splash is created, because its start hook decides then whether to wait. The
    // handler count of 0 shows that it did not even subscribe.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    const Engine::Ref<SplashScreen> splash = MakeSplash();
    EXPECT_FALSE(Blocks(*splash));
    EXPECT_EQ(account->LoadProfileHandler.Count(), 0u);
}

TEST_F(SplashScreenTest, ASecondCopyDestroysItselfAndTheFirstOneKeepsCounting) {
    const Engine::Ref<SplashScreen> first = MakeSplash();
    const Engine::Ref<SplashScreen> second = MakeSplash();
    // The second copy is gone within its own first frame, so the reference reads as null.
    EXPECT_FALSE(second);
    for (int i = 0; i < SplashScreen::AwaitedLoads; ++i) first->CheckCounter();
    EXPECT_FALSE(Blocks(*first));
}

TEST_F(SplashScreenTest, ADestroyedSplashLeavesNoHandlerOnTheModules) {
    Engine::Object::Destroy(MakeSplash()->GetGameObject());
    // Destroy takes effect during a step, so one has to run before the modules load; otherwise the
    // handlers could still be attached.
    loop.Step(0);
    wsManager->Initialize();
    Finish();
    EXPECT_EQ(account->LoadProfileHandler.Count(), 0u);
}

TEST(SplashRecordsTest, RequiredKeysAndDefaults) {
    // Only the id and the creation time are given, so these two suffice and the other fields fall
    // back to defaults.
    const Account::Profile bare(nlohmann::json{{"id", 7}, {"createTime", 1}});
    EXPECT_EQ(bare.Locale, "");
    EXPECT_FALSE(bare.HasFacebookAccount);
    const Avatar::AvatarCategory numeric([] {
        auto c = Category(3, false);
        c["isBody"] = 2;
        return c;
    }());
    EXPECT_TRUE(numeric.IsBody) << "a non-zero number reads as true";

    // Each entry breaks one thing: a missing key, a string where a number belongs, an object where
    // a list belongs, or a bad nested category. The last one shows that a fault in a subcategory
    // fails the whole list.
    const std::function<void()> unreadable[] = {
        [] { Account::Profile(nlohmann::json{{"id", 7}}); },
        [] { Account::Profile(nlohmann::json{{"id", 7}, {"createTime", "soon"}}); },
        [] {
            auto package = Package(1, "p");
            package.erase("packageId");
            Shop::ShopItemList(nlohmann::json::array({package}));
        },
        [] {
            auto package = Package(1, "p");
            package["price"] = "1.99";
            Shop::ShopItemList(nlohmann::json::array({package}));
        },
        [] { Shop::ShopItemList(nlohmann::json::object()); },
        [] { Avatar::AvatarCategoryList(nlohmann::json::array({Category(1, false, nlohmann::json::array({{{"id", 2}}}))})); },
    };
    for (std::size_t i = 0; i < std::size(unreadable); ++i)
        EXPECT_THROW(unreadable[i](), Base::RecordError) << "case " << i;
}

} // namespace
