/*
 * Sets up a card-game module and a table module for each test, published through the global
 * manager, with no server behind them. Incoming messages enter through Receive, which passes them
 * to a module registry and processes them in the same call; outgoing requests end in a recording
 * callback. Time moves only when a test calls Advance. The constructor wires everything in a fixed
 * order, and the destructor takes back the global managers and the log subscription so that they
 * don't leak into the next test.
 */
#pragma once

#include "tests/realtime/game/TestGameManager.h"

#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "core/timer/TimerManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/engine/Prefs.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/module/SfsModuleManager.h"
#include "realtime/table/DornvaleTableManager.h"
#include "webservice/account/AccountManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/game/DornvaleGameManager.h"
#include "webservice/meta/avatar/AvatarManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

class GameSfsConfig final : public Com::Ombrix::Config::ISFSConfig {
public:
    explicit GameSfsConfig(int port = 1) : _port(port) {}
    int Port() const override { return _port; }
    std::string Host() const override { return "127.0.0.1"; }
    std::string Zone() const override { return "Dornvale"; }
    int ClientVersion() const override { return 11; }

private:
    int _port;
};

class GameWSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    int AppId() const override { return 9; }
    std::string Host() const override { return "http://127.0.0.1:1/v1"; }
    std::string AppVersion() const override { return "1.0"; }
};

// Answers the profile load at once with the profile of account 42, "Alice".
class FakeAccountService final : public Com::Ombrix::WebService::Account::IAccountService {
public:
    // The callback runs before this method returns, so the profile is there as soon as the load
    // call comes back and no loop step is needed.
    void LoadProfile(Com::Ombrix::WebService::WSManager::Action callback) override {
        using namespace Com::Ombrix::WebService;
        callback(Response(R"({"code":200,"data":{"id":42,"name":"Alice","createTime":1}})",
                          ContentType::Of<Account::Profile>(), 200, {}));
    }
    // Nothing else is asked of the account at a table.
    void LoadProfile(int, Com::Ombrix::WebService::WSManager::Action) override {}
    // Like the overload above, this method and the two below drop their callback uncalled, so code
    // that waits for such an answer does not go on.
    void UpdateName(const std::string&, const std::string&, const std::string&,
                    Com::Ombrix::WebService::WSManager::Action) override {}
    void ChangePassword(const std::string&, const std::string&, Com::Ombrix::WebService::WSManager::Action) override {}
    void ChangeLocale(const std::string&, Com::Ombrix::WebService::WSManager::Action) override {}
};

// A request as a module handed it over. Prefix and command number are joined by a dot, so prefix t
// with command 5 gives t.5.
struct SentRequest {
    std::string cmd;
    Platform::Realtime::ParamObjectPtr params;
};

// A card-game module of type Game and the table module registered with an unconnected facade
// that the locator hands out, the own profile and avatar loaded, an empty game catalogue, the
// game-time timers on a stepped loop of 0.02 s frames (one fixed step each), and the requests of
// both modules recorded while `connected` holds (otherwise nothing is sent).
template <class Game>
class GameFixtureOf : public testing::Test {
protected:
    GameFixtureOf() {
        // Members are constructed before this body runs, so the wipe precedes the initialization
        // of the managers but not their constructors.
        Engine::Prefs::DeleteAll();
        Engine::GameObject::Create("TimerManager")->AddComponent<Com::Ombrix::Helper::TimerManager>();

        auto container = std::make_shared<Com::Ombrix::Core::Container>();
        container->Bind<Com::Ombrix::WebService::Account::IAccountService>().AsInstance(
            std::make_shared<FakeAccountService>());
        // Injection has to come before LoadProfile, which needs the account service from the
        // container.
        container->Inject(account);
        account->LoadProfile();
        avatar->SetAvatar("avatar/42.png", true);
        wsManager->InitializeModule({account, avatar, catalogue});
        Com::Ombrix::Core::GlobalManager::SetWsManager(wsManager);

        sfManager->InitializeModule({game, table});
        Com::Ombrix::Core::GlobalManager::SetSfManager(sfManager);
        // The list type is spelled out because the two pointers differ in type, and a bare braced
        // list could not be deduced.
        for (Com::Ombrix::Smartfox::SfsRequestableModule* module :
             std::initializer_list<Com::Ombrix::Smartfox::SfsRequestableModule*>{game.get(), table.get()}) {
            module->SetSendRequest([this](const std::string& prefix, int command, Platform::Realtime::ParamObjectPtr p) {
                // The flag is read at each request, so a test can switch it at any time; a refused
                // request leaves no trace in the record.
                if (!connected) return false;
                sent.push_back({prefix + "." + std::to_string(command), std::move(p)});
                return true;
            });
        }
        // Runs after the send callbacks are set, so a request made during initialization would be
        // recorded as well.
        table->Initialize();
        // Subscribed last, so the list holds only what is logged after the set-up.
        _logToken = Engine::Application::LogMessageReceived.Add(
            [this](const void*, const Engine::LogMessageArgs& args) { logged.push_back(args.message); });
    }

    ~GameFixtureOf() override {
        // The handler captures this fixture, so it must be gone before the members are destroyed;
        // a later log message would otherwise write to a dead vector.
        Engine::Application::LogMessageReceived.Remove(_logToken);
        Com::Ombrix::Core::GlobalManager::SetSfManager(nullptr);
        Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr);
    }

    // Through a registry, as the pump delivers it: an unreadable message is dropped there.
    void Receive(const std::string& cmd, Platform::Realtime::ParamObjectPtr params) {
        // Both steps happen in one call, so a test can check the effects right after it. The pause
        // flag is read at that moment and has to be set beforehand.
        registry.InternalExtensionResponse(cmd, std::move(params));
        registry.Process(paused);
    }

    // Game time moves in whole frames of 0.02 s.
    void Advance(double seconds) { loop.RunFrames(static_cast<int>(std::lround(seconds / FrameSeconds))); }

    // A join at a public table, the own seat announced with id 2, then three bots.
    void SitDown(bool arena = false) {
        auto join = Platform::Realtime::ParamObject::NewInstance();
        join->PutBool("pb", true);
        join->PutBool("aj", arena);
        join->PutBool("at", arena);
        join->PutInt("si", 0);
        join->PutInt("bi", 7);
        Receive("t.5", join);
        Receive("t.43", Player(2));
        // The ids go on cyclically from the own seat 2. The avatar number 4 is what makes these
        // players bots.
        for (int id : {3, 0, 1}) Receive("t.43", Player(id, "Bot" + std::to_string(id), 4));
    }

    // An argument left at its default keeps its key out of the message: Player(2) holds nothing
    // but p. Zero is a real value for the avatar and the account, and is sent.
    static Platform::Realtime::ParamObjectPtr Player(int id, const std::string& name = "", int npcAvatar = -1,
                                                     int accountId = -1) {
        auto params = Platform::Realtime::ParamObject::NewInstance();
        params->PutByte("p", static_cast<std::uint8_t>(id));
        if (!name.empty()) params->PutUtfString("n", name);
        if (npcAvatar >= 0) params->PutInt("na", npcAvatar);
        if (accountId >= 0) params->PutInt("i", accountId);
        return params;
    }

    std::vector<std::string> SentCommands() const {
        std::vector<std::string> commands;
        for (const auto& s : sent) commands.push_back(s.cmd);
        return commands;
    }

    // Advance divides by this and rounds to the nearest whole frame, so 0.1 s gives 5 frames even
    // if the quotient falls a hair short, and 0.005 s gives none.
    static constexpr double FrameSeconds = 0.02;

    // Declared first, so it is constructed before the managers below and destroyed after them.
    Engine::SteppedLoop loop{FrameSeconds};
    std::shared_ptr<Com::Ombrix::WebService::Account::AccountManager> account =
        std::make_shared<Com::Ombrix::WebService::Account::AccountManager>();
    std::shared_ptr<Com::Ombrix::WebService::Avatar::AvatarManager> avatar =
        std::make_shared<Com::Ombrix::WebService::Avatar::AvatarManager>();
    std::shared_ptr<Com::Ombrix::WebService::WSManager> wsManager =
        std::make_shared<Com::Ombrix::WebService::WSManager>(std::make_shared<GameWSConfig>());
    std::shared_ptr<Com::Ombrix::Dornvale::WebService::Game::DornvaleGameManager> catalogue =
        std::make_shared<Com::Ombrix::Dornvale::WebService::Game::DornvaleGameManager>();
    std::shared_ptr<Game> game = std::make_shared<Game>();
    std::shared_ptr<Com::Ombrix::Dornvale::DornvaleTableManager> table =
        std::make_shared<Com::Ombrix::Dornvale::DornvaleTableManager>();
    std::shared_ptr<Com::Ombrix::Smartfox::SmartfoxManager> sfManager =
        std::make_shared<Com::Ombrix::Smartfox::SmartfoxManager>(GameSfsConfig(), [] { return std::string(); });
    // Holds the same two objects as the manager above, so a message received here changes the
    // modules that the tests inspect. It must stay below them, since its initializer reads both.
    Com::Ombrix::Smartfox::SfsModuleManager registry{{game, table}};
    bool paused = false;
    bool connected = true;
    std::vector<SentRequest> sent;
    std::vector<std::string> logged;

private:
    Base::EventToken _logToken;
};

using GameFixture = GameFixtureOf<TestGameManager>;

} // namespace Testing
