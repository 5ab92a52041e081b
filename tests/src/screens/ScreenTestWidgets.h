#pragma once

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "screens/ScreenWidgets.h"

namespace tintwell::test {

// Plain widgets for building screens in tests: images with buttons, and flat cards.
inline ScreenWidgets PlainWidgets() {
    ScreenWidgets widgets;
    widgets.iconButton = [](engine::Object& parent, std::string name, std::shared_ptr<engine::Sprite> icon,
                            engine::Color face, float size) -> engine::Button& {
        engine::RectTransform& rect =
            engine::RectTransform::Create(parent.GetScene(), std::move(name), &parent);
        rect.SetSizeDelta({size, size});
        auto* image = rect.GetObject().AddComponent<engine::UIImage>();
        image->sprite = std::move(icon);
        image->color = face;
        return *rect.GetObject().AddComponent<engine::Button>();
    };
    widgets.card = [](engine::Object& parent, std::string name, engine::Vector2 size,
                      engine::Color color) -> engine::RectTransform& {
        engine::RectTransform& rect =
            engine::RectTransform::Create(parent.GetScene(), std::move(name), &parent);
        rect.SetSizeDelta(size);
        rect.GetObject().AddComponent<engine::UIImage>()->color = color;
        return rect;
    };
    return widgets;
}

// A 1280 x 800 screen-overlay canvas at the top level, run at a fixed 60 frames a second.
class ScreenFixture {
public:
    ScreenFixture() {
        scene.GetTime().fixedStep = 1.0f / 60;
        canvasRect.GetObject().AddComponent<engine::Canvas>();
        canvasRect.SetSizeDelta({1280, 800});
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i)
            scene.RunFrame(0);
    }
    // Clicks a button the way a finger's tap ends.
    static void Press(engine::Button& button) {
        engine::PointerEventData tap;
        button.OnPointerClick(tap);
    }

    engine::Scene scene;
    engine::RectTransform& canvasRect = engine::RectTransform::Create(scene, "Canvas");
    ScreenWidgets widgets = PlainWidgets();
};

} // namespace tintwell::test
