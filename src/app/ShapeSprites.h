#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/Sprite.h"

#include <map>
#include <memory>
#include <string>

namespace tintwell {

// The app's plain shapes, drawn in code at the size they are shown: white rounded rectangles, rings
// and circles that a UI image's colour tints, soft shadows, and vertical gradients. Each shape is drawn
// once, when first shown, and shared.
class ShapeSprites {
public:
    // A filled rounded rectangle, or with `border` > 0 only its outline of that width.
    std::shared_ptr<engine::Sprite> RoundedRect(int width, int height, float radius, float border = 0);
    std::shared_ptr<engine::Sprite> Circle(int diameter, float border = 0);
    // The top `height` rows of Circle(diameter), pixel for pixel: a disc an edge of the screen cuts,
    // drawn only where it shows.
    std::shared_ptr<engine::Sprite> CircleTop(int diameter, int height);
    // A soft black shape of the rounded rectangle, blurred over `blur` pixels around it.
    std::shared_ptr<engine::Sprite> Shadow(int width, int height, float radius, float blur);
    // A white five-pointed star of `side` pixels, and its halo in the cell beside it on the same texture:
    // a light rim round the star with a soft dark edge outside, for a particle to show on any colour.
    struct Star {
        std::shared_ptr<engine::Sprite> fill;
        std::shared_ptr<engine::Sprite> halo;
    };
    Star SparkleStar(int side);
    // A white triangle pointing right (or left), of `side` pixels: the replay button's icon.
    std::shared_ptr<engine::Sprite> PlayTriangle(int side, bool pointingLeft = false);
    // Four white corner brackets of a square, `side` pixels: the page framed whole again, the icon of
    // the button that zooms back out.
    std::shared_ptr<engine::Sprite> FitCorners(int side);
    // From `top` to `bottom`, to be stretched over a panel.
    std::shared_ptr<engine::Sprite> VerticalGradient(engine::Color top, engine::Color bottom);

private:
    template <class Draw>
    std::shared_ptr<engine::Sprite> Cached(const std::string& key, int width, int height, Draw&& draw,
                                           bool mirrored = false);

    std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    std::map<int, Star> stars;
};

} // namespace tintwell
