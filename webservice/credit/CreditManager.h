#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/credit/CreditRecords.h"
#include "webservice/credit/ICreditService.h"

#include "core/di/Inject.h"
#include "platform/base/Event.h"

#include <memory>

namespace Com::Ombrix::WebService::Credit {

// The player's chips, rubies and VIP flag as the server last reported them. The client never
// computes a total: every change comes pushed or reloaded from the server.
class CreditManager final : public IWSModule, public Core::IInjectable {
public:
    // Each raised with the manager as sender.
    Base::Event<UpdateCreditEventArgs> UpdateCreditHandler;
    // When the start-up chip load answers, whatever its code.
    Base::Event<ChipLoadedArgs> LoadCreditComplete;
    // When a ruby load answers, whatever its code.
    Base::Event<UpdateRubyArgs> UpdateRubyHandler;
    Base::Event<VipStatusUpdatedArgs> VipStatusUpdatedHandler;
    // Only for a pushed flag, before VipStatusUpdatedHandler.
    Base::Event<VipStatusUpdatedArgs> VipStatusChangedHandler;

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    // Chips, then rubies, then the VIP flag, without waiting between them.
    void Initialize() override;
    // Keeps the VIP flag.
    void Dispose() override;

    int Chip() const { return _chip; }
    int Ruby() const { return _ruby; }
    // False until the first VIP load answers.
    bool IsNonVip() const { return _isNonVip; }

    void ReloadCredit();
    // A new total from the server; `type` is a CreditEarnType value.
    void UpdateCredit(int value, int type);
    void LoadRuby();
    // A pushed VIP flag.
    void VipStatusUpdate(bool isVip);

private:
    void LoadChip();
    void LoadVip();

    std::shared_ptr<ICreditService> _service;
    int _chip = 0;
    int _ruby = 0;
    bool _isNonVip = false;
};

} // namespace Com::Ombrix::WebService::Credit
