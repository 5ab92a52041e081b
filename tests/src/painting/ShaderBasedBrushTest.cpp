/*
 * Checks what a brush writes into its draw material and which pixels it leaves on a part's layer,
 * then how world points map onto a sheet and how brushes are made by name. The fixture builds a
 * sheet, a part cut from it and a layer to paint on. A test sets up the asset, starts a stroke,
 * moves it and reads the material between the steps. That material lives on from one stroke to the
 * next, so values written earlier can still be seen later. The factory tests reuse the same scene
 * and add templates for two brushes.
 */
#include "painting/ShaderBasedBrush.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/ShaderRegistry.h"
#include "engine/gfx/Sprite.h"
#include "painting/BrushDrawKernel.h"
#include "painting/BrushFactory.h"
#include "painting/PaintingShaders.h"
#include "services/Utilities.h"
#include "tests/src/painting/BrushTextures.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace tintwell {
namespace {

using engine::Vector3;
using engine::Vector4;

// A part of a 64 x 32 sheet: the rectangle (8, 4)-(40, 28), 16 pixels per unit, centred on the origin.
class ShaderBasedBrushTest : public ::testing::Test {
protected:
    ShaderBasedBrushTest() {
        PaintingShaders::Register(shaders);
        sheet = std::make_shared<engine::RenderTexture>(64, 32);
        sheet->Fill({255, 255, 255, 255});
        // Painting goes into a copy, which starts white like the sheet. A pixel that is still
        // white was therefore not painted.
        layer = sheet->Clone();
        part = scene.CreateObject("Part");
        auto* renderer = part->AddComponent<engine::SpriteRenderer>();
        // The pivot is the middle of the rectangle: x 8 + 32 / 2 = 24, y 4 + 24 / 2 = 16. A world
        // point (x, y) then lies at sheet pixel (24 + 16x, 16 + 16y).
        renderer->sprite = engine::Sprite::Create(sheet, {8, 4, 32, 24}, {0.5f, 0.5f}, 16);
        renderer->material =
            std::make_shared<engine::Material>(shaders.Find(PaintingShaders::PaintLayerSprite));
        renderer->material->SetTexture(engine::SpriteRenderer::RenderTextureProperty, layer);
        asset->drawShader = shaders.Find(BrushDrawKernel::ShaderName);
        asset->brushTexture = test::HardDiscBrush();
        asset->minDrawDistance = 0.01f;
        brush = scene.CreateObject("Test")->AddComponent<ShaderBasedBrush>();
        brush->brushAsset = asset;
    }

    // Each call makes a new command and so begins a new stroke, whose first point is drawn at
    // once.
    void StartStroke(Vector3 at) {
        brush->ProccessStroke(std::make_shared<StrokeCommand>("Test", part, at, engine::Color::White()),
                              part);
    }
    void MoveTo(Vector3 at) {
        PointCommand point(at, 0);
        brush->ProccessPoint(point);
    }
    // A reference to the brush's own material, not a copy: one taken after StartStroke also shows
    // what later moves write.
    const engine::Material& Drawn() const { return *brush->drawMaterial; }
    // Puts a fresh entry into the asset. A null texture means that a colour was chosen but no
    // picture to reveal. It takes effect when the next stroke starts.
    void Choose(std::shared_ptr<engine::Texture> texture, engine::Color colour = {0, 1, 0, 1}) {
        auto entry = std::make_shared<ColorDescriptor>();
        entry->color = colour;
        entry->texture = std::move(texture);
        asset->SetPrefferedColor(entry);
    }

    engine::Scene scene;
    engine::ShaderRegistry shaders;
    std::shared_ptr<engine::RenderTexture> sheet;
    std::shared_ptr<engine::RenderTexture> layer;
    // A plain pointer to an object that the scene created, as is the brush below.
    engine::Object* part;
    std::shared_ptr<PaintBrushAsset> asset = std::make_shared<PaintBrushAsset>();
    ShaderBasedBrush* brush;
};

TEST_F(ShaderBasedBrushTest, AStampingBrushWritesTheStrokeAndPointPropertiesOfTheContract) {
    asset->strength = 0.7f;
    asset->size = 0.2f;
    Choose(nullptr, {0.1f, 0.2f, 0.3f, 0.4f});
    StartStroke({0, 0, 0});
    const engine::Material& m = Drawn();
    EXPECT_EQ(m.GetInt("_Should_Reveal_Texture"), 0);
    EXPECT_EQ(m.GetInt("_Should_Connect_Points"), 0);
    EXPECT_EQ(m.GetTexture("_Brush"), asset->brushTexture);
    // A property that does not belong to the mode is not written at all, which differs from being
    // written as zero.
    EXPECT_FALSE(m.HasProperty("_Crispness"));
    EXPECT_FALSE(m.HasProperty("_Reveal_Texture"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Strength"), 0.7f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Size"), 0.2f);
    // The part's centre is sheet pixel (24, 16): 0..1 over the whole sheet.
    EXPECT_EQ(m.GetVector("_CurrentPoint"), (Vector4{24.0f / 64, 16.0f / 32, 0, 0}));
    EXPECT_FALSE(m.HasProperty("_PreviousPoint"));
    EXPECT_EQ(m.GetVector("_Color"), (Vector4{0.1f, 0.2f, 0.3f, 0.4f}));
    // The pivot is given in sheet pixels, while the current point above is a fraction of the
    // sheet: the same place is (24, 16) here and (0.375, 0.5) there.
    EXPECT_EQ(m.GetVector("_Sprite_Rectangle_Pivot"), (Vector4{24, 16, 0, 0}));
    EXPECT_FLOAT_EQ(m.GetFloat("_Sprite_Rectangle_Width"), 32);
    EXPECT_FLOAT_EQ(m.GetFloat("_Sprite_Rectangle_Height"), 24);
    EXPECT_FLOAT_EQ(m.GetFloat("_BrushRotation"), 0);
    EXPECT_NE(layer->GetPixel(24, 16), (engine::Rgba8{255, 255, 255, 255})) << "the first point is drawn";
}

TEST_F(ShaderBasedBrushTest, AJoiningBrushStartsWithADotAndThenJoinsToThePreviousPoint) {
    asset->connectPoints = true;
    asset->crispness = 0.6f;
    StartStroke({0.5f, 0.25f, 0});
    const engine::Material& m = Drawn();
    EXPECT_EQ(m.GetInt("_Should_Connect_Points"), 1);
    EXPECT_FLOAT_EQ(m.GetFloat("_Crispness"), 0.6f);
    EXPECT_FALSE(m.HasProperty("_Brush"));
    // Previous and current point coincide at the start, so the segment between them has no length
    // and comes out as a dot.
    EXPECT_EQ(m.GetVector("_PreviousPoint"), m.GetVector("_CurrentPoint"));
    MoveTo({-0.5f, 0.25f, 0});
    // The start (0.5, 0.25) is 8 pixels right of the pivot and 4 above it, so pixel (32, 20). The
    // move ends 8 pixels left of the pivot, at (16, 20).
    EXPECT_EQ(m.GetVector("_PreviousPoint"), (Vector4{32.0f / 64, 20.0f / 32, 0, 0}));
    EXPECT_EQ(m.GetVector("_CurrentPoint"), (Vector4{16.0f / 64, 20.0f / 32, 0, 0}));
}

TEST_F(ShaderBasedBrushTest, RotationGrowsAtEveryDrawnPointAndCarriesIntoTheNextStroke) {
    asset->shouldRotateBrushAtDraw = true;
    asset->rotationAmount = 37;
    asset->minDrawDistance = 0.5f; // one stamp a move
    StartStroke({0, 0, 0});
    EXPECT_FLOAT_EQ(Drawn().GetFloat("_BrushRotation"), 0);
    MoveTo({0.5f, 0, 0});
    MoveTo({0.5f, 0.5f, 0});
    // Two moves of 0.5 give one stamp each: 2 x 37 = 74. The stamp that started the stroke added
    // nothing.
    EXPECT_FLOAT_EQ(Drawn().GetFloat("_BrushRotation"), 74);
    StartStroke({0, 0, 0});
    EXPECT_FLOAT_EQ(Drawn().GetFloat("_BrushRotation"), 74) << "the first stamp adds nothing";
    MoveTo({0.5f, 0, 0});
    // The new stroke continues from 74, and its first move adds another 37.
    EXPECT_FLOAT_EQ(Drawn().GetFloat("_BrushRotation"), 111);
}

TEST_F(ShaderBasedBrushTest, ARevealingBrushWithoutAChosenTextureKeepsTheLastOneItWasGiven) {
    asset->shouldRevealTexture = true;
    auto stripes = test::CoordinateTexture(8, 8);
    Choose(stripes);
    StartStroke({0, 0, 0});
    EXPECT_EQ(Drawn().GetInt("_Should_Reveal_Texture"), 1);
    EXPECT_EQ(Drawn().GetTexture("_Reveal_Texture"), stripes);
    // The texture chosen before is still in the material. A null choice must not overwrite it, or
    // the brush would have nothing to reveal.
    Choose(nullptr);
    StartStroke({0, 0, 0});
    EXPECT_EQ(Drawn().GetTexture("_Reveal_Texture"), stripes);
}

TEST_F(ShaderBasedBrushTest, APropertyNotWrittenKeepsItsValueWhenTheBrushChangesMode) {
    asset->connectPoints = true;
    asset->crispness = 0.3f;
    StartStroke({0, 0, 0});
    asset->connectPoints = false;
    StartStroke({0, 0, 0});
    EXPECT_EQ(Drawn().GetInt("_Should_Connect_Points"), 0);
    // The second stroke stamps and has no use for the crispness, so the value is still the one
    // from the first.
    EXPECT_FLOAT_EQ(Drawn().GetFloat("_Crispness"), 0.3f);
}

TEST_F(ShaderBasedBrushTest, FailingToSetUpTheStrokeIsLoggedAndTheStrokeGoesOn) {
    asset->drawShader = nullptr;
    std::vector<std::string> lines;
    // SetSink hands back the sink it replaces. That one is put back before any check, because the
    // lambda refers to a local vector that is gone once the test returns.
    auto previous =
        engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    StartStroke({0, 0, 0});
    engine::Log::SetSink(previous);
    EXPECT_NE(brush->CurrentStrokeCommand(), nullptr);
    ASSERT_FALSE(lines.empty());
    // Without a shader no material was made. The line names all three parts, so a reader of the
    // log can tell which one was lacking.
    EXPECT_EQ(lines.front(), "drawMaterial:null, brushAsset:PaintBrushAsset(no shader), brush name:Test");
    EXPECT_EQ(layer->GetPixel(24, 16), (engine::Rgba8{255, 255, 255, 255})) << "nothing can be drawn";
}

TEST_F(ShaderBasedBrushTest, APointAfterThePartLostItsRendererDrawsNothing) {
    // Starts at x 24 - 0.8 x 16 = 11.2, far from the pixel checked below, so the first stamp
    // cannot be what colours it.
    StartStroke({-0.8f, 0, 0});
    scene.Destroy(part->GetComponent<engine::SpriteRenderer>());
    PointCommand point({0.8f, 0, 0}, 0);
    // The point is still accepted although nothing is drawn. With the renderer in place it would
    // have landed at x 36.8, right beside pixel 37.
    EXPECT_TRUE(brush->ProccessPoint(point));
    EXPECT_EQ(layer->GetPixel(37, 16), (engine::Rgba8{255, 255, 255, 255}));
}

TEST(TextureSpaceTest, APointMapsThroughTheRenderersPlacementOntoItsSheet) {
    engine::Scene scene;
    auto sheet = std::make_shared<engine::RenderTexture>(64, 32);
    auto* renderer = scene.CreateObject("Part")->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = engine::Sprite::Create(sheet, {0, 0, 64, 32}, {0.5f, 0.5f}, 16);
    EXPECT_EQ(Utilities::TextureSpaceUV(*renderer, renderer->GetTransform().Position()),
              (engine::Vector2{0.5f, 0.5f}));
    // Moved, turned a quarter counter-clockwise and doubled: one world unit right of the object is
    // half a unit down the sprite, 8 pixels below the pivot.
    renderer->GetTransform().SetPosition({3, 1, 0});
    renderer->GetTransform().SetLocalEulerAngles({0, 0, 90});
    renderer->GetTransform().SetLocalScale({2, 2, 1});
    // Worked backwards: (4, 1) less the position is (1, 0), turned back by 90 degrees (0, -1),
    // halved (0, -0.5), times 16 pixels (0, -8). From the pivot (32, 16) that gives (32, 8).
    const engine::Vector2 coord = Utilities::TextureSpaceCoord(*renderer, {4, 1, 0});
    EXPECT_NEAR(coord.x, 32, 1e-4f);
    EXPECT_NEAR(coord.y, 8, 1e-4f);
    // Nine units up become 4.5 units along the sprite's x, or 72 pixels: (32 + 72) / 64 = 1.625.
    const engine::Vector2 outside = Utilities::TextureSpaceUV(*renderer, {3, 10, 0});
    EXPECT_GT(outside.x, 1) << "points off the sprite are not clamped";
}

// Adds a catalogue of two templates and a factory that makes live brushes from them.
class BrushFactoryTest : public ShaderBasedBrushTest {
protected:
    BrushFactoryTest() {
        templates = scene.CreateObject("Templates");
        // The templates hang under an inactive object, so they are not active in the scene
        // themselves. A brush that is active must be a copy placed elsewhere.
        templates->SetActive(false);
        for (const char* name : {"Crayon", "Marker"}) {
            auto* brushTemplate = scene.CreateObject(name, templates)->AddComponent<ShaderBasedBrush>();
            brushTemplate->brushAsset = std::make_shared<PaintBrushAsset>();
            auto descriptor = std::make_shared<BrushDescriptor>();
            // The descriptor gets no name of its own here, so a brush is found by the name of its
            // template's object.
            descriptor->brushTemplate = brushTemplate;
            catalogue->brushesDescriptors.push_back(descriptor);
        }
        factory = scene.CreateObject("Factory")->AddComponent<BrushFactory>();
        factory->availableBrushes = catalogue;
    }
    engine::Object* templates;
    std::shared_ptr<BrushesAsset> catalogue = std::make_shared<BrushesAsset>();
    BrushFactory* factory;
};

TEST_F(BrushFactoryTest, SelectingANameMakesOneLiveBrushOfItAndReusesIt) {
    BrushBase* crayon = factory->SelectBrush("Crayon");
    ASSERT_NE(crayon, nullptr);
    EXPECT_EQ(factory->SelectedBrush(), crayon);
    EXPECT_EQ(crayon->GetObject().Name(), "Crayon");
    EXPECT_EQ(crayon->GetObject().Parent(), &factory->GetObject());
    EXPECT_TRUE(crayon->GetObject().ActiveInHierarchy());
    // Entry 0 is the Crayon, the first name in the loop above. The brush handed out must not be
    // the template itself.
    EXPECT_NE(crayon, catalogue->brushesDescriptors[0]->brushTemplate.Get());
    EXPECT_EQ(crayon->brushAsset, catalogue->brushesDescriptors[0]->brushTemplate->brushAsset)
        << "the live brush shares its template's asset";
    BrushBase* marker = factory->SelectBrush("Marker");
    EXPECT_NE(marker, crayon);
    EXPECT_EQ(factory->SelectBrush("Crayon"), crayon);
    // Three selections of two names leave two children: the second Crayon was the first one again.
    EXPECT_EQ(factory->GetObject().ChildCount(), 2u);
}

TEST_F(BrushFactoryTest, AnUnknownNameIsAnErrorAndLeavesNoBrushSelected) {
    // Something must be selected first, or the null check after the failed selection would prove
    // nothing.
    factory->SelectBrush("Crayon");
    EXPECT_THROW(factory->SelectBrush("crayon"), std::invalid_argument) << "names are exact";
    EXPECT_EQ(factory->SelectedBrush(), nullptr);
    EXPECT_THROW(factory->SelectBrush("Rainbow"), std::invalid_argument);
    EXPECT_EQ(factory->SelectedBrush(), nullptr);
}

} // namespace
} // namespace tintwell
