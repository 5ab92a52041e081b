/*
 * Flattens a canvas's object tree into a list of steps and replays that list for each visit.
 * Gather writes graphics and masks in drawing order, and PlanOf rebuilds the list when the root or
 * the scene's tree version differs. ForEachGraphic walks the steps with a stack of clips. Mask
 * rectangles are worked out on each visit, so a mask may move without a new plan.
 */
#include "engine/ui/CanvasTraversal.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

namespace {

std::optional<RectInt> MaskClip(const RectTransform& rect) {
    std::optional<Rect> screen = rect.ScreenRect();
    // Without a screen rect the mask gets a zero-size clip, which hides everything beneath it.
    if (!screen)
        return RectInt{};
    // Edges round outward so that partly covered pixels stay visible: 10.4 to 20.2 becomes 10 to
    // 21, a width of 11.
    int x0 = static_cast<int>(std::floor(screen->x));
    int y0 = static_cast<int>(std::floor(screen->y));
    int x1 = static_cast<int>(std::ceil(screen->xMax()));
    int y1 = static_cast<int>(std::ceil(screen->yMax()));
    return RectInt{x0, y0, x1 - x0, y1 - y0};
}

void Gather(const Object& object, std::vector<CanvasTraversal::Plan::Step>& steps) {
    if (object.IsDestroyed() || !object.ActiveSelf())
        return;
    object.ForEachComponent<const Graphic>([&](const Graphic& graphic, const Component& c) {
        if (c.Enabled())
            steps.push_back({&graphic, nullptr, 0});
        return true;
    });
    auto* mask = object.GetComponent<RectMask2D>();
    const bool masks = mask && mask->Enabled();
    // The mask step follows the object's own graphics, so the mask clips its children but not
    // them. It is remembered by index because the recursion may reallocate the vector.
    const std::size_t maskStep = steps.size();
    if (masks)
        steps.push_back({nullptr, &RectTransform::Of(const_cast<Object&>(object)), 0});
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        Gather(*object.Child(i), steps);
    if (masks)
        steps[maskStep].end = steps.size();
}

const CanvasTraversal::Plan& PlanOf(const Canvas& canvas) {
    CanvasTraversal::Plan& plan = canvas.TraversalPlan();
    const Object& root = canvas.GetObject();
    if (plan.root == &root && plan.treeVersion == root.GetScene().TreeVersion())
        return plan;
    plan.root = &root;
    plan.treeVersion = root.GetScene().TreeVersion();
    plan.steps.clear();
    Gather(root, plan.steps);
    return plan;
}

} // namespace

void CanvasTraversal::ForEachGraphic(const Canvas& canvas, const Visitor& visit) {
    if (!canvas.GetObject().ActiveInHierarchy())
        return;
    const std::vector<Plan::Step>& steps = PlanOf(canvas).steps;
    struct Clip {
        std::optional<RectInt> rect;
        std::size_t end;
    };
    // The bottom entry means no clip and ends after the last step, so the loop below never empties
    // the stack.
    std::vector<Clip> clips{{std::nullopt, steps.size()}};
    int depth = 0;
    for (std::size_t i = 0; i < steps.size();) {
        // Nested masks can end at the same step, so several clips may have to go at once.
        while (i >= clips.back().end)
            clips.pop_back();
        const Plan::Step& step = steps[i];
        if (step.graphic) {
            visit(*step.graphic, clips.back().rect, depth++);
            ++i;
            continue;
        }
        const std::optional<RectInt> own = MaskClip(*step.mask);
        const std::optional<RectInt> clip =
            clips.back().rect ? RectInt::Intersect(*clips.back().rect, *own) : own;
        if (clip->Empty()) {
            // Skipped graphics take no depth number; the next visited one continues the count.
            i = step.end; // clipped away entirely
            continue;
        }
        clips.push_back({clip, step.end});
        ++i;
    }
}

} // namespace engine
