/*
 * Declares the slot calls made through WSManager. The methods return nothing, so a result arrives
 * only through the callback handed on with the request, and injection must fill _wsManager first.
 */
#pragma once

#include "webservice/slot/ISlotService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Slot {

class SlotService final : public ISlotService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void LoadConfig(WSManager::Action callback) override;
    void GetJackpot(WSManager::Action callback) override;
    void Buy(int price, WSManager::Action callback) override;
    void LoadStats(WSManager::Action callback) override;

private:
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Slot
