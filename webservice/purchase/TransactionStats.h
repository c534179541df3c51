#pragma once

#include <nlohmann/json.hpp>

namespace Com::Ombrix::WebService::Transaction {

// The "data" of GET credit/transaction/stats.
struct TransactionStats {
    explicit TransactionStats(const nlohmann::json& data);

    // Store purchases of the player.
    int CountByApp = 0;
    // The amount spent, taken to a whole number (halves to even) as the statistics count it.
    float SpendByApp = 0;
};

} // namespace Com::Ombrix::WebService::Transaction
