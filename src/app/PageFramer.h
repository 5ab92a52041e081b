#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Object;
class RectTransform;
} // namespace engine

namespace tintwell {

class SpriteStretch;

// Makes the open page as large as the room beside the palettes allows: sizes and moves the world
// camera so that the drawing under contentRoot fills drawingArea (a UI rect), and stretches the page
// background over the new view. It acts when the drawing or the screen changes.
class PageFramer : public engine::ComponentOf<PageFramer> {
public:
    engine::Handle<engine::Camera> camera;
    engine::Handle<engine::Object> contentRoot;
    engine::Handle<engine::RectTransform> drawingArea;
    engine::Handle<SpriteStretch> background;
    float margin = 0.04f; // of the area, on each side

protected:
    void Update() override;

private:
    engine::Vector3 framedPosition{};
    float framedSize = 0;
};

} // namespace tintwell
