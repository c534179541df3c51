#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Com::Ombrix::Core {

// The application controller, a persistent singleton: the first one is Instance and survives scene
// loads. Here it holds what the scene switcher and the popup manager read of it.
class Controller : public Engine::Behaviour {
public:
    static Controller* Instance() { return _instance.Get(); }

    // True from StartLoadScene to EndLoadScene.
    bool IsLoadindScene() const { return _isLoadindScene; }
    void StartLoadScene() { _isLoadindScene = true; }
    void EndLoadScene() { _isLoadindScene = false; }

    // The device is treated as a tablet; true until the controller has decided.
    bool IsTablet = true;

    // Written by the table module at each leave: a game was played at a table that is not special.
    // Consumed after the next home-scene load.
    bool IsShowFreeAds = false;

protected:
    void Awake() override;

private:
    static inline Engine::Ref<Controller> _instance;
    bool _isLoadindScene = false;
};

} // namespace Com::Ombrix::Core
