#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Curve.h"

namespace engine {

class RectTransform;

struct MinMax {
    float min = 0;
    float max = 1;
};

// How a carousel turns a panel's displacement from its centre into an effect's value: the displacement's
// place in minMaxDisplacement (0 at min, 1 at max, clamped), through `function`, then placed in
// minMaxValue (function value 0 gives min, 1 gives max).
struct TransitionMapping {
    MinMax minMaxDisplacement{-1000, 1000};
    Curve function = Curve::Linear(0, 0, 1, 1);
    MinMax minMaxValue{0, 1};

    float Evaluate(float displacement) const;
};

// A transition effect of a SnappingCarousel, attached to the carousel's object: at every carousel
// update it receives each panel's rect with the value mapped from that panel's displacement.
class TransitionEffectBase : public Component, public TransitionMapping {
public:
    virtual void OnTransition(RectTransform& panel, float value) = 0;
};

} // namespace engine
