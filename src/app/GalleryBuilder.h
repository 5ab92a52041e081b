#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <vector>

namespace engine {
class DataFolder;
class Object;
class Sprite;
} // namespace engine

namespace tintwell {

class GalleryController;
class ShapeSprites;
class WidgetFactory;

// What the gallery shows per category (by category index), and where the saved paintings are.
struct GalleryLook {
    std::vector<std::shared_ptr<engine::Sprite>> backButtons;
    std::vector<engine::Color> categoriesColors;
    std::shared_ptr<const engine::DataFolder> dataFolder;
    // The shipped tile pictures; null when the assets have none.
    std::shared_ptr<const engine::DataFolder> tilePictures;
};

// Builds the gallery under `canvas`: a paper background, a scrolling grid of tiles (each a copy of a
// tile template: a frame in the category colour around a white card with the page or its thumbnail)
// and the back button "GalleryBackButton". The caller binds the back button and sets the references.
GalleryController& BuildGallery(engine::Object& canvas, const GalleryLook& look, WidgetFactory& widgets,
                                ShapeSprites& shapes);

} // namespace tintwell
