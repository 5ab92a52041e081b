#pragma once

namespace engine {

class RectTransform;

// Lays out the active tree under `root`: for the horizontal axis and then the vertical one, every
// layout element computes its input (children before parents), then every layout controller sets sizes
// and positions (parents before children, self-sizing controllers of an object before the ones that
// arrange its children). Widths are thus settled before heights that depend on them (wrapped text).
namespace LayoutPass {
void Run(RectTransform& root);
}

} // namespace engine
