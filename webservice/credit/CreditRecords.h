#pragma once

#include <nlohmann/json.hpp>

namespace Com::Ombrix::WebService::Credit {

// Why the chip total changed, as the server sends it with a pushed total; other numbers pass
// through unchanged, and -1 marks a plain reload.
struct CreditEarnType {
    static constexpr int GameWin = 2;
    static constexpr int GameLose = 3;
    static constexpr int CreditBuy = 11;
    static constexpr int CreditPromotion = 25;
    static constexpr int Gift = 120;
    static constexpr int SlotBuy = 28;
    static constexpr int SlotSpin = 29;
    static constexpr int Reload = -1;
};

// The "data" of GET credit/account.
struct AccountCredit {
    explicit AccountCredit(const nlohmann::json& data);

    bool IsVip = false;
    int Credit = 0;
};

// The "data" of GET ruby.
struct AccountRuby {
    explicit AccountRuby(const nlohmann::json& data);

    int Ruby = 0;
};

struct UpdateCreditEventArgs {
    int Value = 0;   // the new chip total
    int Change = 0;  // the gain, never negative
    int Type = CreditEarnType::Reload;
};

struct ChipLoadedArgs {
    int Chip = 0;
};

struct UpdateRubyArgs {
    int Ruby = 0;
};

struct VipStatusUpdatedArgs {
    bool IsVip = false;
};

} // namespace Com::Ombrix::WebService::Credit
