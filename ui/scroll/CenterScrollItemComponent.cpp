/*
 * Finds how far a row lies from the content's pivot and sets the content's anchored height from
 * that in one step, without animation.
 */
#include "ui/scroll/CenterScrollItemComponent.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Canvas.h"

namespace Com::Ombrix::Dornvale::View::Component {

using Engine::Vector3;
using Engine::Gui::RectTransform;

void CenterScrollItemComponent::CenterItem(Engine::GameObject* obj) {
    if (!obj) return;
    if (auto* rect = dynamic_cast<RectTransform*>(obj->GetTransform())) SnapTo(rect);
}

void CenterScrollItemComponent::SnapTo(RectTransform* target) {
    Engine::Gui::ScrollRect* scroll = scrollRect.Get();
    RectTransform* content = contentPanel.Get();
    if (!scroll || !content || !target) return;
    // The rows' places are read below: bring the layout up to date first.
    Engine::Gui::Canvas::ForceUpdateCanvases();
    const Engine::Transform* space = scroll->GetTransform();
    // Both points are taken into the scroll object's space. A content pivot at y 0 and a row at
    // -350 give 350, which raises the content by that much. Row and content scroll together, so
    // the present scroll position does not alter the result.
    const Vector3 d = space->InverseTransformPoint(content->Position()) - space->InverseTransformPoint(target->Position());
    content->SetAnchoredPosition({content->AnchoredPosition().x, d.y});
}

} // namespace Com::Ombrix::Dornvale::View::Component
