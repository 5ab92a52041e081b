#pragma once

#include "engine/ui/Graphic.h"

namespace tintwell {

// Shows the sprites of the artwork copies below it inside its own rect, as one picture fitted at its
// centre with the artwork's proportions, drawn by sorting order. The gallery's tiles show their live,
// unpainted pages with it; the world camera leaves those sprites alone (they are on the UI layer).
// All the sprites of one page come from one sheet, which is what it draws with.
class ArtworkPreview final : public engine::ComponentOf<ArtworkPreview, engine::Graphic> {
public:
    void PopulateMesh(engine::DrawBatch& mesh) const override;
};

} // namespace tintwell
