#pragma once

#include "engine/core/Math.h"

namespace engine {

class Object;

// Placement of an object relative to its parent. The drawing plane is z = 0; z is kept as given.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Moved();
    }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q;
        Moved();
    }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Moved();
    }

    Vector3 Position() const { return LocalToWorldMatrix().MultiplyPoint({}); }
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 LossyScale() const;

    Matrix4x4 LocalMatrix() const { return Matrix4x4::TRS(localPosition_, localRotation_, localScale_); }
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocalMatrix().MultiplyPoint(world); }

    Object& GetObject() const { return owner_; }
    Transform* Parent() const;

    void CopyPlacementFrom(const Transform& other) {
        localPosition_ = other.localPosition_;
        localRotation_ = other.localRotation_;
        localScale_ = other.localScale_;
        Moved();
    }

    // The object was given another parent: its world placement, and its descendants', is found anew.
    void ParentChanged() { Moved(); }

private:
    // Marks this world matrix and those below it to be found again. A matrix that is current has
    // current ones above it, so one already marked has its whole subtree marked.
    void Moved();

    Object& owner_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4x4 world_;
    mutable bool worldCurrent_ = false;
};

} // namespace engine
