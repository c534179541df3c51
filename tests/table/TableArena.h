/*
 * Answers the arena module's REST calls in memory, so a test decides what the module reads. The
 * test fills the service's JSON arrays and result codes before it calls Load(), because each
 * answer is built from what they hold at the moment of the call. An answered call runs its
 * callback before the service method returns and leaves its name in `calls`. The constructor ties
 * service, module and REST client together and makes the client global; the destructor clears the
 * global client and empties its module list.
 */
#pragma once

#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "core/timer/TimerManager.h"
#include "platform/engine/GameObject.h"
#include "webservice/arena/ArenaManager.h"
#include "webservice/arena/ArenaRecords.h"
#include "webservice/arena/IArenaService.h"
#include "webservice/core/ContentType.h"
#include "webservice/core/Response.h"
#include "webservice/core/WSManager.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

// The arena calls answered at once from the tables a test holds; a join or a claim is answered with
// the code the test sets.
class TableArenaService final : public Com::Ombrix::WebService::Arena::IArenaService {
public:
    using Action = Com::Ombrix::WebService::WSManager::Action;

    // Each array goes out whole as the `data` of a reply; left empty, it gives a reply with code
    // 200 and an empty list.
    nlohmann::json items = nlohmann::json::array();
    nlohmann::json accounts = nlohmann::json::array();
    nlohmann::json statistics = nlohmann::json::array();
    // These codes go into the JSON body only. With 400 here the body reads
    // {"code":400,"data":"ok"}, while the response around it still carries 200.
    int joinCode = 200;
    int claimCode = 200;
    // A name is added before its callback runs, so a call made from inside that callback is listed
    // after it.
    std::vector<std::string> calls;

    // The prizes stay text: the argument becomes one JSON string, even if it holds JSON itself.
    static nlohmann::json Item(int id, int price, const std::string& prizes, int status) {
        return {{"id", id}, {"price", price}, {"variantId", 1}, {"prizes", prizes}, {"remainTime", 600}, {"status", status}};
    }
    static nlohmann::json Account(int arenaId, int streak, int status, int reward = 0) {
        return {{"arenaId", arenaId}, {"accountId", 7}, {"streak", streak}, {"status", status}, {"reward", reward}};
    }
    static nlohmann::json Statistic(int arenaId, int jackpot) {
        return {{"arenaId", arenaId}, {"registers", 10}, {"jackpot", jackpot}};
    }

    // The id filter is ignored: the caller gets all of `items`, whichever ids it asks for.
    void LoadArena(const std::optional<std::vector<int>>&, Action callback) override {
        calls.push_back("items");
        Answer<Com::Ombrix::WebService::Arena::ArenaItemList>(200, items, callback);
    }
    void JoinArena(int, Action callback) override {
        calls.push_back("join");
        callback(Com::Ombrix::WebService::Response(Envelope(joinCode, "ok"), Com::Ombrix::WebService::ContentType::Text(),
                                                   200, {}));
    }
    void ClaimRewardArena(int, Action callback) override {
        calls.push_back("claim");
        callback(Com::Ombrix::WebService::Response(Envelope(claimCode, "ok"), Com::Ombrix::WebService::ContentType::Text(),
                                                   200, {}));
    }
    // Ranks have no table to fill, so the caller has to cope with a failed response each time.
    void LoadArenaRanks(const std::optional<std::vector<int>>&, Action callback) override {
        calls.push_back("ranks");
        callback(Com::Ombrix::WebService::Response::Failed({}));
    }
    // Forwards to the overload without ids, so "accounts" is logged once and the filter has no
    // effect.
    void LoadArenaAccounts(const std::optional<std::vector<int>>&, Action callback) override { LoadArenaAccounts(callback); }
    void LoadArenaAccounts(Action callback) override {
        calls.push_back("accounts");
        Answer<Com::Ombrix::WebService::Arena::ArenaAccountList>(200, accounts, callback);
    }
    void LoadArenaStatistics(Action callback) override {
        calls.push_back("statistics");
        Answer<Com::Ombrix::WebService::Arena::ArenaStatisticList>(200, statistics, callback);
    }
    // From here on the callbacks are dropped without being run, so a test must not wait for one of
    // these answers.
    void LoadLastSeasonStatistics(int, int, Action) override {}
    void LoadLastSeasonMaster(int, Action) override {}
    void LoadLeaderboard(int, Action) override {}
    void LoadSeasonMaster(int, Action) override {}
    void LoadMedalAccount(int, const std::vector<int>&, Action) override {}
    void LoadMedal(int, Action) override {}
    void LoadAccountStatistics(Action) override {}

private:
    static std::string Envelope(int code, const nlohmann::json& data) {
        return nlohmann::json{{"code", code}, {"data", data}}.dump();
    }
    // `Record` selects only the content type of the reply. The rows are not checked against it
    // here, so a misspelt key goes out as written.
    template <class Record> static void Answer(int code, const nlohmann::json& data, const Action& callback) {
        callback(Com::Ombrix::WebService::Response(Envelope(code, data),
                                                   Com::Ombrix::WebService::ContentType::Of<Record>(), 200, {}));
    }
};

// The REST arena module over that service, registered with the locator's REST client, and the timer
// manager its polls run on. Load() reads the service's tables into the module.
class TableArena {
public:
    TableArena() {
        // A timer manager that already exists is reused; a second one is not created when several
        // arenas follow each other.
        if (!Com::Ombrix::Helper::TimerManager::Instance())
            Engine::GameObject::Create("TimerManager")->AddComponent<Com::Ombrix::Helper::TimerManager>();
        // The service is bound before the module is injected, so the container can supply it.
        container->Bind<Com::Ombrix::WebService::Arena::IArenaService>().AsInstance(service);
        container->Inject(arena);
        wsManager->InitializeModule({arena});
        Com::Ombrix::Core::GlobalManager::SetWsManager(wsManager);
    }
    ~TableArena() {
        // The global pointer goes first, so the client is no longer reachable through it when its
        // modules are taken away.
        Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr);
        wsManager->InitializeModule({});
    }

    void Load() { arena->LoadArenaItems(); }

    class Config final : public Com::Ombrix::Config::IWSConfig {
    public:
        int AppId() const override { return 9; }
        std::string Host() const override { return "http://127.0.0.1:1/v1"; }
        std::string AppVersion() const override { return "1.0"; }
    };

    std::shared_ptr<TableArenaService> service = std::make_shared<TableArenaService>();
    std::shared_ptr<Com::Ombrix::WebService::Arena::ArenaManager> arena =
        std::make_shared<Com::Ombrix::WebService::Arena::ArenaManager>();
    std::shared_ptr<Com::Ombrix::WebService::WSManager> wsManager =
        std::make_shared<Com::Ombrix::WebService::WSManager>(std::make_shared<Config>());
    std::shared_ptr<Com::Ombrix::Core::Container> container = std::make_shared<Com::Ombrix::Core::Container>();
};

} // namespace Testing
