#pragma once

#include "engine/core/Component.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/layout/PropertyWatch.h"

namespace engine {

// Sizes its own rect to what the layout elements on its object ask for (a layout group's children, a
// text's lines), on each axis where a fit is chosen; the other axes are left alone.
class ContentSizeFitter final : public ComponentOf<ContentSizeFitter>, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(RectAxis axis) override;
    bool ControlsOwnSize() const override { return true; }
    bool LayoutPropertiesChanged() override { return watch_.Changed(horizontalFit, verticalFit); }

private:
    PropertyWatch<FitMode, FitMode> watch_;
};

} // namespace engine
