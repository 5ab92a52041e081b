/*
 * Keeps the scene tree consistent while objects change parent, order or activity and gain or lose
 * components. A move takes the owning pointer out of one list, relinks the parent and puts it into
 * another. Activity is cached against a version number held by the scene, so a change must bump
 * that version before activity is asked again. Operations that can change activity compare it
 * before and after, and run the enable and disable callbacks when it differs.
 */
#include "engine/core/Object.h"

#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Object::~Object() {
    // Holders of the shared lifetime must see this object as dead before its children and
    // components start to go.
    lifetime_->alive = false;
    // Children first, then our components, so that nothing outlives what it may point at.
    children_.clear();
    components_.clear();
}

bool Object::ActiveInHierarchy() const {
    // Asked for every component at every frame: kept until an object's active flag or place changes.
    if (activeVersion_ != scene_->activationVersion_) {
        // The recursion also refreshes each ancestor it reaches, and stops at one whose answer is
        // current. An object that is off itself answers without asking its parent.
        activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->ActiveInHierarchy());
        activeVersion_ = scene_->activationVersion_;
    }
    return activeInHierarchy_;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    scene_->TreeChanged();
    // Must be read before the flag changes, and the version bumped before the second read, or the
    // cached answer would come back. Switching on a child of an inactive parent gives false both
    // times, so no callbacks run.
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    scene_->ActivationChanged();
    bool now = ActiveInHierarchy();
    if (was != now)
        PropagateActivation(now);
}

void Object::PropagateActivation(bool becameActive) {
    if (IsDestroyed())
        return;
    // Index loops: callbacks may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsDestroyed())
            continue;
        if (becameActive) {
            scene_->Awaken(c);
            // Checked after Awaken, because Awake may have disabled or destroyed the component, or
            // already led to its OnEnable.
            if (c->enabled_ && !c->enabledCalled_ && !c->IsDestroyed()) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        } else if (c->enabledCalled_) {
            // Cleared before the call so that a nested change of activity can't send a second
            // OnDisable.
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
    // A child that is switched off itself was inactive before and stays so; its whole subtree is
    // left alone.
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_)
            children_[i]->PropagateActivation(becameActive);
}

void Object::AdoptComponent(std::unique_ptr<Component> component) {
    component->object_ = this;
    components_.push_back(std::move(component));
    // The lists by type are derived from components_ and have to be rebuilt after each change to
    // it.
    componentLists_.Clear();
    scene_->Register(components_.back().get());
}

void Object::RemoveComponent(const Component* component) {
    std::erase_if(components_, [&](auto& owned) { return owned.get() == component; });
    componentLists_.Clear();
}

Component* Object::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    AdoptComponent(std::move(component));
    // On an inactive object Awake and OnEnable are put off until PropagateActivation reaches the
    // component.
    if (ActiveInHierarchy()) {
        scene_->Awaken(c);
        if (c->enabled_ && !c->enabledCalled_ && !c->IsDestroyed()) {
            c->enabledCalled_ = true;
            c->OnEnable();
        }
    }
    return c;
}

std::unique_ptr<Object> Object::DetachChild(Object* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end())
        return nullptr;
    // The pointer is moved out before the erase, which would otherwise delete the child.
    std::unique_ptr<Object> owned = std::move(*it);
    children_.erase(it);
    owned->LinkParent(nullptr);
    return owned;
}

void Object::LinkParent(Object* parent) {
    parent_ = parent;
    transform_.ParentChanged();
    scene_->ActivationChanged();
}

void Object::InsertChild(std::unique_ptr<Object> child, std::size_t index) {
    child->LinkParent(this);
    // An index past the end appends.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

void Object::SetParent(Object* parent) {
    if (parent == parent_)
        return;
    scene_->TreeChanged();
    // Walks up from the new parent, and so also catches an object being made its own parent.
    // Without this, the subtree would end up owned by itself and cut off from the scene.
    for (Object* p = parent; p; p = p->parent_)
        if (p == this)
            return; // would make a cycle
    bool was = ActiveInHierarchy();
    // Between the two lists this local pointer is the sole owner of the object.
    std::unique_ptr<Object> self = scene_->TakeOwnership(this);
    if (parent)
        parent->InsertChild(std::move(self), parent->children_.size());
    else
        scene_->AdoptRoot(std::move(self));
    bool now = ActiveInHierarchy();
    if (was != now)
        PropagateActivation(now);
}

int Object::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

void Object::SetSiblingIndex(int index) {
    scene_->TreeChanged();
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    int current = GetSiblingIndex();
    if (current < 0)
        return;
    std::unique_ptr<Object> self = std::move(siblings[static_cast<std::size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    // The position is counted after the object has been taken out. In {A, B, C}, moving A to 1
    // gives {B, A, C}; 5 puts it last and a negative index first.
    std::size_t at =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(index, 0)), 0, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
}

Object* Object::FindChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name && !c->IsDestroyed())
            return c.get();
    return nullptr;
}

std::string Object::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void Object::MarkDestroyed() {
    // Only flags are set here, for the whole subtree at once; memory and callbacks are left to the
    // scene.
    lifetime_->alive = false;
    for (auto& c : components_)
        c->lifetime_->alive = false;
    for (auto& child : children_)
        child->MarkDestroyed();
}

} // namespace engine
