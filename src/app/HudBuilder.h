#pragma once

#include "data/AnimationAsset.h"

#include <memory>

namespace engine {
class Button;
class Object;
class RectTransform;
class Sprite;
} // namespace engine

namespace tintwell {

class AdaptiveLayout;
class BrushFactory;
class HUDController;
class ShapeSprites;
class WidgetFactory;

// What the painting screen's controls show.
struct HudLook {
    std::shared_ptr<engine::Sprite> undoIcon, cleanIcon, doneIcon, magicWandIcon;
    std::shared_ptr<const AnimationAsset> brushSelected, colorSelected, doneShown, donePressed;
};

// The controls built by BuildHud, for the composition root to wire.
struct HudParts {
    HUDController* hud = nullptr;
    engine::RectTransform* drawingArea = nullptr; // the room beside the palettes where the page goes
    engine::Button* undoButton = nullptr;
    engine::Button* cleanButton = nullptr;
    engine::Button* zoomFitButton = nullptr; // hidden until the page is zoomed in
    engine::Button* magicWand = nullptr;     // beside the palettes; hidden until a page has twins
    AdaptiveLayout* layout = nullptr;        // mirrored for a left hand when its leftHanded says so
};

// Builds the painting screen's controls under `canvas`, laid out for the screen's shape (HudArrangement):
// the brushes palette (the chosen brush on a soft disc), the colours palette, the "DoneButton" (which
// pops in when shown), "UndoButton", "CleanButton", "ZoomFitButton" and the "MagicWand". The HUD
// controller sits on the canvas; its panel is "HUD". The caller binds undo and clean, and sets the
// controller's other references.
HudParts BuildHud(engine::Object& canvas, BrushFactory& brushFactory, const HudLook& look,
                  WidgetFactory& widgets, ShapeSprites& shapes);

} // namespace tintwell
