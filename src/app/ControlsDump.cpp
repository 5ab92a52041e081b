/*
 * Walks the scene from its roots and writes the controls a finger can reach, and the open page,
 * into the state dump as rectangles by name. Write hands the Selectables it finds to a Collector,
 * which drops those that fail its tests for interactability, masks and press target; the drawing
 * comes last. The entries gather in a local JSON object that moves into the state at the end.
 * Install registers Write as a dump hook, so the walk runs when a dump is taken.
 */
#include "app/ControlsDump.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/StateDump.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "painting/PaintController.h"
#include "screens/HUDController.h"

#include <algorithm>
#include <optional>
#include <string>

namespace tintwell {

namespace {

using Json = nlohmann::json;

// Screen rects are computed in floats; a control exactly at a mask's edge must still be inside it.
constexpr float Tolerance = 0.5f;

// Each edge of the inner rectangle may stick out by up to half a pixel: with the outer left edge
// at 100, an inner one at 99.5 passes and one at 99.4 fails.
bool Contains(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.x >= outer.x - Tolerance && inner.y >= outer.y - Tolerance &&
           inner.xMax() <= outer.xMax() + Tolerance && inner.yMax() <= outer.yMax() + Tolerance;
}

// Starts at the parent, so a mask on the object itself does not count. The rectangle must lie
// inside every enabled mask above it, and a mask whose own screen rectangle can't be found fails
// it.
bool InsideItsMasks(const engine::Object& object, const engine::Rect& rect) {
    for (const engine::Object* o = object.Parent(); o; o = o->Parent())
        if (const auto* mask = o->GetComponent<engine::RectMask2D>(); mask && mask->Enabled()) {
            const engine::RectTransform* maskRect = engine::RectTransform::Find(o);
            const std::optional<engine::Rect> clip = maskRect ? maskRect->ScreenRect() : std::nullopt;
            if (!clip || !Contains(*clip, rect))
                return false;
        }
    return true;
}

// The front-most thing a touch at `point` meets on the UI, if any.
const engine::Object* FrontOfUi(const engine::EventSystem& events, engine::Vector2 point) {
    for (const engine::RaycastResult& hit : events.RaycastAll(point))
        if (hit.module == 0)
            return hit.object;
    return nullptr;
}

// Engine rectangles have y going up from the bottom, so the top edge is yMax: on a screen 800
// high, y 700 with height 80 becomes a top of 20.
Json ScreenshotRect(const engine::Rect& r, float screenHeight) {
    return Json::array({r.x, screenHeight - r.yMax(), r.width, r.height});
}

std::optional<engine::Rect> Union(std::optional<engine::Rect> a, const engine::Rect& b) {
    if (!a)
        return b;
    const float x0 = std::min(a->x, b.x), y0 = std::min(a->y, b.y);
    return engine::Rect{x0, y0, std::max(a->xMax(), b.xMax()) - x0, std::max(a->yMax(), b.yMax()) - y0};
}

class Collector {
public:
    Collector(engine::Scene& scene, Json& out)
        : events(scene.GetSystem<engine::EventSystem>()),
          height(static_cast<float>(engine::Screen::Of(scene).Height())), out(out) {}

    void Add(const std::string& name, const engine::Rect& rect) {
        std::string key = name;
        for (int n = 2; out.contains(key); ++n)
            key = name + "#" + std::to_string(n);
        out[key] = ScreenshotRect(rect, height);
    }

    void Control(const engine::Selectable& control) {
        const engine::Object& object = control.GetObject();
        const engine::RectTransform* rect = engine::RectTransform::Find(&object);
        const std::optional<engine::Rect> bounds = rect ? rect->ScreenRect() : std::nullopt;
        if (!control.IsInteractable() || !bounds || !InsideItsMasks(object, *bounds))
            return;
        // Without an event system there is no press target to compare with, so no control is
        // listed; Page still lists the drawing in that case.
        if (events && events->PressTargetAt(bounds->Center()) == &object)
            Add(object.Name(), *bounds);
    }

    void Page(const engine::Object& drawing) {
        std::optional<engine::Rect> bounds;
        for (const engine::SpriteRenderer* part : drawing.GetComponentsInChildren<engine::SpriteRenderer>())
            if (part->Enabled())
                if (std::optional<engine::Rect> own = part->ScreenRect())
                    bounds = Union(bounds, *own);
        if (bounds && !(events && FrontOfUi(*events, bounds->Center())))
            Add(drawing.Name(), *bounds);
    }

private:
    const engine::EventSystem* events;
    float height;
    Json& out;
};

} // namespace

void ControlsDump::Write(engine::Scene& scene, Json& state) const {
    const engine::Screen& screen = engine::Screen::Of(scene);
    state["screen"] = Json::array({screen.Width(), screen.Height()});
    Json controls = Json::object();
    Collector collector(scene, controls);
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        scene.Root(i)->Visit(false, [&](const engine::Object& object) {
            for (const auto& component : object.Components())
                if (const auto* control = dynamic_cast<const engine::Selectable*>(component.get()))
                    collector.Control(*control);
            return true;
        });
    const PaintController* board = paint.Get();
    const engine::Object* drawing = board ? board->CurrentDrawing() : nullptr;
    // Runs after the controls, so if a control shares the drawing's name, the page gets the
    // suffix.
    if (drawing && !drawing->IsDestroyed() && hud && hud->IsShown())
        collector.Page(*drawing);
    state["controls"] = std::move(controls);
}

void ControlsDump::Install(engine::Scene& scene, ControlsDump dump) {
    // The hook owns its copy of the handles but only refers to the scene, which must outlive it.
    engine::StateDump::Of(scene).AddDumpHook(
        [&scene, dump = std::move(dump)](Json& state) { dump.Write(scene, state); });
}

} // namespace tintwell
