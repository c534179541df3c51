#pragma once

#include "core/config/IGameConfig.h"
#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "webservice/core/ContentType.h"
#include "webservice/core/Response.h"
#include "webservice/core/WSManager.h"
#include "webservice/friend/FriendManager.h"
#include "webservice/friend/IFriendService.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace Testing {

// The friends a table's invitation panel offers: the friend module over a service that answers the
// friend list at once from the test's rows, registered with a REST client of its own (made the
// global one until the fixture ends). Nothing else is asked of the service.
class InviteFriends {
public:
    class FriendService final : public Com::Ombrix::WebService::Friend::IFriendService {
    public:
        using Action = Com::Ombrix::WebService::WSManager::Action;

        nlohmann::json friends = nlohmann::json::array();

        void LoadFriends(Action callback) override {
            callback(Com::Ombrix::WebService::Response(
                nlohmann::json{{"code", 200}, {"data", friends}}.dump(),
                Com::Ombrix::WebService::ContentType::Of<Com::Ombrix::WebService::Friend::FriendList>(), 200, {}));
        }
        void LoadProfile(int, Action) override {}
        void LoadReceivedRequest(Action) override {}
        void LoadSentRequest(Action) override {}
        void SendRequest(int, Action) override {}
        void AcceptRequest(int, Action) override {}
        void DenyRequest(int, Action) override {}
        void RemoveFriend(int, Action) override {}
        void LoadLimit(Action) override {}
        void LoadTotal(Action) override {}
    };

    class WSConfig final : public Com::Ombrix::Config::IWSConfig {
    public:
        int AppId() const override { return 9; }
        std::string Host() const override { return "http://127.0.0.1:1/v1"; }
        std::string AppVersion() const override { return "1.0"; }
    };

    ~InviteFriends() {
        Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr);
        wsManager->InitializeModule({});
    }

    // A friend as the friend list gives one.
    static nlohmann::json Row(int accountId, const std::string& name, bool online = true) {
        return {{"accountId", accountId}, {"name", name}, {"avatar", ""}, {"gender", 0}, {"facebookId", ""},
                {"online", online}};
    }

    // Wires the module and loads `rows` as the player's friends.
    void LoadFriends(nlohmann::json rows) {
        container->Bind<Com::Ombrix::WebService::Friend::IFriendService>().AsInstance(service);
        container->Inject(friends);
        wsManager->InitializeModule({friends});
        Com::Ombrix::Core::GlobalManager::SetWsManager(wsManager);
        service->friends = std::move(rows);
        friends->LoadFriends();
    }

    std::shared_ptr<FriendService> service = std::make_shared<FriendService>();
    std::shared_ptr<Com::Ombrix::WebService::Friend::FriendManager> friends =
        std::make_shared<Com::Ombrix::WebService::Friend::FriendManager>();
    std::shared_ptr<Com::Ombrix::WebService::WSManager> wsManager =
        std::make_shared<Com::Ombrix::WebService::WSManager>(std::make_shared<WSConfig>());
    std::shared_ptr<Com::Ombrix::Core::Container> container = std::make_shared<Com::Ombrix::Core::Container>();
};

} // namespace Testing
