/*
 * Draws batched triangles through SDL in one of two modes: with surface_ null an accelerated
 * renderer does the work, with surface_ set the frame lies in memory and is also written directly.
 * A frame goes from PrepareFrame, which settles its size and its stretched copies, through
 * ClearRegion and Draw to EndFrame, which shows it. Callers count y upwards and SDL downwards, so
 * rectangles, vertices and texture rows are turned over on the way. SDL queues its own commands,
 * so the queue is flushed before direct drawing into surface_ to keep the order. Texture copies
 * sit in textures_ by id, entered by CreateTexture before other methods look them up.
 */
#include "engine/gfx/sdl/SdlRenderBackend.h"

#include "engine/gfx/Texture.h"
#include "engine/gfx/sdl/AffineBlit.h"
#include "engine/gfx/sdl/ScaledCopies.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

namespace {

// Adds SDL's last error for the calling thread to the message, so it is meant for use after a
// failed SDL call.
[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The software frame of the last offscreen backend to go, kept for the next one of its size:
// render-to-texture makes a backend per call, and a fresh surface and renderer cost more than the
// drawing of a small scene. A backend belongs to the thread that made it; a thumbnail's is a worker's.
class SpareSoftwareFrame {
public:
    ~SpareSoftwareFrame() { Free(); }
    // Hands the frame over only on an exact size match; otherwise the outputs stay untouched. On
    // success the caller owns both pointers, and the surface still shows whatever its last user
    // drew.
    bool Take(int width, int height, SDL_Renderer*& renderer, SDL_Surface*& surface) {
        const std::lock_guard lock(mutex_);
        if (!surface_ || surface_->w != width || surface_->h != height)
            return false;
        renderer = std::exchange(renderer_, nullptr);
        surface = std::exchange(surface_, nullptr);
        return true;
    }
    // Takes ownership of both pointers. One frame is held at a time, so an earlier spare is
    // destroyed here.
    void Keep(SDL_Renderer* renderer, SDL_Surface* surface) {
        const std::lock_guard lock(mutex_);
        Free();
        renderer_ = renderer;
        surface_ = surface;
    }

private:
    // Does not lock: Keep already holds the mutex, which is not recursive. The renderer goes
    // before the surface because it draws into that surface.
    void Free() {
        if (renderer_)
            SDL_DestroyRenderer(renderer_);
        if (surface_)
            SDL_FreeSurface(surface_);
        renderer_ = nullptr;
        surface_ = nullptr;
    }

    // Guards both pointers below, as backends on different threads share the one spare.
    std::mutex mutex_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
};

// A function-local static is built once even when several threads get here first, and its
// destructor frees the last spare at exit.
SpareSoftwareFrame& Spare() {
    static SpareSoftwareFrame spare;
    return spare;
}

// A quad as DrawBatch::AddQuad lays it out (corners bottom-left, bottom-right, top-right, top-left)
// that is an upright rectangle on screen and in the texture, in one colour: drawn as a rectangle,
// which in software is many times faster than two triangles.
bool IsQuad(const DrawBatch& batch, std::size_t first) {
    // Reads six indices from `first`, so callers check beforehand that the count is a multiple of
    // six. Indices 4 5 6 4 6 7 pass with b = 4; the same two triangles listed in another order do
    // not, and are drawn as triangles.
    const int* i = batch.indices.data() + first;
    const int b = i[0];
    return i[1] == b + 1 && i[2] == b + 2 && i[3] == b && i[4] == b + 2 && i[5] == b + 3;
}

bool IsUprightQuad(const DrawBatch& batch, std::size_t first) {
    if (!IsQuad(batch, first))
        return false;
    // The comparisons are exact, with no tolerance. A mirrored quad still passes, since only equal
    // edges are asked for and not their direction; one turned by 90 degrees fails, because v[0]
    // and v[1] then differ in y.
    const DrawVertex* v = batch.vertices.data() + batch.indices[first];
    return v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
           v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x &&
           v[0].uv.y == v[1].uv.y && v[1].uv.x == v[2].uv.x && v[2].uv.y == v[3].uv.y &&
           v[3].uv.x == v[0].uv.x && v[0].color == v[1].color && v[0].color == v[2].color &&
           v[0].color == v[3].color;
}

// An upright quad in whole pixels: where it lands on a frame `height` tall (top-down), the texture
// rectangle it shows (top-down) and how that is mirrored.
struct RectCopy {
    SDL_Rect destination;
    SDL_Rect source;
    int flip;
};

// Corners 0 and 2 are opposite, so they alone give the extent. The edges are rounded, not the
// size, so quads sharing an edge meet without gap or overlap: x from 10.4 to 20.6 becomes 10 to
// 21, 11 wide. On a frame 100 tall, y from 10 to 30 becomes rows 70 to 90.
RectCopy RectCopyOf(const DrawBatch& batch, const DrawVertex* v, float height) {
    const auto x0 = std::lround(std::min(v[0].position.x, v[2].position.x));
    const auto x1 = std::lround(std::max(v[0].position.x, v[2].position.x));
    const auto y0 = std::lround(height - std::max(v[0].position.y, v[2].position.y));
    const auto y1 = std::lround(height - std::min(v[0].position.y, v[2].position.y));
    RectCopy copy{
        {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)},
        {},
        SDL_FLIP_NONE};
    // Without a texture the source stays empty, which StretchKey and BlendRect take as nothing to
    // copy.
    if (!batch.texture)
        return copy;
    const float w = static_cast<float>(batch.texture->Width()),
                h = static_cast<float>(batch.texture->Height());
    const float u0 = std::min(v[0].uv.x, v[2].uv.x) * w, u1 = std::max(v[0].uv.x, v[2].uv.x) * w;
    const float t0 = (1 - std::max(v[0].uv.y, v[2].uv.y)) * h, t1 = (1 - std::min(v[0].uv.y, v[2].uv.y)) * h;
    // Unlike the destination, the size is rounded apart from the origin: texels 10.4 to 20.6 give
    // origin 10 and width 10, as 10.2 rounds down.
    copy.source = {static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(t0)),
                   static_cast<int>(std::lround(u1 - u0)), static_cast<int>(std::lround(t1 - t0))};
    // Mirrored means that position and texture coordinate run in opposite directions between the
    // two corners. A quad reversed in both shows its picture the right way round and gets no flip.
    if ((v[2].position.x > v[0].position.x) != (v[2].uv.x > v[0].uv.x))
        copy.flip |= SDL_FLIP_HORIZONTAL;
    if ((v[2].position.y > v[0].position.y) != (v[2].uv.y > v[0].uv.y))
        copy.flip |= SDL_FLIP_VERTICAL;
    return copy;
}

// The stretched copy an upright quad blends from, on a frame of `frame`'s size; none when it shows
// its texture pixel for pixel or lies wholly off the frame. `quick`: sampled from the nearest texel.
std::optional<ScaledCopies::Key> StretchKey(const DrawBatch& batch, const DrawVertex* v,
                                            const SDL_Surface& frame, bool quick) {
    const RectCopy copy = RectCopyOf(batch, v, static_cast<float>(frame.h));
    // Also turns away batches without a texture, whose source is empty, before the texture is
    // dereferenced below.
    if (copy.destination.w <= 0 || copy.destination.h <= 0 || copy.source.w <= 0 || copy.source.h <= 0)
        return std::nullopt;
    if (copy.flip == SDL_FLIP_NONE && copy.destination.w == copy.source.w &&
        copy.destination.h == copy.source.h)
        return std::nullopt;
    // Cut to the frame and not to the clip being drawn, so a quad has the same key in PrepareFrame
    // and in each clipped Draw.
    const SDL_Rect whole{0, 0, frame.w, frame.h};
    SDL_Rect shown{};
    if (!SDL_IntersectRect(&copy.destination, &whole, &shown))
        return std::nullopt;
    // The visible part, counted from the stretched picture's own top left. A picture 200 wide
    // placed at x = -50 on a frame 100 wide has a window starting at 50 and 100 wide, so no more
    // than a screenful is needed however far it is stretched.
    const SDL_Rect window{shown.x - copy.destination.x, shown.y - copy.destination.y, shown.w, shown.h};
    return ScaledCopies::Key{batch.texture->Id(),
                             copy.source,
                             copy.destination.w,
                             copy.destination.h,
                             copy.flip,
                             batch.texture->filterMode == FilterMode::Bilinear && !quick,
                             window};
}

// Where a stretched copy of `texture` reads its texels: its whole copy when there is one, else the
// texture's own rows, one at a time through `row`.
ScaledCopies::Rows SampledRows(const TextureBase& texture, const SDL_Surface* whole,
                               std::vector<std::uint8_t>& row) {
    if (whole)
        return ScaledCopies::RowsOf(*whole);
    // The function holds references to the texture and to `row`, so both must outlive it. Each
    // call overwrites `row`, so the pointer returned is good only until the next one. Rows are
    // asked for top-down: y = 0 reads the texture's row Height() - 1.
    return [&texture, &row](int y, int x, int width) {
        const std::size_t bytes = static_cast<std::size_t>(width) * 4;
        row.resize(bytes);
        texture.CopyRegion({x, texture.Height() - 1 - y, width, 1}, row.data(), bytes);
        return row.data();
    };
}

Tint TintOf(const DrawBatch& batch, Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a), batch.blend == BlendMode::Additive};
}

// A textured quad in one colour as the affine blitter draws it on a frame `height` tall, when it is
// a parallelogram on the frame and in the texture.
std::optional<AffineQuad> AffineQuadOf(const DrawBatch& batch, std::size_t first, float height) {
    // Rotated quads without a texture are left to the triangle path.
    if (!batch.texture || !IsQuad(batch, first))
        return std::nullopt;
    const DrawVertex* v = batch.vertices.data() + batch.indices[first];
    // The affine blitter takes a single tint for the whole quad, so corners of differing colours
    // have to go through SDL's interpolated triangles.
    if (v[0].color != v[1].color || v[0].color != v[2].color || v[0].color != v[3].color)
        return std::nullopt;
    const float w = static_cast<float>(batch.texture->Width()),
                h = static_cast<float>(batch.texture->Height());
    AffineQuad quad;
    // Starts inside out, so that the first corner's texel coordinates pull in both ends of the
    // range.
    float u0 = w, u1 = 0, t0 = h, t1 = 0;
    for (int k = 0; k < 4; ++k) {
        quad.corners[k] = {v[k].position.x, height - v[k].position.y, v[k].uv.x * w, (1 - v[k].uv.y) * h};
        u0 = std::min(u0, quad.corners[k].u);
        u1 = std::max(u1, quad.corners[k].u);
        t0 = std::min(t0, quad.corners[k].v);
        t1 = std::max(t1, quad.corners[k].v);
    }
    if (!IsParallelogram(quad.corners))
        return std::nullopt;
    // The texel bounds are clamped to the texture, so coordinates outside 0 to 1 cannot widen the
    // source beyond its pixels. On a texture 64 wide, u from 0.25 to 0.75 gives x0 = 16, x1 = 48
    // and a width of 32.
    const int x0 = std::clamp(static_cast<int>(std::lround(u0)), 0, batch.texture->Width());
    const int x1 = std::clamp(static_cast<int>(std::lround(u1)), 0, batch.texture->Width());
    const int y0 = std::clamp(static_cast<int>(std::lround(t0)), 0, batch.texture->Height());
    const int y1 = std::clamp(static_cast<int>(std::lround(t1)), 0, batch.texture->Height());
    quad.source = {x0, y0, x1 - x0, y1 - y0};
    quad.tint = TintOf(batch, v[0].color);
    return quad;
}

SDL_BlendMode BlendOf(const DrawBatch& batch) {
    return batch.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

} // namespace

std::unique_ptr<RenderBackend> RenderBackend::CreateSoftware(int width, int height, bool ownsDirtyRegions) {
    return SdlRenderBackend::CreateSoftware(width, height, ownsDirtyRegions);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateForWindow(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info{};
    // SDL may answer the request with a software renderer of its own. That one is turned down too,
    // since the in-memory path below does the job and shows only what changed.
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE)) {
        // A null surface is what marks the backend as hardware drawn in the methods below.
        std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend(renderer, nullptr, nullptr, true));
        // SDL sends its queued drawing to OpenGL when flushed, but a driver may hold it until the
        // buffers are swapped: Mesa's software rasteriser draws nothing before a flush.
        if (std::string_view(info.name).starts_with("opengl"))
            backend->glFlush_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
        return backend;
    }
    // Without a GPU the frame is drawn in memory and only its damaged rectangles go to the window.
    if (renderer)
        SDL_DestroyRenderer(renderer);
    return CreateSoftwareForWindow(window);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateSoftwareForWindow(SDL_Window* window) {
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    // A window can report a size of zero, which CreateSoftware would reject with an exception; one
    // pixel stands in until MatchWindowSize finds a real size.
    auto backend = CreateSoftware(std::max(1, width), std::max(1, height), true);
    // Set after creation, as CreateSoftware makes windowless frames. From here on EndFrame copies
    // to the window, and the destructor frees the frame instead of keeping it as the spare.
    backend->window_ = window;
    return backend;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateSoftware(int width, int height,
                                                                   bool ownsDirtyRegions) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("a frame needs positive sides");
    SDL_Renderer* spareRenderer = nullptr;
    SDL_Surface* spareSurface = nullptr;
    // A reused frame is not cleared, so its old pixels remain until they are drawn over.
    if (Spare().Take(width, height, spareRenderer, spareSurface))
        return std::unique_ptr<SdlRenderBackend>(
            new SdlRenderBackend(spareRenderer, spareSurface, nullptr, ownsDirtyRegions));
    // RGBA32 stores bytes in the order R, G, B, A on any machine, which lets rows be copied to and
    // from Image without conversion.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        Fail("cannot create the frame surface");
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        // A software renderer does not own its surface and here there is none to hold it, so it
        // must be freed before throwing.
        SDL_FreeSurface(surface);
        Fail("cannot create the software renderer");
    }
    return std::unique_ptr<SdlRenderBackend>(
        new SdlRenderBackend(renderer, surface, nullptr, ownsDirtyRegions));
}

// Takes ownership of the renderer and the surface, which the destructor frees or passes on; the
// window stays its creator's.
SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window,
                                   bool ownsDirtyRegions)
    : RenderBackend(ownsDirtyRegions), renderer_(renderer), surface_(surface), window_(window),
      scaled_(std::make_unique<ScaledCopies>()) {}

// Textures belong to their renderer, so they are destroyed while it still exists, and the surface
// goes last because the renderer draws into it. This also leaves no textures of this backend on a
// renderer that is handed on as the spare.
SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [id, copy] : textures_) {
        if (copy.texture)
            SDL_DestroyTexture(copy.texture);
        if (copy.whole)
            SDL_FreeSurface(copy.whole);
    }
    if (target_)
        SDL_DestroyTexture(target_);
    if (frame_)
        SDL_DestroyTexture(frame_);
    if (surface_ && !window_)
        Spare().Keep(renderer_, surface_);
    else {
        SDL_DestroyRenderer(renderer_);
        if (surface_)
            SDL_FreeSurface(surface_);
    }
}

// The size of the frame, not of an offscreen target: from the surface in software, else from the
// frame texture, else from the renderer's output. DrawingSize is the one that follows the target.
int SdlRenderBackend::Width() const {
    if (surface_)
        return surface_->w;
    int w = 0, h = 0;
    if (frame_)
        SDL_QueryTexture(frame_, nullptr, nullptr, &w, &h);
    else
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderBackend::Height() const {
    if (surface_)
        return surface_->h;
    int w = 0, h = 0;
    if (frame_)
        SDL_QueryTexture(frame_, nullptr, nullptr, &w, &h);
    else
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// Brings the frame to the window's current size, and calls Invalidate where the earlier pixels are
// lost. PrepareFrame calls it only with a window or without a surface, so the surface branch can
// rely on window_.
void SdlRenderBackend::MatchWindowSize() {
    int width = 0, height = 0;
    if (surface_) {
        SDL_GetWindowSizeInPixels(window_, &width, &height);
        // A window reporting no area keeps its old frame, as a surface without pixels could not be
        // drawn to.
        if (width <= 0 || height <= 0 || (width == surface_->w && height == surface_->h))
            return;
        // A new frame surface needs a new renderer, and the triangles' textures belong to the old one.
        for (auto& [id, copy] : textures_)
            if (copy.texture) {
                SDL_DestroyTexture(copy.texture);
                // Null makes SdlTextureOf build the texture again on the new renderer. The `whole`
                // surfaces do not depend on a renderer and are kept, so no texture has to be read
                // again.
                copy.texture = nullptr;
            }
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface_)
            Fail("cannot create the frame surface");
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_)
            Fail("cannot create the software renderer");
        Invalidate();
        return;
    }
    // With a target set, SDL reports the target's size as the output size. Without this reset the
    // frame would be compared with itself and a resized window would go unnoticed.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    int w = 0, h = 0;
    if (frame_ && (SDL_QueryTexture(frame_, nullptr, nullptr, &w, &h) != 0 || w != width || h != height)) {
        SDL_DestroyTexture(frame_);
        frame_ = nullptr;
    }
    // Drawing goes to a texture that keeps its pixels from frame to frame, which a window's own
    // buffer does not promise after a present.
    if (!frame_ && SDL_RenderTargetSupported(renderer_)) {
        frame_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
        Invalidate();
    }
    if (!frame_ || SDL_SetRenderTarget(renderer_, frame_) != 0)
        Invalidate(); // the window's own buffer: its pixels are gone after each present
}

// Runs before the frame's drawing, as it may replace the surface, the renderer or the frame
// texture.
void SdlRenderBackend::PrepareFrame(const DrawList& list) {
    if (window_ || !surface_)
        MatchWindowSize();
    if (!surface_)
        return;
    // Stretched copies live while a batch of the frame draws them, drawn this frame or not.
    for (const DrawBatch& batch : list.Batches()) {
        // The same six-index rule as in Draw, so that the quads looked at here are the ones that
        // can reach BlendRect.
        if (!batch.texture || batch.indices.size() % 6 != 0)
            continue;
        for (std::size_t first = 0; first < batch.indices.size(); first += 6)
            if (IsUprightQuad(batch, first))
                if (std::optional<ScaledCopies::Key> key = StretchKey(
                        batch, batch.vertices.data() + batch.indices[first], *surface_, quickStretches))
                    scaled_->Keep(*key);
    }
    // Must follow the whole loop: sweeping earlier would count copies as unused whose batches had
    // not been reached yet.
    scaled_->Sweep();
}

void SdlRenderBackend::PrepareOutput() {
    // A window's first surface can take as long as the whole first frame: it is made while the
    // frame's textures are decoded, or the scene is built.
    if (!surface_ || !window_)
        return;
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (shown && !windowSurfaceMade_) {
        // Fresh memory costs a page fault per 4 KiB where it is first written: both frames take theirs
        // now, while this thread waits anyway, rather than in the first frame's drawing and showing.
        SDL_FillRect(shown, nullptr, 0);
        // This wipes the frame, so PrepareOutput has to come before any of the first frame is
        // drawn.
        SDL_FillRect(surface_, nullptr, 0);
    }
    windowSurfaceMade_ = shown != nullptr;
}

// The size of whatever is being drawn to now: the offscreen target between BeginTarget and
// EndTarget, else the frame.
void SdlRenderBackend::DrawingSize(int& width, int& height) const {
    width = height = 0;
    if (drawingToTarget_)
        SDL_QueryTexture(target_, nullptr, nullptr, &width, &height);
    else {
        width = Width();
        height = Height();
    }
}

int SdlRenderBackend::DrawingHeight() const {
    int w = 0, h = 0;
    DrawingSize(w, h);
    return h;
}

// Turns a bottom-up rectangle into SDL's top-down one for the current drawing surface. On one 600
// tall, y = 100 with height 50 has its upper edge at 150 and so starts at row 450.
SDL_Rect SdlRenderBackend::TopDown(RectInt rect) const {
    return {rect.x, DrawingHeight() - rect.yMax(), rect.width, rect.height};
}

// Redirects drawing to an offscreen texture, reused while the size stays the same. On false
// drawingToTarget_ is not set, and the caller must not draw as if a target were active.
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
    // Has to be set before the clear, which turns its rectangle over by the drawing height. With a
    // target 64 tall and a frame 600 tall, the frame's height would put the clear at row 536,
    // outside the target.
    drawingToTarget_ = true;
    ClearRegion({0, 0, width, height}, clear);
    return true;
}

void SdlRenderBackend::EndTarget() {
    // With no frame texture this is null, which returns drawing to the renderer's own output.
    SDL_SetRenderTarget(renderer_, frame_);
    drawingToTarget_ = false;
}

// Enters the texture in textures_; the methods that look it up with at() throw for an id that was
// not entered. The hardware texture has no defined pixels until UpdateTexture fills it.
void SdlRenderBackend::CreateTexture(const TextureBase& texture) {
    TextureCopy& copy = textures_[texture.Id()];
    if (!surface_) {
        // At least one pixel a side, because SDL refuses a texture with a side of zero.
        copy.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         std::max(1, texture.Width()), std::max(1, texture.Height()));
        if (!copy.texture)
            Fail("cannot create a texture");
        SDL_SetTextureScaleMode(copy.texture, texture.filterMode == FilterMode::Point ? SDL_ScaleModeNearest
                                                                                      : SDL_ScaleModeLinear);
    }
    // Software: nothing yet. Most big textures are only ever drawn stretched, from copies at the size
    // drawn, and a whole copy of a page's sheet costs a frame's time to make.
}

// Makes the full top-down copy on first need and keeps it, so later calls are a lookup. The
// reference belongs to the entry and must not be freed by the caller.
SDL_Surface& SdlRenderBackend::PixelsOf(const TextureBase& texture) {
    TextureCopy& copy = textures_.at(texture.Id());
    if (copy.whole)
        return *copy.whole;
    copy.whole = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, texture.Width()),
                                                std::max(1, texture.Height()), 32, SDL_PIXELFORMAT_RGBA32);
    if (!copy.whole)
        Fail("cannot create a texture's pixels");
    CopyRegionTopDown(texture, {0, 0, texture.Width(), texture.Height()},
                      static_cast<std::uint8_t*>(copy.whole->pixels),
                      static_cast<std::size_t>(copy.whole->pitch));
    // An SDL texture made from earlier pixels must be uploaded again before triangles use it.
    copy.textureStale = true;
    return *copy.whole;
}

// Finds out what allows the cheaper paths in BlendRect. The scan can touch every pixel, so its
// result is stored in the texture's entry.
SdlRenderBackend::PictureLook SdlRenderBackend::LookOf(const TextureBase& texture) {
    TextureCopy& copy = textures_.at(texture.Id());
    if (!copy.look) {
        PictureLook look;
        // Other kinds of texture have no Image to look into here and keep the defaults of
        // PictureLook.
        if (const Texture* image = texture.As<Texture>()) {
            const Image& pixels = image->Pixels();
            look.opaque = pixels.IsOpaque();
            look.rowsOneColour = true;
            // Stops at the first row with more than one colour, so an ordinary picture usually
            // costs little.
            for (int y = 0; look.rowsOneColour && y < pixels.Height(); ++y)
                look.rowsOneColour = ScaledCopies::UniformRow(pixels.Row(y), pixels.Width());
        }
        copy.look = look;
    }
    return *copy.look;
}

// In hardware the texture exists since CreateTexture. In software it is made here from the full
// copy, and textureStale puts off the upload until triangles really need the new pixels, however
// many updates came before.
SDL_Texture* SdlRenderBackend::SdlTextureOf(const TextureBase& texture) {
    TextureCopy& copy = textures_.at(texture.Id());
    if (!surface_)
        return copy.texture;
    SDL_Surface& pixels = PixelsOf(texture);
    if (!copy.texture) {
        copy.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                         pixels.w, pixels.h);
        if (!copy.texture)
            Fail("cannot create a texture");
        SDL_SetTextureScaleMode(copy.texture, texture.filterMode == FilterMode::Point ? SDL_ScaleModeNearest
                                                                                      : SDL_ScaleModeLinear);
        copy.textureStale = true;
    }
    if (copy.textureStale) {
        SDL_UpdateTexture(copy.texture, nullptr, pixels.pixels, pixels.pitch);
        copy.textureStale = false;
    }
    return copy.texture;
}

// Carries a changed bottom-up region over to the copies that exist. In software that means
// patching them; in hardware the rows are turned over in flipped_ and uploaded.
void SdlRenderBackend::UpdateTexture(const TextureBase& texture, RectInt region) {
    const SDL_Rect rect{region.x, texture.Height() - region.yMax(), region.width, region.height};
    TextureCopy& copy = textures_.at(texture.Id());
    if (surface_) {
        // Without a full copy there is nothing to patch: PixelsOf and SampledRows read the texture
        // itself when they need it.
        if (copy.whole) {
            auto* top = static_cast<std::uint8_t*>(copy.whole->pixels) +
                        static_cast<std::size_t>(rect.y) * copy.whole->pitch +
                        static_cast<std::size_t>(rect.x) * 4;
            CopyRegionTopDown(texture, region, top, static_cast<std::size_t>(copy.whole->pitch));
            // Only an existing SDL texture can be out of date; SdlTextureOf sets the flag itself
            // when it makes a new one.
            copy.textureStale = copy.texture != nullptr;
        }
        // Stretched copies may have been sampled from the changed texels, whether or not a full
        // copy exists.
        scaled_->Changed(texture.Id(), rect);
        return;
    }
    // A megabyte of rows at a time: a whole page's sheet staged at once would stay resident.
    const std::size_t stride = static_cast<std::size_t>(region.width) * 4;
    // A region 1024 wide has a stride of 4096 bytes and goes up 256 rows at a time; a row of more
    // than a megabyte still goes up alone.
    const int rowsAtOnce = std::max(1, static_cast<int>((std::size_t{1} << 20) / stride));
    for (int done = 0; done < region.height;) {
        const int rows = std::min(rowsAtOnce, region.height - done);
        // Works from the top of the region down, while y counts from the bottom. For y = 0 and
        // height 600 in steps of 256, the first part starts at 344, the second at 88, and the
        // last, 88 rows, at 0.
        const RectInt part{region.x, region.yMax() - done - rows, region.width, rows};
        flipped_.resize(stride * static_cast<std::size_t>(rows));
        CopyRegionTopDown(texture, part, flipped_.data(), stride);
        const SDL_Rect into{rect.x, rect.y + done, rect.w, rows};
        if (SDL_UpdateTexture(copy.texture, &into, flipped_.data(), static_cast<int>(stride)) != 0)
            Fail("cannot upload a texture region");
        done += rows;
    }
}

// An id without an entry is passed over, but stretched copies are forgotten in either case.
void SdlRenderBackend::DestroyTexture(std::uint64_t id) {
    if (auto it = textures_.find(id); it != textures_.end()) {
        if (it->second.texture)
            SDL_DestroyTexture(it->second.texture);
        if (it->second.whole)
            SDL_FreeSurface(it->second.whole);
        textures_.erase(it);
    }
    scaled_->Forget(id);
}

void SdlRenderBackend::ClearRegion(RectInt region, Color clear) {
    const SDL_Rect rect = TopDown(region);
    if (BlendsItself()) {
        // Commands still queued would otherwise run after the fill and paint over it. The
        // surface's clip is lifted too, since SDL_FillRect obeys it.
        SDL_RenderFlush(renderer_);
        SDL_SetClipRect(surface_, nullptr);
        SDL_FillRect(surface_, &rect,
                     SDL_MapRGBA(surface_->format, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b),
                                 ToByte(clear.a)));
        return;
    }
    // Draw leaves its clip on the renderer, which would cut the clear short. Blending is off so
    // that a translucent clear colour replaces the old pixels instead of mixing with them.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderFillRect(renderer_, &rect);
}

// Sorts the batch into the cheapest way to draw each piece: upright quads as rectangles, textured
// parallelograms through the affine blitter, the rest gathered into one SDL geometry call. Pending
// triangles are flushed before each switch, so overlapping pieces land in the batch's order.
void SdlRenderBackend::Draw(const DrawBatch& batch, RectInt clip) {
    const float height = static_cast<float>(DrawingHeight());
    const SDL_Rect clipRect = TopDown(clip);
    SDL_RenderSetClipRect(renderer_, &clipRect);
    const SDL_BlendMode blend = BlendOf(batch);
    SDL_SetRenderDrawBlendMode(renderer_, blend);
    SDL_Texture* texture = nullptr;
    // Made on first use, because in software it costs a full copy of the picture and an upload,
    // which a batch of rectangles does not need.
    auto triangleTexture = [&] {
        if (!texture && batch.texture) {
            texture = SdlTextureOf(*batch.texture);
            SDL_SetTextureBlendMode(texture, blend);
        }
        return texture;
    };
    // CopyRect gets the texture by value and takes null to mean a plain fill, so where SDL does
    // the drawing it must exist before the loop. Otherwise textured rectangles go to BlendRect,
    // and only untextured ones reach CopyRect.
    if (!BlendsItself())
        triangleTexture();

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    auto flush = [&] {
        if (indices.empty())
            return;
        SDL_RenderGeometry(renderer_, triangleTexture(), vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        vertices.clear();
        indices.clear();
    };
    // Turns over both y and the v coordinate, as SDL measures each from the top: v = 0.25 becomes
    // 0.75.
    auto toSdl = [&](const DrawVertex& v) {
        return SDL_Vertex{{v.position.x, height - v.position.y},
                          {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                          {v.uv.x, 1.0f - v.uv.y}};
    };
    // A count that is no multiple of six cannot be all quads, and the batch is then drawn as
    // triangles in a single step.
    const bool quads = batch.indices.size() % 6 == 0;
    for (std::size_t first = 0; first < batch.indices.size();) {
        if (quads && IsUprightQuad(batch, first)) {
            flush();
            const DrawVertex* corners = batch.vertices.data() + batch.indices[first];
            if (BlendsItself() && batch.texture)
                BlendRect(batch, corners, clipRect);
            else
                CopyRect(batch, texture, corners);
            first += 6;
            continue;
        }
        if (quads && BlendsItself())
            if (std::optional<AffineQuad> quad = AffineQuadOf(batch, first, height)) {
                flush();
                // flush() only adds to SDL's queue; this runs the queue, so that earlier drawing
                // is in the surface before the blitter blends over it.
                SDL_RenderFlush(renderer_);
                BlendAffineQuad(*quad, PixelsOf(*batch.texture), *surface_, clipRect);
                first += 6;
                continue;
            }
        const std::size_t count = quads ? 6 : batch.indices.size();
        for (std::size_t k = first; k < first + count; ++k) {
            // Every index gets a vertex of its own, so the new indices simply count up and
            // vertices from different quads need no matching.
            indices.push_back(static_cast<int>(vertices.size()));
            vertices.push_back(toSdl(batch.vertices[static_cast<std::size_t>(batch.indices[k])]));
        }
        first += count;
    }
    flush();
}

// Draws a textured upright quad into the surface on the CPU. A stretched one is sampled directly,
// filled row by row or blended from a cached copy; one at its own size is blended from the full
// copy.
void SdlRenderBackend::BlendRect(const DrawBatch& batch, const DrawVertex* v, SDL_Rect clip) {
    const RectCopy copy = RectCopyOf(batch, v, static_cast<float>(surface_->h));
    if (copy.destination.w <= 0 || copy.destination.h <= 0 || copy.source.w <= 0 || copy.source.h <= 0)
        return;
    SDL_Surface* from = nullptr;
    SDL_Rect source = copy.source;
    SDL_Rect destination = copy.destination;
    if (std::optional<ScaledCopies::Key> key = StretchKey(batch, v, *surface_, quickStretches)) {
        // The copy holds just the window, so it is read from its own origin and the destination
        // moves by the window's offset: a picture at x = -50 with a window at 50 lands at 0.
        source = {0, 0, key->window.w, key->window.h};
        destination = {copy.destination.x + key->window.x, copy.destination.y + key->window.y, key->window.w,
                       key->window.h};
        SDL_Rect shown{};
        const SDL_Rect frame{0, 0, surface_->w, surface_->h};
        if (!SDL_IntersectRect(&destination, &clip, &shown) || !SDL_IntersectRect(&shown, &frame, &shown))
            return;
        // Uses the full copy if there is one but does not make it, so a texture drawn only
        // stretched is spared that cost.
        const ScaledCopies::Rows rows =
            SampledRows(*batch.texture, textures_.at(batch.texture->Id()).whole, sampledRow_);
        // The part inside both clip and frame, counted from the window's corner: for a window
        // landing at x = 0 and a clip starting at 30, area.x is 30.
        const SDL_Rect area{shown.x - destination.x, shown.y - destination.y, shown.w, shown.h};
        // Nearest sampling needs no cached copy: the texels are blended straight into the frame,
        // tint included.
        if (!key->linear) {
            SDL_RenderFlush(renderer_);
            scaled_->BlendNearest(*key, rows, area, *surface_, {shown.x, shown.y}, TintOf(batch, v[0].color));
            return;
        }
        // A full-screen sky: each row's colour is worked out once and filled, with no copy of the
        // screen's size to make and blend.
        if (const PictureLook look = LookOf(*batch.texture);
            look.opaque && look.rowsOneColour && TintOf(batch, v[0].color).Plain()) {
            SDL_RenderFlush(renderer_);
            ScaledCopies::FillRows(*key, rows, *surface_, destination, shown);
            return;
        }
        from = scaled_->Get(*key, rows, area);
    } else if (source.w != destination.w || source.h != destination.h || copy.flip != SDL_FLIP_NONE) {
        return; // a stretch wholly off the frame
    } else {
        // Same size and not mirrored, so the source rectangle stays in the texture's own texels.
        from = &PixelsOf(*batch.texture);
    }
    const Color c = v[0].color;
    SDL_RenderFlush(renderer_);
    if (const Tint tint = TintOf(batch, c); !tint.Plain()) {
        BlendTintedCopy(*from, source, *surface_, {destination.x, destination.y}, clip, tint);
        return;
    }
    SDL_SetClipRect(surface_, &clip);
    // Blending an opaque picture gives its own pixels: it is copied instead, at a fraction of the cost.
    SDL_SetSurfaceBlendMode(from, LookOf(*batch.texture).opaque ? SDL_BLENDMODE_NONE : BlendOf(batch));
    // The modulation is stored on the surface, which is cached and shared by later quads, so it is
    // set back after the blit. The frame's clip is lifted for the same reason.
    SDL_SetSurfaceColorMod(from, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetSurfaceAlphaMod(from, ToByte(c.a));
    SDL_BlitSurface(from, &source, surface_, &destination);
    SDL_SetSurfaceColorMod(from, 255, 255, 255);
    SDL_SetSurfaceAlphaMod(from, 255);
    SDL_SetClipRect(surface_, nullptr);
}

// Draws an upright quad through SDL's renderer. The destination keeps its fractions, unlike in
// BlendRect, while the source is in whole texels. Clip and the blend mode are already set by Draw.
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
    const RectCopy copy = RectCopyOf(batch, v, height);
    SDL_SetTextureColorMod(texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(texture, ToByte(c.a));
    SDL_RenderCopyExF(renderer_, texture, &copy.source, &destination, 0, nullptr,
                      static_cast<SDL_RendererFlip>(copy.flip));
    // Modulation stays with the texture, so it is reset to keep this quad's colour out of the next
    // use.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

// Returns the target or the frame as an Image with its bottom row first. The short way works only
// for the frame surface; an offscreen target is a texture and is read back through SDL.
Image SdlRenderBackend::ReadFrame() {
    int w = 0, h = 0;
    DrawingSize(w, h);
    Image image(w, h);
    // The flush is part of the test because queued drawing is not in the surface until it has run;
    // if it fails, SDL's own reading is tried.
    if (!drawingToTarget_ && surface_ && !SDL_MUSTLOCK(surface_) && SDL_RenderFlush(renderer_) == 0) {
        // The software renderer draws straight into the surface: one flipping copy is enough.
        const auto* pixels = static_cast<const std::uint8_t*>(surface_->pixels);
        // Copied row by row to turn the picture over, and because the surface's pitch may be wider
        // than the image's stride. With h = 100, row 0 goes to row 99.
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

// Sends off what is queued without presenting it. glFlush_ is set only for an OpenGL renderer, so
// it may be null.
void SdlRenderBackend::Submit() {
    if (surface_)
        return;
    SDL_RenderFlush(renderer_);
    if (glFlush_)
        glFlush_();
}

// Finishes the frame and shows it. In software the damaged rectangles are copied to the window; in
// hardware the whole frame is, since the window's buffer keeps nothing dependable after a present.
void SdlRenderBackend::EndFrame(std::span<const RectInt> damage) {
    if (surface_) {
        SDL_RenderFlush(renderer_);
        if (!window_)
            return;
        // Fetched anew each time, because SDL invalidates the window's surface when the window is
        // resized.
        SDL_Surface* shown = SDL_GetWindowSurface(window_);
        if (!shown)
            return;
        std::vector<SDL_Rect> rects;
        for (RectInt region : damage) {
            SDL_Rect rect = TopDown(region);
            // SDL_BlitSurface writes the clipped rectangle back into its destination argument, so
            // it gets a copy and `rect` stays as it was for the update list.
            SDL_Rect into = rect;
            // A surface with alpha blends by default, which would mix translucent frame pixels
            // with what the window showed before.
            SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(surface_, &rect, shown, &into);
            rects.push_back(rect);
        }
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
        return;
    }
    if (frame_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        // The clip of the last Draw would otherwise cut the copy down to one region.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
    // Drawing between frames has to go to the kept frame again, not to the window's buffer.
    if (frame_)
        SDL_SetRenderTarget(renderer_, frame_);
}

} // namespace engine
