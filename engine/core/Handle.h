#pragma once

#include <memory>
#include <type_traits>

namespace engine {

// Shared by an object or component and every handle to it; `alive` drops to false the moment the
// target is destroyed, the block itself outlives the target while handles exist.
struct Lifetime {
    bool alive = true;
};

class HandleBase;

namespace detail {
// Instantiate redirects handles that point into the copied subtree; see CloneContext.
void RegisterHandleCopy(HandleBase* handle);
void UnregisterHandleCopy(HandleBase* handle);
bool CloneInProgress();
} // namespace detail

class HandleBase {
public:
    HandleBase() = default;
    HandleBase(void* target, std::weak_ptr<Lifetime> lifetime)
        : target_(target), lifetime_(std::move(lifetime)) {}
    HandleBase(const HandleBase& other) : target_(other.target_), lifetime_(other.lifetime_) {
        if (target_ && detail::CloneInProgress())
            detail::RegisterHandleCopy(this);
    }
    HandleBase& operator=(const HandleBase& other) {
        target_ = other.target_;
        lifetime_ = other.lifetime_;
        return *this;
    }
    ~HandleBase() {
        if (target_ && detail::CloneInProgress())
            detail::UnregisterHandleCopy(this);
    }

    bool IsAlive() const {
        auto life = lifetime_.lock();
        return life && life->alive;
    }
    void* RawTarget() const { return target_; }
    const std::weak_ptr<Lifetime>& LifetimeRef() const { return lifetime_; }
    void Rebind(void* target, std::weak_ptr<Lifetime> lifetime) {
        target_ = target;
        lifetime_ = std::move(lifetime);
    }

private:
    void* target_ = nullptr;
    std::weak_ptr<Lifetime> lifetime_;
};

// A weak reference to a scene object or component: reads as absent once its target is destroyed.
// T must expose `std::weak_ptr<Lifetime> GetLifetime() const` (Object and Component do).
template <class T>
class Handle : public HandleBase {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target)
        : HandleBase(ToVoid(target), target ? target->GetLifetime() : std::weak_ptr<Lifetime>{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    T* Get() const {
        return IsAlive() ? static_cast<T*>(static_cast<std::remove_cv_t<T>*>(RawTarget())) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    static void* ToVoid(T* p) { return const_cast<std::remove_cv_t<T>*>(p); }
};

} // namespace engine
