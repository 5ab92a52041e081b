#pragma once

#include "engine/core/Handle.h"

#include <unordered_map>
#include <unordered_set>

namespace engine {

// While alive, every handle copied on this thread is remembered, so that after a subtree has been
// copied the handles that point into the original can be redirected to the copy's counterparts.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    // `originalBase` and `copyBase` are the same subobject (Object* or Component*) of both.
    void Map(const Lifetime* original, const void* originalBase, void* copyBase,
             std::weak_ptr<Lifetime> copyLifetime);
    void Redirect();

private:
    friend void detail::RegisterHandleCopy(HandleBase*);
    friend void detail::UnregisterHandleCopy(HandleBase*);

    struct Mapping {
        const void* originalBase;
        void* copyBase;
        std::weak_ptr<Lifetime> copyLifetime;
    };
    std::unordered_map<const Lifetime*, Mapping> mappings_;
    std::unordered_set<HandleBase*> copies_;
    CloneContext* previous_;
};

} // namespace engine
