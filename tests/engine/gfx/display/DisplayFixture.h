#pragma once

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace engine::test {

inline std::shared_ptr<Texture> SolidTexture(int w, int h, Rgba8 colour) {
    return std::make_shared<Texture>(Image(w, h, colour));
}

// A sprite over the whole texture, pivot in the centre, 10 pixels per unit.
inline std::shared_ptr<Sprite> WholeSprite(std::shared_ptr<TextureBase> texture) {
    const RectInt rect{0, 0, texture->Width(), texture->Height()};
    return Sprite::Create(std::move(texture), rect, {0.5f, 0.5f}, 10);
}

// A scene with a main camera at the origin (looking along +z from z = -10) that shows 20 world units
// of height on a 200 × 100 screen: 10 pixels per unit, the origin at screen (100, 50).
class DisplayFixture : public ::testing::Test {
protected:
    static constexpr int ScreenWidth = 200;
    static constexpr int ScreenHeight = 100;

    DisplayFixture() {
        Screen::Of(scene).SetSize(ScreenWidth, ScreenHeight);
        Object* o = scene.CreateObject("Main Camera");
        o->SetTag(Camera::MainCameraTag);
        o->GetTransform().SetLocalPosition({0, 0, -10});
        camera = o->AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = {0, 0, 0, 1};
    }

    SpriteRenderer* AddSprite(const std::string& name, std::shared_ptr<TextureBase> texture, Vector3 position,
                              int order = 0) {
        Object* o = scene.CreateObject(name);
        o->GetTransform().SetLocalPosition(position);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = WholeSprite(std::move(texture));
        r->sortingOrder = order;
        return r;
    }

    Scene scene;
    Camera* camera = nullptr;
};

} // namespace engine::test
