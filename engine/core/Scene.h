#pragma once

#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/TypeKey.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// The stages of one frame that platform systems plug into, in the order they run. Between them the
// scene runs Start/Update (after Events), tasks (after Update), and after Render the end-of-frame
// waits and the destructions.
enum class FramePhase { Input, Events, Tweens, Layout, Render };

// Something the scene keeps for its whole life: a platform system (touch input, renderer, audio).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
};

struct InstantiateOptions {
    bool active = true; // the copy's own active flag; the template's is ignored
};

// The one scene: the object tree, the frame loop, time, the task scheduler and the platform systems.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Copies `original` and its subtree with every component's field values under `parent`, keeping
    // its local placement. References into the copied subtree are redirected to the copy.
    Object* Instantiate(const Object& original, Object* parent, InstantiateOptions options = {});
    // Copies at a world position and rotation, at the top level.
    Object* Instantiate(const Object& original, Vector3 position, Quaternion rotation,
                        InstantiateOptions options = {});

    // Takes effect at the end of the frame; handles read absent at once.
    void Destroy(Object* object);
    void Destroy(Component* component);

    std::size_t RootCount() const { return roots_.size(); }
    Object* Root(std::size_t index) const { return roots_[index].get(); }
    // First active object with this name, or whose path ends with this slash path ("HUD/Done").
    Object* Find(std::string_view nameOrPath) const;

    template <class T>
    T* FindFirstActive() const {
        T* found = nullptr;
        for (auto& root : roots_) {
            root->Visit(false, [&](const Object& o) {
                return o.ForEachComponent<T>([&](T& t, Component& c) {
                    if (c.Enabled())
                        found = &t;
                    return found == nullptr;
                });
            });
            if (found)
                break;
        }
        return found;
    }

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Scheduler& GetScheduler() { return scheduler_; }
    CrashReporter& GetCrashReporter() { return *crashReporter_; }

    template <class T>
    T* GetSystem() const {
        for (const auto& [type, system] : systems_)
            if (type == TypeKeyOf<T>())
                return static_cast<T*>(system.get());
        return nullptr;
    }
    // One system per type; a second of the same type replaces the first.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        AddSystem(TypeKeyOf<T>(), std::move(system));
        return ref;
    }

    void AddFrameHook(FramePhase phase, std::function<void()> hook) {
        hooks_[phase].push_back(std::move(hook));
    }

    // Runs one frame: time, input, events, Start/Update, tasks, tweens, layout, render, end of frame,
    // destructions. `realSeconds` is ignored in fixed-step mode.
    void RunFrame(float realSeconds);

    // Called by Object and Component: keep the Update list in step with the tree.
    void Register(Component* component);
    // Changes whenever the tree's shape or what is live in it changes: an object made, copied,
    // destroyed, moved in the tree or (de)activated, a component added, destroyed or (dis)abled.
    // Systems that walk the tree for components of a kind walk it again only then.
    std::uint64_t TreeVersion() const { return treeVersion_; }
    void TreeChanged() { ++treeVersion_; }
    void Awaken(Component* component);

private:
    friend class Object;

    // Every object's active-in-hierarchy answer is kept until this changes.
    void ActivationChanged() { ++activationVersion_; }

    std::unique_ptr<Object> TakeOwnership(Object* object);
    void AdoptRoot(std::unique_ptr<Object> object);
    void AddSystem(TypeKey type, std::unique_ptr<SceneSystem> system);
    void RunHooks(FramePhase phase);
    void RunDestroyCallbacks(Object& object);
    void UpdateComponents();
    void ProcessDestructions();
    void DestroyNow(Object* object);
    std::unique_ptr<Object> CopyTree(const Object& original,
                                     std::vector<std::pair<Object*, std::unique_ptr<Component>>>& clones);

    Time time_;
    std::uint64_t treeVersion_ = 0;
    std::uint64_t activationVersion_ = 1;
    // Shared with the tasks, which may report a failure after the scene is gone (to the log only then).
    std::shared_ptr<CrashReporter> crashReporter_ = std::make_shared<CrashReporter>();
    Scheduler scheduler_{crashReporter_};
    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<Component*> components_;
    std::vector<Object*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    std::map<FramePhase, std::vector<std::function<void()>>> hooks_;
    // In the order they were added; a handful, so a scan beats a map.
    std::vector<std::pair<TypeKey, std::unique_ptr<SceneSystem>>> systems_;
    bool tearingDown_ = false;
};

} // namespace engine
