/*
 * Gives the inbox and toast tests a working client around the social popups: the REST managers and
 * services talk HTTP to a fake server, while real-time messages are pushed in by hand and outgoing
 * invitation requests are recorded as text. Construction builds the popups, the container bindings
 * and the game-server side. A test then sets its routes with Answer() and calls Start(), which
 * loads the REST modules and begins the scene. From there the helpers step the engine loop,
 * because requests and popups advance with its frames. The globals set on the way are reset by the
 * destructor, before the next test builds its own scene.
 */
#pragma once

#include "screens/social/inbox/InboxPopup.h"
#include "screens/social/inbox/News.h"
#include "screens/social/inbox/NotificationPage.h"
#include "screens/social/inbox/SocialPrefabs.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/config/IGameConfig.h"
#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "core/storage/StorageManager.h"
#include "core/task/TaskExecutor.h"
#include "core/task/TaskList.h"
#include "platform/base/Table.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Prefs.h"
#include "platform/realtime/ParamObject.h"
#include "platform/services/Analytics.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/invitation/InvitationManager.h"
#include "realtime/module/SfsModuleManager.h"
#include "realtime/setting/GameHistoryManager.h"
#include "realtime/table/DornvaleTableManager.h"
#include "world/server/FakeRestServer.h"
#include "tests/ui/popup/PopupScene.h"
#include "webservice/account/AccountManager.h"
#include "webservice/account/AccountService.h"
#include "webservice/core/WSManager.h"
#include "webservice/friend/FriendManager.h"
#include "webservice/friend/FriendService.h"
#include "webservice/game/DornvaleGameManager.h"
#include "webservice/game/GameService.h"
#include "webservice/http/Loader.h"
#include "webservice/message/AdminMessageManager.h"
#include "webservice/message/AdminMessageService.h"
#include "webservice/news/NewsManager.h"
#include "webservice/news/NewsService.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

using World::FakeRestServer;

// The last game's result as a test sends it: "s" streak, "r" reward, "k" rank change, "w" won.
class TestGameHistory final : public Com::Ombrix::Smartfox::Setting::GameHistoryManager {
protected:
    // The braces fill GameHistory by position, so the four reads must stay in the order of its
    // fields. The keys are the ones GameResult() writes: GameResult(3, 200, 1, true) comes back as
    // {3, 200, 1, true}.
    Com::Ombrix::Smartfox::Setting::GameHistory Parse(const Platform::Realtime::ParamObject& param) override {
        return {param.GetInt("s"), param.GetInt("r"), param.GetInt("k"), param.GetBool("w")};
    }
};

// The popup canvas with the social popups built from their prefabs and stand-ins for the popups they
// open; the REST modules of the inbox on a fake server (the player is account 5), and the real-time
// invitation and game-history modules behind the game-server facade, fed pushes by Push().
class InboxScene : public PopupScene {
protected:
    // Used twice and must agree: as the id the account route answers with, and as the addressee
    // "to" of the invitations built below.
    static constexpr int Self = 5;

    // The host is handed in because the fake server's address is known at run time. The scene
    // passes BaseUrl() + "/v1", the same prefix that Answer() and RequestsTo() put before their
    // paths.
    class WSConfig final : public Com::Ombrix::Config::IWSConfig {
    public:
        explicit WSConfig(std::string host) : _host(std::move(host)) {}
        int AppId() const override { return 9; }
        std::string Host() const override { return _host; }
        std::string AppVersion() const override { return "1.0.0"; }

    private:
        std::string _host;
    };
    // Fixed values for the SmartfoxManager's constructor; messages come in through Push() rather
    // than over a connection to this address.
    class SFSConfig final : public Com::Ombrix::Config::ISFSConfig {
    public:
        int Port() const override { return 9933; }
        std::string Host() const override { return "127.0.0.1"; }
        std::string Zone() const override { return "Dornvale"; }
        int ClientVersion() const override { return 1; }
    };

    // Runs before the constructors of derived fixtures, so those can already call Answer() and
    // Translate(). The REST modules are not loaded here but in Start(), which leaves a test time
    // to set its own routes first.
    InboxScene() {
        // The modules' loads no test answers find nothing, as the service says it.
        server.Fallback(FakeRestServer::Envelope(404));
        std::filesystem::create_directories(_folder);
        Engine::Application::SetDataPath(_folder.string());
        // Cleared here and again in the destructor, so that a preference kept by one test does not
        // change what the next one sees.
        Engine::Prefs::DeleteAll();
        Platform::Analytics::SetInstance(analytics);
        Com::Ombrix::Helper::AnalyticsHelper::Instance().isAnalyticsReady = true;

        // The captions the templates are built with.
        Translate({{"INBOX_POPUP_NOTIFICATION_TAB", "Notifications"},
                   {"INBOX_POPUP_NEWS_TAB", "News"},
                   {"INBOX_ACCEPT_BUTTON", "Accept"},
                   {"INBOX_REFUSE_BUTTON", "No"},
                   {"INBOX_BIND_ACCOUNT_CONTENT", "Link your account to keep your chips"},
                   {"INBOX_BIND_BUTTON", "Link"},
                   {"INBOX_REMIND_BUTTON", "Later"}});
        // Has to follow Translate(), as the templates take their captions while they are built.
        Com::Ombrix::View::Popup::RegisterSocialPrefabs();
        for (const std::string& name : Com::Ombrix::View::Popup::SocialPopupPrefabs()) {
            // The profile is a stand-in here, below.
            if (name == "ProfilePopup") continue;
            // Instantiated under the popup canvas, where the loop for the sounds and the tests'
            // own lookups search for them.
            Engine::Object::Instantiate(Engine::Prefabs::Get(name), popupCanvas->GetTransform());
        }
        using Com::Ombrix::View::PopupName;
        for (const PopupName name : {PopupName::Profile, PopupName::Message, PopupName::Shop, PopupName::CreateTable})
            AddPopup(name)->HasShadow = false;
        // Comes after the popups have been put on the canvas, since it changes the instances found
        // there and not the prefabs.
        for (auto* popup : popupCanvas->GetComponentsInChildren<Com::Ombrix::View::BasePopup>(true)) popup->HasSound = false;

        auto* systems = Engine::GameObject::Create("Systems");
        systems->AddComponent<Com::Ombrix::Core::TaskExecutor>()->Execute(tasks);
        // The loader's work is a task on the list the executor runs, which is why waiting for an
        // answer means stepping the loop and not just sleeping.
        tasks->Add(loader->Process().Share());
        container->Bind<Com::Ombrix::WebService::Loader>().AsInstance(loader);
        container->Bind<Com::Ombrix::WebService::WSManager>().AsInstance(ws);
        // The loader must be bound by now, because injection resolves from what the container
        // holds.
        container->Inject(ws);
        namespace WS = Com::Ombrix::WebService;
        // The services are bound before Start() injects the modules, which would otherwise find no
        // implementation behind these interfaces.
        container->Bind<WS::Account::IAccountService>().AsSingle<WS::Account::AccountService>();
        container->Bind<WS::Friend::IFriendService>().AsSingle<WS::Friend::FriendService>();
        container->Bind<WS::Message::IMessageService>().AsSingle<WS::Message::AdminMessageService>();
        container->Bind<WS::News::INewsService>().AsSingle<WS::News::NewsService>();
        container->Bind<WS::Game::IGameService>().AsSingle<WS::Game::GameService>();

        sf->InitializeModule({invitations, history, table});
        Com::Ombrix::Core::GlobalManager::SetSfManager(sf);
        // Replaces the sending of invitation requests: each becomes one line of `sent`, and true
        // reports it as sent. Prefix "i" with command 1 and no parameters is recorded as "i.1
        // null"; with parameters, their dump follows the space.
        invitations->SetSendRequest([this](const std::string& prefix, int command, Platform::Realtime::ParamObjectPtr param) {
            sent.push_back(prefix + "." + std::to_string(command) + " " + (param ? param->Dump() : "null"));
            return true;
        });
        // The player's own account, needed by the modules' first load; a test can set further
        // routes until it calls Start().
        Answer("GET", "app/account", 200, {{"id", Self}, {"name", "Me"}, {"createTime", 0}});
    }
    // Requests still under way are finished first, while the server and the modules exist. The
    // result is dropped on purpose: after a time-out the teardown goes on all the same. The
    // members are destroyed after this body, so the global managers are cleared while their
    // objects are still there. A derived fixture's destructor runs earlier and still finds the
    // whole scene.
    ~InboxScene() override {
        (void)PumpUntil([this] { return loader->ActiveCount() == 0 && loader->WaitingCount() == 0; });
        Engine::Loop::Reset();
        ws->InitializeModule({});
        Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr);
        Com::Ombrix::Core::GlobalManager::SetSfManager(nullptr);
        Com::Ombrix::Helper::AnalyticsHelper::Instance().isAnalyticsReady = false;
        Platform::Analytics::SetInstance(nullptr);
        Engine::Prefs::DeleteAll();
        std::filesystem::remove_all(_folder);
    }

    // The REST modules registered and loaded from the routes set so far, then the popups' start.
    void Start() {
        // Every module is injected before any is initialized, and the manager is made global
        // before the modules start, so code that runs during the load can reach it there.
        const std::vector<std::shared_ptr<Com::Ombrix::WebService::IWSModule>> modules{account, friends, messages, news, games};
        for (const auto& module : modules) container->Inject(module);
        Com::Ombrix::Core::GlobalManager::SetWsManager(ws);
        ws->InitializeModule(modules);
        ws->Initialize();
        // A failed ASSERT returns from Start() alone: the test that called it goes on, without
        // Settle() and Begin(). This is also why the loading is not in the constructor, where a
        // fatal assertion cannot be used.
        ASSERT_TRUE(PumpUntil([this] { return loader->ActiveCount() == 0 && loader->WaitingCount() == 0; }));
        Settle();
        Begin();
    }

    // Without data, or with a JSON null, the answer is an envelope with the code alone. An empty
    // list is not null: json::array() is sent as data, which is how tests say "nothing there" with
    // a 200.
    void Answer(const std::string& method, const std::string& path, int code, nlohmann::json data = nullptr) {
        server.Route(method, "/v1/" + path,
                     data.is_null() ? FakeRestServer::Envelope(code) : FakeRestServer::Envelope(code, std::move(data)));
    }
    // Counts the requests whose method and path both match exactly, so "news" does not include
    // "news/3". The count runs over the whole test and not from the last call, so an unchanged
    // number means that no further request was made.
    int RequestsTo(const std::string& method, const std::string& path) const {
        const auto all = server.Requests();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const auto& r) {
            return r.method == method && r.path == "/v1/" + path;
        }));
    }
    // A game-server message to the real-time modules.
    void Push(const std::string& cmd, Platform::Realtime::ParamObjectPtr params) {
        // The message is taken in and processed within the same call, with no frame in between.
        // Requests that the modules make in response still need Drain().
        registry.InternalExtensionResponse(cmd, std::move(params));
        registry.Process(paused);
    }
    // An invitation to the player, for the "i.1" message. The variant travels as a byte, so values
    // above 255 wrap: 258 would arrive as 2. The defaults describe a partner invitation to variant
    // 2 with a bet of 500.
    static Platform::Realtime::ParamObjectPtr InvitationFrom(int from, int variant = 2, int bet = 500, bool sameTeam = true) {
        auto param = Platform::Realtime::ParamObject::NewInstance();
        param->PutInt("fr", from);
        param->PutInt("to", Self);
        param->PutBool("s", sameTeam);
        param->PutByte("v", static_cast<std::uint8_t>(variant));
        param->PutInt("b", bet);
        return param;
    }
    // Writes the keys that TestGameHistory::Parse reads; a key changed here must be changed there
    // too.
    static Platform::Realtime::ParamObjectPtr GameResult(int streak, int reward, int rank, bool won) {
        auto param = Platform::Realtime::ParamObject::NewInstance();
        param->PutInt("s", streak);
        param->PutInt("r", reward);
        param->PutInt("k", rank);
        param->PutBool("w", won);
        return param;
    }

    // Frames of no game time until `done` holds, waiting on the loopback socket for at most 20 s.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            loop.Step(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Until every request sent has been answered.
    bool Drain() {
        // Idle means both nothing being loaded and nothing queued, as a waiting request would
        // otherwise be missed. The two frames afterwards let the answers' effects reach the
        // screen; they run even when the wait failed.
        const bool done = PumpUntil([this] { return loader->ActiveCount() == 0 && loader->WaitingCount() == 0; });
        loop.RunFrames(2);
        return done;
    }
    // Ten frames of no game time with about 10 ms of real time, without a condition, where
    // PumpUntil() may return without stepping at all.
    void Settle() {
        for (int i = 0; i < 10; ++i) {
            loop.Step(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The data goes to the popup as it is, empty by default. The run afterwards gives the popup
    // time to come in, so a test can tap it at once.
    void OpenInbox(std::any data = {}) {
        Popups().ShowPopup(Com::Ombrix::View::PopupName::Inbox, std::move(data));
        Run(1);
    }
    void CloseInbox() {
        Popups().HidePopup(Com::Ombrix::View::PopupName::Inbox, true, true);
        Run(1);
    }
    // The path starts below the popup's "Content" and must exist, as the result is dereferenced:
    // "Tabs/NewsTab" looks for "Content/Tabs/NewsTab".
    Engine::GameObject& Part(const std::string& path) { return *UiDriver::Find(*Inbox().GetGameObject(), "Content/" + path); }
    // A sliding popup moves beside the screen content while shown: found through the manager.
    Com::Ombrix::View::Popup::Inbox::InboxPopup& Inbox() {
        return *static_cast<Com::Ombrix::View::Popup::Inbox::InboxPopup*>(
            Popups().RetrieveModule(Com::Ombrix::View::PopupName::Inbox));
    }
    // Looked up from the popup on each call, so no pointer to the page is kept between tests'
    // steps.
    Com::Ombrix::View::Popup::Inbox::NotificationPage& Page() {
        return *Inbox().GetGameObject()->GetComponentInChildren<Com::Ombrix::View::Popup::Inbox::NotificationPage>(true);
    }
    // Index 0 is the notifications and 1 the news, as the tests expect them.
    int Tab() { return Inbox().Tabs->Index(); }
    // The badge's text, empty while it is hidden.
    std::string Badge(const std::string& tab) {
        Engine::GameObject& count = Part("Tabs/" + tab + "/Count");
        // A badge that is shown but holds no text also gives an empty string, so this alone does
        // not prove that it is hidden.
        return UiDriver::IsShown(count) ? UiDriver::TextOf(*UiDriver::Find(count, "Text")).value_or("") : "";
    }
    // The kinds of the listed entries, top first.
    std::vector<Com::Ombrix::View::Popup::Inbox::NotificationPage::Kind> Kinds() {
        std::vector<Com::Ombrix::View::Popup::Inbox::NotificationPage::Kind> kinds;
        for (const auto& entry : Page().Entries()) kinds.push_back(entry.kind);
        return kinds;
    }
    // The row view showing list index `index`, when it is in view.
    template <class Row> Row* RowAt(int index) {
        // The index is the place in the list, not among the visible rows. Null means either that
        // the entry is out of view or that its row is of another type than Row, so tests check the
        // pointer before using it.
        for (auto* item : Page()._mainScroll->ViewItems())
            if (item->Index() == index) return dynamic_cast<Row*>(item);
        return nullptr;
    }
    int AnalyticsCount(const std::string& name) const {
        const auto& events = analytics->Events();
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.Name == name; }));
    }
    int AnalyticsCountStarting(const std::string& prefix) const {
        const auto& events = analytics->Events();
        // rfind with position 0 can match at the start alone, which makes this a test for the
        // prefix: "notification_" finds "notification_show_friend" but not "my_notification_".
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.Name.rfind(prefix, 0) == 0; }));
    }

    // Stays the first member: they are initialized in the order of declaration, and the
    // configuration of `ws` below asks this server for its address. It is also the last to be
    // destroyed.
    FakeRestServer server;
    std::shared_ptr<Platform::InMemoryAnalytics> analytics = std::make_shared<Platform::InMemoryAnalytics>();
    std::shared_ptr<Com::Ombrix::Core::TaskList> tasks = std::make_shared<Com::Ombrix::Core::TaskList>();
    std::shared_ptr<Com::Ombrix::Core::Container> container = std::make_shared<Com::Ombrix::Core::Container>();
    std::shared_ptr<Com::Ombrix::WebService::Loader> loader = std::make_shared<Com::Ombrix::WebService::Loader>();
    std::shared_ptr<Com::Ombrix::WebService::WSManager> ws =
        std::make_shared<Com::Ombrix::WebService::WSManager>(std::make_shared<WSConfig>(server.BaseUrl() + "/v1"));
    std::shared_ptr<Com::Ombrix::WebService::Account::AccountManager> account =
        std::make_shared<Com::Ombrix::WebService::Account::AccountManager>();
    std::shared_ptr<Com::Ombrix::WebService::Friend::FriendManager> friends =
        std::make_shared<Com::Ombrix::WebService::Friend::FriendManager>();
    std::shared_ptr<Com::Ombrix::WebService::Message::AdminMessageManager> messages =
        std::make_shared<Com::Ombrix::WebService::Message::AdminMessageManager>();
    std::shared_ptr<Com::Ombrix::WebService::News::NewsManager> news =
        std::make_shared<Com::Ombrix::WebService::News::NewsManager>();
    std::shared_ptr<Com::Ombrix::Dornvale::WebService::Game::DornvaleGameManager> games =
        std::make_shared<Com::Ombrix::Dornvale::WebService::Game::DornvaleGameManager>();
    std::shared_ptr<Com::Ombrix::Smartfox::Invitation::InvitationManager> invitations =
        std::make_shared<Com::Ombrix::Smartfox::Invitation::InvitationManager>();
    std::shared_ptr<TestGameHistory> history = std::make_shared<TestGameHistory>();
    std::shared_ptr<Com::Ombrix::Dornvale::DornvaleTableManager> table = std::make_shared<Com::Ombrix::Dornvale::DornvaleTableManager>();
    std::shared_ptr<Com::Ombrix::Smartfox::SmartfoxManager> sf =
        std::make_shared<Com::Ombrix::Smartfox::SmartfoxManager>(SFSConfig(), [] { return std::string(); });
    // Built from the invitations and the history above, so it must be declared after them. The
    // table is not in it: a Push() does not reach the table, and tests set its status directly.
    Com::Ombrix::Smartfox::SfsModuleManager registry{{invitations, history}};
    bool paused = false;
    std::vector<std::string> sent;

private:
    // The process id and the test's name keep test processes running side by side out of each
    // other's files. The name is available because the fixture is built while its test is the
    // current one.
    std::filesystem::path _folder = std::filesystem::temp_directory_path() /
                                    ("dornvale-inbox-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

} // namespace Testing
