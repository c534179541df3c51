/*
 * Requests the player's purchase statistics and passes the count on to analytics.
 */
#include "webservice/purchase/TransactionManager.h"

#include "webservice/purchase/TransactionStats.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Transaction {

void TransactionManager::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&TransactionManager::_service);
}

void TransactionManager::LoadAnalytics() {
    // The callback captures nothing, so it does not depend on this manager when the reply arrives.
    // Only the count is used; the spend is left unread.
    _service->LoadTransactionStats([](const Response& response) {
        const auto* stats = response.DataAs<TransactionStats>();
        if (response.Code != ResponseCode::Ok || !stats) return;
        Helper::AnalyticsHelper::Instance().UserProperty.SetPurchasePerGame(stats->CountByApp);
    });
}

} // namespace Com::Ombrix::WebService::Transaction
