#include "engine/gfx/Graphics.h"

#include "engine/gfx/TileSnapshot.h"
#include "engine/io/PngCodec.h"

#include <stdexcept>

namespace engine::Graphics {

namespace {

const ShaderKernel& KernelOf(const Material& material) {
    const ShaderKernel* kernel = material.Shader()->Kernel();
    if (!kernel)
        throw std::invalid_argument("shader \"" + material.Shader()->Name() + "\" has no pass to run");
    return *kernel;
}

void RequireSameSize(const TextureBase& source, const RenderTexture& destination) {
    if (source.Width() != destination.Width() || source.Height() != destination.Height())
        throw std::invalid_argument("a blit needs a source and a destination of one size");
}

} // namespace

void Blit(const TextureBase& source, RenderTexture& destination, const Material& material) {
    const ShaderKernel& kernel = KernelOf(material);
    RequireSameSize(source, destination);
    const int width = destination.Width(), height = destination.Height();
    const RectInt region =
        RectInt::Intersect(kernel.ChangedRegion(material, width, height), {0, 0, width, height});
    if (&source != &destination) {
        // Outside the region a whole-layer pass would reproduce the source; sharing its tiles costs
        // no pixels, and the kernel then reads the untouched source.
        destination.CopyFrom(source);
        if (!region.Empty())
            kernel.Run(material, source, destination, region);
        return;
    }
    if (region.Empty())
        return;
    if (kernel.PerPixel()) {
        kernel.Run(material, destination, destination, region);
        return;
    }
    // In place: the kernel reads the old pixels through a snapshot that pins just the tiles of the
    // region, so writing them in the destination copies those tiles and nothing else.
    const TileSnapshot before(destination, region);
    kernel.Run(material, before, destination, region);
}

void BlitWholeLayer(const TextureBase& source, RenderTexture& destination, const Material& material,
                    RenderTexturePool& pool) {
    const ShaderKernel& kernel = KernelOf(material);
    RequireSameSize(source, destination);
    std::shared_ptr<RenderTexture> target = pool.GetTemporary(destination.Width(), destination.Height());
    try {
        kernel.Run(material, source, *target, {0, 0, destination.Width(), destination.Height()});
        destination.DeepCopyFrom(*target);
    } catch (...) {
        pool.ReleaseTemporary(target);
        throw;
    }
    pool.ReleaseTemporary(target);
}

std::shared_ptr<Texture> ReadPixels(const TextureBase& source) {
    Image image(source.Width(), source.Height());
    source.CopyRegion({0, 0, source.Width(), source.Height()}, image.Data(), image.Stride());
    return std::make_shared<Texture>(std::move(image));
}

std::vector<std::uint8_t> EncodeToPng(const TextureBase& source) {
    return EncodePng(source.Width(), source.Height(),
                     [&source](int y, std::uint8_t* buffer) -> const std::uint8_t* {
                         source.CopyRegion({0, y, source.Width(), 1}, buffer,
                                           static_cast<std::size_t>(source.Width()) * 4);
                         return buffer;
                     });
}

} // namespace engine::Graphics
