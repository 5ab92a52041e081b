/*
 * Keeps a per-thread stack of clone contexts, linked through previous_, and points copied handles
 * into the cloned subtree. Handle copies made while a context is on top gather in its copies_. Map
 * pairs an original with its copy, and Redirect, which has to follow the Map calls, rebinds the
 * gathered handles.
 */
#include "engine/core/CloneContext.h"

namespace engine {

namespace {
thread_local CloneContext* active = nullptr;
}

CloneContext::CloneContext() : previous_(active) {
    active = this;
}

CloneContext::~CloneContext() {
    active = previous_;
}

void CloneContext::Map(const Lifetime* original, const void* originalBase, void* copyBase,
                       std::weak_ptr<Lifetime> copyLifetime) {
    mappings_[original] = {originalBase, copyBase, std::move(copyLifetime)};
}

void CloneContext::Redirect() {
    for (HandleBase* handle : copies_) {
        auto life = handle->LifetimeRef().lock();
        auto it = mappings_.find(life.get());
        // Handles whose target lies outside the copied subtree, or has gone, match no mapping and
        // stay as copied.
        if (it == mappings_.end())
            continue;
        const Mapping& m = it->second;
        // A handle's pointer may differ from the mapped base, so the byte distance is kept:
        // originalBase + 16 becomes copyBase + 16.
        auto offset =
            static_cast<const char*>(handle->RawTarget()) - static_cast<const char*>(m.originalBase);
        handle->Rebind(static_cast<char*>(m.copyBase) + offset, m.copyLifetime);
    }
    copies_.clear();
}

namespace detail {
bool CloneInProgress() {
    return active != nullptr;
}
void RegisterHandleCopy(HandleBase* handle) {
    active->copies_.insert(handle);
}
void UnregisterHandleCopy(HandleBase* handle) {
    active->copies_.erase(handle);
}
} // namespace detail

} // namespace engine
