/*
 * Forwards a handle's calls to the tween's state, if that still exists.
 */
#include "engine/tween/Tween.h"

namespace engine {

bool Tween::IsActive() const {
    auto s = Lock();
    return s && s->IsActive();
}

void Tween::Kill(bool complete) {
    auto s = Lock();
    if (!s)
        return;
    if (complete && !s->TargetGone())
        s->Complete();
    else
        s->Kill();
}

// Captures the weak pointer, so waiting does not keep the tween alive.
WaitUntil Tween::WaitForCompletionAsync() const {
    return WaitUntil([state = state_] {
        auto s = state.lock();
        return !s || !s->IsActive();
    });
}

} // namespace engine
