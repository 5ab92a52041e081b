#pragma once

#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/RenderTexturePool.h"
#include "engine/gfx/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::Graphics {

// Runs the first pass of `material` (its shader's kernel) with `source` as the main texture into
// `destination`, which must have the source's size. The result equals BlitWholeLayer pixel for pixel,
// but only the kernel's ChangedRegion is computed: outside it the destination is made equal to the
// source (tile sharing for a render texture source, nothing at all when source is destination).
// Throws std::invalid_argument for a shader without a kernel or mismatched sizes.
void Blit(const TextureBase& source, RenderTexture& destination, const Material& material);

// The reference pass: the kernel over the whole layer into a temporary from `pool`, then a full
// pixel copy back into `destination`. Same preconditions as Blit.
void BlitWholeLayer(const TextureBase& source, RenderTexture& destination, const Material& material,
                    RenderTexturePool& pool);

// A CPU copy of all pixels of any texture.
std::shared_ptr<Texture> ReadPixels(const TextureBase& source);
// The PNG of all pixels of any texture, read a row at a time: the same bytes as EncodePng of
// ReadPixels, without the whole copy.
std::vector<std::uint8_t> EncodeToPng(const TextureBase& source);

} // namespace engine::Graphics
