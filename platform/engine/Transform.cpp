/*
 * Computes world placement on demand by walking up the parent chain; what is stored is the local
 * position, rotation and scale. World setters convert their argument into the parent's space and
 * go through the local setters, which call OnLocalPlacementChanged. Links between parents and
 * children are changed by World, to which SetParent and the sibling calls hand over.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/Debug.h"
#include "platform/engine/World.h"

namespace Engine {
namespace {

// An axis scaled to zero cannot be undone, so it yields 0 instead of infinity or NaN.
float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }

Vector3 Divide(Vector3 a, Vector3 b) { return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)}; }

} // namespace

void Transform::SetLocalPosition(Vector3 position) {
    _localPosition = position;
    OnLocalPlacementChanged();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    _localRotation = rotation;
    OnLocalPlacementChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
    _localScale = scale;
    OnLocalPlacementChanged();
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    // Scale, then rotation, then translation: with position (10, 0, 0), scale 2 and no rotation,
    // (1, 0, 0) becomes (12, 0, 0) in the parent.
    const Vector3 inParent = _localPosition + _localRotation * Vector3::Scale(_localScale, point);
    return _parent ? _parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    const Vector3 inParent = _parent ? _parent->InverseTransformPoint(point) : point;
    // Undoes TransformPoint in reverse order, outermost ancestor first: in the same example (12 -
    // 10) / 2 gives 1 back.
    return Divide(_localRotation.Inverse() * (inParent - _localPosition), _localScale);
}

Vector3 Transform::Position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

void Transform::SetRotation(Quaternion rotation) {
    SetLocalRotation(_parent ? _parent->Rotation().Inverse() * rotation : rotation);
}

Vector3 Transform::LossyScale() const {
    return _parent ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // IsChildOf counts the transform itself, so this refuses self-parenting as well as a loop.
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("SetParent: '" + Name() + "' cannot go under its own descendant '" + parent->Name() + "'");
        return;
    }
    if (worldPositionStays) {
        // The new parent's placement does not depend on this subtree, so the locals can be set first.
        const Vector3 position = Position();
        const Quaternion rotation = Rotation();
        const Vector3 scale = LossyScale();
        _localPosition = parent ? parent->InverseTransformPoint(position) : position;
        _localRotation = parent ? parent->Rotation().Inverse() * rotation : rotation;
        _localScale = parent ? Divide(scale, parent->LossyScale()) : scale;
        // The hook runs while _parent is still the old one; World changes the link below.
        OnLocalPlacementChanged();
    }
    Detail::World::Instance().SetParent(*this, parent);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (t && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        // The first child of that name is taken with no backtracking: if two are called A and the
        // second alone holds B, A/B finds nothing.
        for (const Transform* child : t->_children)
            if (child->Name() == name) {
                next = child;
                break;
            }
        t = next;
    }
    // An empty path leaves t at this and gives null.
    return const_cast<Transform*>(t == this ? nullptr : t);
}

std::size_t Transform::GetSiblingIndex() const { return Detail::World::Instance().SiblingIndex(*this); }

void Transform::SetSiblingIndex(std::size_t index) { Detail::World::Instance().SetSiblingIndex(*this, index); }

// The cast gives the largest size_t, which World clamps to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }

} // namespace Engine
