#pragma once

#include "app/ShapeSprites.h"

#include <memory>

namespace engine {
class AudioClip;
class Camera;
class Object;
class Scene;
class Shader;
} // namespace engine

namespace tintwell {

class BrushFactory;
class PaintController;
class SpriteStretch;
struct BrushesAsset;

// The world camera with the page background it carries. The camera leaves the UI layer to the
// canvases (the gallery's live pages are on it).
struct WorldCamera {
    engine::Camera* camera = nullptr;
    SpriteStretch* background = nullptr;
};
WorldCamera BuildWorldCamera(engine::Scene& scene, ShapeSprites& shapes);

// What the paint board is made from.
struct PaintingLook {
    std::shared_ptr<const engine::Shader> paintLayerSprite;
    std::shared_ptr<BrushesAsset> brushes;
    std::shared_ptr<const engine::AudioClip> strokeEndSound;
    ShapeSprites::Star sparkle; // the stroke-end particles
};
struct PaintingWorld {
    PaintController* paint = nullptr;
    BrushFactory* brushFactory = nullptr;
    engine::Object* contentRoot = nullptr;
};
// The paint board ("Painting") with its brush factory, the content root the open drawing goes under,
// and the stroke-end sparkle's template. The caller sets the board's other references.
PaintingWorld BuildPaintingWorld(engine::Scene& scene, const PaintingLook& look);

} // namespace tintwell
