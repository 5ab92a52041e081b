#include "engine/gfx/TextureBase.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextId{1};
TextureBase::ReleaseHook& Hook() {
    static TextureBase::ReleaseHook hook;
    return hook;
}
} // namespace

RectInt RectInt::Intersect(RectInt a, RectInt b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0)
        return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

RectInt RectInt::Union(RectInt a, RectInt b) {
    if (a.Empty())
        return b;
    if (b.Empty())
        return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.xMax(), b.xMax()), y1 = std::max(a.yMax(), b.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

TextureBase::TextureBase(int width, int height) : width_(width), height_(height), id_(nextId++) {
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
