/*
 * Builds the real arena popup over service objects that answer from JSON tables, so tests can
 * decide every reply and see each recorded request. ArenaTables and ProfileTables call back inside
 * the request itself, and the game server module's sender is replaced by one that writes to sent.
 * The ArenaScene constructor binds these before it creates the popup and loads the own profile. A
 * test then normally calls Arena() to fill the tables, Open() to show the popup, and Tap() or
 * Push() to act; these last three run frames before they return, so results can be checked at
 * once.
 */
#pragma once

#include "tests/screens/shop/ShopScene.h"

#include "screens/competition/CompetitionPrefabs.h"
#include "screens/competition/arena/ArenaPopup.h"

#include "webservice/account/AccountManager.h"
#include "webservice/account/IAccountService.h"
#include "webservice/account/Profile.h"
#include "webservice/image/LoadImageHelper.h"
#include "webservice/arena/ArenaManager.h"
#include "webservice/arena/ArenaRecords.h"
#include "webservice/arena/IArenaService.h"
#include "webservice/core/ContentType.h"
#include "webservice/core/Response.h"

#include "core/timer/TimerManager.h"
#include "platform/base/Clock.h"
#include "platform/engine/Application.h"
#include "platform/gui/RectTransform.h"
#include "platform/realtime/ParamObject.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/arena/ArenaManager.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Testing {

// The arena calls answered at once from the tables a test fills, every call recorded: the popup's
// answers then arrive within the frame that asked, whatever the machine's speed. A table left null
// answers as a failed request.
class ArenaTables final : public Com::Ombrix::WebService::Arena::IArenaService {
public:
    using Action = Com::Ombrix::WebService::WSManager::Action;
    using json = nlohmann::json;

    json items = json::array();
    json accounts = json::array();
    json statistics = json::array();
    json ranks = json::array();
    json leaderboard = json::array();
    json seasonMaster = json::array();
    json lastSeasonTop = json::array();
    // Starts as JSON null, unlike the arrays around it, so the player's last season request fails
    // until a test fills it.
    json lastSeasonOwn;
    json medals = json::array();
    // The code placed in the answer's body, not the HTTP status. Any value but 200 also keeps
    // accountsAfter from being applied.
    int joinCode = 200;
    int claimCode = 200;
    // The entries that a join or a claim leaves behind, taken as the accounts' table when it answers.
    std::optional<json> accountsAfter;
    // In the order of the requests, each as a name with its arguments where they are logged, such
    // as "ranks 1".
    std::vector<std::string> calls;
    // While set, the arena list's answers wait for Release(), as a server's reply comes later.
    bool holdItems = false;

    void Release() {
        // The flag is cleared and the list moved out before any answer runs. A callback that asks
        // for the items again is then answered directly and cannot change the list being walked.
        holdItems = false;
        auto held = std::move(_held);
        _held.clear();
        for (auto& answer : held) answer();
    }

    // The prizes are one comma-separated string, a value per win, as in "100,200,JACKPOT".
    static json Item(int id, int price, int status, const std::string& prizes, int remainTime = 3600, int variant = 1) {
        return {{"id", id}, {"price", price}, {"variantId", variant}, {"prizes", prizes}, {"remainTime", remainTime},
                {"status", status}, {"image", "arena/background.png"}};
    }
    // The account id equals ArenaScene::Self, which makes the entry the player's own.
    static json Account(int arenaId, int streak, int status, int reward = 0) {
        return {{"arenaId", arenaId}, {"accountId", 42}, {"streak", streak}, {"status", status}, {"reward", reward}};
    }
    static json Statistic(int arenaId, int registers, int jackpot) {
        return {{"arenaId", arenaId}, {"registers", registers}, {"jackpot", jackpot}};
    }
    static json Rank(int arenaId, int accountId, int position, int value, const std::string& name) {
        return {{"arenaId", arenaId}, {"accountId", accountId}, {"position", position}, {"value", value}, {"name", name}};
    }
    static json Season(int accountId, int rank, int win, int chips, const std::string& name, const std::string& medal = "") {
        return {{"accountId", accountId}, {"bestStreak", 4}, {"win", win}, {"chipsWon", chips}, {"rank", rank},
                {"medal", medal}, {"name", name}};
    }

    void LoadArena(const std::optional<std::vector<int>>&, Action callback) override {
        // A held request is logged twice, as "items held" when asked and as "items" when released.
        // The table is read at the release, so changes made to it in between show up in the
        // answer.
        if (holdItems) {
            calls.push_back("items held");
            _held.push_back([this, callback] { Answer<Com::Ombrix::WebService::Arena::ArenaItemList>("items", items, callback); });
            return;
        }
        Answer<Com::Ombrix::WebService::Arena::ArenaItemList>("items", items, callback);
    }
    void JoinArena(int, Action callback) override {
        calls.push_back("join");
        // Swapped in before the callback runs, so that a reload started from the callback already
        // sees the new entries. The value is not used up: a later join or claim with code 200
        // applies it again.
        if (joinCode == 200 && accountsAfter) accounts = *accountsAfter;
        Text(joinCode, callback);
    }
    void ClaimRewardArena(int, Action callback) override {
        calls.push_back("claim");
        if (claimCode == 200 && accountsAfter) accounts = *accountsAfter;
        Text(claimCode, callback);
    }
    // The ids become part of the logged name: types 1 and 2 give "ranks 1 2", and no filter gives
    // "ranks". The answer is the whole table either way.
    void LoadArenaRanks(const std::optional<std::vector<int>>& typeIds, Action callback) override {
        std::string call = "ranks";
        if (typeIds)
            for (int id : *typeIds) call += " " + std::to_string(id);
        Answer<Com::Ombrix::WebService::Arena::ArenaRankDict>(call, ranks, callback);
    }
    // The filter is ignored, and both overloads log the same "accounts".
    void LoadArenaAccounts(const std::optional<std::vector<int>>&, Action callback) override { LoadArenaAccounts(callback); }
    void LoadArenaAccounts(Action callback) override {
        Answer<Com::Ombrix::WebService::Arena::ArenaAccountList>("accounts", accounts, callback);
    }
    void LoadArenaStatistics(Action callback) override {
        Answer<Com::Ombrix::WebService::Arena::ArenaStatisticList>("statistics", statistics, callback);
    }
    void LoadLastSeasonStatistics(int arenaId, int, Action callback) override {
        // The arena id travels back as forward data, because the record alone need not tell the
        // receiver which arena was asked about.
        Answer<Com::Ombrix::WebService::Arena::ArenaStatisticsAccount>("last own", lastSeasonOwn, callback, arenaId);
    }
    void LoadLastSeasonMaster(int, Action callback) override {
        Answer<Com::Ombrix::WebService::Arena::ArenaStatisticsAccountList>("last top", lastSeasonTop, callback);
    }
    void LoadLeaderboard(int variantId, Action callback) override {
        Answer<Com::Ombrix::WebService::Arena::ArenaRankList>("leaderboard " + std::to_string(variantId), leaderboard, callback);
    }
    void LoadSeasonMaster(int variantId, Action callback) override {
        Answer<Com::Ombrix::WebService::Arena::ArenaRankList>("season " + std::to_string(variantId), seasonMaster, callback);
    }
    // Leaves no entry in calls and never runs the callback, so a caller must not depend on an
    // answer.
    void LoadMedalAccount(int, const std::vector<int>&, Action) override {}
    void LoadMedal(int arenaId, Action callback) override {
        Answer<Com::Ombrix::WebService::Arena::ArenaMedalList>("medals", medals, callback, arenaId);
    }
    void LoadAccountStatistics(Action) override {}

    // Compares whole strings, so Count("ranks") does not include a call logged as "ranks 1".
    int Count(const std::string& call) const {
        int count = 0;
        for (const auto& made : calls) count += made == call ? 1 : 0;
        return count;
    }

private:
    std::vector<std::function<void()>> _held;

    using Response = Com::Ombrix::WebService::Response;
    using ContentType = Com::Ombrix::WebService::ContentType;
    using ForwardData = Com::Ombrix::WebService::ForwardData;

    // Wraps the data as the server does; a refused join with code 500 becomes
    // {"code":500,"data":"ok"}.
    static std::string Envelope(int code, const json& data) { return json{{"code", code}, {"data", data}}.dump(); }
    // The HTTP status stays 200 even for a refusal. That exercises the handling of the code in the
    // body, as opposed to that of a failed request.
    void Text(int code, const Action& callback) {
        callback(Response(Envelope(code, "ok"), ContentType::Text(), 200, {}));
    }
    // Logs the call first, so failed requests are counted too. The table is turned into text
    // before the callback starts, which lets the callback change the tables without affecting the
    // answer it is given. Record selects the content type that goes with the text.
    template <class Record>
    void Answer(const std::string& call, const json& data, const Action& callback, std::optional<int> forward = std::nullopt) {
        calls.push_back(call);
        const ForwardData forwardData = forward ? ForwardData(*forward) : ForwardData();
        if (data.is_null()) return callback(Response::Failed(forwardData));
        callback(Response(Envelope(200, data), ContentType::Of<Record>(), 200, forwardData));
    }
};

// The own profile and the other players' profiles a test lists, answered at once; another
// player's profile that is not listed is never answered.
class ProfileTables final : public Com::Ombrix::WebService::Account::IAccountService {
public:
    using Action = Com::Ombrix::WebService::WSManager::Action;

    nlohmann::json own;
    std::map<int, nlohmann::json> players;
    // Filled before the lookup, so it also holds the ids that get no answer.
    std::vector<int> asked;

    void LoadProfile(Action callback) override { Answer<Com::Ombrix::WebService::Account::Profile>(own, callback); }
    void LoadProfile(int accountId, Action callback) override {
        asked.push_back(accountId);
        if (const auto found = players.find(accountId); found != players.end())
            Answer<Com::Ombrix::WebService::Account::PlayerProfile>(found->second, callback);
    }
    // The three account changes are accepted without an answer or a record.
    void UpdateName(const std::string&, const std::string&, const std::string&, Action) override {}
    void ChangePassword(const std::string&, const std::string&, Action) override {}
    void ChangeLocale(const std::string&, Action) override {}

private:
    template <class Record> static void Answer(const nlohmann::json& data, const Action& callback) {
        callback(Com::Ombrix::WebService::Response(nlohmann::json{{"code", 200}, {"data", data}}.dump(),
                                                   Com::Ombrix::WebService::ContentType::Of<Record>(), 200, {}));
    }
};

// The arena popup built from its prefab on the popup canvas, over the REST arena module (its calls
// answered from ArenaTables), the account module (from ProfileTables) and the game server's
// arena module, whose requests are recorded. Neither arena module is in the product's lists: they
// are registered here only. The clock stands still at a whole second unless a test moves it.
class ArenaScene : public ShopScene {
protected:
    static constexpr int Self = 42;
    using json = nlohmann::json;

    ArenaScene() {
        namespace WS = Com::Ombrix::WebService;
        // Fixed before anything else is built, so that whatever reads the time during construction
        // sees the same second. The destructor undoes it.
        Base::Clock::SetUtcNow(Base::DateTime::FromUnixTimeSeconds(1'800'000'000));
        Engine::Screen::SetResolution(1280, 720, false);
        // Both boxes take the size of the resolution set above, so layout and screen agree.
        for (Engine::GameObject* box : {screen, holder})
            static_cast<Engine::Gui::RectTransform*>(box->GetTransform())->SetSizeDelta({1280, 720});
        // Only these keys have a text; tests expect the bare key for others. [XXX] and [STREAK]
        // are placeholders that are filled in when shown, so a price of 500 gives "Join for 500".
        Translate({{"ARENA_POPUP_ARENA_STARTED_BUY_TICKED_FIND_MATCH_BUTTON", "Join for [XXX]"},
                   {"ARENA_POPUP_ARENA_STARTED_PLAYING_FIND_MATCH_BUTTON", "Find a match"},
                   {"ARENA_POPUP_ARENA_CLOSED_PLAYING_FIND_MATCH_BUTTON", "Play on"},
                   {"ARENA_POPUP_RETIRE", "Retire"}, {"ARENA_POPUP_COLLECT_REFUND", "Refund"},
                   {"ARENA_POPUP_COLLECT_REWARDED", "Collect"}, {"CANCEL", "Cancel"},
                   {"ARENA_POPUP_FINDING_MATCH", "Finding a match"}, {"ARENA_REWARDLIST_WIN", "[STREAK] win"},
                   {"ARENA_REWARDLIST_WINS", "[STREAK] wins"}, {"TH_RANKING", "TH"}});
        // The instance is global and may remain from an earlier test, so one is created only when
        // there is none.
        if (!Com::Ombrix::Helper::TimerManager::Instance())
            Engine::GameObject::Create("TimerManager")->AddComponent<Com::Ombrix::Helper::TimerManager>();
        // Bound before the modules are set up, so that the account and arena modules work with
        // these tables.
        container->Bind<WS::Arena::IArenaService>().AsInstance(tables);
        container->Bind<WS::Account::IAccountService>().AsInstance(profiles);
        Modules({account, arena});

        sfManager->InitializeModule({search});
        Com::Ombrix::Core::GlobalManager::SetSfManager(sfManager);
        // Turns a request into text: prefix "ar", command 1 and parameter a = 9 become "ar.1 9".
        // Only the parameter "a" is written out, so a check on sent says nothing about others.
        // While disconnected it returns false and records nothing.
        search->SetSendRequest([this](const std::string& prefix, int command, Platform::Realtime::ParamObjectPtr p) {
            if (!connected) return false;
            std::string request = prefix + "." + std::to_string(command);
            if (p && p->ContainsKey("a")) request += " " + std::to_string(p->GetInt("a"));
            sent.push_back(request);
            return true;
        });

        using Com::Ombrix::View::PopupName;
        for (const PopupName name : {PopupName::ArenaRetire, PopupName::Profile})
            AddPopup(name)->HasShadow = false;
        // Has to run before the lookup of "ArenaPopup" on the next line, which finds the prefab by
        // its registered name.
        Com::Ombrix::View::Popup::RegisterCompetitionPrefabs();
        arenaPopup = Engine::Object::Instantiate(Engine::Prefabs::Get("ArenaPopup"), popupCanvas->GetTransform());
        popup = arenaPopup->GetComponent<Com::Ombrix::View::Popup::Arena::ArenaPopup>();
        // Must be set before LoadProfile() below, which answers from it during the call; that is
        // why the profile can be checked straight away.
        profiles->own = json{{"id", Self}, {"name", "Me"}, {"createTime", 1700000000000LL}};
        Begin();
        account->LoadProfile();
        EXPECT_NE(account->Profile(), nullptr);
    }
    // Both settings are global and would outlive the scene, leaving later tests with its manager
    // and its fixed time.
    ~ArenaScene() override {
        Com::Ombrix::Core::GlobalManager::SetSfManager(nullptr);
        Base::Clock::Reset();
    }

    // Game time in frames of 1/60 s, each frame started once no REST call is on its way.
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 8.2 s gives 492 frames and 0.1 s gives 6,
        // whatever the binary fraction of the product.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            // After one failed wait the flag skips all later ones, so a call that hangs is
            // reported once and not waited for again in every remaining frame.
            if (!_stalled && !PumpUntil([this] { return loader->ActiveCount() == 0 && loader->WaitingCount() == 0; })) {
                ADD_FAILURE() << "a REST call never ended";
                _stalled = true;
            }
            loop.Step(1.0f / 60);
        }
    }
    // One arena, 9, with the given phase and prizes, and the player's entry when `entry` is given.
    void Arena(int status, std::optional<json> entry = std::nullopt, const std::string& prizes = "100,200,300,400,500,600,700,800,900,JACKPOT",
               int price = 500) {
        // The tables are filled before the load, because the answer is normally built from them
        // inside that call. Calling this again replaces the arena, the entry and the statistics,
        // but leaves the join and claim codes as they were.
        tables->items = json::array({ArenaTables::Item(9, price, status, prizes)});
        tables->accounts = json::array();
        if (entry) tables->accounts.push_back(*entry);
        tables->statistics = json::array({ArenaTables::Statistic(9, 37, 12000)});
        arena->LoadArenaItems();
    }
    void Open() {
        Popups().ShowPopup(Com::Ombrix::View::PopupName::Arena);
        Run(0.5);
    }
    void Push(Com::Ombrix::Smartfox::Arena::ArenaCommand command,
              Platform::Realtime::ParamObjectPtr param = Platform::Realtime::ParamObject::NewInstance()) {
        // Goes straight to the module's handler, as if the server had sent the command. The
        // parameter is dereferenced, so it must not be null; by default it is a new, empty object
        // for each call.
        search->OnExtensionResponse(static_cast<int>(command), *param);
        Run(0.1);
    }

    // Paths start below "Content", so "FindMatchButton/Label" looks up
    // "Content/FindMatchButton/Label".
    Engine::GameObject* Find(const std::string& path) { return UiDriver::Find(*arenaPopup, "Content/" + path); }
    // A missing object and an object without text give different strings, so a failed comparison
    // tells the two apart.
    std::string Text(const std::string& path) {
        Engine::GameObject* found = Find(path);
        return found ? UiDriver::TextOf(*found).value_or("?") : "no " + path;
    }
    // A missing object counts as not shown, so a mistyped path also satisfies EXPECT_FALSE. Pair
    // such a check with one that expects the same path to be shown.
    bool Shown(const std::string& path) {
        Engine::GameObject* found = Find(path);
        return found && UiDriver::IsShown(*found);
    }
    // Runs 36 frames whether or not the tap hit, so the effects of a hit can be checked on return.
    // The result tells only whether the object was found and hit, hence the ASSERT_TRUE around it
    // in the tests.
    bool Tap(const std::string& path) {
        Engine::GameObject* found = Find(path);
        const bool hit = found && ui.Tap(*found);
        Run(0.6);
        return hit;
    }

    std::shared_ptr<ArenaTables> tables = std::make_shared<ArenaTables>();
    std::shared_ptr<ProfileTables> profiles = std::make_shared<ProfileTables>();
    // Pictures are asked for and never fetched.
    Com::Ombrix::WebService::Image::LoadImageHelper pictures;
    std::shared_ptr<Com::Ombrix::WebService::Account::AccountManager> account =
        std::make_shared<Com::Ombrix::WebService::Account::AccountManager>();
    // The REST module. The next member has the same class name in another namespace and handles
    // the game server's side, the search.
    std::shared_ptr<Com::Ombrix::WebService::Arena::ArenaManager> arena =
        std::make_shared<Com::Ombrix::WebService::Arena::ArenaManager>();
    std::shared_ptr<Com::Ombrix::Smartfox::Arena::ArenaManager> search =
        std::make_shared<Com::Ombrix::Smartfox::Arena::ArenaManager>();
    // SfsConfig is declared further down; this works because default member initializers are
    // compiled as if the class were complete.
    std::shared_ptr<Com::Ombrix::Smartfox::SmartfoxManager> sfManager =
        std::make_shared<Com::Ombrix::Smartfox::SmartfoxManager>(SfsConfig(), [] { return std::string(); });
    // Read by the sender at every request, so a test can drop and restore the connection while the
    // popup is open.
    bool connected = true;
    std::vector<std::string> sent;
    Engine::Ref<Engine::GameObject> arenaPopup;
    // Points to a component of arenaPopup and does not own it, so it is valid only while that
    // object exists.
    Com::Ombrix::View::Popup::Arena::ArenaPopup* popup = nullptr;

private:
    bool _stalled = false;

    // Fixed settings to construct the manager with. Arena requests do not depend on them, since
    // their sender is replaced in the constructor.
    class SfsConfig final : public Com::Ombrix::Config::ISFSConfig {
    public:
        int Port() const override { return 9933; }
        std::string Host() const override { return "127.0.0.1"; }
        std::string Zone() const override { return "Dornvale"; }
        int ClientVersion() const override { return 1; }
    };
};

} // namespace Testing
