#pragma once

#include "webservice/game/DornvaleGameManager.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Com::Ombrix::View::Intro {

// A bet as the lobby's bet widgets read it.
class BetData {
public:
    virtual ~BetData() = default;

    virtual int Index() const = 0;  // position in its variant's list
    virtual int Id() const = 0;
    virtual int Chip() const = 0;   // the bet's cost
    virtual int Type() const = 0;   // GameBetType
    virtual int LockType() const = 0;  // GameBetLockStatus
    virtual std::int64_t FromTime() const = 0;  // epoch milliseconds
    virtual std::int64_t ToTime() const = 0;
    virtual bool Playable() const = 0;
};

// One lobby bet over the catalogue's own record: a lock change applied to the catalogue shows
// through every holder at once.
class DornvaleBetData final : public BetData {
public:
    DornvaleBetData(int index, std::optional<WebService::Game::GameVariant> variant,
                    std::shared_ptr<Dornvale::WebService::Game::DornvaleGameBet> bet)
        : GameVariant(std::move(variant)), GameBet(std::move(bet)), _index(index) {}

    int Index() const override { return _index; }
    int Id() const override { return GameBet ? GameBet->Id : 0; }
    int Chip() const override { return GameBet ? GameBet->Cost : 0; }
    int Type() const override { return GameBet ? GameBet->Type : 0; }
    int LockType() const override { return GameBet ? static_cast<int>(GameBet->LockType) : 0; }
    std::int64_t FromTime() const override { return GameBet ? GameBet->FromTime : 0; }
    std::int64_t ToTime() const override { return GameBet ? GameBet->ToTime : 0; }
    bool Playable() const override { return GameBet && GameBet->Playable; }

    std::optional<WebService::Game::GameVariant> GameVariant;
    std::shared_ptr<Dornvale::WebService::Game::DornvaleGameBet> GameBet;
    bool IsLocked = false;

private:
    int _index;
};

using BetDataPtr = std::shared_ptr<const BetData>;

} // namespace Com::Ombrix::View::Intro
