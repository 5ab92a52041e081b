/*
 * Checks UIImage by the triangles it emits. Each mesh test sets up an image on a root rect centred
 * on the origin, calls PopulateMesh on an empty batch, and measures the result by bounds, area or
 * single vertices. The last test covers the sizes an image reports and applies to its rect.
 */
#include "engine/ui/UIImage.h"

#include "UIFixtures.h"
#include "engine/gfx/Texture.h"

#include <cmath>

using namespace engine;
using namespace engine::testing;

namespace {

// Sums half the absolute cross product of two edges of each triangle, so winding doesn't matter,
// but overlapping triangles count twice. A 200 x 100 rect cut into two triangles gives 10000 +
// 10000. A mesh without indices gives 0, as the loop tests i + 2 and never subtracts from an
// unsigned size.
float MeshArea(const DrawBatch& mesh) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vector2 a = mesh.vertices[mesh.indices[i]].position;
        Vector2 b = mesh.vertices[mesh.indices[i + 1]].position;
        Vector2 c = mesh.vertices[mesh.indices[i + 2]].position;
        area += std::abs((b - a).x * (c - a).y - (b - a).y * (c - a).x) / 2;
    }
    return area;
}

// The mesh needs at least one vertex, since the first one seeds both ends. The indices are not
// looked at, so a vertex that no triangle uses still widens the bounds.
Rect MeshBounds(const DrawBatch& mesh) {
    Vector2 min = mesh.vertices[0].position, max = min;
    for (const DrawVertex& v : mesh.vertices) {
        min = {std::min(min.x, v.position.x), std::min(min.y, v.position.y)};
        max = {std::max(max.x, v.position.x), std::max(max.y, v.position.y)};
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

class UIImageTest : public RectFixture {
protected:
    UIImage& MakeImage(Vector2 size) {
        RectTransform& rect = Root(size);
        return *rect.GetObject().AddComponent<UIImage>();
    }
    // A 200 x 100 sheet; the sprite is its right half.
    std::shared_ptr<Sprite> HalfSheet() {
        auto texture = std::make_shared<Texture>(Image(200, 100));
        return Sprite::Create(texture, RectInt{100, 0, 100, 100});
    }
};

TEST_F(UIImageTest, ASimpleImageCoversItsRectWithTheSpritesPart) {
    UIImage& image = MakeImage({80, 40});
    image.sprite = HalfSheet();
    image.color = {1, 0, 0, 1};
    DrawBatch mesh;
    image.PopulateMesh(mesh);
    EXPECT_EQ(mesh.texture, image.sprite->GetTexture().get());
    EXPECT_TRUE(RectNear(MeshBounds(mesh), {-40, -20, 80, 40}));
    // Ends the test here on a wrong count, before the reads by index below.
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // The sprite starts at pixel 100 of a sheet 200 wide, so u runs from 100 / 200 = 0.5 to 1,
    // while v runs over the full height. Vertices 0 and 2 are opposite corners.
    EXPECT_EQ(mesh.vertices[0].uv, (Vector2{0.5f, 0}));
    EXPECT_EQ(mesh.vertices[2].uv, (Vector2{1, 1}));
    EXPECT_EQ(mesh.vertices[0].color, (Color{1, 0, 0, 1}));
}

TEST_F(UIImageTest, PreserveAspectFitsTheSpriteAtThePivot) {
    UIImage& image = MakeImage({100, 100});
    image.sprite = Sprite::Create(std::make_shared<Texture>(Image(200, 100)), RectInt{0, 0, 200, 100});
    image.preserveAspect = true;
    image.GetRectTransform().SetPivot({0.5f, 0});
    DrawBatch mesh;
    image.PopulateMesh(mesh);
    // A 200 x 100 sprite fits a 100 x 100 rect at half size, 100 x 50. With the pivot at the
    // middle of the bottom edge the rect spans y 0 to 100, and the picture keeps to the lower half
    // of it.
    EXPECT_TRUE(RectNear(MeshBounds(mesh), {-50, 0, 100, 50}));
}

TEST_F(UIImageTest, ARadialFillDrawsItsShareOfTheRect) {
    UIImage& image = MakeImage({200, 100});
    image.type = UIImage::Type::Filled;
    image.fillOrigin = FillOrigin::Top;
    for (float amount : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        image.fillAmount = amount;
        // A new batch for each amount, so that the area measured belongs to that amount alone:
        // 0.25 must give 5000 of the 20000 square units.
        DrawBatch mesh;
        image.PopulateMesh(mesh);
        EXPECT_NEAR(MeshArea(mesh), amount * 200 * 100, 1e-2) << "fill " << amount;
    }
}

TEST_F(UIImageTest, ItsPreferredSizeIsTheSpritesPixels) {
    UIImage& image = MakeImage({10, 10});
    // Without a sprite there is no size to prefer. With one it is the sprite's part that counts,
    // 100 pixels, and not the 200 of its sheet.
    EXPECT_EQ(image.PreferredSize(RectAxis::Horizontal), 0);
    image.sprite = HalfSheet();
    EXPECT_EQ(image.PreferredSize(RectAxis::Horizontal), 100);
    image.SetNativeSize();
    EXPECT_EQ(image.GetRectTransform().Size(), (Vector2{100, 100}));
}

} // namespace
