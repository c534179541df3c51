/*
 * Stores the overriding values and asks for a layout rebuild when one of them really changes.
 */
#include "platform/gui/LayoutElement.h"

#include "platform/gui/RectTransform.h"

namespace Engine::Gui {

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (_ignoreLayout == ignore) return;
    _ignoreLayout = ignore;
    SetDirty();
}

void LayoutElement::SetLayoutPriority(int priority) {
    if (_layoutPriority == priority) return;
    _layoutPriority = priority;
    SetDirty();
}

void LayoutElement::Set(float& field, float value) {
    if (field == value) return;
    field = value;
    SetDirty();
}

void LayoutElement::SetDirty() const {
    // Without a RectTransform the cast gives null, which MarkLayoutForRebuild ignores.
    LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(GetTransform()));
}

} // namespace Engine::Gui
