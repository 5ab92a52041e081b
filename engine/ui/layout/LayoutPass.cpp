/*
 * Flattens the active tree into two ordered lists and runs them once per axis. Sizes flow up
 * through the elements, then down through the controllers. The plan holds plain pointers that it
 * doesn't own, so it must be remade when the tree changes.
 */
#include "engine/ui/layout/LayoutPass.h"

#include "engine/core/Object.h"
#include "engine/ui/layout/ILayoutElement.h"

#include <vector>

namespace engine {

namespace {

template <class T>
std::vector<T*> ActiveOf(const Object& object) {
    std::vector<T*> found;
    object.ForEachComponent<T>([&](T& t, Component& c) {
        if (c.IsActiveAndEnabled())
            found.push_back(&t);
        return true;
    });
    return found;
}

} // namespace

// The walk lists parents first; reading it backwards puts children ahead of their parents for the
// elements.
LayoutPass::Plan LayoutPass::MakePlan(RectTransform& root) {
    std::vector<const Object*> order;
    root.GetObject().Visit(false, [&](const Object& o) {
        order.push_back(&o);
        return true;
    });
    Plan plan;
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        for (ILayoutElement* element : ActiveOf<ILayoutElement>(**it))
            plan.elements.push_back(element);
    for (const Object* object : order) {
        // Two sweeps put a fitter before a group on the same object, so the group arranges its
        // children within the new size.
        const std::vector<ILayoutController*> controllers = ActiveOf<ILayoutController>(*object);
        for (ILayoutController* c : controllers)
            if (c->ControlsOwnSize())
                plan.controllers.push_back(c);
        for (ILayoutController* c : controllers)
            if (!c->ControlsOwnSize())
                plan.controllers.push_back(c);
    }
    return plan;
}

// The call stands before the "||" so that it runs even after a change was found. Otherwise the
// skipped watches would keep old values and report the same change again later.
bool LayoutPass::InputsChanged(const Plan& plan) {
    bool changed = false;
    for (ILayoutElement* element : plan.elements)
        changed = element->LayoutPropertiesChanged() || changed;
    for (ILayoutController* controller : plan.controllers)
        changed = controller->LayoutPropertiesChanged() || changed;
    return changed;
}

void LayoutPass::Run(const Plan& plan) {
    // The horizontal axis finishes completely first, as vertical inputs may read the widths it
    // set.
    for (RectAxis axis : {RectAxis::Horizontal, RectAxis::Vertical}) {
        for (ILayoutElement* element : plan.elements)
            element->CalculateLayoutInput(axis);
        for (ILayoutController* controller : plan.controllers)
            controller->SetLayout(axis);
    }
}

void LayoutPass::Run(RectTransform& root) {
    Run(MakePlan(root));
}

} // namespace engine
