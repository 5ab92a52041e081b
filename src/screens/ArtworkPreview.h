#pragma once

#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {
class Texture;
}

namespace tintwell {

// Shows the sprites of the artwork copies below it inside its own rect, as one picture fitted at its
// centre with the artwork's proportions, drawn by sorting order. The gallery's tiles show their live,
// unpainted pages with it; the world camera leaves those sprites alone (they are on the UI layer).
// All the sprites of one page come from one sheet, which is what it draws with; a tile-sized picture
// of the page, once given, is drawn in their place, so the sheet is never needed for it.
class ArtworkPreview final : public engine::ComponentOf<ArtworkPreview, engine::Graphic> {
public:
    std::shared_ptr<const engine::Texture> picture;
    // Set while the picture is on its way: nothing is drawn meanwhile rather than the whole sheet.
    bool awaitsPicture = false;

    void PopulateMesh(engine::DrawBatch& mesh) const override;

private:
    void PopulatePicture(engine::DrawBatch& mesh) const;
};

} // namespace tintwell
