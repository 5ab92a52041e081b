#pragma once

#include <vector>

namespace engine {

class ILayoutController;
class ILayoutElement;
class RectTransform;

// Lays out the active tree under `root`: for the horizontal axis and then the vertical one, every
// layout element computes its input (children before parents), then every layout controller sets sizes
// and positions (parents before children, self-sizing controllers of an object before the ones that
// arrange its children). Widths are thus settled before heights that depend on them (wrapped text).
namespace LayoutPass {

// Who takes part, in the order they run: found by walking the tree, valid while the scene's tree
// version stays the same, so a caller that keeps it does not walk the tree at every frame.
struct Plan {
    std::vector<ILayoutElement*> elements;       // children before parents
    std::vector<ILayoutController*> controllers; // parents before children, self-sizing first
};

Plan MakePlan(RectTransform& root);
// Asks every participant whether its properties changed (each remembers what it was asked with).
bool InputsChanged(const Plan& plan);
void Run(const Plan& plan);
void Run(RectTransform& root);

} // namespace LayoutPass

} // namespace engine
