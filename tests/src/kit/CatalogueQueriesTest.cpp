/*
 * Checks the lookups and random picks that CatalogueQueries makes over colour sets and brush
 * catalogues. The seeded picks share one random generator with the rest of the program, so the
 * tests look at its state as well as at the result. The preferred brush is stored in the catalogue
 * and found again by template identity.
 */
#include "kit/palettes/CatalogueQueries.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "painting/BrushBase.h"
#include "tests/src/painting/RecordingBrush.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace tintwell {
namespace {

// The red value grows by 0.1 with the index, so the colours differ and a result tells which entry
// it came from. A count of 0 gives an empty set.
ColorsAsset Shades(int count) {
    ColorsAsset set;
    for (int i = 0; i < count; ++i) {
        auto entry = std::make_shared<ColorDescriptor>();
        entry->color = {static_cast<float>(i) / 10, 0, 0, 1};
        set.colors.push_back(entry);
    }
    return set;
}

TEST(CatalogueQueriesTest, CircularColoursWrapAroundTheSet) {
    ColorsAsset set = Shades(3);
    EXPECT_EQ(CatalogueQueries::GetCircularColor(set, 1), set.colors[1]->color);
    EXPECT_EQ(CatalogueQueries::GetCircularColor(set, 3), set.colors[0]->color);
    // 7 wraps to 7 - 2 × 3 = 1. Wrapping works only upwards: a negative index throws, and so does
    // an empty set, which has nothing to wrap around.
    EXPECT_EQ(CatalogueQueries::GetCircularColor(set, 7), set.colors[1]->color);
    EXPECT_THROW(CatalogueQueries::GetCircularColor(set, -1), std::out_of_range);
    EXPECT_THROW(CatalogueQueries::GetCircularColor(Shades(0), 0), std::out_of_range);
}

TEST(CatalogueQueriesTest, ASeededColourIsTheSameEveryTimeAndReseedsTheSharedGenerator) {
    ColorsAsset set = Shades(10);
    engine::Color first = CatalogueQueries::GetUnlookedRandomColor(set, 7);
    // The next value of the shared generator after the seeded pick. Getting it again after the
    // second pick shows that the call resets the generator for everyone who draws from it.
    float after = engine::Random::Range(0.0f, 1.0f);
    EXPECT_EQ(CatalogueQueries::GetUnlookedRandomColor(set, 7), first);
    EXPECT_EQ(engine::Random::Range(0.0f, 1.0f), after);
    EXPECT_THROW(CatalogueQueries::GetRandomColor(Shades(0)), std::out_of_range);
}

class BrushCatalogueTest : public ::testing::Test {
protected:
    BrushCatalogueTest() {
        for (int i = 0; i < 4; ++i) {
            // Two templates share a name: the catalogue tells them apart by identity.
            auto* brush = scene.CreateObject(i < 2 ? "Crayon" : "Brush" + std::to_string(i))
                              ->AddComponent<RecordingBrush>();
            auto entry = std::make_shared<BrushDescriptor>();
            entry->brushTemplate = brush;
            catalogue.brushesDescriptors.push_back(entry);
        }
    }
    BrushBase* Template(std::size_t i) const { return catalogue.brushesDescriptors[i]->brushTemplate.Get(); }

    engine::Scene scene;
    BrushesAsset catalogue;
};

TEST_F(BrushCatalogueTest, ThePreferredBrushIsTheEntryOfThatVeryTemplate) {
    EXPECT_EQ(CatalogueQueries::GetCurrentBrush(catalogue), nullptr);
    // Entries 0 and 1 are both named Crayon, so a search by name would return entry 0 here.
    CatalogueQueries::SetPrefferedBrush(catalogue, Template(1));
    EXPECT_EQ(CatalogueQueries::GetCurrentBrush(catalogue), catalogue.brushesDescriptors[1]);
    // Has a known name but is no template of this catalogue. Setting it is ignored and the earlier
    // preference stays.
    RecordingBrush* stranger = scene.CreateObject("Crayon")->AddComponent<RecordingBrush>();
    CatalogueQueries::SetPrefferedBrush(catalogue, stranger);
    EXPECT_EQ(CatalogueQueries::GetCurrentBrush(catalogue), catalogue.brushesDescriptors[1]) << "unchanged";
    // Compares addresses: the list is handed out by reference, not copied.
    EXPECT_EQ(&CatalogueQueries::GetAllBrushes(catalogue), &catalogue.brushesDescriptors);
}

TEST_F(BrushCatalogueTest, ASeededBrushIsTheSameEveryTime) {
    BrushBase* first = CatalogueQueries::GetUnlookedRandomBrush(catalogue, 11);
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CatalogueQueries::GetUnlookedRandomBrush(catalogue, 11), first);
    // An empty catalogue throws and does not return null.
    EXPECT_THROW(CatalogueQueries::GetUnlookedRandomBrush(BrushesAsset{}, 11), std::out_of_range);
}

} // namespace
} // namespace tintwell
