#pragma once

#include "app/shell/controller/Controller.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/bus/Messenger.h"
#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "core/helpers/InternetHelper.h"
#include "core/storage/StorageManager.h"
#include "core/task/TaskExecutor.h"
#include "core/task/TaskList.h"
#include "core/timer/TimerManagerX.h"
#include "platform/base/Table.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Analytics.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/chat/ChatManager.h"
#include "realtime/game/common/BaseGameManager.h"
#include "realtime/game/dornvale/DornvalePlayerInfo.h"
#include "realtime/table/DornvaleTableManager.h"
#include "screens/lobby/DornvaleIntro.h"
#include "table/scene/BaseInGame.h"
#include "world/server/FakeRestServer.h"
#include "world/server/FakeGameServer.h"
#include "tests/ui/popup/PopupScene.h"
#include "ui/core/LoadScene.h"
#include "webservice/account/AccountManager.h"
#include "webservice/account/AccountService.h"
#include "webservice/account/BindAccountManager.h"
#include "webservice/analytics/AnalyticsManager.h"
#include "webservice/analytics/AnalyticsService.h"
#include "webservice/application/ApplicationManager.h"
#include "webservice/application/ApplicationService.h"
#include "webservice/auth/AuthManager.h"
#include "webservice/auth/AuthService.h"
#include "webservice/core/WSManager.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/credit/CreditService.h"
#include "webservice/facebook/FacebookService.h"
#include "webservice/friend/FriendManager.h"
#include "webservice/friend/FriendService.h"
#include "webservice/game/DornvaleGameManager.h"
#include "webservice/game/GameService.h"
#include "webservice/http/Loader.h"
#include "webservice/league/LeagueManager.h"
#include "webservice/league/LeagueService.h"
#include "webservice/message/AdminMessageManager.h"
#include "webservice/message/AdminMessageService.h"
#include "webservice/quest/QuestManager.h"
#include "webservice/quest/QuestService.h"
#include "webservice/statistics/StatisticsManager.h"
#include "webservice/statistics/StatisticsService.h"
#include "webservice/totem/TotemManager.h"
#include "webservice/totem/TotemService.h"
#include "webservice/translation/TranslationService.h"
#include "webservice/version/VersionManager.h"
#include "webservice/version/VersionService.h"
#include "tests/support/Pump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

using World::FakeRestServer;
using World::FakeGameServer;

namespace Ombrix = Com::Ombrix;
using Ombrix::Core::Controller;
using Ombrix::Core::GlobalManager;
using Ombrix::View::PopupName;

// The card-game module as the controller reads it: the last game's result.
class TestCardGame final : public Ombrix::Smartfox::Game::Common::BaseGameManager {
public:
    bool CanPlayCard(const std::string&) override { return false; }
    bool CanPlayCard(const std::vector<std::string>&) override { return false; }
    void OnReconnect(const Platform::Realtime::ParamObject&) override {}
};

// The controller over the real REST modules on a fake REST server, the real game-server facade with
// the table, chat and card-game modules on a fake game server, the popup manager with a stand-in
// for every popup the controller opens, the connectivity probe and a ready analytics catalogue.
// The engine loop is stepped by hand; waits on the loopback sockets are bounded.
class ControllerFixture : public PopupScene {
protected:
    static constexpr const char* SessionToken = "session-1";
    static constexpr const char* RememberToken = "remember-1";
    static constexpr int AccountId = 42;

    ControllerFixture() {
        std::filesystem::create_directories(_folder);
        Engine::Application::SetDataPath(_folder.string());
        Platform::Analytics::SetInstance(analytics);
        Ombrix::Helper::AnalyticsHelper::Instance().isAnalyticsReady = true;

        for (const PopupName name : {PopupName::Message, PopupName::Confirmation, PopupName::SwitchAccount,
                                     PopupName::NoConnection, PopupName::NewVersion, PopupName::Waiting,
                                     PopupName::Rating, PopupName::Tutorial, PopupName::LeagueReward,
                                     PopupName::Profile})
            AddPopup(name)->HasShadow = false;
        TestPopup* loading = AddPopup(PopupName::Loading);
        loading->HasShadow = false;
        loading->IsSupportBackButton = false;
        Begin();

        Engine::GameObject* systems = Engine::GameObject::Create("Systems");
        Engine::Object::DontDestroyOnLoad(systems);
        systems->AddComponent<Ombrix::Helper::TimerManagerX>();
        probe = systems->AddComponent<Ombrix::Helper::InternetHelper>();
        probe->Url = server.BaseUrl() + "/ping";
        server.Route("GET", "/ping", FakeRestServer::Reply{200, "pong", "text/plain"});
        // A call no test answers finds nothing, as the service says it, so that the modules' loads
        // at every sign-in end without data and without the error a failed call shows.
        server.Fallback(FakeRestServer::Envelope(404));
        auto* executor = systems->AddComponent<Ombrix::Core::TaskExecutor>();
        executor->Execute(tasks);

        ComposeRest();
        ComposeRealtime();
        // Sign-ins answer a code that signs no one in, unless a test answers them.
        for (const char* path : {"auth/device", "auth/42/reconnect", "auth/0/reconnect"}) Answer("POST", path, 201);
        tasks->Add(loader->Process().Share());
        tasks->Add(sf->Process().Share());
    }

    ~ControllerFixture() override {
        // A transfer cut short leaves the server waiting on its connection: let the calls end.
        (void)PumpUntil([this] { return Idle(); });
        // The controller and the views go first, while the modules they listen to still exist.
        Engine::Loop::Reset();
        ws->InitializeModule({});
        GlobalManager::SetWsManager(nullptr);
        GlobalManager::SetSfManager(nullptr);
        Platform::Analytics::SetInstance(nullptr);
        std::filesystem::remove_all(_folder);
    }

    // The controller as the home scene makes it; its start sequence runs within the next frame.
    Controller* StartController() {
        controller = Engine::GameObject::Create("Controller")->AddComponent<Controller>();
        loop.RunFrames(1);
        return controller;
    }

    // The scene switcher with a home and a table scene; the lobby view reports the scenes ready.
    Ombrix::View::LoadScene* AddSceneSwitcher() {
        Engine::SceneManager::Register(Ombrix::View::LoadScene::EMPTY_SCENE, [] {});
        Engine::SceneManager::Register("HD_Home", [] {});
        Engine::SceneManager::Register("HD_InGame", [] {});
        Engine::GameObject* lobby = Engine::GameObject::Create("Lobby");
        lobby->AddComponent<Ombrix::Dornvale::View::Intro::DornvaleIntro>();
        Engine::GameObject* cover = Engine::GameObject::Create("LoadScene");
        switcher = cover->AddComponent<Ombrix::View::LoadScene>();
        loop.RunFrames(1);
        return switcher;
    }

    // ---- The fake REST server ----

    void Answer(const std::string& method, const std::string& path, int code) {
        server.Route(method, "/v1/" + path, FakeRestServer::Envelope(code));
    }
    void Answer(const std::string& method, const std::string& path, int code, nlohmann::json data) {
        server.Route(method, "/v1/" + path, FakeRestServer::Envelope(code, std::move(data)));
    }
    // A guest or reconnect sign-in that succeeds.
    void AnswerSignIns() {
        const nlohmann::json token{{"token", SessionToken}, {"rememberMe", RememberToken}, {"accountId", AccountId}};
        Answer("POST", "auth/device", 200, token);
        Answer("POST", "auth/" + std::to_string(AccountId) + "/reconnect", 200, token);
    }
    void StoreLogin(const std::string& token, std::optional<int> accountId) {
        Ombrix::Storage::StorageManager::Save(Ombrix::Storage::StorageKey::OmbrixToken, token);
        if (accountId) Ombrix::Storage::StorageManager::Save(Ombrix::Storage::StorageKey::AccountId, *accountId);
    }
    // Signed in through the controller's own start; the modules' first loads have ended with
    // nothing found, so that none of them takes a reply that a test sets up later.
    // The bet load that ended also opened the game server's connection: it is logged in too.
    void StartSignedIn() {
        AnswerSignIns();
        StartController();
        ASSERT_TRUE(PumpUntil([this] { return auth->IsLogin(); }));
        ASSERT_TRUE(PumpUntil([this] { return Idle(); }));
        ASSERT_TRUE(PumpUntil([this] { return gameServer.Logins().size() == 1; }));
        ASSERT_TRUE(PumpUntil([this] { return !Popups().IsActive(PopupName::Loading); }));
    }

    std::vector<FakeRestServer::Request> RequestsTo(const std::string& method, const std::string& path) const {
        std::vector<FakeRestServer::Request> found;
        for (auto& request : server.Requests())
            if (request.method == method && request.path == "/v1/" + path) found.push_back(std::move(request));
        return found;
    }
    bool Requested(const std::string& method, const std::string& path) const { return !RequestsTo(method, path).empty(); }
    static std::string Field(const FakeRestServer::Request& request, const std::string& name) { return request.Field(name); }

    // No REST call is waiting or running.
    bool Idle() const { return loader->ActiveCount() == 0 && loader->WaitingCount() == 0; }

    // Frames of no game time until `done` holds, waiting on the sockets for at most 10 s.
    bool PumpUntil(const std::function<bool()>& done) {
        return Testing::PumpUntil(done, [this] { loop.Step(0); });
    }
    // Frames of a tenth of a second, so that a call the server refused waits out its back-off
    // before it is tried again.
    bool PumpRetriesUntil(const std::function<bool()>& done) {
        return Testing::PumpUntil(done, [this] { loop.Step(0.1); });
    }
    // Frames of 1/60 s, each after the REST calls under way have ended: a loopback reply takes no
    // game time, so no attempt's time-out can run out on a slow machine while the fake server's
    // answer is on its way. A test that lets a stalled call time out steps the loop itself.
    void Frames(int count) {
        for (int frame = 0; frame <= count; ++frame) {
            if (!PumpUntil([this] { return Idle(); })) {
                ADD_FAILURE() << "a REST call did not end";
                return;
            }
            if (frame < count) loop.RunFrames(1);
        }
    }
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    // Frames for a while, for things that must not happen.
    void Settle() {
        for (int i = 0; i < 50; ++i) {
            loop.Step(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // ---- The fake game server ----

    // The facade connects and logs in, as after the first bet load; a controller's own sign-in has
    // done so already.
    void ConnectGameServer() {
        if (gameServer.Logins().empty()) sf->Initialize();
        ASSERT_TRUE(PumpUntil([this] { return gameServer.Logins().size() == 1; }));
        ASSERT_TRUE(PumpUntil([this] { return !Popups().IsActive(PopupName::Loading); }));
    }
    void Push(const std::string& cmd, Platform::Realtime::ParamObjectPtr params = Platform::Realtime::ParamObject::NewInstance()) {
        gameServer.SendExtensionResponse(cmd, std::move(params));
    }
    static Platform::Realtime::ParamObjectPtr JoinParams(int betId) {
        auto params = Platform::Realtime::ParamObject::NewInstance();
        params->PutBool("pb", true);
        params->PutBool("aj", false);
        params->PutBool("at", false);
        params->PutInt("si", 0);
        params->PutInt("bi", betId);
        return params;
    }

    // ---- Popups ----

    bool Shown(PopupName name) { return Popups().IsActive(name); }
    const Base::Table* DataOf(PopupName name) {
        const auto* popup = Popups().RetrieveModule(name);
        return popup ? std::any_cast<Base::Table>(&popup->Data()) : nullptr;
    }
    std::string MessageContent() {
        const auto* data = DataOf(PopupName::Message);
        return data && Shown(PopupName::Message) ? data->GetString("content") : std::string();
    }
    // The confirmation's answer handler, given yes or no.
    void Confirm(bool yes) {
        const auto* data = DataOf(PopupName::Confirmation);
        ASSERT_NE(data, nullptr);
        const auto handler = data->Get<std::function<void(bool)>>("handler");
        ASSERT_TRUE(handler);
        handler(yes);
    }

    int AnalyticsCount(const std::string& name) const {
        const auto& events = analytics->Events();
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.Name == name; }));
    }

    FakeRestServer server;
    FakeGameServer gameServer;
    std::shared_ptr<Platform::InMemoryAnalytics> analytics = std::make_shared<Platform::InMemoryAnalytics>();
    std::shared_ptr<Ombrix::Core::TaskList> tasks = std::make_shared<Ombrix::Core::TaskList>();
    std::shared_ptr<Ombrix::Core::Container> container = std::make_shared<Ombrix::Core::Container>();
    std::shared_ptr<Ombrix::WebService::Loader> loader = std::make_shared<Ombrix::WebService::Loader>();
    std::shared_ptr<Ombrix::WebService::WSManager> ws;

    std::shared_ptr<Ombrix::WebService::Auth::AuthManager> auth = std::make_shared<Ombrix::WebService::Auth::AuthManager>();
    std::shared_ptr<Ombrix::WebService::Account::AccountManager> account =
        std::make_shared<Ombrix::WebService::Account::AccountManager>();
    std::shared_ptr<Ombrix::WebService::Account::BindAccountManager> bind =
        std::make_shared<Ombrix::WebService::Account::BindAccountManager>();
    std::shared_ptr<Ombrix::WebService::Credit::CreditManager> credit =
        std::make_shared<Ombrix::WebService::Credit::CreditManager>();
    std::shared_ptr<Ombrix::WebService::Friend::FriendManager> friends =
        std::make_shared<Ombrix::WebService::Friend::FriendManager>();
    std::shared_ptr<Ombrix::WebService::Version::VersionManager> version =
        std::make_shared<Ombrix::WebService::Version::VersionManager>();
    std::shared_ptr<Ombrix::WebService::Statistics::StatisticsManager> statistics =
        std::make_shared<Ombrix::WebService::Statistics::StatisticsManager>();
    std::shared_ptr<Ombrix::WebService::Application::ApplicationManager> application =
        std::make_shared<Ombrix::WebService::Application::ApplicationManager>();
    std::shared_ptr<Ombrix::WebService::Message::AdminMessageManager> messages =
        std::make_shared<Ombrix::WebService::Message::AdminMessageManager>();
    std::shared_ptr<Ombrix::WebService::Totem::TotemManager> totem = std::make_shared<Ombrix::WebService::Totem::TotemManager>();
    std::shared_ptr<Ombrix::Dornvale::WebService::Game::DornvaleGameManager> catalogue =
        std::make_shared<Ombrix::Dornvale::WebService::Game::DornvaleGameManager>();
    std::shared_ptr<Ombrix::WebService::League::LeagueManager> league =
        std::make_shared<Ombrix::WebService::League::LeagueManager>();
    std::shared_ptr<Ombrix::WebService::Quest::QuestManager> quests = std::make_shared<Ombrix::WebService::Quest::QuestManager>();
    std::shared_ptr<Ombrix::WebService::Analytics::AnalyticsManager> adsValue =
        std::make_shared<Ombrix::WebService::Analytics::AnalyticsManager>();

    std::shared_ptr<Ombrix::Smartfox::SmartfoxManager> sf;
    std::shared_ptr<Ombrix::Dornvale::DornvaleTableManager> table = std::make_shared<Ombrix::Dornvale::DornvaleTableManager>();
    std::shared_ptr<Ombrix::Smartfox::Chat::ChatManager> chat = std::make_shared<Ombrix::Smartfox::Chat::ChatManager>();
    std::shared_ptr<TestCardGame> game = std::make_shared<TestCardGame>();

    Ombrix::Helper::InternetHelper* probe = nullptr;
    Ombrix::View::LoadScene* switcher = nullptr;
    Controller* controller = nullptr;

private:
    class WSConfig final : public Ombrix::Config::IWSConfig {
    public:
        explicit WSConfig(std::string host) : _host(std::move(host)) {}
        int AppId() const override { return 9; }
        std::string Host() const override { return _host; }
        std::string AppVersion() const override { return "1.0.0"; }

    private:
        std::string _host;
    };

    class SfsConfig final : public Ombrix::Config::ISFSConfig {
    public:
        explicit SfsConfig(int port) : _port(port) {}
        int Port() const override { return _port; }
        std::string Host() const override { return "127.0.0.1"; }
        std::string Zone() const override { return "Dornvale"; }
        int ClientVersion() const override { return 11; }

    private:
        int _port;
    };

    void ComposeRest() {
        using namespace Ombrix::WebService;
        ws = std::make_shared<WSManager>(std::make_shared<WSConfig>(server.BaseUrl() + "/v1"));
        container->Bind<Loader>().AsInstance(loader);
        container->Bind<WSManager>().AsInstance(ws);
        container->Inject(ws);
        container->Bind<Auth::IAuthService>().AsSingle<Auth::AuthService>();
        container->Bind<Account::IAccountService>().AsSingle<Account::AccountService>();
        container->Bind<Facebook::IFacebookService>().AsSingle<Facebook::FacebookService>();
        container->Bind<Credit::ICreditService>().AsSingle<Credit::CreditService>();
        container->Bind<Friend::IFriendService>().AsSingle<Friend::FriendService>();
        container->Bind<Version::IVersionService>().AsSingle<Version::VersionService>();
        container->Bind<Statistics::IStatisticsService>().AsSingle<Statistics::StatisticsService>();
        container->Bind<Application::IApplicationService>().AsSingle<Application::ApplicationService>();
        container->Bind<Message::IMessageService>().AsSingle<Message::AdminMessageService>();
        container->Bind<Totem::ITotemService>().AsSingle<Totem::TotemService>();
        container->Bind<Game::IGameService>().AsSingle<Game::GameService>();
        container->Bind<League::ILeagueService>().AsSingle<League::LeagueService>();
        container->Bind<Quest::IQuestService>().AsSingle<Quest::QuestService>();
        container->Bind<Analytics::IAnalyticsService>().AsSingle<Analytics::AnalyticsService>();
        container->Bind<Translation::ITranslationService>().AsSingle<Translation::TranslationService>();
        container->Bind<Com::Ombrix::Language::ITranslationSource>().AsSingle<Translation::TranslationService>();
        const std::vector<std::shared_ptr<IWSModule>> modules{
            auth, account, bind, credit, friends, version, statistics, application,
            messages, totem, catalogue, league, quests, adsValue};
        ws->InitializeModule(modules);
        for (const auto& module : modules) container->Inject(module);
        container->Inject(language);
        GlobalManager::SetWsManager(ws);
    }

    void ComposeRealtime() {
        const std::weak_ptr<Ombrix::WebService::Auth::AuthManager> signIn = auth;
        sf = std::make_shared<Ombrix::Smartfox::SmartfoxManager>(SfsConfig(gameServer.Port()), [signIn] {
            const auto live = signIn.lock();
            return live ? live->Token() : std::string();
        });
        sf->InitializeModule({chat, game, table});
        GlobalManager::SetSfManager(sf);
    }

    std::filesystem::path _folder = std::filesystem::temp_directory_path() /
                                    ("dornvale-controller-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

} // namespace Testing
