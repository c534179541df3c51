#pragma once

#include "platform/realtime/ParamObject.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace Com::Ombrix::Smartfox::Setting {

// The command numbers of the prefix "gs".
struct GameSettingCommand {
    static constexpr int RemoveVariant = 1;
    static constexpr int RemoveBet = 2;
    static constexpr int UpdateBet = 3;
    static constexpr int AddBet = 4;
};

// The records of the game-setting notices; a required key that is missing or of another type
// throws Base::RecordError.

struct VariantRemoveMessage {
    explicit VariantRemoveMessage(const Platform::Realtime::ParamObject& param);
    int VariantId;
};

struct BetRemoveMessage {
    explicit BetRemoveMessage(const Platform::Realtime::ParamObject& param);
    int BetId;
};

struct BetUpdateMessage {
    explicit BetUpdateMessage(const Platform::Realtime::ParamObject& param);
    int BetId;
    // A GameBetLockStatus value.
    int LockType;
    // Epoch milliseconds.
    std::int64_t FromTime;
    std::int64_t ToTime;
    bool Playable;
};

class AddBetMessage {
public:
    explicit AddBetMessage(const Platform::Realtime::ParamObject& param);
    virtual ~AddBetMessage() = default;

    int BetId;
    // A GameBetLockStatus value.
    int LockType;
    std::int64_t FromTime;
    std::int64_t ToTime;
    bool Playable;
    int VariantId;
    int Cost;
    // A GameBetType value.
    int Type;
    // The bet under the keys of the REST bet record, for the catalogue to read as a loaded bet;
    // left empty here, filled by the game's own record.
    nlohmann::json Data = nlohmann::json::object();
};

// Adds the bet's round count ("bmr") and fills Data.
class DornvaleAddBetMessage final : public AddBetMessage {
public:
    explicit DornvaleAddBetMessage(const Platform::Realtime::ParamObject& param);
    int MaxRound;
};

} // namespace Com::Ombrix::Smartfox::Setting
