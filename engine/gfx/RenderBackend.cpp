#include "engine/gfx/RenderBackend.h"

#include "engine/gfx/Texture.h"

#include <algorithm>

namespace engine {

// Fans TextureBase's one release hook out to every live backend.
class BackendRegistry {
public:
    static BackendRegistry& Instance() {
        static BackendRegistry registry;
        return registry;
    }

    void Add(RenderBackend* backend) {
        std::lock_guard lock(mutex_);
        if (!hooked_) {
            TextureBase::SetReleaseHook([this](std::uint64_t id) { Released(id); });
            hooked_ = true;
        }
        backends_.push_back(backend);
    }
    void Remove(RenderBackend* backend) {
        std::lock_guard lock(mutex_);
        backends_.erase(std::remove(backends_.begin(), backends_.end(), backend), backends_.end());
    }

private:
    void Released(std::uint64_t id) {
        std::lock_guard lock(mutex_);
        for (RenderBackend* backend : backends_) {
            std::lock_guard inner(backend->releasedMutex_);
            backend->released_.push_back(id);
        }
    }

    std::mutex mutex_;
    std::vector<RenderBackend*> backends_;
    bool hooked_ = false;
};

RenderBackend::RenderBackend(bool ownsDirtyRegions) : ownsDirtyRegions_(ownsDirtyRegions) {
    BackendRegistry::Instance().Add(this);
}

RenderBackend::~RenderBackend() {
    BackendRegistry::Instance().Remove(this);
}

void RenderBackend::Render(const DrawList& list, Color clear, Image* capture) {
    ++stats_.framesRendered;
    SyncAll(list);
    BeginFrame(clear);
    DrawAll(list);
    if (capture)
        *capture = ReadFrame();
    EndFrame();
}

std::optional<Image> RenderBackend::RenderToImage(const DrawList& list, int width, int height, Color clear) {
    SyncAll(list);
    if (!BeginTarget(width, height, clear))
        return std::nullopt;
    struct BackToScreen {
        RenderBackend& backend;
        ~BackToScreen() { backend.EndTarget(); }
    } backToScreen{*this};
    DrawAll(list);
    return ReadFrame();
}

void RenderBackend::SyncAll(const DrawList& list) {
    FreeReleased();
    for (const DrawBatch& batch : list.Batches())
        if (batch.texture)
            Sync(*batch.texture);
}

void RenderBackend::DrawAll(const DrawList& list) {
    for (const DrawBatch& batch : list.Batches())
        if (!batch.indices.empty())
            Draw(batch);
}

void RenderBackend::Sync(const TextureBase& texture) {
    // Textures are never const objects; the draw list only promises not to change their pixels, and
    // taking the dirty list changes none.
    auto& mutableTexture = const_cast<TextureBase&>(texture);
    if (known_.insert(texture.Id()).second) {
        CreateTexture(texture);
        ++stats_.texturesCreated;
        Upload(texture, {0, 0, texture.Width(), texture.Height()});
        if (ownsDirtyRegions_)
            mutableTexture.TakeDirtyRegions();
        return;
    }
    if (!ownsDirtyRegions_) {
        // Without the dirty regions only an immutable texture's copy is known to be current.
        if (!dynamic_cast<const Texture*>(&texture))
            Upload(texture, {0, 0, texture.Width(), texture.Height()});
        return;
    }
    for (RectInt region : mutableTexture.TakeDirtyRegions())
        Upload(texture, RectInt::Intersect(region, {0, 0, texture.Width(), texture.Height()}));
}

void RenderBackend::Upload(const TextureBase& texture, RectInt region) {
    if (region.Empty())
        return;
    UpdateTexture(texture, region);
    ++stats_.regionsUploaded;
    stats_.pixelsUploaded += static_cast<std::int64_t>(region.width) * region.height;
}

void RenderBackend::CopyRegionTopDown(const TextureBase& texture, RectInt region, std::uint8_t* top,
                                      std::size_t pitch) {
    for (int row = 0; row < region.height; ++row)
        texture.CopyRegion({region.x, region.yMax() - 1 - row, region.width, 1},
                           top + static_cast<std::size_t>(row) * pitch, pitch);
}

void RenderBackend::FreeReleased() {
    std::vector<std::uint64_t> released;
    {
        std::lock_guard lock(releasedMutex_);
        released.swap(released_);
    }
    for (std::uint64_t id : released)
        if (known_.erase(id))
            DestroyTexture(id);
}

} // namespace engine
