/*
 * Sends the piggy-bank requests through WSManager, each with the type its reply is parsed into. No
 * path carries an id, unlike the shop's, so the server is never told here which pot is meant.
 */
#include "webservice/piggybank/PiggyBankService.h"

#include "webservice/piggybank/PiggyBank.h"
#include "webservice/purchase/Be2billPaymentInfo.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::PiggyBank {

void PiggyBankService::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&PiggyBankService::_wsManager);
}

void PiggyBankService::LoadPiggy(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<PiggyBank>(), "piggybank");
}

void PiggyBankService::PurchaseItem(int store, const std::string& payload, WSManager::Action callback) {
    RequestData fields;
    fields.AddField("payload", payload);
    fields.AddField("store", store);
    // The receipt travels as a form field with the store number beside it, and the reply is plain
    // text.
    _wsManager->Load(std::move(callback), ContentType::Text(), "piggybank/buy", std::move(fields), "POST");
}

void PiggyBankService::LoadBe2billInfo(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<Be2bill::Be2billPaymentInfo>(), "piggybank/be2bill");
}

} // namespace Com::Ombrix::WebService::PiggyBank
