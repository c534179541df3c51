#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace Com::Ombrix::WebService::Block {

// One blocked account and the instant its block ends.
struct BlockAccount {
    BlockAccount() = default;
    BlockAccount(int id, std::int64_t time) : Time(time), Id(id) {}

    // Whole seconds since 1970-01-01 UTC.
    std::int64_t Time = 0;
    int Id = 0;

    friend bool operator==(const BlockAccount&, const BlockAccount&) = default;
};

// Stored as {"Time":T,"Id":N}, in that order.
void to_json(nlohmann::ordered_json& json, const BlockAccount& entry);
// Both keys must hold integers; anything else throws nlohmann::json's errors.
void from_json(const nlohmann::ordered_json& json, BlockAccount& entry);

} // namespace Com::Ombrix::WebService::Block
