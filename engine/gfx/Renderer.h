#pragma once

#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/MaskCompositor.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/io/Image.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class ParticleSystem;
class SpriteMask;
class SpriteRenderer;

// Draws the scene once a frame, in FramePhase::Render. Cameras go in order of depth (ties in tree
// order): a camera with a target texture renders into it, the others onto the screen, each drawing
// the active sprite renderers and particle systems on the layers it draws, sorted back to front by
// sorting layer, then sorting order, then tree order, leaving out what lies off its output. Then the
// overlays (the UI canvases) draw by their sort order, and the backend shows the list.
class Renderer : public SceneSystem {
public:
    // `backend` may be null: the frame's draw list is still built (tests read it), nothing is shown.
    Renderer(Scene& scene, std::unique_ptr<RenderBackend> backend);
    // Adds a renderer to the scene and hooks it to the Render phase.
    static Renderer& Install(Scene& scene, std::unique_ptr<RenderBackend> backend);

    // `emit` appends the overlay's batches, in screen pixels, after every camera. Overlays with equal
    // sort orders draw in the order they were added. Returns the id RemoveOverlay takes.
    int AddOverlay(int sortOrder, std::function<void(DrawList&)> emit);
    void RemoveOverlay(int id);

    // The Render-phase work: builds the frame's list and has the backend draw it.
    void RenderFrame();
    // Renders what the camera sees (sprites and particles, no overlays) into `target`'s pixels now,
    // at the target's size, with SDL's software renderer. The camera's own target is not used.
    void RenderCameraToTexture(const Camera& camera, RenderTexture& target);
    // What the camera sees (sprites and particles, no overlays) as it would draw into a target of
    // the given size, and the colour that target is cleared to first.
    DrawList CameraView(const Camera& camera, int width, int height);
    static Color ClearColourOf(const Camera& camera);
    // Appends the given renderers as one camera would draw them: sorted, off-output ones left out,
    // masks applied. For canvases that show sprites among their own graphics.
    void EmitSpriteRenderers(DrawList& list, std::span<const SpriteRenderer* const> renderers,
                             const CameraProjection& projection);

    // The next RenderFrame also reads the frame back; TakeCapture then gives it once.
    void CaptureNextFrame() { captureNext_ = true; }
    std::optional<Image> TakeCapture();

    // While set, the backend draws only the frames asked for with CaptureNextFrame: a headless run
    // shows its frames to nobody else. The others render their cameras' target textures, but their
    // list is built only when LastFrame asks for it.
    bool drawOnlyCapturedFrames = false;

    // The list of the last frame; for a frame nobody drew, as the scene stands when asked.
    const DrawList& LastFrame();
    RenderBackend* Backend() const { return backend_.get(); }

private:
    struct Drawable {
        int layerValue = 0;
        int order = 0;
        int objectLayer = 0;
        const SpriteRenderer* sprite = nullptr;
        const ParticleSystem* particles = nullptr;
    };
    struct SceneContent {
        std::vector<const Camera*> cameras;
        std::vector<Drawable> drawables; // sorted back to front
        std::vector<const SpriteMask*> masks;
    };
    struct Overlay {
        int id;
        int sortOrder;
        std::function<void(DrawList&)> emit;
    };

    // The live components the renderer draws with, in tree order, found again only when the tree
    // changed; what they show (sprite, order, particles) is read at every frame.
    struct Live {
        std::uint64_t treeVersion = 0;
        bool found = false;
        std::vector<const Camera*> cameras;
        std::vector<const SpriteRenderer*> sprites;
        std::vector<const ParticleSystem*> particles;
        std::vector<const SpriteMask*> masks;
        std::vector<int> kinds; // per drawable in tree order: 0 sprite, 1 particles
    };

    const Live& LiveComponents() const;
    SceneContent Collect() const;
    // Builds the frame's list into frame_, rendering the cameras with target textures on the way
    // unless `targets` is false; returns the colour the screen is cleared to.
    Color BuildFrame(bool targets);
    void EmitCamera(DrawList& list, const SceneContent& content, const Camera& camera,
                    const CameraProjection& projection);
    void EmitDrawable(DrawList& list, const Drawable& drawable, std::span<const SpriteMask* const> masks,
                      const CameraProjection& projection);
    static void SortBackToFront(std::vector<Drawable>& drawables);

    Scene& scene_;
    std::unique_ptr<RenderBackend> backend_;
    // Kept for the next render into a texture of the same size when the screen's backend cannot
    // draw into one, so the textures it holds (a whole sheet, say) are not uploaded for every thumbnail.
    std::unique_ptr<RenderBackend> offscreen_;
    MaskCompositor masks_;
    std::vector<Overlay> overlays_;
    int nextOverlayId_ = 1;
    DrawList frame_;
    bool frameBuilt_ = false;
    bool captureNext_ = false;
    std::optional<Image> capture_;
    mutable Live live_;
};

} // namespace engine
