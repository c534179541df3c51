#pragma once

#include "realtime/setting/GameSettingManager.h"

namespace Com::Ombrix::Dornvale {

// The product's game-setting module: a pushed bet carries its round count and is added to the
// catalogue like a loaded one.
class DornvaleGameSettingManager final : public Smartfox::Setting::GameSettingManager {
public:
    void OnReceivedMessage(const Smartfox::ISfsRspCommand& sfsCommand, const Smartfox::ISfsRspParams& sfsParams) override;
};

} // namespace Com::Ombrix::Dornvale
