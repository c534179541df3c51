#pragma once

#include <memory>

namespace Com::Ombrix::Helper {

// When the store-rating popup is offered: after a win, once enough wins were counted since the last
// offer, unless this version was already rated or the player has declined.
class RateHelper {
public:
    static RateHelper& Instance();

    // True resets the win count.
    bool ShowRate(int rateGame, bool isWinner);
    void UpdateRateWin(bool isWinner);
    void AcceptRate();
    bool HasShowRate() const;
    void SetHasShowRate(bool value);
    bool CheckRateVersion() const;
};

} // namespace Com::Ombrix::Helper
