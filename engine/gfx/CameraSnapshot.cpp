/*
 * Freezes a camera's view so that it can be drawn later without the scene. Take gets the draw
 * list, secures each texture that a batch uses, then points the batches at the secured textures;
 * Draw replays the list through a software backend made for that call. The batches hold plain
 * pointers, so held_ is what keeps their textures alive.
 */
#include "engine/gfx/CameraSnapshot.h"

#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

std::shared_ptr<const TextureBase> HeldCopyOf(const TextureBase& texture,
                                              std::span<const std::shared_ptr<TextureBase>> owners) {
    const auto owner = std::find_if(owners.begin(), owners.end(), [&](const std::shared_ptr<TextureBase>& o) {
        return o.get() == &texture;
    });
    // An owned texture is kept by reference, but a tiled one is cloned even when its owner is
    // listed, because its pixels may be written before Draw runs.
    if (owner != owners.end() && texture.Kind() != TextureKind::Tiled)
        return *owner;
    std::shared_ptr<TextureBase> copy;
    if (const auto* tiled = texture.As<RenderTexture>()) {
        copy = tiled->Clone();
    } else {
        Image pixels(texture.Width(), texture.Height());
        texture.CopyRegion({0, 0, texture.Width(), texture.Height()}, pixels.Data(), pixels.Stride());
        copy = std::make_shared<Texture>(std::move(pixels));
    }
    copy->filterMode = texture.filterMode;
    copy->name = texture.name;
    return copy;
}

} // namespace

CameraSnapshot CameraSnapshot::Take(Renderer& renderer, const Camera& camera, int width, int height,
                                    std::span<const std::shared_ptr<TextureBase>> owners) {
    CameraSnapshot snapshot;
    snapshot.list_ = renderer.CameraView(camera, width, height);
    snapshot.clear_ = Renderer::ClearColourOf(camera);
    snapshot.width_ = width;
    snapshot.height_ = height;
    std::unordered_map<const TextureBase*, const TextureBase*> held;
    for (const DrawBatch& batch : snapshot.list_.Batches()) {
        if (!batch.texture || held.contains(batch.texture))
            continue;
        // Growing held_ moves the shared pointers and not the textures, so the plain pointers
        // stored in the map stay good.
        snapshot.held_.push_back(HeldCopyOf(*batch.texture, owners));
        held.emplace(batch.texture, snapshot.held_.back().get());
    }
    snapshot.list_.Retarget(held);
    return snapshot;
}

Image CameraSnapshot::Draw() const {
    // A backend that keeps no dirty regions reads the whole of every texture and marks none read.
    const std::unique_ptr<RenderBackend> backend = RenderBackend::CreateSoftware(width_, height_, false);
    Image image;
    backend->Render(list_, clear_, &image);
    return image;
}

} // namespace engine
