#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {

// Something that tells the layout pass how big its element would like to be. The pass asks every
// element of a canvas, children before parents, once per axis (horizontal first), before any
// controller sets sizes on that axis; a negative size means "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Runs before the sizes of `axis` are read; children have already been asked.
    virtual void CalculateLayoutInput(RectAxis axis) = 0;
    virtual float MinSize(RectAxis axis) const = 0;
    virtual float PreferredSize(RectAxis axis) const = 0;
    virtual float FlexibleSize(RectAxis axis) const = 0;
    // Among the elements of one object, the highest priority with an opinion wins.
    virtual int LayoutPriority() const { return 0; }
    // Whether the plain properties its sizes follow changed since the last call (see PropertyWatch);
    // what changes through setters marks the layout dirty itself.
    virtual bool LayoutPropertiesChanged() { return false; }
};

// Something that sets sizes or positions: a layout group (its children) or a content size fitter (its
// own rect). The pass calls controllers parents first, once per axis, after the inputs of that axis.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayout(RectAxis axis) = 0;
    // Controllers of one object that size the object itself go before those that arrange its children.
    virtual bool ControlsOwnSize() const { return false; }
    // Whether the plain properties it lays out by changed since the last call (see PropertyWatch).
    virtual bool LayoutPropertiesChanged() { return false; }
};

} // namespace engine
