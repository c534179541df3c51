/*
 * Implements the gift calls by forwarding them to a shared WSManager, and holds no gift state of
 * its own.
 */
#pragma once

#include "webservice/gift/IGiftService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Gift {

// Every call carries the common fields only.
class GiftService final : public IGiftService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void SendGift(int accountId, WSManager::Action callback) override;
    void ReceiveGift(int accountId, WSManager::Action callback) override;
    void Load(WSManager::Action callback) override;
    void LoadStatistic(WSManager::Action callback) override;

private:
    // Null until the container fills it through DeclareInject; each of the calls dereferences it
    // without a check.
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Gift
