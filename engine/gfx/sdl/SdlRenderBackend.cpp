#include "engine/gfx/sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

namespace {

[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The software frame of the last offscreen backend to go, kept for the next one of its size:
// render-to-texture makes a backend per call, and a fresh surface and renderer cost more than the
// drawing of a small scene. Main thread only, like the backends.
class SpareSoftwareFrame {
public:
    ~SpareSoftwareFrame() { Free(); }
    bool Take(int width, int height, SDL_Renderer*& renderer, SDL_Surface*& surface) {
        if (!surface_ || surface_->w != width || surface_->h != height)
            return false;
        renderer = std::exchange(renderer_, nullptr);
        surface = std::exchange(surface_, nullptr);
        return true;
    }
    void Keep(SDL_Renderer* renderer, SDL_Surface* surface) {
        Free();
        renderer_ = renderer;
        surface_ = surface;
    }

private:
    void Free() {
        if (renderer_)
            SDL_DestroyRenderer(renderer_);
        if (surface_)
            SDL_FreeSurface(surface_);
        renderer_ = nullptr;
        surface_ = nullptr;
    }

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
};

SpareSoftwareFrame& Spare() {
    static SpareSoftwareFrame spare;
    return spare;
}

} // namespace

std::unique_ptr<RenderBackend> RenderBackend::CreateSoftware(int width, int height, bool ownsDirtyRegions) {
    return SdlRenderBackend::CreateSoftware(width, height, ownsDirtyRegions);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateForWindow(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer)
        Fail("cannot create the window's renderer");
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, nullptr, true));
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateSoftware(int width, int height,
                                                                   bool ownsDirtyRegions) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("a frame needs positive sides");
    SDL_Renderer* spareRenderer = nullptr;
    SDL_Surface* spareSurface = nullptr;
    if (Spare().Take(width, height, spareRenderer, spareSurface))
        return std::unique_ptr<SdlRenderBackend>(
            new SdlRenderBackend(spareRenderer, spareSurface, ownsDirtyRegions));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        Fail("cannot create the frame surface");
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        Fail("cannot create the software renderer");
    }
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, surface, ownsDirtyRegions));
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, bool ownsDirtyRegions)
    : RenderBackend(ownsDirtyRegions), renderer_(renderer), surface_(surface) {}

SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [id, texture] : textures_)
        SDL_DestroyTexture(texture);
    if (target_)
        SDL_DestroyTexture(target_);
    if (surface_)
        Spare().Keep(renderer_, surface_);
    else
        SDL_DestroyRenderer(renderer_);
}

int SdlRenderBackend::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderBackend::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderBackend::DrawingSize(int& width, int& height) const {
    width = height = 0;
    if (drawingToTarget_)
        SDL_QueryTexture(target_, nullptr, nullptr, &width, &height);
    else
        SDL_GetRendererOutputSize(renderer_, &width, &height);
}

int SdlRenderBackend::DrawingHeight() const {
    int w = 0, h = 0;
    DrawingSize(w, h);
    return h;
}

bool SdlRenderBackend::BeginTarget(int width, int height, Color clear) {
    if (!SDL_RenderTargetSupported(renderer_))
        return false;
    int w = 0, h = 0;
    if (target_ && (SDL_QueryTexture(target_, nullptr, nullptr, &w, &h) != 0 || w != width || h != height)) {
        SDL_DestroyTexture(target_);
        target_ = nullptr;
    }
    if (!target_)
        target_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target_ || SDL_SetRenderTarget(renderer_, target_) != 0)
        return false;
    drawingToTarget_ = true;
    BeginFrame(clear);
    return true;
}

void SdlRenderBackend::EndTarget() {
    SDL_SetRenderTarget(renderer_, nullptr);
    drawingToTarget_ = false;
}

void SdlRenderBackend::CreateTexture(const TextureBase& texture) {
    // Software textures stream: locking one gives its own pixels, so an upload is a single copy.
    const int access = surface_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, access,
                                         std::max(1, texture.Width()), std::max(1, texture.Height()));
    if (!sdl)
        Fail("cannot create a texture");
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdl, texture.filterMode == FilterMode::Point ? SDL_ScaleModeNearest
                                                                         : SDL_ScaleModeLinear);
    textures_[texture.Id()] = sdl;
}

void SdlRenderBackend::UpdateTexture(const TextureBase& texture, RectInt region) {
    const SDL_Rect rect{region.x, texture.Height() - region.yMax(), region.width, region.height};
    SDL_Texture* sdl = textures_.at(texture.Id());
    if (surface_) {
        void* locked = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(sdl, &rect, &locked, &pitch) != 0)
            Fail("cannot lock a texture region");
        CopyRegionTopDown(texture, region, static_cast<std::uint8_t*>(locked),
                          static_cast<std::size_t>(pitch));
        SDL_UnlockTexture(sdl);
        return;
    }
    const std::size_t stride = static_cast<std::size_t>(region.width) * 4;
    flipped_.resize(stride * static_cast<std::size_t>(region.height));
    CopyRegionTopDown(texture, region, flipped_.data(), stride);
    if (SDL_UpdateTexture(sdl, &rect, flipped_.data(), static_cast<int>(stride)) != 0)
        Fail("cannot upload a texture region");
}

void SdlRenderBackend::DestroyTexture(std::uint64_t id) {
    if (auto it = textures_.find(id); it != textures_.end()) {
        SDL_DestroyTexture(it->second);
        textures_.erase(it);
    }
}

void SdlRenderBackend::BeginFrame(Color clear) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer_);
}

namespace {

// A quad as DrawBatch::AddQuad lays it out (corners bottom-left, bottom-right, top-right, top-left)
// that is an upright rectangle on screen and in the texture, in one colour: SDL copies those as
// rectangles, which its software renderer does many times faster than two triangles.
bool IsUprightQuad(const DrawBatch& batch, std::size_t first) {
    const int* i = batch.indices.data() + first;
    const int b = i[0];
    if (i[1] != b + 1 || i[2] != b + 2 || i[3] != b || i[4] != b + 2 || i[5] != b + 3)
        return false;
    const DrawVertex* v = batch.vertices.data() + b;
    return v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
           v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x &&
           v[0].uv.y == v[1].uv.y && v[1].uv.x == v[2].uv.x && v[2].uv.y == v[3].uv.y &&
           v[3].uv.x == v[0].uv.x && v[0].color == v[1].color && v[0].color == v[2].color &&
           v[0].color == v[3].color;
}

} // namespace

void SdlRenderBackend::Draw(const DrawBatch& batch) {
    const float height = static_cast<float>(DrawingHeight());
    if (batch.clip) {
        const SDL_Rect clip{batch.clip->x, static_cast<int>(height) - batch.clip->yMax(), batch.clip->width,
                            batch.clip->height};
        SDL_RenderSetClipRect(renderer_, &clip);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    const SDL_BlendMode blend = batch.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_Texture* texture = batch.texture ? textures_.at(batch.texture->Id()) : nullptr;
    if (texture)
        SDL_SetTextureBlendMode(texture, blend);
    SDL_SetRenderDrawBlendMode(renderer_, blend);

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    auto flush = [&] {
        if (indices.empty())
            return;
        SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        vertices.clear();
        indices.clear();
    };
    auto toSdl = [&](const DrawVertex& v) {
        return SDL_Vertex{{v.position.x, height - v.position.y},
                          {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                          {v.uv.x, 1.0f - v.uv.y}};
    };
    const bool quads = batch.indices.size() % 6 == 0;
    for (std::size_t first = 0; first < batch.indices.size();) {
        if (quads && IsUprightQuad(batch, first)) {
            flush();
            CopyRect(batch, texture, batch.vertices.data() + batch.indices[first]);
            first += 6;
            continue;
        }
        const std::size_t count = quads ? 6 : batch.indices.size();
        for (std::size_t k = first; k < first + count; ++k) {
            indices.push_back(static_cast<int>(vertices.size()));
            vertices.push_back(toSdl(batch.vertices[static_cast<std::size_t>(batch.indices[k])]));
        }
        first += count;
    }
    flush();
}

void SdlRenderBackend::CopyRect(const DrawBatch& batch, SDL_Texture* texture, const DrawVertex* v) {
    const float height = static_cast<float>(DrawingHeight());
    const Color c = v[0].color;
    const float x0 = std::min(v[0].position.x, v[2].position.x),
                x1 = std::max(v[0].position.x, v[2].position.x);
    const float y0 = std::min(v[0].position.y, v[2].position.y),
                y1 = std::max(v[0].position.y, v[2].position.y);
    const SDL_FRect destination{x0, height - y1, x1 - x0, y1 - y0};
    if (!texture) {
        SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
        SDL_RenderFillRectF(renderer_, &destination);
        return;
    }
    const float w = static_cast<float>(batch.texture->Width()),
                h = static_cast<float>(batch.texture->Height());
    const float u0 = std::min(v[0].uv.x, v[2].uv.x) * w, u1 = std::max(v[0].uv.x, v[2].uv.x) * w;
    const float t0 = (1 - std::max(v[0].uv.y, v[2].uv.y)) * h, t1 = (1 - std::min(v[0].uv.y, v[2].uv.y)) * h;
    const SDL_Rect source{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(t0)),
                          static_cast<int>(std::lround(u1 - u0)), static_cast<int>(std::lround(t1 - t0))};
    int flip = SDL_FLIP_NONE;
    if ((v[2].position.x > v[0].position.x) != (v[2].uv.x > v[0].uv.x))
        flip |= SDL_FLIP_HORIZONTAL;
    if ((v[2].position.y > v[0].position.y) != (v[2].uv.y > v[0].uv.y))
        flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(texture, ToByte(c.a));
    SDL_RenderCopyExF(renderer_, texture, &source, &destination, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

Image SdlRenderBackend::ReadFrame() {
    int w = 0, h = 0;
    DrawingSize(w, h);
    Image image(w, h);
    if (!drawingToTarget_ && surface_ && !SDL_MUSTLOCK(surface_) && SDL_RenderFlush(renderer_) == 0) {
        // The software renderer draws straight into the surface: one flipping copy is enough.
        const auto* pixels = static_cast<const std::uint8_t*>(surface_->pixels);
        for (int y = 0; y < h; ++y)
            std::memcpy(image.Row(h - 1 - y), pixels + static_cast<std::size_t>(y) * surface_->pitch,
                        image.Stride());
        return image;
    }
    std::vector<std::uint8_t> rows(image.SizeInBytes());
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rows.data(),
                             static_cast<int>(image.Stride())) != 0)
        Fail("cannot read the frame");
    for (int y = 0; y < h; ++y)
        std::memcpy(image.Row(h - 1 - y), rows.data() + static_cast<std::size_t>(y) * image.Stride(),
                    image.Stride());
    return image;
}

void SdlRenderBackend::EndFrame() {
    SDL_RenderPresent(renderer_);
}

} // namespace engine
