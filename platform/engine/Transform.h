#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine {

// Placement and hierarchy; every game object has exactly one, made with it. Children are kept in
// sibling order (drawn in that order, later ones on top). Scale is taken per axis without shear.
// A derived transform (the GUI's rect transform) hooks in through the protected virtuals.
class Transform : public Component {
public:
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 LossyScale() const;

    // From this transform's local space to world space, and back.
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;

    Transform* Parent() const { return _parent; }
    Transform* Root() const;
    // With worldPositionStays the world position, rotation and scale are kept; otherwise the
    // local ones. A parent inside this transform's own subtree is refused (logged).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform* ancestor) const;  // itself included

    std::size_t ChildCount() const { return _children.size(); }
    Transform* GetChild(std::size_t index) const { return _children.at(index); }
    const std::vector<Transform*>& Children() const { return _children; }
    // A child by name, or a descendant by a path of names joined with "/"; inactive ones included.
    Transform* Find(std::string_view path) const;

    // Among the siblings (the scene's roots for a root).
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);  // clamped to the last place
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

protected:
    // After the parent changed, before any enable or disable hooks it causes.
    virtual void OnTransformParentChanged() {}
    // After a child was added, removed or moved among its siblings.
    virtual void OnTransformChildrenChanged() {}
    // After the local position, rotation or scale was set.
    virtual void OnLocalPlacementChanged() {}

private:
    friend class Detail::World;

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
};

} // namespace Engine

#include "platform/engine/GameObject.h"  // so that a transform's component lookups are usable
