/*
 * Checks the view that shows a picture fetched by URL, together with the spinner laid over it
 * while it waits. In the first fixture the test itself raises the loader's answers, so matching,
 * default pictures and reference counts are seen without a network. The second fixture runs a real
 * loader against a local server, to count requests and see the size a picture is kept at. A view
 * asks, an answer with the same URL gives it a counted reference, and resetting, clearing or
 * destroying the view gives that back.
 */
#include "ui/picture/DownloadableImage.h"
#include "ui/picture/LoadingIcon.h"
#include "ui/picture/PicturePrefabs.h"

#include "app/shell/controller/Controller.h"
#include "core/global/GlobalManager.h"
#include "core/task/TaskExecutor.h"
#include "core/task/TaskList.h"
#include "platform/engine/Application.h"
#include "platform/engine/Texture.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/RawImage.h"
#include "world/server/FakeRestServer.h"
#include "tests/ui/UiScene.h"
#include "webservice/image/LoadImageHelper.h"
#include "tests/support/Pictures.h"
#include "tests/support/Pump.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Com::Ombrix::View::Component;
using Com::Ombrix::Core::GlobalManager;
using Control::DownloadableImage;
namespace Image = Com::Ombrix::WebService::Image;

// The host is a parameter because one fixture uses a made-up name and the other the address of its
// local server.
class Assets final : public Com::Ombrix::Config::IAssetConfig {
public:
    explicit Assets(std::string host) : _host(std::move(host)) {}
    std::string AssetBundleUrl() const override { return "https://assets.test"; }
    std::string ImageHost() const override { return _host; }

private:
    std::string _host;
};

// Picture views over an image loader whose answers the test raises, with the loading-icon manager
// of the scenes.
class DownloadableImageTest : public Testing::UiScene {
protected:
    DownloadableImageTest() {
        GlobalManager::SetAssetConfig(std::make_shared<Assets>("https://img.test"));
        icons = Prefabs::BuildLoadingIconManager();
    }
    // The loop is reset while the asset config and the fixture's members still exist: the
    // callbacks given to views and pictures write to those members through this.
    ~DownloadableImageTest() override {
        Engine::Loop::Reset();
        GlobalManager::SetAssetConfig(nullptr);
    }

    // The default size has fractions on purpose, so that the URLs of most tests also show the cut
    // to 120 x 80. The callback keeps the flag of each report in order.
    DownloadableImage* NewView(Engine::Vector2 size = {120.7f, 80.2f}) {
        auto* view = Prefabs::BuildDownloadableImage(CanvasRect(), size);
        view->CompleteSetTextureAct = [this](bool empty) { emptyAfterSet.push_back(empty); };
        return view;
    }
    // A shared picture whose frees are counted.
    std::shared_ptr<Image::TextureRef> Picture() {
        // Ids count up from 1, so no two pictures of a test share one. The callback runs when the
        // last reference is given back, not when the shared_ptr goes.
        return std::make_shared<Image::TextureRef>(++lastCacheId, std::make_shared<Engine::Texture>(4, 4),
                                                   [this](int) { ++freed; });
    }
    void Deliver(const std::shared_ptr<Image::TextureRef>& picture, const std::string& url, int token = 0) {
        // Raises the event on the spot, so a test can check the view on the next line without
        // running frames.
        loader.DownloadImageHandler.Raise(&loader, Image::DownloadedImageArgs{picture, token, url});
    }
    void Fail(const std::string& url, int token = 0) {
        // A failure has the same arguments as an answer but a null picture, leaving the URL as
        // what tells views whose failure it is.
        loader.DownloadFailedHandler.Raise(&loader, Image::DownloadedImageArgs{nullptr, token, url});
    }
    static LoadingIcon* IconOver(DownloadableImage* view) { return LoadingIconManager::IconOn(view->GetTransform()); }

    Image::LoadImageHelper loader;
    LoadingIconManager* icons = nullptr;
    std::vector<bool> emptyAfterSet;
    // Last id handed out by Picture.
    int lastCacheId = 0;
    int freed = 0;
};

TEST_F(DownloadableImageTest, TheRequestCarriesTheTruncatedSizeAndTheTokenTheCallerChose) {
    const struct {
        Engine::Vector2 size;
        std::optional<int> token;  // none: the view's own instance id
        std::string url;
    } cases[] = {
        {{120.7f, 80.2f}, std::nullopt, "https://img.test/w_120,h_80/medals/gold.png"},
        {{64.f, 64.f}, 3, "https://img.test/w_64,h_64/medals/gold.png"},
        {{0.9f, 199.99f}, 0, "https://img.test/w_0,h_199/medals/gold.png"},
    };
    // Sizes are cut, not rounded: 0.9 x 199.99 asks for w_0,h_199. The explicit token 0 shows that
    // zero is a token like any other and does not fall back to the instance id.
    for (const auto& c : cases) {
        auto* view = NewView(c.size);
        if (c.token) view->DownloadImage("medals/gold.png", *c.token);
        else view->DownloadImage("medals/gold.png");
        EXPECT_EQ(view->Url(), c.url);
        EXPECT_EQ(view->Token(), c.token.value_or(view->GetGameObject()->InstanceId()));
        EXPECT_NE(IconOver(view), nullptr) << "a spinner waits with the request";
    }
}

TEST_F(DownloadableImageTest, AnEmptyPathShowsTheDefaultsOnceAndAsksForNothing) {
    auto defaultImage = std::make_shared<Engine::Texture>(2, 2);
    // The flag reported tells whether the view ended up without a texture: false with a default
    // image, true without one.
    const struct {
        std::shared_ptr<Engine::Texture> defaultImage;
        bool emptyReported;
    } cases[] = {{defaultImage, false}, {nullptr, true}};
    for (const auto& c : cases) {
        auto* view = NewView();
        view->_defaultColor = Engine::Color(0.2f, 0.3f, 0.4f, 1);
        view->_defaultImage = c.defaultImage;
        // Emptied after the view is built, so that only the reports of the DownloadImage call are
        // counted.
        emptyAfterSet.clear();
        view->DownloadImage("");
        EXPECT_EQ(view->RawImage()->GetTexture(), c.defaultImage);
        EXPECT_EQ(view->RawImage()->Color(), Engine::Color(0.2f, 0.3f, 0.4f, 1));
        EXPECT_EQ(view->Url(), "");
        EXPECT_EQ(IconOver(view), nullptr);
        EXPECT_EQ(emptyAfterSet, std::vector<bool>{c.emptyReported}) << "one reset, no retry";

        // Frames later it still asks nothing and shows the same defaults.
        Run(2);
        // Still one report after two seconds: the empty path set off no later attempt.
        EXPECT_EQ(emptyAfterSet.size(), 1u);
        EXPECT_EQ(view->RawImage()->GetTexture(), c.defaultImage);
    }
}

TEST_F(DownloadableImageTest, APictureIsTakenOnceByItsUrlAndAgainOnlyAfterClearCache) {
    auto* view = NewView();
    int loaded = 0;
    (void)view->LoadImageHandler.Add([&loaded](const void*, const Base::EventArgs&) { ++loaded; });
    // Asks with token 2. The first answer has that token but another URL and is refused; the next
    // has token 99 and the right URL and is taken.
    view->DownloadImage("medals/gold.png", 2);
    const std::string url = view->Url();

    auto other = Picture();
    Deliver(other, "https://img.test/w_120,h_80/medals/silver.png", 2);
    EXPECT_FALSE(view->HoldsTexture()) << "the token is not what matches";

    auto picture = Picture();
    Deliver(picture, url, 99);
    ASSERT_TRUE(view->HoldsTexture());
    // GetTexture on the shared picture takes a reference, which the Release below gives back.
    // Without that pair the picture would not be freed at ClearCache. The RawImage's own getter
    // takes none.
    EXPECT_EQ(view->RawImage()->GetTexture(), picture->GetTexture());
    picture->Release();  // the test's own look
    EXPECT_EQ(view->RawImage()->Color(), Engine::Color::White());
    EXPECT_EQ(IconOver(view), nullptr);
    EXPECT_EQ(loaded, 1);

    Deliver(picture, url);
    EXPECT_EQ(loaded, 1) << "a second answer while showing is ignored";

    // Gives the picture back but keeps the URL, so the next answer for it is taken without a new
    // DownloadImage.
    view->ClearCache();
    EXPECT_EQ(freed, 1) << "the view held the only reference";
    EXPECT_EQ(view->Url(), url);

    auto again = Picture();
    Deliver(again, url);
    EXPECT_EQ(loaded, 2);
    EXPECT_TRUE(view->HoldsTexture());
    // Destroying the view gives its reference back just as ClearCache does, which brings the count
    // to 2.
    Engine::Object::DestroyImmediate(view->GetGameObject());
    EXPECT_EQ(freed, 2);
}

TEST_F(DownloadableImageTest, TwoViewsOfOnePictureHoldOneReferenceEachAndTheLastOneFreesIt) {
    auto* first = NewView();
    auto* second = NewView();
    first->DownloadImage("promo/a.png");
    second->DownloadImage("promo/a.png");
    auto picture = Picture();
    // One event serves both views, and each takes its own reference.
    Deliver(picture, first->Url());
    // Compared through the two RawImages, since asking the shared picture itself would add a
    // reference and spoil the counts below.
    EXPECT_EQ(first->RawImage()->GetTexture(), second->RawImage()->GetTexture());

    Engine::Object::DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(freed, 0);
    EXPECT_NE(second->RawImage()->GetTexture(), nullptr);
    // The second way to let go: the first view was destroyed, this one is reset, and as the last
    // holder it frees the picture. Reset also forgets the request, leaving the URL empty and the
    // token at -1.
    second->Reset();
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(second->Url(), "");
    EXPECT_EQ(second->Token(), -1);
}

// A picture the host cannot give leaves the defaults shown, takes the spinner away and reports the
// load done, so that a popup waiting on its picture shows its content all the same.
TEST_F(DownloadableImageTest, AFailedPictureShowsTheDefaultsAndStillReportsTheLoadDone) {
    auto defaultImage = std::make_shared<Engine::Texture>(2, 2);
    auto* view = NewView();
    view->_defaultImage = defaultImage;
    int loaded = 0;
    (void)view->LoadImageHandler.Add([&loaded](const void*, const Base::EventArgs&) { ++loaded; });
    view->DownloadImage("medals/gold.png");
    const std::string url = view->Url();

    // Same size and host but another file name, so the URL does not match and the view goes on
    // waiting.
    Fail("https://img.test/w_120,h_80/medals/silver.png");
    EXPECT_EQ(loaded, 0) << "another picture's failure";
    EXPECT_NE(IconOver(view), nullptr);

    Fail(url);
    // The failure raises the same event as a success; a listener that needs to know which it was
    // must look at the view.
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(IconOver(view), nullptr);
    EXPECT_EQ(view->RawImage()->GetTexture(), defaultImage);

    // The same picture arriving later, asked by another view, is still taken.
    auto picture = Picture();
    // The failure did not clear the URL, so this answer still matches, replaces the default image
    // and raises the event a second time.
    Deliver(picture, url);
    EXPECT_EQ(view->RawImage()->GetTexture(), picture->GetTexture());
    picture->Release();
    EXPECT_EQ(loaded, 2);
}

TEST_F(DownloadableImageTest, TheSpinnerIsHalfTheSmallerSideCappedByTheDevice) {
    auto* controller = Engine::GameObject::Create("Controller")->AddComponent<Com::Ombrix::Core::Controller>();
    // Disabled so that the controller does no work of its own while the frames below run.
    controller->SetEnabled(false);  // only its device flag is read
    const struct {
        Engine::Vector2 parent;
        bool tablet;
        float side;
    } cases[] = {{{300, 90}, false, 45}, {{400, 400}, false, 64}, {{400, 400}, true, 128}, {{90, 300}, true, 45}};
    // The side is half of the smaller side, with a cap of 64, or 128 on a tablet. 300 x 90 gives
    // 45; 400 x 400 would give 200 and is capped by the device; 90 x 300 gives 45 on a tablet,
    // below its cap.
    for (const auto& c : cases) {
        controller->IsTablet = c.tablet;
        // Each case gets a new parent, because a parent that already has an icon is refused
        // another.
        auto* parent = Box("Parent", CanvasRect(), {0, 0}, c.parent);
        LoadingIcon* icon = LoadingIconManager::Create(parent->GetTransform(), 0.5f);
        ASSERT_NE(icon, nullptr);
        const auto* rect = RectOf(icon->GetGameObject());
        EXPECT_EQ(rect->GetRect().Size().x, c.side) << c.parent.x << "x" << c.parent.y;
        EXPECT_EQ(rect->GetRect().Size().y, c.side);
        // The icon is added as the last child, after whatever the parent already holds.
        EXPECT_EQ(parent->GetTransform()->GetChild(parent->GetTransform()->ChildCount() - 1), icon->GetTransform());
        EXPECT_EQ(LoadingIconManager::Create(parent->GetTransform(), 0.5f), nullptr) << "one icon per parent";

        // It waits out its delay at scale 0, then grows to 1 in 0.3 s.
        Run(0.4);
        // Still 0 after 0.4 s and full at 0.9 s, which leaves room for a delay of 0.4 to 0.6 s
        // before the growth of 0.3 s.
        EXPECT_EQ(icon->GetTransform()->LocalScale().x, 0);
        Run(0.5);
        EXPECT_EQ(icon->GetTransform()->LocalScale().x, 1);
        // The parent is free at once: the lookup right after finds no icon, with no frame between.
        LoadingIconManager::Dispose(parent->GetTransform());
        EXPECT_EQ(LoadingIconManager::IconOn(parent->GetTransform()), nullptr);
    }
}

TEST_F(DownloadableImageTest, ASecondManagerRemovesItselfAndTheFirstSurvivesSceneLoads) {
    LoadingIconManager* second = Prefabs::BuildLoadingIconManager();
    // A Ref turns false once its object is destroyed, while the plain pointer would dangle and
    // could not be tested.
    const Engine::Ref<LoadingIconManager> secondRef = second;
    // Lets some frames pass, so that the second manager has had time to remove itself.
    Run(0.1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(LoadingIconManager::Instance(), icons);
    EXPECT_TRUE(Engine::GameObject::Find("LoadingIconManager"));
}

// Real downloads from a local image host: the loader fetches, the views share.
class SharedPictureTest : public DownloadableImageTest {
protected:
    // Replaces the config of the base fixture with one naming the local server, which as a member
    // is already up when this body runs. The executor then works through the task list, and the
    // helper's Process task in it does the fetching as the loop steps.
    SharedPictureTest() {
        std::filesystem::create_directories(_folder);
        Engine::Application::SetDataPath(_folder.string());
        GlobalManager::SetAssetConfig(std::make_shared<Assets>(server.BaseUrl()));
        auto* executor = Engine::GameObject::Create("TaskExecutor")->AddComponent<Com::Ombrix::Core::TaskExecutor>();
        executor->Execute(tasks);
        tasks->Add(helper->Process().Share());
        // A small PNG made by the engine's own encoder; here only the request count and the
        // sharing matter, not the pixels.
        Engine::Texture texture(3, 2);
        const auto png = texture.EncodeToPNG();
        World::FakeRestServer::Reply reply;
        reply.body.assign(png.begin(), png.end());
        reply.contentType = "image/png";
        // The route must spell the size the views ask for: a 50 x 50 view requests w_50,h_50.
        server.Route("GET", "/w_50,h_50/promo/a.png", reply);
    }
    // The loop is reset first, so that nothing in it still runs the helper's task when the helper
    // goes; the folder is removed last. The base destructor resets the loop once more.
    ~SharedPictureTest() override {
        Engine::Loop::Reset();
        helper.reset();
        std::filesystem::remove_all(_folder);
    }

    // Transfers run over a loopback socket, so this waits on the wall clock, boundedly.
    bool PumpUntil(const std::function<bool()>& done) {
        // Steps the loop by zero seconds each time, so waiting on the socket does not move the
        // scene's clock.
        return Testing::PumpUntil(done, [this] { loop.Step(0); });
    }

    World::FakeRestServer server;
    std::shared_ptr<Com::Ombrix::Core::TaskList> tasks = std::make_shared<Com::Ombrix::Core::TaskList>();
    // Made after the fixture's own loader, so it is the live one.
    std::unique_ptr<Image::LoadImageHelper> helper = std::make_unique<Image::LoadImageHelper>();

private:
    // Process id and test name keep the folders apart when several tests run at the same time.
    std::filesystem::path _folder = std::filesystem::temp_directory_path() /
                                    ("dornvale-picture-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(SharedPictureTest, TwoViewsInTwoPanelsDownloadOnceAndFreeOnce) {
    auto* left = Box("Left", CanvasRect(), {0, 0}, {300, 300});
    auto* right = Box("Right", CanvasRect(), {400, 0}, {300, 300});
    auto* a = Prefabs::BuildDownloadableImage(left->GetTransform(), {50, 50});
    auto* b = Prefabs::BuildDownloadableImage(right->GetTransform(), {50, 50});
    // Both views ask before the loop is pumped, so the second request finds the first still open
    // and has to share it.
    a->DownloadImage("promo/a.png");
    b->DownloadImage("promo/a.png");
    ASSERT_TRUE(PumpUntil([&] { return a->HoldsTexture() && b->HoldsTexture(); }));
    EXPECT_EQ(server.RequestCount(), 1u);
    // Held weakly, so that the test itself does not keep the texture alive and hide a release.
    const std::weak_ptr<Engine::Texture> shown = a->RawImage()->GetTexture();
    EXPECT_EQ(shown.lock(), b->RawImage()->GetTexture());

    // Destroying the panel takes view a inside it along, and with it one of the two references.
    Engine::Object::DestroyImmediate(left);
    ASSERT_FALSE(shown.expired());
    EXPECT_FALSE(shown.lock()->IsDestroyed()) << "the other view still shows it";

    // The last holder frees it, and a view asking again downloads it anew.
    b->Reset();
    // Either outcome counts as freed: the object is gone, or it lives on somewhere but is marked
    // destroyed.
    EXPECT_TRUE(shown.expired() || shown.lock()->IsDestroyed());
    b->DownloadImage("promo/a.png");
    ASSERT_TRUE(PumpUntil([&] { return b->HoldsTexture(); }));
    // The second request shows that a freed picture is not served from an earlier copy.
    EXPECT_EQ(server.RequestCount(), 2u);
}


TEST_F(SharedPictureTest, ALargePictureIsKeptAtTheSizeTheViewTakesOnScreen) {
    // The picture is twice as wide as high while the view is square, so covering the view and
    // fitting inside it would give different sizes.
    const auto png =
        Testing::Pictures::Png(1000, 500, [](int, int) -> std::array<std::uint8_t, 4> { return {9, 9, 9, 255}; });
    World::FakeRestServer::Reply reply;
    reply.body.assign(png.begin(), png.end());
    reply.contentType = "image/png";
    // The route has the view's own size of 50 x 50; the canvas scale set below does not enter the
    // URL.
    server.Route("GET", "/w_50,h_50/promo/large.png", reply);
    canvas->SetScaleFactor(2);
    auto* view = Prefabs::BuildDownloadableImage(CanvasRect(), {50, 50});
    view->DownloadImage("promo/large.png");
    ASSERT_TRUE(PumpUntil([&] { return view->HoldsTexture(); }));
    const auto texture = view->RawImage()->GetTexture();
    // The view takes 50 x 2 = 100 pixels each way. To cover that, 1000 x 500 is scaled by the
    // larger of 100/1000 and 100/500, which is 0.2, giving 200 x 100.
    EXPECT_EQ(texture->Width(), 200) << "covers 100 x 100 pixels, its aspect kept";
    EXPECT_EQ(texture->Height(), 100);
}

} // namespace
