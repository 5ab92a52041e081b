/*
 * Tests a material as a store of named, typed properties bound to a shader, and the registry that
 * hands such shaders out. The fixture registers one shader and builds a material from it; the
 * tests write through the setters and read back through the getters. They pin down what callers
 * can rely on: the last write wins, an unset name reads as zero, and a read of the wrong kind
 * throws.
 */
#include "engine/gfx/Material.h"

#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/ShaderRegistry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class MaterialTest : public testing::Test {
protected:
    // Declared before material because members are built in declaration order and material's
    // initialiser calls Register on it.
    ShaderRegistry registry;
    Material material{registry.Register("Sprites/PaintLayer", nullptr)};
};

TEST_F(MaterialTest, PropertiesKeepTheirLastValueUntilSetAgain) {
    auto layer = std::make_shared<RenderTexture>(4, 4);
    material.SetInt("_Should_Connect_Points", 1);
    material.SetFloat("_Size", 0.1f);
    material.SetVector("_Color", {1, 0, 0, 1});
    material.SetTexture("_RenderTexture", layer);
    material.SetFloat("_Size", 0.25f);
    material.SetVector("_Color", {0, 0.5f, 0, 1});

    EXPECT_EQ(material.GetInt("_Should_Connect_Points"), 1);
    EXPECT_EQ(material.GetFloat("_Size"), 0.25f);
    EXPECT_EQ(material.GetVector("_Color"), (Vector4{0, 0.5f, 0, 1}));
    EXPECT_EQ(material.GetTexture("_RenderTexture"), layer);
    EXPECT_EQ(material.TextureAt("_RenderTexture"), layer.get());
    EXPECT_EQ(layer.use_count(), 2); // the material's share and this one
    EXPECT_TRUE(material.HasProperty("_RenderTexture"));
}

TEST_F(MaterialTest, UnsetPropertiesReadAsZeroAndAreNotPresent) {
    EXPECT_FALSE(material.HasProperty("_Strength"));
    EXPECT_EQ(material.GetInt("_Strength"), 0);
    EXPECT_EQ(material.GetFloat("_Strength"), 0.0f);
    EXPECT_EQ(material.GetVector("_Strength"), Vector4{});
    EXPECT_EQ(material.GetTexture("_Strength"), nullptr);
    EXPECT_EQ(material.TextureAt("_Strength"), nullptr);
    // Asked again after the reads: a getter that inserted a default entry for a missing name would
    // turn this true.
    EXPECT_FALSE(material.HasProperty("_Strength"));
}

TEST_F(MaterialTest, ReadingAPropertyAsAnotherKindIsAnError) {
    material.SetFloat("_Crispness", 0.5f);
    EXPECT_THROW(material.GetInt("_Crispness"), std::invalid_argument);
    EXPECT_THROW(material.GetTexture("_Crispness"), std::invalid_argument);
    EXPECT_THROW(material.TextureAt("_Crispness"), std::invalid_argument);
    // A set of another kind replaces the stored kind as well as the value, so the name that
    // refused GetInt while it held a float now answers 2.
    material.SetInt("_Crispness", 2);
    EXPECT_EQ(material.GetInt("_Crispness"), 2);
}

TEST_F(MaterialTest, EverySetRaisesTheRevisionAndReadsLeaveIt) {
    const auto layer = std::make_shared<RenderTexture>(2, 2);
    std::uint64_t seen = material.Revision();
    // Compares the revision with the one last seen and then moves seen forward, so a call covers
    // just the writes since the call before. The test asks for a higher number, not for a step of
    // exactly one.
    const auto raised = [&] {
        const bool higher = material.Revision() > seen;
        seen = material.Revision();
        return higher;
    };
    material.SetInt("_Should_Connect_Points", 1);
    EXPECT_TRUE(raised());
    material.SetFloat("_Size", 0.5f);
    EXPECT_TRUE(raised());
    // The same value again still counts: a reader cannot tell it from another.
    material.SetFloat("_Size", 0.5f);
    EXPECT_TRUE(raised());
    material.SetVector("_Color", {1, 0, 0, 1});
    EXPECT_TRUE(raised());
    material.SetTexture("_RenderTexture", layer);
    EXPECT_TRUE(raised());
    material.SetMainTexture(layer);
    EXPECT_TRUE(raised());

    (void)material.GetFloat("_Size");
    (void)material.TextureAt("_RenderTexture");
    (void)material.GetVector("_Unset");
    EXPECT_FALSE(raised());
}

TEST_F(MaterialTest, MainTextureIsTheMainTexProperty) {
    auto sheet = std::make_shared<RenderTexture>(2, 2);
    material.SetMainTexture(sheet);
    EXPECT_EQ(material.GetTexture("_MainTex"), sheet);
    EXPECT_EQ(material.MainTexture(), sheet);
}

TEST_F(MaterialTest, CopiesOfAMaterialChangeIndependently) {
    material.SetFloat("_Size", 1);
    Material copy = material;
    copy.SetFloat("_Size", 2);
    // The copy already holds 2 here, so a property store shared between the two would show 2
    // instead of 1. The shader, by contrast, stays shared.
    EXPECT_EQ(material.GetFloat("_Size"), 1.0f);
    EXPECT_EQ(copy.Shader(), material.Shader());
}

TEST(ShaderRegistryTest, FindsShadersByExactNameAndRefusesDuplicates) {
    ShaderRegistry registry;
    const auto display = registry.Register("Sprites/PaintLayer", nullptr);
    EXPECT_EQ(registry.Find("Sprites/PaintLayer"), display);
    EXPECT_EQ(display->Name(), "Sprites/PaintLayer");
    EXPECT_EQ(display->Kernel(), nullptr);
    // Lookup is case-sensitive, and a miss gives nullptr rather than an exception.
    EXPECT_EQ(registry.Find("sprites/paintlayer"), nullptr);
    EXPECT_THROW(registry.Register("Sprites/PaintLayer", nullptr), std::invalid_argument);
    EXPECT_THROW(registry.Register("", nullptr), std::invalid_argument);
    EXPECT_THROW(Material(nullptr), std::invalid_argument);
}

} // namespace
} // namespace engine
