/*
 * Answers what the groups on an object and its ancestors add up to by climbing the parent chain on
 * each query. Nothing is cached, so a changed flag or a new parent counts at the next call.
 */
#include "platform/gui/CanvasGroup.h"

#include "platform/engine/GameObject.h"

#include <algorithm>

namespace Engine::Gui {
namespace {

// Visits the enabled groups on `object` and above it, nearest first, until one ignores its parents
// or `visit` returns false.
template <class F> void ForEachGroup(const GameObject& object, F&& visit) {
    for (const Transform* t = object.GetTransform(); t; t = t->Parent()) {
        const bool goOn = t->GetGameObject()->VisitComponents<CanvasGroup>([&visit](const CanvasGroup& group) {
            // True means keep climbing. A disabled group is passed over entirely, so its
            // ignore-parents flag does not end the climb either.
            return !group.IsActiveAndEnabled() || (visit(group) && !group.IgnoreParentGroups());
        });
        if (!goOn) return;
    }
}

} // namespace

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::GroupAlpha(const GameObject& object) {
    float alpha = 1;
    ForEachGroup(object, [&alpha](const CanvasGroup& g) {
        alpha *= g.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object) {
    bool allowed = true;
    // The assignment is also the visitor's answer, so the first group that refuses ends the walk
    // with the result already false.
    ForEachGroup(object, [&allowed](const CanvasGroup& g) { return allowed = g.Interactable(); });
    return allowed;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&blocks](const CanvasGroup& g) { return blocks = g.BlocksRaycasts(); });
    return blocks;
}

} // namespace Engine::Gui
