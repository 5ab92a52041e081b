/*
 * Owns the top-level objects and the systems, copies and searches object trees, and drives each
 * frame. Destruction has two stages: Destroy flags things as dead at once, and ProcessDestructions
 * runs their callbacks and frees them at the end of the frame. Until then raw pointers to them
 * stay usable, which the update loop relies on. components_ is a flat list that owns nothing, so
 * entries must leave it before their components are freed.
 */
#include "engine/core/Scene.h"

#include "engine/core/CloneContext.h"

#include <algorithm>

namespace engine {

Scene::Scene() = default;

Scene::~Scene() {
    tearingDown_ = true;
    // Three passes: everything is flagged dead, then the callbacks run while all objects are still
    // in memory, and then the trees are freed. Merging them would let a callback reach an object
    // that is already gone.
    for (auto& root : roots_)
        root->MarkDestroyed();
    for (auto& root : roots_)
        RunDestroyCallbacks(*root);
    roots_.clear();
    components_.clear();
    // Systems go in reverse order of creation: later ones may rely on earlier ones.
    while (!systems_.empty()) {
        systems_.back().second.reset();
        systems_.pop_back();
    }
}

void Scene::AddSystem(TypeKey type, std::unique_ptr<SceneSystem> system) {
    // One system per type: an earlier one is destroyed before its replacement joins at the end,
    // which also makes the replacement the first to go at teardown.
    std::erase_if(systems_, [&](const auto& entry) { return entry.first == type; });
    systems_.emplace_back(type, std::move(system));
}

Object* Scene::CreateObject(std::string name, Object* parent) {
    TreeChanged();
    auto object = std::make_unique<Object>(*this, std::move(name));
    Object* raw = object.get();
    if (parent)
        parent->InsertChild(std::move(object), parent->ChildCount());
    else
        roots_.push_back(std::move(object));
    return raw;
}

// Takes the object out of its parent's list or out of roots_, where an object without a parent has
// to be. The caller must place the result elsewhere, or the object dies with it.
std::unique_ptr<Object> Scene::TakeOwnership(Object* object) {
    if (object->parent_)
        return object->parent_->DetachChild(object);
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == object; });
    std::unique_ptr<Object> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::AdoptRoot(std::unique_ptr<Object> object) {
    object->LinkParent(nullptr);
    roots_.push_back(std::move(object));
}

// Copies objects depth first, leaving out destroyed ones. The cloned components are collected with
// their new owners instead of being attached, so that no copy is registered or awoken before its
// references are redirected.
std::unique_ptr<Object> Scene::CopyTree(const Object& original,
                                        std::vector<std::pair<Object*, std::unique_ptr<Component>>>& clones) {
    auto copy = std::make_unique<Object>(*this, original.Name());
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->transform_.CopyPlacementFrom(original.transform_);
    for (auto& c : original.components_) {
        if (c->IsDestroyed())
            continue;
        clones.emplace_back(copy.get(), c->Clone());
    }
    for (auto& child : original.children_) {
        if (child->IsDestroyed())
            continue;
        auto childCopy = CopyTree(*child, clones);
        // Set directly, without LinkParent; Instantiate bumps the activation version once for the
        // whole copy.
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

Object* Scene::Instantiate(const Object& original, Object* parent, InstantiateOptions options) {
    std::vector<std::pair<Object*, std::unique_ptr<Component>>> clones;
    std::unique_ptr<Object> copy;
    {
        // Has to live through the cloning, the mapping and Redirect, and ends before the copy
        // enters the scene.
        CloneContext context;
        copy = CopyTree(original, clones);
        // Pair originals with copies in the same depth-first order CopyTree used.
        std::vector<const Object*> originals;
        // Visit skips destroyed objects just as CopyTree does, so both lists match by index. A
        // root R with children A, B (destroyed) and C gives {R, A, C} on both sides.
        original.Visit(true, [&](const Object& o) {
            originals.push_back(&o);
            return true;
        });
        std::vector<Object*> copies;
        copy->Visit(true, [&](const Object& o) {
            copies.push_back(const_cast<Object*>(&o));
            return true;
        });
        // Runs on across objects: if the root has two live components, the first one of its first
        // child is clones[2]. The loop must skip the same components as CopyTree, or the pairs
        // would shift.
        std::size_t cloneIndex = 0;
        for (std::size_t i = 0; i < originals.size() && i < copies.size(); ++i) {
            const Object* o = originals[i];
            context.Map(o->lifetime_.get(), o, copies[i], copies[i]->lifetime_);
            for (auto& c : o->components_) {
                if (c->IsDestroyed())
                    continue;
                Component* clone = clones[cloneIndex++].second.get();
                context.Map(c->lifetime_.get(), c.get(), clone, clone->lifetime_);
            }
        }
        // Comes after every pair is mapped, since a component may refer to something later in the
        // walk.
        context.Redirect();
    }
    // The option replaces the flag copied from the original's root; objects further down keep
    // theirs.
    copy->activeSelf_ = options.active;
    ActivationChanged();
    Object* raw = copy.get();
    TreeChanged();
    if (parent)
        parent->InsertChild(std::move(copy), parent->ChildCount());
    else
        roots_.push_back(std::move(copy));
    // All components are attached before any is awoken, so an Awake can already find the others in
    // the copy.
    for (auto& [owner, component] : clones)
        owner->AdoptComponent(std::move(component));
    if (raw->ActiveInHierarchy())
        raw->PropagateActivation(true);
    return raw;
}

Object* Scene::Instantiate(const Object& original, Vector3 position, Quaternion rotation,
                           InstantiateOptions options) {
    Object* copy = Instantiate(original, nullptr, options);
    // For an active copy, Awake and OnEnable have already run by now and saw the original's local
    // placement.
    copy->GetTransform().SetLocalPosition(position);
    copy->GetTransform().SetLocalRotation(rotation);
    return copy;
}

void Scene::Destroy(Object* object) {
    if (!object || object->IsDestroyed())
        return;
    // Flags the subtree at once, so a second Destroy on it or on anything in it does nothing.
    object->MarkDestroyed();
    pendingObjects_.push_back(object);
    TreeChanged();
}

void Scene::Destroy(Component* component) {
    if (!component || component->IsDestroyed())
        return;
    component->lifetime_->alive = false;
    pendingComponents_.push_back(component);
    TreeChanged();
}

Object* Scene::Find(std::string_view nameOrPath) const {
    bool isPath = nameOrPath.find('/') != std::string_view::npos;
    Object* found = nullptr;
    for (auto& root : roots_) {
        root->Visit(false, [&](const Object& o) {
            bool match = o.Name() == nameOrPath;
            if (!match && isPath) {
                std::string path = o.Path();
                // A partial path must match whole names at the end: "B/C" finds "A/B/C", where a
                // slash precedes the match, but not "A/XB/C", where an X does. The search covers
                // active objects, and the first match in depth-first order wins.
                match = path == nameOrPath ||
                        (path.size() > nameOrPath.size() &&
                         path.compare(path.size() - nameOrPath.size(), nameOrPath.size(), nameOrPath) == 0 &&
                         path[path.size() - nameOrPath.size() - 1] == '/');
            }
            if (match)
                found = const_cast<Object*>(&o);
            return !match;
        });
        if (found)
            break;
    }
    return found;
}

void Scene::Register(Component* component) {
    TreeChanged();
    components_.push_back(component);
}

void Scene::Awaken(Component* component) {
    if (component->awoken_ || component->IsDestroyed())
        return;
    // Set before the call so that an activation from inside Awake doesn't run it again.
    component->awoken_ = true;
    component->Awake();
}

void Scene::RunHooks(FramePhase phase) {
    auto it = hooks_.find(phase);
    if (it == hooks_.end())
        return;
    for (std::size_t i = 0; i < it->second.size(); ++i)
        it->second[i]();
}

void Scene::UpdateComponents() {
    // Works on a copy because Start and Update may add components; those wait for the next frame.
    // The pointers stay valid, as destroyed components are freed at the end of the frame.
    std::vector<Component*> snapshot = components_;
    for (Component* c : snapshot)
        if (!c->started_ && c->IsActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    // A separate pass, so every Start of this frame comes before the first Update. A component
    // activated during this pass has not started yet and is left for the next frame.
    for (Component* c : snapshot)
        if (c->started_ && c->IsActiveAndEnabled())
            c->Update();
}

void Scene::RunFrame(float realSeconds) {
    // Coroutines that are no component's and start during the frame wait on this scene's scheduler.
    const Scheduler::RunningScope running(scheduler_);
    time_.Advance(realSeconds);
    // The scheduler gets the new time before any hook or Update can start a wait.
    scheduler_.SetNow(time_.time);
    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::Events);
    UpdateComponents();
    scheduler_.ResumeTasks(time_.frameCount, time_.time);
    RunHooks(FramePhase::Tweens);
    RunHooks(FramePhase::Layout);
    RunHooks(FramePhase::Render);
    scheduler_.ResumeEndOfFrame(time_.frameCount);
    // Last, so that objects destroyed during the frame remain in memory through rendering and the
    // end-of-frame tasks.
    ProcessDestructions();
}

void Scene::RunDestroyCallbacks(Object& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        // OnDisable goes to components whose OnEnable ran, and OnDestroy to those that were
        // awoken. Clearing the flags first keeps a repeated pass from calling either twice.
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        if (c->awoken_) {
            c->awoken_ = false;
            c->OnDestroy();
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i)
        RunDestroyCallbacks(*object.children_[i]);
}

void Scene::ProcessDestructions() {
    if (!pendingObjects_.empty() || !pendingComponents_.empty())
        TreeChanged();
    // Callbacks may destroy more, so batches are taken until none is left.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();

        // Only the top-most destroyed objects are removed; their subtrees go with them.
        std::vector<Object*> tops;
        // If a child and then its parent were destroyed, both are pending, but the child is
        // dropped here: its parent is dead and frees it. Taking both would touch freed memory.
        for (Object* o : objects)
            if (!o->parent_ || !o->parent_->IsDestroyed())
                tops.push_back(o);
        std::vector<Component*> loose;
        // Components of a destroyed object are left out, as RunDestroyCallbacks handles them with
        // their object.
        for (Component* c : components)
            if (!c->object_->IsDestroyed())
                loose.push_back(c);

        for (Component* c : loose) {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) {
                c->awoken_ = false;
                c->OnDestroy();
            }
        }
        for (Object* o : tops)
            RunDestroyCallbacks(*o);

        // Reads each component's flag, so it must run before the lines below free them.
        std::erase_if(components_, [](Component* c) { return c->IsDestroyed(); });
        for (Component* c : loose)
            c->object_->RemoveComponent(c);
        for (Object* o : tops)
            TakeOwnership(o).reset();
    }
}

} // namespace engine
