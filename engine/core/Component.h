#pragma once

#include "engine/core/Handle.h"

#include <memory>

namespace engine {

class Object;
class Scene;
class Transform;

// Behaviour attached to a scene object. Lifecycle: Awake (once, when its object is first active),
// OnEnable/OnDisable (each time it becomes active and enabled, or stops being), Start (once, before its
// first Update, in the frame after it was added when added during a frame), Update (every frame),
// OnDestroy (at the end of the frame in which it or its object was destroyed, if it was awoken).
class Component {
public:
    Component() = default;
    // Copies carry field values only; the copy belongs to no object until attached.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    Object& GetObject() const { return *object_; }
    bool IsAttached() const { return object_ != nullptr; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return !lifetime_->alive; }
    std::weak_ptr<Lifetime> GetLifetime() const { return lifetime_; }

    template <class T>
    T* GetComponent() const;

    // A copy of this component with the same field values (Instantiate uses it).
    virtual std::unique_ptr<Component> Clone() const = 0;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Object;
    friend class Scene;

    Object* object_ = nullptr;
    std::shared_ptr<Lifetime> lifetime_ = std::make_shared<Lifetime>();
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable ran without a matching OnDisable
};

// Base for concrete components: supplies Clone() from the copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace engine
