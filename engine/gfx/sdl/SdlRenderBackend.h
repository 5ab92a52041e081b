#pragma once

#include "engine/gfx/RenderBackend.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// RenderBackend on SDL_Renderer: textured triangles through SDL_RenderGeometry (upright
// rectangles through SDL_RenderCopy), one SDL_Texture per
// engine texture, dirty regions uploaded with SDL_UpdateTexture, or written into the locked
// streaming texture on the software renderer (rows flipped: engine images are
// bottom-up, SDL's top-down), clip rectangles, alpha and additive blending, point or bilinear
// filtering per texture, read-back of the frame.
// Renders into a texture through a render target where the renderer has them. Not implemented:
// custom blend modes, mipmaps.
class SdlRenderBackend final : public RenderBackend {
public:
    // The window's renderer, GPU when there is one. Throws std::runtime_error with SDL's message.
    static std::unique_ptr<SdlRenderBackend> CreateForWindow(SDL_Window* window);
    // SDL's software renderer on a surface in memory.
    static std::unique_ptr<SdlRenderBackend> CreateSoftware(int width, int height, bool ownsDirtyRegions);

    ~SdlRenderBackend() override;

    int Width() const override;
    int Height() const override;

private:
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, bool ownsDirtyRegions);

    void CreateTexture(const TextureBase& texture) override;
    void UpdateTexture(const TextureBase& texture, RectInt region) override;
    void DestroyTexture(std::uint64_t id) override;
    void BeginFrame(Color clear) override;
    void Draw(const DrawBatch& batch) override;
    void CopyRect(const DrawBatch& batch, SDL_Texture* texture, const DrawVertex* corners);
    Image ReadFrame() override;
    void EndFrame() override;
    bool BeginTarget(int width, int height, Color clear) override;
    void EndTarget() override;
    // The size of what is drawn into: the screen's, or the target's.
    void DrawingSize(int& width, int& height) const;
    int DrawingHeight() const;

    SDL_Renderer* renderer_;
    SDL_Surface* surface_; // the software renderer's target, else null
    std::unordered_map<std::uint64_t, SDL_Texture*> textures_;
    std::vector<std::uint8_t> flipped_;
    SDL_Texture* target_ = nullptr; // kept for the next render into a texture of its size
    bool drawingToTarget_ = false;
};

} // namespace engine
