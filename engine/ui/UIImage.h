#pragma once

#include "engine/gfx/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RadialFill.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/layout/PropertyWatch.h"

#include <memory>

namespace engine {

// A sprite (or, without one, a flat rectangle) drawn over its rect in its colour. Simple draws the whole
// sprite, stretched or, with preserveAspect, fitted inside the rect at its pivot; Filled draws the part
// a 360-degree radial fill of fillAmount covers, as a loading spinner does. Its preferred layout size is
// the sprite's size in pixels.
class UIImage final : public ComponentOf<UIImage, Graphic>, public ILayoutElement {
public:
    enum class Type { Simple, Filled };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    float fillAmount = 1; // 0..1
    FillOrigin fillOrigin = FillOrigin::Bottom;
    bool fillClockwise = true;

    // Sizes the rect to the sprite's pixels.
    void SetNativeSize();

    void PopulateMesh(DrawBatch& mesh) const override;

    void CalculateLayoutInput(RectAxis) override {}
    float MinSize(RectAxis) const override { return 0; }
    float PreferredSize(RectAxis axis) const override;
    float FlexibleSize(RectAxis) const override { return -1; }
    bool LayoutPropertiesChanged() override { return watch_.Changed(sprite.get()); }

private:
    Rect DrawingRect() const;

    PropertyWatch<const Sprite*> watch_;
};

} // namespace engine
