#include "engine/core/Transform.h"

#include "engine/core/Object.h"

namespace engine {

Transform* Transform::Parent() const {
    Object* parent = owner_.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 m = LocalMatrix();
    for (Transform* p = Parent(); p; p = p->Parent())
        m = p->LocalMatrix() * m;
    return m;
}

void Transform::SetPosition(Vector3 world) {
    Transform* parent = Parent();
    localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    Quaternion q = localRotation_;
    for (Transform* p = Parent(); p; p = p->Parent())
        q = p->localRotation_ * q;
    return q;
}

void Transform::SetRotation(Quaternion world) {
    Transform* parent = Parent();
    localRotation_ = parent ? parent->Rotation().Inverse() * world : world;
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = Parent(); p; p = p->Parent())
        s = Vector3::Scale(s, p->localScale_);
    return s;
}

} // namespace engine
