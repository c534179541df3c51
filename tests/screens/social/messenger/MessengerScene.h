/*
 * Wires a messenger popup to a realtime client that talks over loopback to an in-process fake game
 * server, while canned REST answers supply the account. The constructor builds and registers
 * everything without opening a connection; a test then calls Connect, feeds the room with
 * AnswerJoin and shows the popup with Open. Pump waits on real time with the game clock frozen,
 * whereas Advance moves the game clock. Both deliver network events on the calling thread, ahead
 * of each loop step, so nothing the server sends reaches the popup until one of them runs.
 */
#pragma once

#include "screens/social/messenger/MessengerPopup.h"
#include "screens/social/messenger/MessengerPrefabs.h"

#include "world/server/FakeGameServer.h"
#include "tests/ui/popup/PopupScene.h"

#include "core/config/IGameConfig.h"
#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Prefs.h"
#include "platform/realtime/ParamObject.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/chat/ChatManager.h"
#include "webservice/account/AccountManager.h"
#include "webservice/block/BlockManager.h"
#include "webservice/chat/ChatManager.h"
#include "webservice/core/WSManager.h"
#include "tests/support/Pump.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

using World::FakeGameServer;

// The messenger popup built from its prefab on the popup canvas, with stand-ins for the popups it
// opens; the chat module signed in to a fake game server, over the REST account (the player is 42)
// and block-list modules.
class MessengerScene : public PopupScene {
protected:
    static constexpr int Self = 42;
    static constexpr double Frame = 1.0 / 60;

    MessengerScene() {
        // Stored preferences outlive a fixture, so they are wiped here and again in the destructor
        // to keep one test's state out of the next.
        Engine::Prefs::DeleteAll();
        // Registration comes first because the loop below looks the prefabs up by name.
        Com::Ombrix::View::Popup::RegisterMessengerPrefabs();
        for (const std::string& name : Com::Ombrix::View::Popup::MessengerPopupPrefabs())
            Engine::Object::Instantiate(Engine::Prefabs::Get(name), popupCanvas->GetTransform());
        using Com::Ombrix::View::PopupName;
        for (const PopupName name :
             {PopupName::Message, PopupName::Shop, PopupName::Profile, PopupName::Confirmation, PopupName::CreateTable})
            AddPopup(name)->HasShadow = false;

        namespace WS = Com::Ombrix::WebService;
        // The service has to be bound before Inject resolves the manager's dependencies, and the
        // manager has to be injected before ReloadProfile further down can use it.
        container.Bind<WS::Account::IAccountService>().AsInstance(std::make_shared<OwnAccount>());
        container.Inject(account);
        wsManager->InitializeModule({account, blocks, restChat});
        Com::Ombrix::Core::GlobalManager::SetWsManager(wsManager);
        account->ReloadProfile();

        sfManager->InitializeModule({chat});
        Com::Ombrix::Core::GlobalManager::SetSfManager(sfManager);
        (void)sfManager->LoggedHandler.Add([this](const void*, const Base::EventArgs&) { ++logins; });
        Translate({{"CHAT_GROUP_STRANGER", "Strangers"}, {"CHAT_ADMIN", "Admin"}});
    }
    // This body runs before the members are destroyed, so the loop is reset and the global
    // pointers are cleared while both managers still exist.
    ~MessengerScene() override {
        Engine::Loop::Reset();
        Com::Ombrix::Core::GlobalManager::SetSfManager(nullptr);
        Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr);
        Engine::Prefs::DeleteAll();
    }

    // Signs in to the game server and starts the popup manager.
    void Connect() {
        Begin();
        sfManager->Initialize();
        // ASSERT_TRUE leaves only this helper when the login times out. The calling test carries
        // on unless it checks for a fatal failure itself.
        ASSERT_TRUE(Pump([&] { return logins == 1; }));
    }

    // Pumps the connection in frames of no game time, waiting on the loopback socket for a bounded
    // time: game time that ran with the wall clock would let a slow machine reach the keep-alive's
    // session time-out in the middle of a test.
    bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = Testing::LoopbackDeadline) {
        const auto step = [this] {
            sfManager->UpdateSmartfox();
            loop.Step(0);
        };
        // One step runs up front even if the condition already holds, so a call delivers at least
        // one round of pending events.
        step();
        return Testing::PumpUntil(done, step, limit);
    }
    // Game time passes in frames, with what arrives delivered.
    void Advance(double seconds) {
        // Adding 0.5 rounds to the nearest frame, since a quotient such as 59.9999 would otherwise
        // lose one. Advance(1) gives 60 frames, Advance(0.01) gives 0.6 + 0.5 = 1.1 and so one
        // frame, and Advance(0.005) gives 0.8 and so none, in which case nothing is delivered
        // either.
        for (int frame = 0; frame < static_cast<int>(seconds / Frame + 0.5); ++frame) {
            sfManager->UpdateSmartfox();
            loop.Step(Frame);
        }
    }
    // What the client sent under that command, in order.
    std::vector<Platform::Realtime::ParamObjectPtr> SentAs(const std::string& cmd) const {
        std::vector<Platform::Realtime::ParamObjectPtr> found;
        for (const auto& e : gameServer.Extensions())
            if (e.cmd == cmd) found.push_back(e.params);
        return found;
    }

    static Platform::Realtime::ParamObjectPtr User(int id, const std::string& name) {
        auto user = Platform::Realtime::ParamObject::NewInstance();
        user->PutUtfString("n", name);
        user->PutInt("a", id);
        user->PutByte("g", 1);
        return user;
    }
    // An absent sender or recipient leaves its key out instead of sending 0, so a test can tell a
    // missing id from a zero one. Line({}, {}, "hi") carries only c, n and m.
    static Platform::Realtime::ParamObjectPtr Line(std::optional<int> from, std::optional<int> to, const std::string& text,
                                                   int command = 0, const std::string& name = "") {
        auto line = Platform::Realtime::ParamObject::NewInstance();
        if (from) line->PutInt("fr", *from);
        if (to) line->PutInt("to", *to);
        line->PutInt("c", command);
        line->PutUtfString("n", name);
        line->PutUtfString("m", text);
        return line;
    }
    // A line of the room's history also carries its sender.
    static Platform::Realtime::ParamObjectPtr HistoryLine(int from, std::optional<int> to, const std::string& text) {
        // The sender's id goes in twice, as fr from Line and as a here: HistoryLine(7, {}, "hi")
        // has both set to 7 and no to key.
        auto line = Line(from, to, text);
        line->PutInt("a", from);
        line->PutUtfString("f", "");
        line->PutByte("g", 1);
        return line;
    }
    // The room's answer to the join: its users and its recent lines.
    void AnswerJoin(std::vector<Platform::Realtime::ParamObjectPtr> users,
                    std::vector<Platform::Realtime::ParamObjectPtr> history = {}) {
        // Sent whether or not the client has asked to join, and seen by it only on a later Pump or
        // Advance. Without history, m still goes out as an empty array.
        auto answer = Platform::Realtime::ParamObject::NewInstance();
        answer->PutParamObjectArray("p", std::move(users));
        answer->PutParamObjectArray("m", std::move(history));
        gameServer.SendExtensionResponse("c.6", answer);
    }

    // Tries the three roots in turn and includes inactive objects, so a hidden popup is found too.
    // Null means that none of them holds it.
    Com::Ombrix::View::Popup::Messenger::MessengerPopup* Messenger() const {
        for (auto* root : {popupCanvas, holder, screen})
            if (auto* popup = root->GetComponentInChildren<Com::Ombrix::View::Popup::Messenger::MessengerPopup>(true))
                return popup;
        return nullptr;
    }
    // The popup slides in with the screen content, so it is looked for wherever it is.
    Engine::GameObject* Part(const std::string& path) const {
        // Needs the popup to exist, as the result of Messenger() is used at once. An unknown path
        // under Content is recorded as a failure and comes back as null, without stopping the
        // test.
        Engine::GameObject* part = UiDriver::Find(*Messenger()->GetGameObject(), "Content/" + path);
        EXPECT_NE(part, nullptr) << path;
        return part;
    }
    // Call Connect first, since it starts the popup manager. The second of game time, 60 frames,
    // lets the opening play and delivers what arrives meanwhile.
    void Open(std::any data = {}) {
        Popups().ShowPopup(Com::Ombrix::View::PopupName::Messenger, std::move(data));
        Advance(1);
    }

    // Answers the player's own profile inside the call, so no pumping is needed for it. The other
    // requests drop their callback, and a test that waited for one of them would wait in vain.
    class OwnAccount final : public Com::Ombrix::WebService::Account::IAccountService {
    public:
        using Action = Com::Ombrix::WebService::WSManager::Action;
        void LoadProfile(Action callback) override {
            namespace WS = Com::Ombrix::WebService;
            // Success is stated twice: as the code inside the JSON body and as the status passed
            // to the response.
            const nlohmann::json body{{"code", 200}, {"data", {{"id", Self}, {"name", "Me"}, {"createTime", 0}}}};
            callback(WS::Response(body.dump(), WS::ContentType::Of<WS::Account::Profile>(), 200, {}));
        }
        void LoadProfile(int, Action) override {}
        void UpdateName(const std::string&, const std::string&, const std::string&, Action) override {}
        void ChangePassword(const std::string&, const std::string&, Action) override {}
        void ChangeLocale(const std::string&, Action) override {}
    };
    // The host is a loopback one, so a REST request that does go out stays on this machine.
    class WSConfig final : public Com::Ombrix::Config::IWSConfig {
    public:
        int AppId() const override { return 9; }
        std::string Host() const override { return "http://127.0.0.1:1/v1"; }
        std::string AppVersion() const override { return "1.0"; }
    };
    class SFSConfig final : public Com::Ombrix::Config::ISFSConfig {
    public:
        explicit SFSConfig(int port) : _port(port) {}
        int Port() const override { return _port; }
        std::string Host() const override { return "127.0.0.1"; }
        std::string Zone() const override { return "Dornvale"; }
        int ClientVersion() const override { return 11; }

    private:
        int _port;
    };

    // Declared ahead of sfManager because members are initialised in declaration order and that
    // one's initialiser reads the port from here.
    FakeGameServer gameServer;
    Com::Ombrix::Core::Container container;
    std::shared_ptr<Com::Ombrix::WebService::WSManager> wsManager =
        std::make_shared<Com::Ombrix::WebService::WSManager>(std::make_shared<WSConfig>());
    std::shared_ptr<Com::Ombrix::WebService::Account::AccountManager> account =
        std::make_shared<Com::Ombrix::WebService::Account::AccountManager>();
    std::shared_ptr<Com::Ombrix::WebService::Block::BlockManager> blocks =
        std::make_shared<Com::Ombrix::WebService::Block::BlockManager>();
    std::shared_ptr<Com::Ombrix::WebService::Chat::ChatManager> restChat =
        std::make_shared<Com::Ombrix::WebService::Chat::ChatManager>();
    std::shared_ptr<Com::Ombrix::Smartfox::Chat::ChatManager> chat =
        std::make_shared<Com::Ombrix::Smartfox::Chat::ChatManager>();
    std::shared_ptr<Com::Ombrix::Smartfox::SmartfoxManager> sfManager =
        std::make_shared<Com::Ombrix::Smartfox::SmartfoxManager>(SFSConfig(gameServer.Port()),
                                                                 [] { return std::string("token"); });
    // Raised by the LoggedHandler subscription made in the constructor; Connect waits for it to
    // reach 1.
    int logins = 0;
};

} // namespace Testing
