/*
 * Declares the REST implementation of the friend calls. Callers work through IFriendService, while
 * the container fills in the one dependency through DeclareInject. The object has no other state,
 * so calls do not depend on each other's order.
 */
#pragma once

#include "webservice/friend/IFriendService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Friend {

// Every call carries the common fields only; ids are path segments.
class FriendService final : public IFriendService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void LoadFriends(WSManager::Action callback) override;
    void LoadProfile(int accountId, WSManager::Action callback) override;
    void LoadReceivedRequest(WSManager::Action callback) override;
    void LoadSentRequest(WSManager::Action callback) override;
    void SendRequest(int accountId, WSManager::Action callback) override;
    void AcceptRequest(int accountId, WSManager::Action callback) override;
    void DenyRequest(int accountId, WSManager::Action callback) override;
    void RemoveFriend(int accountId, WSManager::Action callback) override;
    void LoadLimit(WSManager::Action callback) override;
    void LoadTotal(WSManager::Action callback) override;

private:
    // Null until injection has run. Held as a shared pointer, so the manager lives at least as
    // long as this service.
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Friend
