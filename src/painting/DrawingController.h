#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/SpriteMask.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/input/PointerEventRelay.h"
#include "engine/input/Touch.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tintwell {

// The magic reveal: a copy of `targetImage` whose every part has a coloured twin that shows only
// where the child's finger has gone over that part. Twins are made as randomly tinted copies of the
// parts (AutoColorChildren), or authored in the artwork as "<name>Color" beside "<name>Base".
//
// Every finger move over the pressed part stamps `brushMaskTemplate`'s shape, cut to that part, into
// one mask texture that covers the page, shown by one sprite mask: what was uncovered stays
// uncovered, and however long the child plays the page holds one mask and one texture whose tiles
// exist only where a stamp fell. Because parts never overlap, cutting the stamp to the pressed part
// uncovers exactly the pressed part's twin, as a mask per stamp limited to that twin's order would.
// Strokes join: a fast finger leaves no gaps between its stamps.
class DrawingController : public engine::ComponentOf<DrawingController> {
public:
    DrawingController() = default;
    // Copies the authored fields; the copy makes its own drawing and mask when it starts.
    DrawingController(const DrawingController& other);

    // Authored.
    engine::Handle<engine::Object> targetImage;
    engine::Handle<engine::SpriteMask> brushMaskTemplate;
    std::string coloredSortingLayerName = "Colored";
    std::string coloredVersionSuffix = "Color";
    std::string nonColoredVersionSuffix = "Base";
    bool AutoColorChildren = false;
    // Parts whose names hold one of these (any letter case) are line art over the parts: they take no
    // pointer, so a stroke goes on across a line inside its part.
    std::vector<std::string> outlineNames{"outline", "<group>"};

    // Set up once, when the component starts.
    void Initialize();
    bool CanDraw() const;
    void OnFingerDown(const engine::Finger& finger);
    void OnFingerMove(const engine::Finger& finger);
    engine::Vector3 ToWorldPos(engine::Vector2 screenPosition) const;

    std::string GetColoredChildNameCriteria() const;
    // The sprite renderers of the drawing's active tree (root included, tree order) whose names
    // contain the coloured-name criterion (`colored`) or do not.
    std::vector<engine::SpriteRenderer*> GetChildren(bool colored) const;
    bool IsOutline(const engine::SpriteRenderer& part) const;

    engine::Object* CurrentDrawing() const { return currentDrawing.Get(); }
    engine::SpriteRenderer* LastTargetItem() const { return lastTargetItem.Get(); }
    engine::SpriteRenderer* LastSelectedItem() const { return lastSelectedItem.Get(); }
    bool IsPointerInsideDrawing() const { return isPointerInsideDrawing; }
    // The page's one mask and its texture (mask pixels align with the parts' pixels); null before set-up.
    engine::SpriteMask* Mask() const { return mask.Get(); }
    const engine::RenderTexture* MaskTexture() const { return maskTexture.get(); }
    // Whether anything has been uncovered yet.
    bool HasRevealed() const { return revealed; }

protected:
    void Start() override { Initialize(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    using PartHandler = std::function<void(engine::SpriteRenderer&)>;

    void CreateCurrentDrawing();
    void CreateDublicateColoredVersion();
    void SetColoredChildrenLayerAndMaskInteraction();
    void AddCollidersAndListenToInputEvents();
    static void TrackPointerEvent(engine::PointerEventRelay& relay, engine::PointerEventKind kind,
                                  PartHandler handler);
    void CreateMask();
    // Stamps along the finger's way from its last stamp, cut to the pressed part.
    void StampTo(int fingerIndex, engine::Vector2 world);
    void Stamp(engine::Vector2 world);

    engine::Handle<engine::Object> currentDrawing;
    engine::Handle<engine::SpriteRenderer> lastTargetItem;
    engine::Handle<engine::SpriteRenderer> lastSelectedItem;
    bool isPointerInsideDrawing = false;

    engine::Handle<engine::SpriteMask> mask;
    std::shared_ptr<engine::RenderTexture> maskTexture;
    engine::Vector2 maskOrigin; // world point of the mask texture's lower-left corner
    float maskPixelsPerUnit = 100;
    // Where each finger's trail is (by finger index): its last stamp, or where it went down.
    struct Trail {
        engine::Vector2 at;
        bool stamped = false;
    };
    std::map<int, Trail> trails;
    bool revealed = false;
    bool initialized = false;
    std::optional<engine::ListenerId> fingerDownListener, fingerMoveListener;
};

} // namespace tintwell
