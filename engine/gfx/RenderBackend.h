#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/FrameDamage.h"
#include "engine/io/Image.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// Draws a frame's DrawList. The base keeps each texture's copy on the backend's side current: a
// texture seen for the first time is created and filled whole; after that only the regions it
// reports dirty are uploaded. The backend keeps its frame, and the base has it redraw only the
// rectangles that differ from the last frame (FrameDamage): nothing when nothing changed. Copies of released
// textures are freed at the start of the next frame (a texture may go on any thread; the backend's calls stay
// on the main thread), and so are those of textures a frame does not draw (nor a render into an image
// since the frame before).
//
// Implementations: gfx/sdl/SdlRenderBackend (SDL_Renderer in a window, or SDL's software renderer
// on a surface in memory). Main thread only, apart from the release notice.
class RenderBackend {
public:
    struct BackendStats {
        int framesRendered = 0;          // Render calls: frames the screen was asked to show
        int framesComposed = 0;          // of those, the frames that redrew anything
        std::int64_t pixelsComposed = 0; // pixels cleared and redrawn
        int texturesCreated = 0;
        int regionsUploaded = 0;
        std::int64_t pixelsUploaded = 0;
    };

    // A backend that owns the dirty regions takes them from the textures; one that does not (an
    // offscreen render) leaves the regions to the owner, uploads an immutable texture once and any
    // other texture whole at every frame that draws it.
    explicit RenderBackend(bool ownsDirtyRegions = true);
    virtual ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    // The frame's size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Once a frame, from the renderer: clears to `clear`, uploads what changed, draws the batches back
    // to front and shows the frame. With `capture`, the frame is also read back into it.
    void Render(const DrawList& list, Color clear, Image* capture = nullptr);
    // Between frames that are not drawn: frees the copies of released textures. Dirty regions stay
    // with their textures until the next drawn frame.
    void FreeReleased();
    // Between frames: draws `list` into a frame of its own of the given size, not the screen, and
    // reads it back, with the textures' copies kept current as Render keeps them, so a texture the
    // screen shows is not uploaded again. Nothing when the backend cannot draw into a texture.
    std::optional<Image> RenderToImage(const DrawList& list, int width, int height, Color clear);

    // The frames from the next one on are composed a part at a time, at most 1/`parts` of the
    // screen's pixels each, and shown only once the whole change is composed: what a change of
    // screen (a page opening) costs is spread over several frames while the screen still shows the
    // frame before it; the frame it is asked in composes none of it. Parts already composed are drawn
    // again if what they show changes meanwhile.
    // A frame read back is composed at once; so is what is left after 2 × `parts` frames.
    void ComposeInSteps(int parts);
    bool ComposingInSteps() const { return steps_.has_value(); }

    // Whether what frames are shown on is still to be made: a window's first surface, which SDL can take
    // as long as the whole rest of the start to make. ReadyOutput makes it now, on the main thread,
    // rather than in the first frame.
    virtual bool OutputPending() const { return false; }
    void ReadyOutput() { PrepareOutput(); }

    const BackendStats& Stats() const { return stats_; }
    // The next frame is redrawn whole (the shown pixels were lost, say a window was uncovered).
    void Invalidate() { damage_.Invalidate(); }

    // While set (the default), a frame redraws only what changed; cleared, every frame is redrawn
    // whole, which gives the same pixels.
    bool composeByDamage = true;
    // While set, a backend that stretches pictures itself (software) samples them from their nearest
    // texel, which costs a fraction of blending four: for the frames of a pinch, each at a new size.
    // The frame after it is cleared is redrawn whole, with every picture filtered as it asks: composed
    // in steps where the backend stretches pictures itself, while the last quick frame stays shown.
    bool quickStretches = false;

    // SDL's software renderer drawing into memory: what headless runs and render-to-texture use.
    static std::unique_ptr<RenderBackend> CreateSoftware(int width, int height, bool ownsDirtyRegions = true);

protected:
    // Called once per texture before its first upload; must not draw.
    virtual void CreateTexture(const TextureBase& texture) = 0;
    // Replaces `region` of the texture's copy with the texture's pixels there, read straight into
    // the copy's own memory where it can (CopyRegionTopDown).
    virtual void UpdateTexture(const TextureBase& texture, RectInt region) = 0;
    // Frees the copy of a texture that is gone; called between frames only.
    virtual void DestroyTexture(std::uint64_t id) = 0;
    // Before a frame is drawn, with its list (whether or not anything of it will be redrawn).
    virtual void PrepareFrame(const DrawList&) {}
    // Readies what frames are shown on (a window's first surface), before a frame's new textures are
    // uploaded, while other threads make their pixels; also called with no new textures to make.
    virtual void PrepareOutput() {}
    // Sets `region` of the frame (bottom-left origin) to `clear`, without blending.
    virtual void ClearRegion(RectInt region, Color clear) = 0;
    // Draws one batch inside `clip` (its own clip, if any, already applied); every texture it uses
    // has been created and uploaded.
    virtual void Draw(const DrawBatch& batch, RectInt clip) = 0;
    // Reads the frame drawn so far, before it is shown; rows bottom-up.
    virtual Image ReadFrame() = 0;
    // Shows the frame, of which only `damage` changed since it was last shown.
    virtual void EndFrame(std::span<const RectInt> damage) = 0;
    // Has what was drawn so far carried out now without showing it, for a backend that queues its
    // work until a frame is shown (a GPU's): each part of a change composed in steps then costs the
    // frame that composes it, not the one that shows the whole.
    virtual void Submit() {}
    // Points the drawing that follows at a cleared frame of its own of this size, in place of the
    // screen; false when the backend has none. EndTarget points it back at the screen.
    virtual bool BeginTarget(int, int, Color) { return false; }
    virtual void EndTarget() {}

    // Whether the backend stretches pictures itself (and quickStretches is worth its while).
    virtual bool StretchesItself() const { return false; }

    // The bytes of new copies and their first uploads a frame composing in steps spends at most, for
    // a backend whose uploads cost (a GPU's); none limits them.
    virtual std::int64_t StepUploadBytes() const { return 0; }

    // The region's RGBA8 rows, its top row first at `top`, each `pitch` bytes after the one above.
    static void CopyRegionTopDown(const TextureBase& texture, RectInt region, std::uint8_t* top,
                                  std::size_t pitch);

private:
    friend class BackendRegistry;

    void ForgetUndrawn(const DrawList& list);
    // The texture's copy exists: it is not one still waiting to be made a band at a time.
    bool Made(std::uint64_t id) const;
    // Frees a texture's copy, if it was made.
    void Forget(std::uint64_t id);
    void Make(const TextureBase& texture);
    static std::int64_t BytesOf(const TextureBase& texture);
    void Upload(const TextureBase& texture, RectInt region);
    void Sync(const TextureBase& texture);
    // The list's textures new to the backend that its batches show within `frame`.
    std::vector<const TextureBase*> FreshShown(const DrawList& list, RectInt frame) const;
    // Brings the copies of the list's textures up to date: those known already, and those its batches
    // show within `frame`; the others wait until a frame shows them.
    void SyncAll(const DrawList& list, RectInt frame);
    // Redraws what changed of the list since the last composed frame (or this frame's part of a change
    // composed in steps); the rectangles to show now.
    std::vector<RectInt> ComposeChanges(const DrawList& list, Color clear, bool capture);
    // The rest of the first uploads of the textures the list draws, now.
    void FinishUploads(const DrawList& list);
    bool Uploading(const DrawList& list) const;
    void DrawAll(const DrawList& list, RectInt region);
    void Compose(const DrawList& list, RectInt region, Color clear);
    // Of `damage` and what earlier steps left, composes what this frame's share allows and keeps the
    // rest; the rectangles to show once nothing is left, else none.
    std::vector<RectInt> ComposeStep(const DrawList& list, std::vector<RectInt> damage, Color clear,
                                     bool finish);

    struct Steps {
        std::int64_t pixelsPerFrame = 0;
        int framesLeft = 0;
        bool justAsked = true;         // the frame that asks has work of its own: it composes nothing
        std::vector<RectInt> left;     // changed, not composed yet
        std::vector<RectInt> composed; // composed, not shown yet
    };

    bool ownsDirtyRegions_;
    BackendStats stats_;
    std::unordered_set<std::uint64_t> known_;
    std::unordered_set<std::uint64_t> drawnAside_; // drawn into an image since the last frame
    FrameDamage damage_;
    TextureChanges changes_; // texture regions uploaded since the last composed frame
    std::optional<Color> lastClear_;
    bool lastQuick_ = false;
    std::optional<Steps> steps_;
    struct FirstUpload {
        bool made = false; // CreateTexture called
        RectInt left;      // the rows still to go
    };
    std::unordered_map<std::uint64_t, FirstUpload> uploading_;
    std::mutex releasedMutex_;
    std::vector<std::uint64_t> released_;
};

} // namespace engine
