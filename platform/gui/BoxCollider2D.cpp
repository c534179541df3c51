/*
 * Finds which enabled collider the mouse pointer is over and tells the handlers on the objects it
 * leaves and enters. Colliders join a shared list when enabled and drop out when disabled, and the
 * first one enabled also installs the frame hook. TrackPointer walks that list and compares the
 * result with the collider remembered from its last run, so a pointer resting on one collider
 * sends nothing.
 */
#include "platform/gui/BoxCollider2D.h"

#include "platform/engine/FrameHooks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Camera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace Engine::Gui {
namespace {

struct State {
    std::vector<BoxCollider2D*> colliders;  // enabled, in the order they were enabled
    // A Ref and not a plain pointer, as the collider may be destroyed between two frames.
    Ref<BoxCollider2D> hovered;
    bool hooked = false;
};

State& S() {
    static State state;
    return state;
}

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

void Tell(const BoxCollider2D& collider, void (IMouseHoverHandler::*hook)()) {
    for (IMouseHoverHandler* handler : collider.GetGameObject()->GetComponents<IMouseHoverHandler>()) {
        // A handler that is no Behaviour has no enabled state to check, so it is told regardless.
        if (const auto* behaviour = dynamic_cast<const Behaviour*>(handler); behaviour && !behaviour->IsActiveAndEnabled())
            continue;
        (handler->*hook)();
    }
}

} // namespace

bool BoxCollider2D::OverlapPoint(Vector3 world) const {
    const Vector3 local = GetTransform()->InverseTransformPoint(world);
    // Points on the edge count as inside: size 1 at offset 0 covers -0.5 to 0.5 on both axes.
    return std::abs(local.x - _offset.x) <= _size.x / 2 && std::abs(local.y - _offset.y) <= _size.y / 2;
}

void BoxCollider2D::OnEnable() {
    auto& s = S();
    // One hook serves all colliders and stays when the last is disabled; the walk then finds
    // nothing.
    if (!s.hooked) {
        s.hooked = true;
        FrameHooks::Add(FramePhase::BeforeUpdate, &BoxCollider2D::TrackPointer);
    }
    s.colliders.push_back(this);
}

void BoxCollider2D::OnDisable() { std::erase(S().colliders, this); }

void BoxCollider2D::TrackPointer() {
    auto& s = S();
    const Vector3 mouse = Input::MousePosition();
    const Camera* camera = Camera::Main();
    const Vector3 point = camera ? camera->ScreenToWorldPoint({mouse.x, mouse.y, 0}) : Vector3{mouse.x, mouse.y, 0};
    const Vector3 forward = camera ? camera->Forward() : Vector3{0, 0, 1};

    BoxCollider2D* over = nullptr;
    float nearest = std::numeric_limits<float>::infinity();
    for (BoxCollider2D* collider : s.colliders) {
        const float depth = Dot(collider->GetTransform()->Position() - point, forward);
        // Equal depth is let through, so of depths 3, 5 and 3 the third collider wins. Only a
        // camera rules out what lies behind the point.
        if ((camera && depth < 0) || depth > nearest || !collider->OverlapPoint(point)) continue;
        nearest = depth;
        over = collider;
    }
    if (s.hovered.Get() == over) return;
    // What it leaves may have gone inactive: then none of its behaviours hears of it.
    const Ref<BoxCollider2D> left = std::exchange(s.hovered, over);
    // Handlers run after the walk over the list, so one that enables or disables a collider cannot
    // change it midway.
    if (left) Tell(*left, &IMouseHoverHandler::OnMouseExit);
    if (s.hovered) Tell(*s.hovered, &IMouseHoverHandler::OnMouseEnter);
}

} // namespace Engine::Gui
