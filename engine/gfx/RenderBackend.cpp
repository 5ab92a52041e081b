#include "engine/gfx/RenderBackend.h"

#include "engine/gfx/MakePixelsTogether.h"
#include "engine/gfx/Texture.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
// The frames the filtered redraw after quick stretches is spread over.
constexpr int FilteredRedrawSteps = 6;
} // namespace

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
    const RectInt frame{0, 0, Width(), Height()};
    FreeReleased();
    ForgetUndrawn(list);
    std::vector<RectInt> damage;
    // What the frame shows for the first time is decoded on other threads while this one readies the
    // output, uploads and composes: drawing a picture waits for that picture alone.
    MakePixelsTogether(FreshShown(list, frame), [&] {
        PrepareOutput();
        SyncAll(list, frame);
        PrepareFrame(list);
        damage = ComposeChanges(list, clear, capture != nullptr);
    });
    if (capture)
        *capture = ReadFrame();
    if (!damage.empty())
        EndFrame(damage);
}

std::vector<RectInt> RenderBackend::ComposeChanges(const DrawList& list, Color clear, bool capture) {
    if (!ownsDirtyRegions_ || !composeByDamage || lastClear_ != clear || (lastQuick_ && !quickStretches))
        damage_.Invalidate();
    if (quickStretches != lastQuick_ && StretchesItself()) {
        // Leaving a pinch, every picture on the screen is filtered again, which costs a few quick
        // frames: it is composed in steps. Entering one, steps would hold back the pinch's frames: what
        // was left is drawn whole with the first of them.
        if (!quickStretches) {
            ComposeInSteps(FilteredRedrawSteps);
        } else if (steps_) {
            steps_.reset();
            damage_.Invalidate();
        }
    }
    lastClear_ = clear;
    lastQuick_ = quickStretches;
    std::vector<RectInt> damage = damage_.Compare(list, Width(), Height(), changes_);
    changes_.clear();
    if (steps_ && capture)
        FinishUploads(list);
    const bool justAsked = steps_ && std::exchange(steps_->justAsked, false);
    if (steps_ && !capture && (justAsked || Uploading(list))) {
        // Nothing is composed in the frame that asks, nor until what the frame draws is all there.
        steps_->left.insert(steps_->left.end(), damage.begin(), damage.end());
        steps_->left = MergeRectangles(std::move(steps_->left), FrameDamage::MaxRectangles);
        damage.clear();
    } else if (steps_) {
        damage = ComposeStep(list, std::move(damage), clear, capture);
    } else {
        for (RectInt region : damage)
            Compose(list, region, clear);
        if (!damage.empty())
            ++stats_.framesComposed;
    }
    return damage;
}

void RenderBackend::Compose(const DrawList& list, RectInt region, Color clear) {
    ClearRegion(region, clear);
    DrawAll(list, region);
    stats_.pixelsComposed += static_cast<std::int64_t>(region.width) * region.height;
}

void RenderBackend::ComposeInSteps(int parts) {
    parts = std::max(1, parts);
    const std::int64_t screen = static_cast<std::int64_t>(Width()) * Height();
    // Asked again while composing, what is composed or left stays so.
    Steps& steps = steps_ ? *steps_ : steps_.emplace();
    steps.pixelsPerFrame = std::max<std::int64_t>(1, (screen + parts - 1) / parts);
    steps.framesLeft = 2 * parts;
}

std::vector<RectInt> RenderBackend::ComposeStep(const DrawList& list, std::vector<RectInt> damage,
                                                Color clear, bool finish) {
    Steps& steps = *steps_;
    damage.insert(damage.end(), steps.left.begin(), steps.left.end());
    damage = MergeRectangles(std::move(damage), FrameDamage::MaxRectangles);
    finish = finish || --steps.framesLeft <= 0;
    std::int64_t share = steps.pixelsPerFrame;
    steps.left.clear();
    for (RectInt region : damage) {
        // Rows from the bottom, as many as the share allows, at least one while any is left.
        const int rows =
            finish ? region.height
                   : static_cast<int>(std::min<std::int64_t>(
                         region.height, share > 0 ? std::max<std::int64_t>(1, share / region.width) : 0));
        if (rows > 0) {
            const RectInt part{region.x, region.y, region.width, rows};
            Compose(list, part, clear);
            steps.composed.push_back(part);
            share -= static_cast<std::int64_t>(part.width) * part.height;
        }
        if (rows < region.height)
            steps.left.push_back({region.x, region.y + rows, region.width, region.height - rows});
    }
    if (!damage.empty())
        ++stats_.framesComposed;
    if (!steps.left.empty()) {
        if (!damage.empty())
            Submit();
        return {};
    }
    std::vector<RectInt> shown = MergeRectangles(std::move(steps.composed), FrameDamage::MaxRectangles);
    steps_.reset();
    return shown;
}

std::optional<Image> RenderBackend::RenderToImage(const DrawList& list, int width, int height, Color clear) {
    const RectInt frame{0, 0, width, height};
    FreeReleased();
    MakePixelsTogether(FreshShown(list, frame));
    SyncAll(list, frame);
    FinishUploads(list);
    if (!BeginTarget(width, height, clear))
        return std::nullopt;
    for (const DrawBatch& batch : list.Batches())
        if (batch.texture)
            drawnAside_.insert(batch.texture->Id());
    struct BackToScreen {
        RenderBackend& backend;
        ~BackToScreen() { backend.EndTarget(); }
    } backToScreen{*this};
    DrawAll(list, {0, 0, width, height});
    return ReadFrame();
}

namespace {

bool Shows(const DrawBatch& batch, RectInt frame) {
    if (batch.indices.empty())
        return false;
    const RectInt area = batch.clip ? RectInt::Intersect(*batch.clip, frame) : frame;
    return !RectInt::Intersect(FrameDamage::BatchBounds(batch), area).Empty();
}

} // namespace

std::vector<const TextureBase*> RenderBackend::FreshShown(const DrawList& list, RectInt frame) const {
    // A texture that the frame clips away (the carousel's pictures off the screen) is neither made nor
    // uploaded until a frame shows it.
    std::vector<const TextureBase*> fresh;
    for (const DrawBatch& batch : list.Batches())
        if (batch.texture && !known_.contains(batch.texture->Id()) && Shows(batch, frame))
            fresh.push_back(batch.texture);
    return fresh;
}

void RenderBackend::SyncAll(const DrawList& list, RectInt frame) {
    for (const DrawBatch& batch : list.Batches())
        if (batch.texture && (known_.contains(batch.texture->Id()) || Shows(batch, frame)))
            Sync(*batch.texture);
    if (!steps_) {
        FinishUploads(list);
        return;
    }
    // Making a copy costs a GPU about what filling it does, so it is paid from the same share; one
    // bigger than the whole share is made in a frame of its own.
    const std::int64_t fullShare = StepUploadBytes();
    std::int64_t share = fullShare;
    for (const DrawBatch& batch : list.Batches())
        if (batch.texture && share > 0)
            if (auto it = uploading_.find(batch.texture->Id()); it != uploading_.end()) {
                FirstUpload& first = it->second;
                if (!first.made) {
                    const std::int64_t bytes = BytesOf(*batch.texture);
                    if (bytes > share && share < fullShare)
                        continue;
                    Make(*batch.texture);
                    first.made = true;
                    share -= bytes;
                    if (share <= 0)
                        continue;
                }
                RectInt& left = first.left;
                const std::int64_t rowBytes = static_cast<std::int64_t>(left.width) * 4;
                const int rows = static_cast<int>(std::clamp<std::int64_t>(share / rowBytes, 1, left.height));
                Upload(*batch.texture, {left.x, left.y, left.width, rows});
                share -= rows * rowBytes;
                left = {left.x, left.y + rows, left.width, left.height - rows};
                if (left.Empty())
                    uploading_.erase(it);
            }
}

void RenderBackend::FinishUploads(const DrawList& list) {
    for (const DrawBatch& batch : list.Batches())
        if (batch.texture)
            if (auto it = uploading_.find(batch.texture->Id()); it != uploading_.end()) {
                if (!it->second.made)
                    Make(*batch.texture);
                Upload(*batch.texture, it->second.left);
                uploading_.erase(it);
            }
}

void RenderBackend::Make(const TextureBase& texture) {
    CreateTexture(texture);
    ++stats_.texturesCreated;
}

std::int64_t RenderBackend::BytesOf(const TextureBase& texture) {
    return static_cast<std::int64_t>(texture.Width()) * texture.Height() * 4;
}

bool RenderBackend::Uploading(const DrawList& list) const {
    if (uploading_.empty())
        return false;
    for (const DrawBatch& batch : list.Batches())
        if (batch.texture && uploading_.contains(batch.texture->Id()))
            return true;
    return false;
}

void RenderBackend::DrawAll(const DrawList& list, RectInt region) {
    for (const DrawBatch& batch : list.Batches()) {
        if (batch.indices.empty())
            continue;
        const RectInt clip = batch.clip ? RectInt::Intersect(*batch.clip, region) : region;
        if (!RectInt::Intersect(FrameDamage::BatchBounds(batch), clip).Empty())
            Draw(batch, clip);
    }
}

void RenderBackend::Sync(const TextureBase& texture) {
    // Textures are never const objects; the draw list only promises not to change their pixels, and
    // taking the dirty list changes none.
    auto& mutableTexture = const_cast<TextureBase&>(texture);
    if (known_.insert(texture.Id()).second) {
        // While a change is composed in steps, a copy that costs is made and filled a band a frame.
        if (steps_ && StepUploadBytes() > 0 && texture.Width() > 0 && texture.Height() > 0) {
            uploading_[texture.Id()] = {false, {0, 0, texture.Width(), texture.Height()}};
        } else {
            Make(texture);
            Upload(texture, {0, 0, texture.Width(), texture.Height()});
        }
        if (ownsDirtyRegions_)
            mutableTexture.TakeDirtyRegions();
        // A texture released or left undrawn and shown again keeps its id and its batches: all of it
        // is new.
        changes_[texture.Id()].push_back({0, 0, texture.Width(), texture.Height()});
        return;
    }
    const bool made = Made(texture.Id());
    if (!ownsDirtyRegions_) {
        // Without the dirty regions only an immutable texture's copy is known to be current.
        if (made && texture.Kind() != TextureKind::Image)
            Upload(texture, {0, 0, texture.Width(), texture.Height()});
        return;
    }
    for (RectInt region : mutableTexture.TakeDirtyRegions()) {
        region = RectInt::Intersect(region, {0, 0, texture.Width(), texture.Height()});
        if (made) // else the whole is still to go up
            Upload(texture, region);
        if (!region.Empty())
            changes_[texture.Id()].push_back(region);
    }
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

void RenderBackend::ForgetUndrawn(const DrawList& list) {
    // While a change is composed in steps the screen still shows the frame before it: what that frame
    // drew stays until the change is shown. (Mesa's GL was seen to keep a closed page's copies freed
    // in the middle of such a change.)
    if (steps_)
        return;
    // A texture no frame draws keeps only its own pixels (a category's picture that scrolled off, a
    // hidden screen's icons): its copy is made again, whole, when it is next drawn.
    for (const DrawBatch& batch : list.Batches())
        if (batch.texture)
            drawnAside_.insert(batch.texture->Id());
    for (auto it = known_.begin(); it != known_.end();) {
        if (drawnAside_.contains(*it)) {
            ++it;
            continue;
        }
        Forget(*it);
        it = known_.erase(it);
    }
    drawnAside_.clear();
}

void RenderBackend::FreeReleased() {
    std::vector<std::uint64_t> released;
    {
        std::lock_guard lock(releasedMutex_);
        released.swap(released_);
    }
    for (std::uint64_t id : released)
        if (known_.erase(id))
            Forget(id);
}

bool RenderBackend::Made(std::uint64_t id) const {
    const auto uploading = uploading_.find(id);
    return uploading == uploading_.end() || uploading->second.made;
}

void RenderBackend::Forget(std::uint64_t id) {
    const bool made = Made(id);
    uploading_.erase(id);
    if (made)
        DestroyTexture(id);
}

} // namespace engine
