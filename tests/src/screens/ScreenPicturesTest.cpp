/*
 * Builds two screens in one scene, gives their images and sprite renderers textures of two kinds,
 * and checks which ones ReleaseScreenPictures lets go. A texture with a loader can be read again,
 * so those anywhere below the given object are dropped. One built straight from an image, and one
 * on a screen with another root, must keep their pixels.
 */
#include "screens/ScreenPictures.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

#include <gtest/gtest.h>
#include <memory>

namespace tintwell::test {
namespace {

// Reading the pixels here decodes the texture. Without that, IsDecoded() would be false from the
// start and the checks after the release would prove nothing.
std::shared_ptr<engine::Texture> FromFile() {
    auto texture = std::make_shared<engine::Texture>(4, 4, [] { return engine::Image(4, 4); });
    texture->Pixels();
    return texture;
}

std::shared_ptr<engine::Sprite> SpriteOf(std::shared_ptr<engine::Texture> texture) {
    return engine::Sprite::Create(std::move(texture), {0, 0, 4, 4}, {0.5f, 0.5f}, 100);
}

TEST(ScreenPicturesTest, AScreensPicturesFromFilesLetGoShownOrNotAndMadeOnesAndOthersStay) {
    engine::Scene scene;
    engine::RectTransform& screen = engine::RectTransform::Create(scene, "Screen");
    engine::RectTransform& hidden = engine::RectTransform::Create(scene, "Hidden", &screen.GetObject());
    hidden.GetObject().SetActive(false);
    engine::RectTransform& elsewhere = engine::RectTransform::Create(scene, "Elsewhere");

    const auto icon = FromFile(), sprite = FromFile(), other = FromFile();
    // Built from an image with no loader, so there would be nothing to read its pixels from once
    // they were gone.
    const auto made = std::make_shared<engine::Texture>(engine::Image(4, 4));
    screen.GetObject().AddComponent<engine::UIImage>()->sprite = SpriteOf(icon);
    hidden.GetObject().AddComponent<engine::SpriteRenderer>()->sprite = SpriteOf(sprite);
    engine::RectTransform::Create(scene, "Made", &screen.GetObject())
        .GetObject()
        .AddComponent<engine::UIImage>()
        ->sprite = SpriteOf(made);
    elsewhere.GetObject().AddComponent<engine::UIImage>()->sprite = SpriteOf(other);
    // An image that never gets a sprite: the release has to pass over it.
    engine::RectTransform::Create(scene, "Plain", &screen.GetObject())
        .GetObject()
        .AddComponent<engine::UIImage>();

    ReleaseScreenPictures(screen.GetObject());
    EXPECT_FALSE(icon->IsDecoded());
    EXPECT_FALSE(sprite->IsDecoded()) << "an inactive part of the screen lets go too";
    EXPECT_TRUE(made->IsDecoded()) << "a made picture cannot be read again";
    EXPECT_EQ(made->Pixels().Width(), 4);
    EXPECT_TRUE(other->IsDecoded()) << "another screen's picture stays";

    icon->Pixels();
    EXPECT_TRUE(icon->IsDecoded()) << "shown again, it is read again";
}

} // namespace
} // namespace tintwell::test
