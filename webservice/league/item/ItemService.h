/*
 * Implements the shop calls over an injected WSManager, holding no shop state itself.
 */
#pragma once

#include "webservice/league/item/IItemService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Item {

class ItemService final : public IItemService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void LoadItems(WSManager::Action callback) override;
    void LoadRemainTime(WSManager::Action callback) override;
    void Buy(int itemId, WSManager::Action callback) override;

private:
    // Filled by injection and dereferenced without a check, so it must be set before any call.
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Item
