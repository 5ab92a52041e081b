#include "engine/ui/layout/LayoutPass.h"

#include "engine/core/Object.h"
#include "engine/ui/layout/ILayoutElement.h"

#include <vector>

namespace engine {

namespace {

template <class T>
std::vector<T*> ActiveOf(const Object& object) {
    std::vector<T*> found;
    for (auto& component : object.Components())
        if (auto* t = dynamic_cast<T*>(component.get()); t && component->IsActiveAndEnabled())
            found.push_back(t);
    return found;
}

void SetLayoutOf(const Object& object, RectAxis axis) {
    std::vector<ILayoutController*> controllers = ActiveOf<ILayoutController>(object);
    for (ILayoutController* c : controllers)
        if (c->ControlsOwnSize())
            c->SetLayout(axis);
    for (ILayoutController* c : controllers)
        if (!c->ControlsOwnSize())
            c->SetLayout(axis);
}

} // namespace

void LayoutPass::Run(RectTransform& root) {
    std::vector<const Object*> order;
    root.GetObject().Visit(false, [&](const Object& o) {
        order.push_back(&o);
        return true;
    });
    for (RectAxis axis : {RectAxis::Horizontal, RectAxis::Vertical}) {
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            for (ILayoutElement* element : ActiveOf<ILayoutElement>(**it))
                element->CalculateLayoutInput(axis);
        for (const Object* object : order)
            SetLayoutOf(*object, axis);
    }
}

} // namespace engine
