#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/Sprite.h"

#include <memory>

namespace engine {
class RectTransform;
}

namespace tintwell {

class LoaderController;

struct LoaderLayout {
    std::shared_ptr<engine::Sprite> spinner; // a disc or ring, swept by the radial fill
    std::shared_ptr<engine::Sprite> bar;     // the progress bar's track and fill (stretched)
    engine::Color spinnerColor{1.00f, 0.80f, 0.30f, 1};
    engine::Color trackColor{1, 1, 1, 0.85f};
    engine::Color fillColor{0.40f, 0.78f, 0.42f, 1};
    // The block panel's authored colour; while loading it shows at opacity 0.5.
    engine::Color blockColor{0.13f, 0.15f, 0.30f, 1};
};

constexpr float LoaderSpinnerSize = 160;
constexpr float LoaderBarWidth = 440;
constexpr float LoaderBarHeight = 36;

// Builds the loading overlay under `parent` (put it on the canvas drawn in front of every other):
// "Loader", stretched over the parent, carries the controller; under it "LoaderBlockPanel" covers
// the screen and swallows input, and "LoaderPanel" holds "LoaderSpinner" and "LoaderProgressBar", a
// slider that only shows progress. Hidden when built.
LoaderController& BuildLoader(engine::RectTransform& parent, const LoaderLayout& layout);

} // namespace tintwell
