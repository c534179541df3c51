/*
 * Hands the list of promotion ids in a notice to the REST promotion module, as an update or a
 * removal.
 */
#include "realtime/push/PromotionManager.h"

#include "realtime/push/PushRead.h"
#include "webservice/promotion/PromotionManager.h"

namespace Com::Ombrix::Smartfox::Promotion {

void PromotionManager::OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) {
    const auto command = static_cast<PromotionCommand>(sfsCommand.Command());
    if (command != PromotionCommand::Update && command != PromotionCommand::Remove) return;
    // Needed by both commands, so it is read once before the branch, and a bad list is rejected
    // whether or not the module is registered.
    const auto ids = Push::RequiredIntArray(*sfsParams.Params(), "p");
    const auto promotion = Push::RestModule<WebService::Promotion::PromotionManager>();
    if (!promotion) return;
    if (command == PromotionCommand::Update) promotion->UpdatePromotion(ids);
    else promotion->RemovePromotion(ids);
}

} // namespace Com::Ombrix::Smartfox::Promotion
