#pragma once

#include "UIFixtures.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Screen.h"
#include "engine/input/EventSystem.h"
#include "engine/input/TouchSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"

#include <memory>

namespace engine::testing {

// A 1280 x 800 screen with a renderer that keeps its draw list, touch input and the event system, and
// one overlay canvas at scale 1, so that canvas units are screen pixels. Time steps by 1/60 s.
class UIScene : public ::testing::Test {
protected:
    UIScene() {
        scene.GetTime().fixedStep = 1.0f / 60;
        Screen::Of(scene).SetSize(1280, 800);
        Renderer::Install(scene, nullptr);
        touches = &scene.AddSystem(std::make_unique<TouchSystem>(scene));
        events = &scene.AddSystem(std::make_unique<EventSystem>(scene, *touches));
        canvas = &MakeCanvas("Canvas", 0);
    }

    Canvas& MakeCanvas(const char* name, int sortingOrder) {
        RectTransform& root = RectTransform::Create(scene, name);
        Canvas& made = *root.GetObject().AddComponent<Canvas>();
        made.sortingOrder = sortingOrder;
        return made;
    }
    // An element covering `area` (x, y of its lower-left corner) in its parent's lower-left frame.
    RectTransform& Element(Object& parent, const char* name, Rect area) {
        RectTransform& rect = RectTransform::Create(scene, name, &parent);
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({area.width, area.height});
        rect.SetAnchoredPosition({area.x, area.y});
        return rect;
    }
    RectTransform& Element(const char* name, Rect area) { return Element(canvas->GetObject(), name, area); }
    UIImage& Panel(Object& parent, const char* name, Rect area, Color color = Color::White()) {
        UIImage& image = *Element(parent, name, area).GetObject().AddComponent<UIImage>();
        image.color = color;
        return image;
    }
    UIImage& Panel(const char* name, Rect area, Color color = Color::White()) {
        return Panel(canvas->GetObject(), name, area, color);
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i)
            scene.RunFrame(0);
    }
    void Pointer(RawPointerEvent::Kind kind, Vector2 at) {
        touches->Enqueue({kind, 1, at});
        Frames();
    }
    void Tap(Vector2 at) {
        Pointer(RawPointerEvent::Kind::Down, at);
        Pointer(RawPointerEvent::Kind::Up, at);
        Frames();
    }
    // Down at `from`, `steps` moves (one a frame) to `to`, then up there.
    void Drag(Vector2 from, Vector2 to, int steps = 10) {
        Pointer(RawPointerEvent::Kind::Down, from);
        for (int i = 1; i <= steps; ++i)
            Pointer(RawPointerEvent::Kind::Move,
                    Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Pointer(RawPointerEvent::Kind::Up, to);
    }
    const DrawList& LastFrame() const { return scene.GetSystem<Renderer>()->LastFrame(); }

    Scene scene;
    TouchSystem* touches = nullptr;
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
};

} // namespace engine::testing
