#pragma once

#include "engine/gfx/RenderBackend.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Rect;

namespace engine {

class ScaledCopies;

// RenderBackend on SDL_Renderer. Frames are kept between draws, so only the damaged regions are
// redrawn (each cleared, then every batch over it drawn clipped to it) and nothing at all when
// nothing changed.
// - GPU renderer (a window): one SDL_Texture per engine texture, dirty regions uploaded with
//   SDL_UpdateTexture (rows flipped: engine images are bottom-up, SDL's top-down); the frame is a
//   render target that each drawn frame copies to the window.
// - Software (headless, or a window without a GPU): the frame is a surface in memory and a window
//   gets the damaged rectangles of it. Upright rectangles are blended from a surface holding the
//   texture's pixels, or from a stretched copy at the size drawn (ScaledCopies, sampled from the
//   texture itself: a page drawn only stretched has no whole copy at all), with SDL's blitters,
//   so a redrawn part equals a whole redraw pixel for pixel; a turned quad is blended by AffineBlit,
//   other triangles go through SDL_RenderGeometry with an SDL_Texture made when first needed.
// Clip rectangles, alpha and additive blending, point or bilinear filtering per texture, read-back of
// the frame, render targets for render-to-texture. Not implemented: custom blend modes, mipmaps.
class SdlRenderBackend final : public RenderBackend {
public:
    // The window's renderer, GPU when there is one, else the software frame shown in the window.
    // Throws std::runtime_error with SDL's message.
    static std::unique_ptr<SdlRenderBackend> CreateForWindow(SDL_Window* window);
    // The software frame shown in the window, GPU or not.
    static std::unique_ptr<SdlRenderBackend> CreateSoftwareForWindow(SDL_Window* window);
    // SDL's software renderer on a surface in memory.
    static std::unique_ptr<SdlRenderBackend> CreateSoftware(int width, int height, bool ownsDirtyRegions);

    ~SdlRenderBackend() override;

    int Width() const override;
    int Height() const override;
    bool OutputPending() const override { return surface_ && window_ && !windowSurfaceMade_; }

private:
    // What an immutable texture's pixels allow a plain copy of it to skip.
    struct PictureLook {
        bool opaque = false;        // it covers what lies under it: copied, not blended
        bool rowsOneColour = false; // a vertical gradient: stretched, its rows are filled
    };
    struct TextureCopy {
        SDL_Texture* texture = nullptr; // software: made when triangles first need it
        // Software only: the texture's pixels, top-down, made when something draws them unscaled
        // (PixelsOf); a texture only ever drawn stretched is sampled straight from its own pixels.
        SDL_Surface* whole = nullptr;
        bool textureStale = false;       // software: `whole` changed since `texture` was filled
        std::optional<PictureLook> look; // software: an immutable texture's, once looked at
    };

    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window, bool ownsDirtyRegions);

    void PrepareFrame(const DrawList& list) override;
    void PrepareOutput() override;
    void CreateTexture(const TextureBase& texture) override;
    void UpdateTexture(const TextureBase& texture, RectInt region) override;
    void DestroyTexture(std::uint64_t id) override;
    void ClearRegion(RectInt region, Color clear) override;
    void Draw(const DrawBatch& batch, RectInt clip) override;
    Image ReadFrame() override;
    void EndFrame(std::span<const RectInt> damage) override;
    void Submit() override;
    bool BeginTarget(int width, int height, Color clear) override;
    void EndTarget() override;
    // GPU: a page's sheet's copy is made in a frame of its own and filled in bands of a few
    // megabytes (flipped, then SDL_UpdateTexture); software: an upload only notes what changed.
    std::int64_t StepUploadBytes() const override { return surface_ ? 0 : 8 << 20; }
    bool StretchesItself() const override { return surface_ != nullptr; }

    void CopyRect(const DrawBatch& batch, SDL_Texture* texture, const DrawVertex* corners);
    void BlendRect(const DrawBatch& batch, const DrawVertex* corners, SDL_Rect clip);
    SDL_Texture* SdlTextureOf(const TextureBase& texture);
    // Software: the whole copy of the texture's pixels, made now if it is not there yet.
    SDL_Surface& PixelsOf(const TextureBase& texture);
    // Software: what the texture's pixels allow, none of it unless the texture is immutable.
    PictureLook LookOf(const TextureBase& texture);
    bool BlendsItself() const { return surface_ && !drawingToTarget_; }
    void MatchWindowSize();
    // The size of what is drawn into: the screen's, or the target's.
    void DrawingSize(int& width, int& height) const;
    int DrawingHeight() const;
    SDL_Rect TopDown(RectInt rect) const;

    SDL_Renderer* renderer_;
    SDL_Surface* surface_; // the software frame, else null
    SDL_Window* window_;   // the window a software frame is shown in, else null
    std::unordered_map<std::uint64_t, TextureCopy> textures_;
    std::unique_ptr<ScaledCopies> scaled_;
    std::vector<std::uint8_t> flipped_;
    std::vector<std::uint8_t> sampledRow_; // a texture row a stretched copy reads
    SDL_Texture* frame_ = nullptr;         // GPU: the kept frame
    SDL_Texture* target_ = nullptr;        // kept for the next render into a texture of its size
    bool drawingToTarget_ = false;
    bool windowSurfaceMade_ = false;
    void (*glFlush_)() = nullptr; // GPU on OpenGL: starts the commands sent so far
};

} // namespace engine
