#pragma once

#include "core/di/Inject.h"
#include "platform/base/Event.h"
#include "webservice/core/IWSModule.h"
#include "webservice/game/GameRecords.h"

#include <cstdint>
#include <vector>

namespace Com::Ombrix::WebService::Game {

// What other code reaches of the game catalogue: the variants, the bets and their locks, the
// proposed bet for a chip total and the penalty state.
class GameManager : public IWSModule, public Core::IInjectable {
public:
    Base::Event<PenaltyUpdatedArgs> PenaltyUpdatedHandler;
    // The first bet load after sign-in answered, also when it or the variant load before it failed.
    Base::Event<> BetsLoadedHandler;
    Base::Event<> BetsReloadedHandler;
    Base::Event<> BetAddedHandler;
    Base::Event<> VariantReloadHandler;

    virtual int PenaltyGame() const = 0;
    virtual int PlayedGame() const = 0;
    virtual bool IsPenalty() const = 0;
    virtual bool UpdateDefault() const = 0;
    virtual std::vector<GameVariant> Variants() const = 0;
    virtual void DefaultBetUpdated() = 0;
    // -1 when no range holds the chip total.
    virtual int GetDefaultBet(int chip) const = 0;
    // A pushed bet, with the keys of a loaded one.
    virtual void AddBet(const nlohmann::json& data) = 0;
    virtual void UpdateBet(int betId, GameBetLockStatus lockType, std::int64_t fromTime, std::int64_t toTime,
                           bool playable) = 0;
    virtual void RemoveBet(int betId) = 0;
    virtual void RemoveVariant(int variantId) = 0;
    virtual void UpdatePenalty(int penaltyGame) = 0;
    virtual void UpdatePlayedGame() = 0;
};

} // namespace Com::Ombrix::WebService::Game
