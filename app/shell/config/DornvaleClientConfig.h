#pragma once

#include "core/port/SceneDefaultsPort.h"
#include "platform/engine/Behaviour.h"

namespace Com::Ombrix::Dornvale {

// The product's scene defaults. The first copy created is the one Instance and survives scene
// loads; a later copy destroys its own object.
class DornvaleClientConfig final : public Engine::Behaviour, public Core::ISceneDefaultsPort {
public:
    static DornvaleClientConfig* Instance();

    // The game variant while none is stored: a DORNVALE_GAME_VARIANT, EQUALZING.
    int DEFAULT_INIT_VARIANT = 2;
    // The bet preset of the create-table popup.
    int DEFAULT_CREATE_TABLE_BET = 200;
    int DEFAULT_CREATE_TABLE_MODE = 0;

    int CreateTableBet() const override { return DEFAULT_CREATE_TABLE_BET; }

protected:
    void Awake() override;
};

} // namespace Com::Ombrix::Dornvale
