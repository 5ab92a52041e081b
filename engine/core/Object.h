#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentLists.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class Scene;

// A node of the scene tree: name, tag, layer, active flag, transform, children in sibling order, and
// components. Objects are owned by their parent (or the scene, at the top level).
class Object {
public:
    Object(Scene& scene, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene& GetScene() const { return *scene_; }

    Object* Parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: the top level), keeping its local placement.
    void SetParent(Object* parent);
    std::size_t ChildCount() const { return children_.size(); }
    Object* Child(std::size_t index) const { return children_[index].get(); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Object* FindChild(std::string_view name) const;
    // The path from the top level: "Root/Child/Grandchild".
    std::string Path() const;

    bool IsDestroyed() const { return !lifetime_->alive; }
    std::weak_ptr<Lifetime> GetLifetime() const { return lifetime_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* Attach(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        T* found = nullptr;
        ForEachComponent<T>([&](T& t, Component&) {
            found = &t;
            return false;
        });
        return found;
    }
    // Calls visit(T&, Component&) for each live component of type T (a class or an interface), in the
    // order they were added, until it returns false. Adding or removing components during the visit is
    // not allowed.
    template <class T, class F>
    bool ForEachComponent(F&& visit) const {
        for (const ComponentLists::Entry& e : componentLists_.Of<T>(components_))
            if (!e.component->IsDestroyed() && !visit(*static_cast<T*>(e.typed), *e.component))
                return false;
        return true;
    }
    // Depth-first from this object, itself first; only active objects unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Visit(includeInactive, [&](const Object& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        Visit(includeInactive, [&](const Object& o) {
            o.ForEachComponent<T>([&](T& t, Component&) {
                result.push_back(&t);
                return true;
            });
            return true;
        });
        return result;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Depth-first pre-order walk; `visit` returns false to stop. Skips inactive subtrees unless asked.
    template <class F>
    bool Visit(bool includeInactive, F&& visit) const {
        if (!includeInactive && !ActiveInHierarchy())
            return true;
        return VisitTree(includeInactive, visit);
    }

private:
    friend class Scene;

    template <class F>
    bool VisitTree(bool includeInactive, F& visit) const {
        if (IsDestroyed() || (!includeInactive && !activeSelf_))
            return true;
        if (!visit(*this))
            return false;
        for (auto& child : children_)
            if (!child->VisitTree(includeInactive, visit))
                return false;
        return true;
    }
    void PropagateActivation(bool becameActive);
    std::unique_ptr<Object> DetachChild(Object* child);
    // Every change of parent goes through here: the world matrix and the activity follow the parent.
    void LinkParent(Object* parent);
    void InsertChild(std::unique_ptr<Object> child, std::size_t index);
    void MarkDestroyed();
    void AdoptComponent(std::unique_ptr<Component> component);
    void RemoveComponent(const Component* component);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    mutable bool activeInHierarchy_ = false;
    mutable std::uint64_t activeVersion_ = 0; // the scene's activation version activeInHierarchy_ is of
    Transform transform_{*this};
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    ComponentLists componentLists_;
    std::shared_ptr<Lifetime> lifetime_ = std::make_shared<Lifetime>();
};

template <class T>
T* Component::GetComponent() const {
    return object_ ? object_->GetComponent<T>() : nullptr;
}

} // namespace engine
