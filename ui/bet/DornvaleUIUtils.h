#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"

#include <cstdint>
#include <string>

namespace Com::Ombrix::Dornvale::WebService::Game {
class DornvaleGameBet;
}

namespace Com::Ombrix::View::Common {

// Kept for the application's life: the two shared button sprites and the text of a bet's
// unlocked hours.
class DornvaleUIUtils : public Engine::Behaviour {
public:
    static DornvaleUIUtils* Instance() { return _instance.Get(); }

    Engine::Gui::SpritePtr GetGreenButton() const { return GreenButton120Sprite; }
    Engine::Gui::SpritePtr GetRedButton() const { return RectButton120Sprite; }
    // Empty without a bet.
    std::string GetTimeLockText(const Dornvale::WebService::Game::DornvaleGameBet* betItem) const;
    // One instant in local time: the hour, the hour word, and the minute unless it is 0.
    static std::string HourText(std::int64_t epochMilliseconds);

    Engine::Gui::SpritePtr GreenButton120Sprite;
    Engine::Gui::SpritePtr RectButton120Sprite;

protected:
    void Awake() override;

private:
    static inline Engine::Ref<DornvaleUIUtils> _instance;
};

} // namespace Com::Ombrix::View::Common
