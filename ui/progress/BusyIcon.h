#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Com::Ombrix::View {

// Shows the busy marker or the online marker; either may be absent.
class BusyIcon : public Engine::Behaviour {
public:
    void SetIsBusy(bool isBusy) {
        if (Busy) Busy->SetActive(isBusy);
        if (Online) Online->SetActive(!isBusy);
    }

    Engine::Ref<Engine::GameObject> Busy;
    Engine::Ref<Engine::GameObject> Online;
};

} // namespace Com::Ombrix::View
