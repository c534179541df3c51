#pragma once

#include "webservice/surprise/ISurpriseService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Surprise {

class SurpriseService final : public ISurpriseService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void LoadItemList(int categoryId, WSManager::Action callback) override;
    // A POST with the field "recipientIds": the ids joined by ",", empty text for none.
    void BuyItem(int itemId, const std::vector<int>& recipientIds, WSManager::Action callback) override;

private:
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Surprise
