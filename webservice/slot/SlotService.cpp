#include "webservice/slot/SlotService.h"

#include "webservice/slot/SlotRecords.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Slot {

void SlotService::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&SlotService::_wsManager); }

void SlotService::LoadConfig(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<SlotItem>(), "slot/item");
}

void SlotService::GetJackpot(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Integer(), "slot/account/jackpot");
}

void SlotService::Buy(int price, WSManager::Action callback) {
    RequestData fields;
    // The server expects the flag on every spin, always set.
    fields.AddField("isRefund", "true");
    fields.AddField("price", price);
    // The data as it came: a spin that cannot be read must still reach the manager, which gives the
    // player the controls back, where a record that failed to build would answer no one.
    _wsManager->Load(std::move(callback), ContentType::Of<nlohmann::json>(), "slot/account/buy", std::move(fields),
                     "POST");
}

void SlotService::LoadStats(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<SlotStats>(), "slot/account/stats");
}

} // namespace Com::Ombrix::WebService::Slot
