/*
 * Registers a hook that writes the zoom's scale and centre into the state dump whenever the hook
 * runs, or null when there is no centre to report.
 */
#include "app/ZoomStateDump.h"

#include "engine/core/Handle.h"
#include "engine/platform/StateDump.h"
#include "painting/ZoomController.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace tintwell {

namespace {

// Few enough digits to read, enough to compare: to 1/`parts` of a unit.
double Rounded(float value, double parts) {
    // Rounded(2.3456f, 1000) goes through about 2345.6 to 2346 and gives 2.346.
    return std::round(static_cast<double>(value) * parts) / parts;
}

} // namespace

void InstallZoomStateDump(engine::Scene& scene, ZoomController& zoom) {
    engine::StateDump::Of(scene).AddDumpHook(
        [zoom = engine::Handle<ZoomController>(&zoom)](nlohmann::json& state) {
            // The hook may outlast the controller, so a dead handle has to read like a closed
            // page.
            const ZoomController* alive = zoom.Get();
            const std::optional<engine::Vector2> centre = alive ? alive->CentreInPagePixels() : std::nullopt;
            if (!centre) {
                state["zoom"] = nullptr;
                return;
            }
            state["zoom"] = {{"scale", Rounded(alive->View().Scale(), 1000)},
                             {"center", {Rounded(centre->x, 10), Rounded(centre->y, 10)}}};
        });
}

} // namespace tintwell
