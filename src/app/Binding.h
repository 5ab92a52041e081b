#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/gfx/Texture.h"
#include "services/Utilities.h"

#include <memory>

namespace tintwell {

// A persistent binding that calls `action` on the target while it exists.
template <class T, class... Args, class Action>
void Bind(engine::Event<Args...>& event, T* target, Action action) {
    event.AddPersistentListener([handle = engine::Handle<T>(target), action](Args... args) {
        if (T* alive = handle.Get())
            action(*alive, args...);
    });
}

// A sprite over the whole texture; none for no texture.
inline std::shared_ptr<engine::Sprite> Sprite(const std::shared_ptr<engine::Texture>& texture) {
    return texture ? Utilities::CreateSprite(texture) : nullptr;
}

} // namespace tintwell
