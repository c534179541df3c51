/*
 * Turns anchors, pivot, anchored position and size delta into a size and a local position within
 * the parent's rectangle. The setters store their value and call Place, which goes on to the
 * children only if this rectangle changed. The other way round, a local position set from outside
 * is turned back into an anchored position. The transform callbacks decide which of the two leads.
 */
#include "platform/gui/RectTransform.h"

#include "platform/engine/Behaviour.h"
#include "platform/gui/Axis.h"

#include <typeinfo>
#include <unordered_map>

namespace Engine::Gui {
namespace {

Vector2 Times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

// Layouts resize many rectangles whose components mostly take no notice, and a failed cast is the
// slow kind: what a component type is is found once per type.
struct HandlerKind {
    bool handler, behaviour;
};

const HandlerKind& KindOf(const Component& component) {
    static std::unordered_map<const std::type_info*, HandlerKind> kinds;
    auto [it, added] = kinds.try_emplace(&typeid(component));
    if (added)
        it->second = {dynamic_cast<const IRectTransformDimensionsHandler*>(&component) != nullptr,
                      dynamic_cast<const Behaviour*>(&component) != nullptr};
    return it->second;
}

} // namespace

// Anchored position and size delta keep their numbers, so the rectangle itself moves or stretches
// with the anchor.
void RectTransform::SetAnchorMin(Vector2 anchor) {
    _anchorMin = anchor;
    Place();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    _anchorMax = anchor;
    Place();
}

void RectTransform::SetPivot(Vector2 pivot) {
    _pivot = pivot;
    Place();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    _anchoredPosition = position;
    Place();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    _sizeDelta = size;
    Place();
}

Vector2 RectTransform::OffsetMin() const { return _anchoredPosition - Times(_sizeDelta, _pivot); }

// Moves the lower left corner and leaves the upper right where it is. With size 100, pivot 0.5 and
// position 0, going from -50 to -30 is a change of 20: the size becomes 80 and the position 10, so
// the far edge stays at 50.
void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 change = offset - OffsetMin();
    _sizeDelta -= change;
    _anchoredPosition += Times(change, Vector2::One() - _pivot);
    Place();
}

Vector2 RectTransform::OffsetMax() const { return _anchoredPosition + Times(_sizeDelta, Vector2::One() - _pivot); }

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - OffsetMax();
    _sizeDelta += change;
    _anchoredPosition += Times(change, _pivot);
    Place();
}

// The origin is the pivot: a size of 100 by 40 with a central pivot starts at -50, -20.
Rect RectTransform::GetRect() const { return {-_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y}; }

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vector3{r.XMin(), r.YMin()}, Vector3{r.XMin(), r.YMax()}, Vector3{r.XMax(), r.YMax()}, Vector3{r.XMax(), r.YMin()}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    for (auto& c : corners) c = TransformPoint(c);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    // Takes off what the anchors already give. In a parent of 400 with anchors 0 and 1, a size of
    // 300 needs a delta of -100.
    AxisOf(_sizeDelta, a) = size - AxisOf(ParentRect().Size(), a) * (AxisOf(_anchorMax, a) - AxisOf(_anchorMin, a));
    Place();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    AxisOf(_anchorMin, axis) = AxisOf(_anchorMax, axis) = fromEnd ? 1.0f : 0.0f;
    AxisOf(_sizeDelta, axis) = size;
    const float pivot = AxisOf(_pivot, axis);
    // The position is that of the pivot, not of the edge. For inset 10, size 100 and pivot 0.5 it
    // is 60 from the left or bottom, and -60 from the right or top.
    AxisOf(_anchoredPosition, axis) = fromEnd ? -inset - size * (1 - pivot) : inset + size * pivot;
    Place();
}

Rect RectTransform::ParentRect() const {
    const auto* parent = Engine::Detail::ComponentAs<const RectTransform>(Parent());
    // Without a RectTransform above, the parent counts as empty: anchors add nothing and the size
    // is the size delta.
    return parent ? parent->GetRect() : Rect{};
}

void RectTransform::Place() {
    _localIsTruth = false;
    _placedUnder = Parent();
    const Rect parent = ParentRect();
    _size = Times(parent.Size(), _anchorMax - _anchorMin) + _sizeDelta;
    const Vector2 reference = AnchorReference(parent);
    const Vector3 local{reference.x + _anchoredPosition.x, reference.y + _anchoredPosition.y, LocalPosition().z};
    _placedPosition = local;
    if (!Same(Vector2(LocalPosition()), Vector2(local))) {
        // The flag makes OnLocalPlacementChanged ignore this change, which comes from the anchored
        // position and must not be read back into it.
        _placing = true;
        SetLocalPosition(local);
        _placing = false;
    }
    PlaceChildrenIfResized();
}

void RectTransform::PlaceChildrenIfResized() {
    // The children's anchors are fractions of this rectangle: they move when it changes.
    if (GetRect() == _placedRect) return;
    _placedRect = GetRect();
    for (Transform* child : Children())
        if (auto* rect = dynamic_cast<RectTransform*>(child)) rect->Place();
    // Comes after the children are placed, so handlers find them already fitted to the new
    // rectangle.
    NotifyDimensionsChange();
}

void RectTransform::NotifyDimensionsChange() const {
    for (Component* component : GetGameObject()->GetComponents<Component>()) {
        const HandlerKind& kind = KindOf(*component);
        if (!kind.handler || (kind.behaviour && !static_cast<const Behaviour*>(component)->IsActiveAndEnabled())) continue;
        dynamic_cast<IRectTransformDimensionsHandler*>(component)->OnRectTransformDimensionsChange();
    }
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    // The point that the anchored position counts from. In a parent 400 wide with a central pivot,
    // anchors 0 and 0.5 with pivot 0.5 give 0.25, so -200 + 100 = -100.
    return parent.Min() + Times(parent.Size(), Lerp(_anchorMin, _anchorMax, _pivot));
}

// The reverse of the position step in Place: the rectangle stays where it is and the anchored
// position is made to match.
void RectTransform::AdoptLocalPosition() {
    _anchoredPosition = Vector2(LocalPosition()) - AnchorReference(ParentRect());
    _placedPosition = LocalPosition();
}

void RectTransform::OnLocalPlacementChanged() {
    if (_placing) return;
    // If x and y are as placed, something else changed, such as the depth, and the anchored
    // position still holds.
    if (Same(Vector2(LocalPosition()), Vector2(_placedPosition))) {
        _placedPosition = LocalPosition();
        return;
    }
    AdoptLocalPosition();
    // Tells OnTransformParentChanged to keep this position; Place clears it again.
    _localIsTruth = true;
}

void RectTransform::OnTransformChildrenChanged() {
    // A child created under this one arrives last and was never placed against it; a child moved
    // here placed itself when its parent changed.
    if (Children().empty()) return;
    if (auto* rect = dynamic_cast<RectTransform*>(Children().back()); rect && rect->_placedUnder != this) rect->Place();
}

void RectTransform::OnTransformParentChanged() {
    if (!_localIsTruth) {
        Place();
        return;
    }
    // The local position was just set (the world position kept): the anchored position follows it.
    _size = Times(ParentRect().Size(), _anchorMax - _anchorMin) + _sizeDelta;
    AdoptLocalPosition();
    _localIsTruth = false;
    _placedUnder = Parent();
    // The local position is kept, but stretched anchors can give another size under the new
    // parent, and the children must follow that.
    PlaceChildrenIfResized();
}

} // namespace Engine::Gui
