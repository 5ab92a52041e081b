/*
 * Gives each texture an ID from one atomic counter that starts at 1, and passes that ID to a
 * shared hook when the backends' copies should go.
 */
#include "engine/gfx/TextureBase.h"

#include <atomic>
#include <stdexcept>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextId{1};
TextureBase::ReleaseHook& Hook() {
    // A local static, so it is built whenever it is first asked for.
    static TextureBase::ReleaseHook hook;
    return hook;
}
} // namespace

TextureBase::TextureBase(TextureKind kind, int width, int height)
    : kind_(kind), width_(width), height_(height), id_(nextId++) {
    if (width < 0 || height < 0)
        throw std::invalid_argument("texture size must not be negative");
}

TextureBase::~TextureBase() {
    ForgetBackendCopies();
}

void TextureBase::ForgetBackendCopies() const {
    if (Hook())
        Hook()(id_);
}

void TextureBase::SetReleaseHook(ReleaseHook hook) {
    Hook() = std::move(hook);
}

} // namespace engine
