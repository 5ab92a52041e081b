#pragma once

#include "engine/core/Handle.h"

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

namespace tintwell {

class HUDController;
class PaintController;

// The state dump's "screen" ([width, height] in pixels) and "controls": every control a finger can
// reach now, by object name, with its rectangle on the screen ([x, y, w, h], pixels from the top-left,
// like a screenshot). A control counts when it is active, enabled and interactable, lies wholly inside
// the masks that clip it (a colour scrolled half out of its palette does not count) and is what a
// press at its centre goes to through the event system (a control or a panel in front of it, such as
// the clean dialog's in front of the painting screen, takes the press instead). The open page counts
// too, under its drawing's name, while the painting screen shows and nothing of the UI covers its
// centre. A second control of one name is listed as "name#2", and so on.
struct ControlsDump {
    engine::Handle<HUDController> hud;
    engine::Handle<PaintController> paint;

    void Write(engine::Scene& scene, nlohmann::json& state) const;
    static void Install(engine::Scene& scene, ControlsDump dump);
};

} // namespace tintwell
