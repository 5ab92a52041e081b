#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Shader.h"
#include "engine/io/Image.h"
#include "painting/BrushFactory.h"
#include "painting/RecordedStrokesPlayer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Object;
class Scene;
} // namespace engine

namespace tintwell {

class PaintController;

// A page out of sight on which a recording is played again for a time-lapse: an inactive copy of the
// artwork where the painting screen places it, with a layer of its own that starts as `sheet`, and
// the strokes given to the brushes of `brushes` (a factory of its own, so that the painting screen's
// brushes and selection are never touched). Main thread; the copy goes with the stage.
class TimeLapseStage {
public:
    struct Setup {
        const engine::Object* artwork = nullptr;
        // The page as drawn, the sheet's size, which nothing else holds: made on a worker, since a whole
        // sheet's copy takes longer than a frame.
        std::shared_ptr<engine::RenderTexture> layer;
        engine::Vector3 position; // the painting screen's content root, in the world
        std::shared_ptr<const engine::Shader> layerShader;
        const PaintController* board = nullptr; // tells the parts that are painted
        engine::Handle<BrushFactory> brushes;
    };

    TimeLapseStage(engine::Scene& scene, Setup setup);
    ~TimeLapseStage();
    TimeLapseStage(const TimeLapseStage&) = delete;
    TimeLapseStage& operator=(const TimeLapseStage&) = delete;

    // Gives the command to the brushes, unless its stroke was undone.
    void Play(const Command& command);
    // The layer as it is now, sharing its tiles: safe to read on a worker while the stage plays on.
    std::shared_ptr<const engine::RenderTexture> Snapshot() const { return layer->Clone(); }

private:
    engine::Scene& scene;
    engine::Handle<engine::Object> root;
    std::shared_ptr<engine::RenderTexture> layer;
    std::vector<engine::Handle<engine::Object>> parts;
    std::vector<std::string> partNames;
    std::optional<RecordedStrokesPlayer> player;
    bool strokeUndone = false;
};

} // namespace tintwell
