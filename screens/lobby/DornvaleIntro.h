#pragma once

#include "screens/lobby/Intro.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Com::Ombrix::Dornvale::View {

// The product's lobby root view. The first one is Instance and survives scene loads.
class DornvaleIntro : public Com::Ombrix::View::Intro {
public:
    static DornvaleIntro* Instance() { return _instance.Get(); }

    // Refreshes the lobby's main menu.
    virtual void UpdateUI() {}

protected:
    void Awake() override {
        if (_instance) {
            Engine::Object::Destroy(GetGameObject());
            return;
        }
        _instance = this;
        Engine::Object::DontDestroyOnLoad(GetGameObject());
    }
    void OnInit() override { Ready = true; }

private:
    static inline Engine::Ref<DornvaleIntro> _instance;
};

} // namespace Com::Ombrix::Dornvale::View
