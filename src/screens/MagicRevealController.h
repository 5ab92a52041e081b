#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/gfx/SpriteMask.h"

#include <functional>
#include <string>

namespace engine {
class Object;
}

namespace tintwell {

class DrawingController;
class PaintController;

// The magic reveal of the open page: its coloured twins on a DrawingController in place of the
// painting, which is hidden meanwhile and comes back as it was. A reveal is a game, not a painting:
// nothing of it is saved, and it is gone when it ends or the page closes.
class MagicRevealController : public engine::ComponentOf<MagicRevealController> {
public:
    engine::Handle<PaintController> paintController;
    engine::Handle<engine::SpriteMask> brushMaskTemplate;
    // Whether a drawing has coloured twins, and loading its twin template (inactive, under `parent`;
    // null when it cannot be read). Set by the composition root.
    std::function<bool(const std::string& drawingName)> hasColoredVersion;
    std::function<engine::Object*(const std::string& drawingName, engine::Object& parent)> loadColoredVersion;

    // The open page has coloured twins.
    bool CanReveal() const;
    // From Reveal until EndReveal (or the page closing), the twins' sheet still decoding included.
    bool IsRevealing() const;
    // Opens the open page in reveal mode; false when it cannot (no page, no twins, already revealing).
    // The painting stays in view until the twins' sheet is decoded on a worker, then they swap.
    bool Reveal();
    // Back to the painting, as it was.
    void EndReveal();
    DrawingController* Board() const;

private:
    engine::Task<> ShowWhenDecodedAsync(engine::Object& twins);

    engine::Handle<engine::Object> revealRoot;
    engine::Handle<engine::Object> hiddenDrawing;
};

} // namespace tintwell
