/*
 * Ties each balance call to its path and record type and passes it to WSManager::Load, whose
 * defaults make it a GET with no fields beyond the common ones.
 */
#include "webservice/credit/CreditService.h"

#include "webservice/credit/CreditRecords.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Credit {

void CreditService::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&CreditService::_wsManager); }

void CreditService::GetCredit(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<AccountCredit>(), "credit/account");
}

void CreditService::GetRuby(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<AccountRuby>(), "ruby");
}

} // namespace Com::Ombrix::WebService::Credit
