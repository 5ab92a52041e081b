/*
 * Derives world placement from the local values by following the owner's parents. The world matrix
 * is cached until Moved marks it stale, while rotation and scale are computed anew on each call.
 */
#include "engine/core/Transform.h"

#include "engine/core/Object.h"

namespace engine {

Transform* Transform::Parent() const {
    Object* parent = owner_.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    if (!worldCurrent_) {
        const Transform* parent = Parent();
        // Asking the parent first also makes every matrix above current, which Moved relies on
        // when it stops early.
        world_ = parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
        worldCurrent_ = true;
    }
    return world_;
}

void Transform::Moved() {
    if (!worldCurrent_)
        return;
    worldCurrent_ = false;
    for (std::size_t i = 0; i < owner_.ChildCount(); ++i)
        owner_.Child(i)->GetTransform().Moved();
}

void Transform::SetPosition(Vector3 world) {
    Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
    Quaternion q = localRotation_;
    // Ancestors multiply from the left, giving root * ... * parent * local.
    for (Transform* p = Parent(); p; p = p->Parent())
        q = p->localRotation_ * q;
    return q;
}

void Transform::SetRotation(Quaternion world) {
    Transform* parent = Parent();
    SetLocalRotation(parent ? parent->Rotation().Inverse() * world : world);
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    // Scales multiply per axis without regard to rotation: (2, 1, 1) under (3, 3, 1) gives (6, 3,
    // 1).
    for (Transform* p = Parent(); p; p = p->Parent())
        s = Vector3::Scale(s, p->localScale_);
    return s;
}

} // namespace engine
