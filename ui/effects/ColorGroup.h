#pragma once

#include "core/engine/EngineHelper.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <utility>
#include <vector>

namespace Engine::Gui {
class Graphic;
}

namespace Com::Ombrix::View::Component {

// Dims or brightens every graphic of a subtree at once by scaling the brightness of the colours
// recorded by GenerateColor; LightValue may be driven by an animation.
class ColorGroup : public Engine::Behaviour {
public:
    // The recorded colours come back and are forgotten.
    void ResetColor();
    // Records the current colour of every graphic of the object and its descendants, depth first.
    void GenerateColor();
    void SetLightValueForEffect(float value);

    float LightValue = 1;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void UpdateColor(float factor);

    std::vector<std::pair<Engine::Ref<Engine::Gui::Graphic>, Helper::EngineHelper::HSV>> _listImage;
    bool _isInit = false;
    float _oldDarkValue = -1;
};

} // namespace Com::Ombrix::View::Component
