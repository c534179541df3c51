#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace Engine::Gui {

// A drop shadow drawn under the graphic on the same object, offset by the effect distance.
class Shadow : public Behaviour {
public:
    Vector2 EffectDistance() const { return _effectDistance; }
    void SetEffectDistance(Vector2 distance);
    Engine::Color EffectColor() const { return _effectColor; }
    void SetEffectColor(Engine::Color color);

protected:
    void OnEnable() override { Redraw(); }
    void OnDisable() override { Redraw(); }

private:
    void Redraw() const;

    Vector2 _effectDistance{1, -1};
    Engine::Color _effectColor{0, 0, 0, 0.5f};
};

} // namespace Engine::Gui
