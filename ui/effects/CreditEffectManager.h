#pragma once

#include "ui/core/BaseView.h"

#include "platform/base/Enumerator.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace Com::Ombrix::WebService::Credit {
struct UpdateCreditEventArgs;
}

namespace Com::Ombrix::View::Component {

// Kept across scenes: plays the chip-gain panel for every gain that is not a game's result, a slot
// machine's or a plain reload; panels never overlap, a later gain waits for the one showing.
class CreditEffectManager : public BaseView {
public:
    static CreditEffectManager* Instance() { return _instance.Get(); }

    Engine::Prefab _baseParticleBigChip;  // its root carries a ParticleBigChip

protected:
    void Awake() override;
    void Start() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnUpdateCredit(const void* sender, const WebService::Credit::UpdateCreditEventArgs& args);
    Base::Enumerator WaitAndSpawn(int change, int before, int type);
    void Spawn(int change, int before, int type);

    static inline Engine::Ref<CreditEffectManager> _instance;
};

// The manager with its panel template, for the scene that starts the application.
Engine::GameObject* BuildCreditEffectManager(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Component
