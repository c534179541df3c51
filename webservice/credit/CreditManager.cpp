/*
 * Keeps the chip and ruby totals and the VIP flag, and raises events as replies and pushed values
 * arrive. Chips and VIP status come from the same GetCredit call, but each load keeps only its own
 * part of the record. The service must be injected before Initialize or a reload is called.
 */
#include "webservice/credit/CreditManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Credit {

void CreditManager::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&CreditManager::_service); }

void CreditManager::Initialize() {
    LoadChip();
    LoadRuby();
    LoadVip();
}

// WSManager drops replies to calls sent before the disconnect, so a late one cannot refill the
// zeroed totals.
void CreditManager::Dispose() { _chip = _ruby = 0; }

void CreditManager::LoadChip() {
    _service->GetCredit([this](const Response& response) {
        if (const auto* credit = response.DataAs<AccountCredit>(); response.Code == ResponseCode::Ok && credit) {
            Helper::AnalyticsHelper::Instance().UserProperty.SetChip(credit->Credit);
            _chip = credit->Credit;
        }
        // After a failed load this carries the total held so far.
        LoadCreditComplete.Raise(this, ChipLoadedArgs{_chip});
    });
}

void CreditManager::LoadRuby() {
    _service->GetRuby([this](const Response& response) {
        const auto* ruby = response.DataAs<AccountRuby>();
        // A failed load resets rubies to 0, unlike chips, which keep their old total.
        _ruby = response.Code == ResponseCode::Ok && ruby ? ruby->Ruby : 0;
        UpdateRubyHandler.Raise(this, UpdateRubyArgs{_ruby});
    });
}

void CreditManager::LoadVip() {
    _service->GetCredit([this](const Response& response) {
        const auto* credit = response.DataAs<AccountCredit>();
        if (response.Code != ResponseCode::Ok || !credit) {
            // Without an answer the player counts as non-VIP, and no event announces it.
            _isNonVip = true;
            return;
        }
        _isNonVip = !credit->IsVip;
        VipStatusUpdatedHandler.Raise(this, VipStatusUpdatedArgs{credit->IsVip});
    });
}

void CreditManager::ReloadCredit() {
    _service->GetCredit([this](const Response& response) {
        // A failed reload changes nothing and raises nothing.
        if (const auto* credit = response.DataAs<AccountCredit>(); response.Code == ResponseCode::Ok && credit)
            UpdateCredit(credit->Credit, CreditEarnType::Reload);
    });
}

void CreditManager::UpdateCredit(int value, int type) {
    const int old = _chip;
    _chip = value;
    // Going from 500 to 800 gives 300; going from 800 to 500 gives 0, so listeners must read a
    // loss from the new total.
    const int change = value > old ? value - old : 0;
    if (type == CreditEarnType::CreditBuy || type == CreditEarnType::CreditPromotion) {
        Helper::AnalyticsHelper::Instance().TrackShopReceiveChip(change);
        // The new total comes without a VIP flag, so a purchase fetches the flag separately.
        LoadVip();
    } else if (type == CreditEarnType::Gift) {
        Helper::AnalyticsHelper::Instance().TrackFriendReceiveGift(change);
    }
    UpdateCreditHandler.Raise(this, UpdateCreditEventArgs{value, change, type});
}

void CreditManager::VipStatusUpdate(bool isVip) {
    // Set before both events, so a handler that reads IsNonVip sees the new value.
    _isNonVip = !isVip;
    VipStatusChangedHandler.Raise(this, VipStatusUpdatedArgs{isVip});
    VipStatusUpdatedHandler.Raise(this, VipStatusUpdatedArgs{isVip});
}

} // namespace Com::Ombrix::WebService::Credit
