/*
 * Stores the shadow's settings and marks the object's graphic for new vertices only when a value
 * really changes; without a graphic the value is just stored.
 */
#include "platform/gui/Shadow.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Graphic.h"

namespace Engine::Gui {

void Shadow::SetEffectDistance(Vector2 distance) {
    if (_effectDistance == distance) return;
    _effectDistance = distance;
    Redraw();
}

void Shadow::SetEffectColor(Engine::Color color) {
    if (_effectColor == color) return;
    _effectColor = color;
    Redraw();
}

void Shadow::Redraw() const {
    if (auto* graphic = GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

} // namespace Engine::Gui
