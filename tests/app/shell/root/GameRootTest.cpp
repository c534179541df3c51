/*
 * Loads a made-up boot scene and checks what the program's start-up leaves behind: the global
 * managers, the objects that outlast the scene, the order of work within a frame, the services
 * handed to REST modules, and the errors that stop it. The start-up runs inside LoadScene, so
 * whatever it reads, such as the holders, the probe modules and the endpoints, must be set before
 * that call, and its results can be checked before any frame is stepped. Much of the state is
 * process-wide, so the fixture resets it around each test.
 */
#include "app/shell/config/Endpoints.h"
#include "app/shell/root/DornvaleConfigHolders.h"
#include "app/shell/root/GameRootContext.h"

#include "core/ads/MozooAdapter.h"
#include "core/config/BuildSettings.h"
#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "core/task/TaskExecutor.h"
#include "core/timer/TimerManager.h"
#include "core/timer/TimerManagerX.h"
#include "core/utils/FileUtils.h"
#include "realtime/SmartfoxManager.h"
#include "webservice/auth/IAuthService.h"
#include "webservice/core/WSManager.h"
#include "webservice/http/Loader.h"
#include "webservice/image/LoadImageHelper.h"
#include "webservice/session/ISessionService.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Texture.h"
#include "tests/support/Pump.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Com::Ombrix;
using Config::ComponentType;
using Core::GlobalManager;
using WebService::Loader;

// A REST module asking for one contract. The tag keeps two probes of one contract distinct types,
// as the module registry requires.
template <class TService, int Tag = 0>
class ServiceProbe final : public WebService::IWSModule, public Core::IInjectable {
public:
    void Initialize() override {}
    void Dispose() override {}
    // Names the member the container is to fill; without this line _service would stay null after
    // the start-up.
    void DeclareInject(Core::InjectDeclaration& inject) const override { inject.Private(&ServiceProbe::_service); }

    // Null until the boot scene has been loaded with this module in the list.
    const std::shared_ptr<TService>& Service() const { return _service; }

private:
    std::shared_ptr<TService> _service;
};

// A module that asks for nothing.
class PlainModule final : public WebService::IWSModule {
public:
    void Initialize() override {}
    void Dispose() override {}
};

class ProbeModules final : public Config::IWSModuleConfig {
public:
    // Static because the boot scene gets the holder only as a type, which leaves a test no
    // instance to hand its modules to. Fill it before loading the scene.
    static inline std::vector<std::shared_ptr<WebService::IWSModule>> modules;
    const std::vector<std::shared_ptr<WebService::IWSModule>>& Modules() const override { return modules; }
};
class ProbeModulesHolder final : public Core::GameConfigHolder<ProbeModules> {};

// Stands for the boot loader: notes what its first-frame step finds of the HTTP queue.
class BootLoaderProbe final : public Engine::Behaviour {
public:
    // -1 means that Start has not run, which a count of 0 could not tell.
    static inline int waitingAtStart = -1;

protected:
    void Start() override { waitingAtStart = Loader::Instance()->WaitingCount(); }
};

// The boot scene: the first holder on the context's object, the others on its children, the boot
// loader beside it.
void RegisterBootScene(std::vector<ComponentType> holders) {
    // The list is captured by copy, since the scene is built only at LoadScene, when this
    // function's parameter is long gone.
    Engine::SceneManager::Register("Boot", [holders] {
        auto* root = Engine::GameObject::Create("GameRoot");
        for (std::size_t i = 0; i < holders.size(); ++i) {
            Engine::GameObject* carrier =
                i == 0 ? root : Engine::GameObject::Create("Holder" + std::to_string(i), root->GetTransform());
            holders[i].AttachTo(*carrier);
        }
        // Added after the holders, because the start-up runs while the scene is being created and
        // must find them already attached.
        root->AddComponent<Dornvale::GameRootContext>();
        Engine::GameObject::Create("DetectDevice")->AddComponent<BootLoaderProbe>();
    });
}

// The order counts: the general configuration's holder goes on the root object, and the start-up
// refuses a list that begins with another one.
const std::vector<ComponentType> ProductHolders{ComponentType::Of<Dornvale::DornvaleGameConfigHolder>(),
                                                ComponentType::Of<Dornvale::DornvaleSfsConfigHolder>(),
                                                ComponentType::Of<Dornvale::DornvaleWSModuleConfigHolder>()};

void QueueRequest() {
    // The address is on this machine, and the tests look only at the queue's counts, not at a
    // reply.
    Loader::Instance()->Load("http://127.0.0.1:1/probe", {}, {}, {}, {}, "GET", {});
}

// The start-up queues the translations' revision check; tests that count the queue drop it first.
void DropStartUpRequests() { Loader::Instance()->StopAll(); }

// Looked up by name both right after the boot and after the next scene has replaced it.
const std::vector<std::string> PersistentObjects{"AdsAdapter",   "TaskExecutor",   "AppPurchase",       "TimerManager",
                                                  "TimerManagerX", "InternetHelper", "LocalNotifications"};

class GameRootTest : public testing::Test {
protected:
    void SetUp() override {
        // A new engine for each test, made before the data path and the scenes are set.
        _loop.emplace();
        // The process id and the test's name keep the cached files of one test away from
        // another's, also when processes run side by side.
        _folder = std::filesystem::temp_directory_path() /
                  ("core-root-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_folder);
        Engine::Application::SetDataPath(_folder.string());
        // Empty on purpose: it only has to replace the boot scene.
        Engine::SceneManager::Register("Home", [] {});
        BootLoaderProbe::waitingAtStart = -1;
    }
    void TearDown() override {
        // The manager, its modules and their services hold each other for the life of the process.
        if (const auto& wsManager = GlobalManager::wsManager()) wsManager->InitializeModule({});
        // The list is static and would carry its modules into the next test.
        ProbeModules::modules.clear();
        // The failing start-ups below expect null managers, so anything left here by an earlier
        // test would break them.
        GlobalManager::SetSfManager(nullptr);
        GlobalManager::SetWsManager(nullptr);
        GlobalManager::SetLanguageManager(nullptr);
        GlobalManager::SetAssetConfig(nullptr);
        GlobalManager::SetAttributionConfig(nullptr);
        GlobalManager::SetMiscConfig(nullptr);
        GlobalManager::SetFeaturesConfig(nullptr);
        // The engine ends before the folder that its data path points to is removed.
        _loop.reset();
        std::filesystem::remove_all(_folder);
    }

    // Optional, so that SetUp and TearDown choose the moment at which the engine begins and ends.
    std::optional<Engine::SteppedLoop> _loop;
    std::filesystem::path _folder;
};

TEST_F(GameRootTest, StartUpComposesEverythingWhileTheBootSceneIsCreated) {
    RegisterBootScene(ProductHolders);
    // No frame is stepped in this test: all that is checked below has to exist as soon as the
    // scene is loaded.
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Boot"));

    EXPECT_NE(GlobalManager::sfManager(), nullptr);
    EXPECT_NE(GlobalManager::wsManager(), nullptr);
    EXPECT_NE(GlobalManager::assetConfig(), nullptr);
    EXPECT_NE(GlobalManager::attributionConfig(), nullptr);
    EXPECT_NE(GlobalManager::miscConfig(), nullptr);
    EXPECT_NE(GlobalManager::featuresConfig(), nullptr);
    EXPECT_NE(GlobalManager::languageManager(), nullptr);
    EXPECT_NE(Loader::Instance(), nullptr);
    EXPECT_NE(WebService::Image::LoadImageHelper::Instance(), nullptr);
    for (const auto& name : PersistentObjects) EXPECT_NE(Engine::GameObject::Find(name), nullptr) << name;
    // Their creation hooks ran as they were attached.
    EXPECT_NE(Helper::TimerManager::Instance(), nullptr);
    EXPECT_NE(Helper::TimerManagerX::Instance(), nullptr);
    EXPECT_TRUE(Core::TaskExecutor::RunRoutine);
    // The configured adapter, with the configured key, is what every caller reaches.
    ASSERT_NE(dynamic_cast<Ads::MozooAdapter*>(GlobalManager::Ads()), nullptr);
    // The adapter must sit on the persistent object of that name, not on a second one.
    EXPECT_EQ(GlobalManager::Ads()->GetGameObject(), Engine::GameObject::Find("AdsAdapter"));
    EXPECT_EQ(GlobalManager::Ads()->AppKey(), std::string(Config::BuildSettings::AdsAppKey));
}

TEST_F(GameRootTest, TheBootLoaderStartsBeforeTheTaskRunnersFirstPassInFrameOne) {
    RegisterBootScene(ProductHolders);
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Boot"));
    DropStartUpRequests();
    // Exactly one request is waiting now, so the counts can tell the order. If the queue were
    // stepped before the boot loader's Start, the probe would note 0 and not 1.
    QueueRequest();

    _loop->Step(1.0 / 60);
    EXPECT_EQ(BootLoaderProbe::waitingAtStart, 1);
    EXPECT_EQ(Loader::Instance()->WaitingCount(), 0);
    EXPECT_EQ(Loader::Instance()->ActiveCount(), 1) << "the HTTP queue was stepped in frame 1";
}

TEST_F(GameRootTest, TheImageLoaderIsSteppedBeforeTheHttpQueueInEveryFrame) {
    RegisterBootScene(ProductHolders);
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Boot"));
    DropStartUpRequests();
    const std::string url = "http://127.0.0.1:1/picture.png";
    // The picture is put into the cache beforehand, so that the load needs no download and the
    // counts at the end come from QueueRequest alone.
    ASSERT_TRUE(Utils::FileUtils::CacheImage(Utils::FileUtils::GetCacheId(url), Engine::Texture(2, 2)));

    // The picture is announced inside the image loader's step; a request queued there is taken up
    // by the HTTP queue in the same frame only if that queue comes later in the pass.
    bool announced = false;
    const auto token = WebService::Image::LoadImageHelper::Instance()->DownloadImageHandler.Add(
        [&announced](const void*, const WebService::Image::DownloadedImageArgs&) {
            announced = true;
            QueueRequest();
        });
    WebService::Image::LoadImageHelper::Load(url, {}, true);
    // The picture is decoded on the loader's worker thread, which the frames wait for.
    ASSERT_TRUE(Testing::PumpUntil([&announced] { return announced; }, [this] { _loop->Step(1.0 / 60); }));
    // The handler refers to a local variable, so it must be gone before the test returns.
    WebService::Image::LoadImageHelper::Instance()->DownloadImageHandler.Remove(token);

    // Nothing is stepped between the pump and these checks. Had the HTTP queue run before the
    // image loader, the request would still be waiting, with counts of 1 and 0 in place of 0 and
    // 1.
    EXPECT_EQ(Loader::Instance()->WaitingCount(), 0);
    EXPECT_EQ(Loader::Instance()->ActiveCount(), 1);
}

TEST_F(GameRootTest, ThePersistentObjectsAndTheTasksLiveOnAfterTheHomeSceneReplacesTheBootScene) {
    RegisterBootScene(ProductHolders);
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Boot"));
    // A copy kept for comparison: the manager after the scene change must be this same one, not a
    // newly made one.
    const auto sfManager = GlobalManager::sfManager();
    _loop->Step(1.0 / 60);

    ASSERT_TRUE(Engine::SceneManager::LoadScene("Home"));
    _loop->Step(1.0 / 60);
    EXPECT_EQ(Engine::GameObject::Find("GameRoot"), nullptr) << "the context went with the boot scene";
    for (const auto& name : PersistentObjects) EXPECT_NE(Engine::GameObject::Find(name), nullptr) << name;
    // Compares identity, so a second start-up that built an equal manager would fail here.
    EXPECT_EQ(GlobalManager::sfManager(), sfManager);

    // The HTTP queue is held by its task, not by the root that made it, and is still stepped.
    ASSERT_NE(Loader::Instance(), nullptr);
    QueueRequest();
    _loop->Step(1.0 / 60);
    EXPECT_EQ(Loader::Instance()->ActiveCount(), 1);
}

TEST_F(GameRootTest, RestModulesGetTheirServicesAndTheServicesGetTheManagerWithItsLoader) {
    const auto accountA = std::make_shared<ServiceProbe<WebService::Auth::IAuthService, 1>>();
    const auto accountB = std::make_shared<ServiceProbe<WebService::Auth::IAuthService, 2>>();
    const auto session = std::make_shared<ServiceProbe<WebService::Session::ISessionService>>();
    // The module that asks for nothing stands between two that do, so handing out services must
    // pass over it and go on.
    ProbeModules::modules = {accountA, std::make_shared<PlainModule>(), accountB, session};
    // Only the general configuration and the modules are given, so the start-up has to manage
    // without a realtime configuration's holder.
    RegisterBootScene({ComponentType::Of<Dornvale::DornvaleGameConfigHolder>(),
                       ComponentType::Of<ProbeModulesHolder>()});
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Boot"));

    ASSERT_NE(accountA->Service(), nullptr);
    // Compares the pointers: both modules must hold the same service object.
    EXPECT_EQ(accountA->Service(), accountB->Service()) << "one service per contract";
    EXPECT_NE(session->Service(), nullptr);
    EXPECT_NE(GlobalManager::wsManager()->GetModule<PlainModule>(), nullptr);

    // The manager the service calls through has the Loader bound at the root.
    DropStartUpRequests();
    // The call only has to reach the queue. The start-up's own requests were dropped just before,
    // so the one waiting afterwards is this one, and no frame is stepped that could take it up.
    accountA->Service()->GuestAuth("device", GlobalManager::PublishStore, "fr_FR", false, nullptr);
    EXPECT_EQ(Loader::Instance()->WaitingCount(), 1);
}

// A start-up that cannot go on stops while the boot scene is made, with one exception naming why.
TEST_F(GameRootTest, AStartUpThatCannotGoOnStopsAtOnceNamingWhy) {
    struct Case {
        const char* name;
        std::vector<ComponentType> holders;
        // Left unset, the endpoints stay as a default-made Endpoints has them.
        std::optional<std::string> imageHost;
        const char* message;
    };
    const Case cases[] = {
        {"a module list first",
         {ComponentType::Of<Dornvale::DornvaleSfsConfigHolder>(), ComponentType::Of<Dornvale::DornvaleGameConfigHolder>()},
         std::nullopt,
         "the general configuration's holder must come first"},
        {"no image host", ProductHolders, "", "the general configuration gives no image host"},
    };
    for (const Case& c : cases) {
        // Both cases run through the same checks, so a failure has to say which one it belongs to.
        SCOPED_TRACE(c.name);
        Dornvale::Endpoints endpoints;
        endpoints.imageHost = c.imageHost;
        // Set before the scene is loaded, because the start-up reads the image host while it runs.
        Dornvale::Endpoints::Set(endpoints);
        std::vector<std::string> exceptions;
        const auto token = Engine::Application::LogMessageReceived.Add(
            [&exceptions](const void*, const Engine::LogMessageArgs& args) {
                // Other messages may be logged on the way; only exceptions are counted.
                if (args.type == Engine::LogType::Exception) exceptions.push_back(args.message);
            });
        // Registers "Boot" anew in each round; the later registration must replace the earlier
        // one, or the second case would see the first one's message.
        RegisterBootScene(c.holders);
        // Loading still succeeds: the exception reaches the log and not the caller.
        EXPECT_TRUE(Engine::SceneManager::LoadScene("Boot"));
        // The handler and the endpoints are put back before the first assertion that can leave the
        // test, so a failure does not pass them on to other tests.
        Engine::Application::LogMessageReceived.Remove(token);
        Dornvale::Endpoints::Set({});

        // Exactly one, so a failed start-up must not set off further errors; this check also
        // guards the access to exceptions[0].
        ASSERT_EQ(exceptions.size(), 1u);
        EXPECT_NE(exceptions[0].find(c.message), std::string::npos) << exceptions[0];
        // A stopped start-up must not have published its managers or configurations.
        EXPECT_EQ(GlobalManager::sfManager(), nullptr);
        EXPECT_EQ(GlobalManager::assetConfig(), nullptr);
        // The scene stays loaded after the failure, and frames must still run with what was made
        // of it.
        _loop->RunFrames(2);
    }
}

} // namespace
