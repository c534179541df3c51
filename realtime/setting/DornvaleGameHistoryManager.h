#pragma once

#include "realtime/setting/GameHistoryManager.h"

namespace Com::Ombrix::Dornvale {

// Reads the last game's result from the card game's game-end record.
class DornvaleGameHistoryManager final : public Smartfox::Setting::GameHistoryManager {
protected:
    Smartfox::Setting::GameHistory Parse(const Platform::Realtime::ParamObject& param) override;
};

} // namespace Com::Ombrix::Dornvale
