#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class UIImage;
}

namespace tintwell {

class BrushesPaletteController;

// A soft disc behind the chosen brush, so that a child sees at a glance which brush paints. It follows
// the palette's selected item; with none selected it is not drawn.
class SelectionMarker : public engine::ComponentOf<SelectionMarker> {
public:
    engine::Handle<BrushesPaletteController> palette;
    engine::Handle<engine::UIImage> marker;

protected:
    void Update() override;
};

} // namespace tintwell
