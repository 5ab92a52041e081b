#pragma once

#include <functional>
#include <span>

namespace engine {

class TextureBase;

// Makes the pixels that immutable textures make on first use (decoded sheets, drawn shapes) on a few threads
// at once, the caller's among them, and returns when every one is made and no thread still holds any of them.
// On the thread that draws with them; they must not be released meanwhile. The caller's thread first runs
// `meanwhile`, if given: slow work of its own that the making overlaps, which may draw with them too (using
// one waits until that one is made).
void MakePixelsTogether(std::span<const TextureBase* const> textures,
                        const std::function<void()>& meanwhile = {});

} // namespace engine
