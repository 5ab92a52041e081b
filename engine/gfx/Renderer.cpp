/*
 * Turns the scene's live components into an ordered draw list and hands it to the backend. For a
 * drawn frame, RenderFrame calls BuildFrame, which collects cameras, drawables and masks, lets the
 * screen cameras emit their quads and then runs the overlays. Cameras with a target texture go
 * through CameraView into an image of their own instead. The list stays in frame_, and frameBuilt_
 * tells LastFrame whether it has to be built first.
 */
#include "engine/gfx/Renderer.h"

#include "engine/core/Object.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/SpriteMask.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/WorldQuad.h"

#include <algorithm>

namespace engine {

Renderer::Renderer(Scene& scene, std::unique_ptr<RenderBackend> backend)
    : scene_(scene), backend_(std::move(backend)) {}

Renderer& Renderer::Install(Scene& scene, std::unique_ptr<RenderBackend> backend) {
    Renderer& renderer = scene.AddSystem(std::make_unique<Renderer>(scene, std::move(backend)));
    // The hook keeps a plain reference, so it relies on the scene owning the renderer for as long
    // as the hook can run.
    scene.AddFrameHook(FramePhase::Render, [&renderer] { renderer.RenderFrame(); });
    return renderer;
}

int Renderer::AddOverlay(int sortOrder, std::function<void(DrawList&)> emit) {
    const int id = nextOverlayId_++;
    overlays_.push_back({id, sortOrder, std::move(emit)});
    // The new overlay starts out last and the sort is stable: adding order 0 to a list of 0 and 10
    // puts it between them, after the older 0.
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const Overlay& a, const Overlay& b) { return a.sortOrder < b.sortOrder; });
    return id;
}

void Renderer::RemoveOverlay(int id) {
    // An unknown id removes nothing. Ids come from a counter that only counts up, so a stale id
    // does not hit a newer overlay.
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

const Renderer::Live& Renderer::LiveComponents() const {
    // Enabled state is tested only while gathering, so the cached pointers rely on TreeVersion
    // changing whenever a component is added, removed, enabled or disabled. The `found` flag
    // covers the first call, when version 0 could match by chance.
    if (live_.found && live_.treeVersion == scene_.TreeVersion())
        return live_;
    live_ = Live{};
    live_.treeVersion = scene_.TreeVersion();
    live_.found = true;
    for (std::size_t i = 0; i < scene_.RootCount(); ++i)
        scene_.Root(i)->Visit(false, [&](const Object& o) {
            o.ForEachComponent<const SpriteRenderer>([&](const SpriteRenderer& r, const Component& c) {
                if (c.Enabled()) {
                    live_.sprites.push_back(&r);
                    // `kinds` records how the two lists interleave: a sprite, a particle system
                    // and another sprite in tree order give 0, 1, 0, which lets Collect walk both
                    // lists back in that order.
                    live_.kinds.push_back(0);
                }
                return true;
            });
            o.ForEachComponent<const ParticleSystem>([&](const ParticleSystem& p, const Component& c) {
                if (c.Enabled()) {
                    live_.particles.push_back(&p);
                    live_.kinds.push_back(1);
                }
                return true;
            });
            o.ForEachComponent<const SpriteMask>([&](const SpriteMask& m, const Component& c) {
                if (c.Enabled())
                    live_.masks.push_back(&m);
                return true;
            });
            o.ForEachComponent<const Camera>([&](const Camera& camera, const Component& c) {
                if (c.Enabled())
                    live_.cameras.push_back(&camera);
                return true;
            });
            return true;
        });
    return live_;
}

Renderer::SceneContent Renderer::Collect() const {
    const Live& live = LiveComponents();
    SceneContent content;
    content.drawables.reserve(live.kinds.size());
    std::size_t sprite = 0, particle = 0;
    for (int kind : live.kinds)
        if (kind == 0) {
            // The cursor moves on before the sprite is tested, so a renderer without one is
            // skipped without shifting those after it.
            const SpriteRenderer* r = live.sprites[sprite++];
            if (r->sprite)
                content.drawables.push_back(
                    {r->SortingLayerValue(), r->sortingOrder, r->GetObject().Layer(), r, nullptr});
        } else if (const ParticleSystem* p = live.particles[particle++]; p->ParticleCount() > 0) {
            content.drawables.push_back(
                {p->SortingLayerValue(), p->sortingOrder, p->GetObject().Layer(), nullptr, p});
        }
    for (const SpriteMask* m : live.masks)
        if (m->sprite)
            content.masks.push_back(m);
    // A copy is sorted, not the cache: the cache has to stay in tree order so that cameras of
    // equal depth still fall back to it after depths have changed.
    content.cameras = live.cameras;
    SortBackToFront(content.drawables);
    std::stable_sort(content.cameras.begin(), content.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return content;
}

void Renderer::SortBackToFront(std::vector<Drawable>& drawables) {
    // The layer value decides first and the order only breaks ties: layer 1 with order -5 draws
    // after layer 0 with order 99.
    std::stable_sort(drawables.begin(), drawables.end(), [](const Drawable& a, const Drawable& b) {
        return a.layerValue != b.layerValue ? a.layerValue < b.layerValue : a.order < b.order;
    });
}

void Renderer::EmitDrawable(DrawList& list, const Drawable& drawable,
                            std::span<const SpriteMask* const> masks, const CameraProjection& projection) {
    // Particle quads are emitted unmasked; `masks` matters only to the sprite path below.
    if (drawable.particles) {
        const TextureBase* texture = drawable.particles->DisplayTexture();
        for (const WorldQuad& quad : drawable.particles->Quads())
            EmitWorldQuad(list, projection, texture, quad);
        return;
    }
    const SpriteRenderer& r = *drawable.sprite;
    WorldQuad quad{r.WorldCorners(), r.sprite->UVs(), r.color};
    const TextureBase* texture = r.DisplayTexture();
    if (r.maskInteraction == SpriteMaskInteraction::VisibleInsideMask) {
        texture = masks_.Compose(r, masks);
        if (!texture)
            return;
        // The composed texture is shown whole, so the corners of the full 0 to 1 range replace the
        // sprite's place in its own texture. They keep the corner order of Sprite::UVs.
        quad.uvs = {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}};
    }
    EmitWorldQuad(list, projection, texture, quad);
}

void Renderer::EmitCamera(DrawList& list, const SceneContent& content, const Camera& camera,
                          const CameraProjection& projection) {
    for (const Drawable& d : content.drawables)
        if (camera.Draws(d.objectLayer))
            EmitDrawable(list, d, content.masks, projection);
}

void Renderer::EmitSpriteRenderers(DrawList& list, std::span<const SpriteRenderer* const> renderers,
                                   const CameraProjection& projection) {
    // The scene is collected only for its masks. The drawables come from `renderers`, and no
    // camera's layer test is applied to them.
    SceneContent content = Collect();
    std::vector<Drawable> drawables;
    for (const SpriteRenderer* r : renderers)
        if (r && r->sprite && r->IsActiveAndEnabled())
            drawables.push_back(
                {r->SortingLayerValue(), r->sortingOrder, r->GetObject().Layer(), r, nullptr});
    // Full ties keep the order of the caller's span here, not tree order.
    SortBackToFront(drawables);
    for (const Drawable& d : drawables)
        EmitDrawable(list, d, content.masks, projection);
}

void Renderer::RenderFrame() {
    // Without a backend the flag has no effect and the list is built every frame. Marking frame_
    // as not built stops LastFrame from returning an older frame's list.
    if (backend_ && drawOnlyCapturedFrames && !captureNext_) {
        // Nobody sees this frame: only what it renders into textures matters.
        frameBuilt_ = false;
        for (const Camera* camera : Collect().cameras)
            if (camera->targetTexture)
                RenderCameraToTexture(*camera, *camera->targetTexture);
        backend_->FreeReleased();
        return;
    }
    const Color clear = BuildFrame(true);
    if (backend_) {
        Image captured;
        backend_->Render(frame_, clear, captureNext_ ? &captured : nullptr);
        if (captureNext_)
            capture_ = std::move(captured);
    }
    // Cleared with or without a backend, so a request covers one frame only. Without a backend,
    // capture_ stays as it was.
    captureNext_ = false;
    // Comes after the draw, since the quads in frame_ may use textures that masks_ composed.
    masks_.Sweep();
}

const DrawList& Renderer::LastFrame() {
    // Passing false leaves the target textures alone, as a skipped frame has already rendered
    // them. BuildFrame sets the flag, so further calls return the same list until another frame
    // runs.
    if (!frameBuilt_)
        BuildFrame(false);
    return frame_;
}

Color Renderer::BuildFrame(bool targets) {
    frame_.Clear();
    frameBuilt_ = true;
    const SceneContent content = Collect();
    // The size comes from the backend that will show the frame, or from the scene's Screen when
    // there is none.
    const int width = backend_ ? backend_->Width() : Screen::Of(scene_).Width();
    const int height = backend_ ? backend_->Height() : Screen::Of(scene_).Height();
    std::optional<Color> clear;
    for (const Camera* camera : content.cameras) {
        if (camera->targetTexture) {
            if (targets)
                RenderCameraToTexture(*camera, *camera->targetTexture);
            continue;
        }
        // Only a camera that comes before any output can use the real clear. With red at depth 0
        // and blue at depth 1, red is returned as the clear colour and blue becomes a full-size
        // quad, which covers what the first camera drew.
        if (camera->clearFlags == CameraClearFlags::SolidColor) {
            if (!clear && frame_.Batches().empty())
                clear = camera->backgroundColor;
            else
                frame_.Begin(nullptr).AddQuad({Vector2{0, 0}, Vector2{float(width), 0},
                                               Vector2{float(width), float(height)},
                                               Vector2{0, float(height)}},
                                              {}, camera->backgroundColor);
        }
        EmitCamera(frame_, content, *camera, camera->Projection(width, height));
    }
    for (const Overlay& overlay : overlays_)
        overlay.emit(frame_);
    // Black also applies when the only solid-colour camera came after other output and painted a
    // quad instead.
    return clear.value_or(Color::Black());
}

DrawList Renderer::CameraView(const Camera& camera, int width, int height) {
    DrawList list;
    EmitCamera(list, Collect(), camera, camera.Projection(width, height));
    return list;
}

Color Renderer::ClearColourOf(const Camera& camera) {
    // A camera without a solid colour starts its target from Color::Clear(), whereas the screen
    // falls back to black.
    return camera.clearFlags == CameraClearFlags::SolidColor ? camera.backgroundColor : Color::Clear();
}

void Renderer::RenderCameraToTexture(const Camera& camera, RenderTexture& target) {
    const DrawList list = CameraView(camera, target.Width(), target.Height());
    const Color clear = ClearColourOf(camera);
    // The screen's backend already holds what the screen shows; only without one that can draw
    // into a texture is the scene uploaded to an offscreen one.
    if (backend_)
        if (std::optional<Image> image =
                backend_->RenderToImage(list, target.Width(), target.Height(), clear)) {
            target.CopyFrom(*image);
            return;
        }
    if (!offscreen_ || offscreen_->Width() != target.Width() || offscreen_->Height() != target.Height()) {
        // The old backend is freed before its replacement is created, so the two never hold their
        // memory at once.
        offscreen_.reset();
        offscreen_ = RenderBackend::CreateSoftware(target.Width(), target.Height(), false);
    }
    Image image;
    offscreen_->Render(list, clear, &image);
    target.CopyFrom(image);
}

std::optional<Image> Renderer::TakeCapture() {
    std::optional<Image> taken = std::move(capture_);
    // Moving from an optional leaves it holding a moved-from image; without the reset the next
    // call would return that instead of nothing.
    capture_.reset();
    return taken;
}

} // namespace engine
