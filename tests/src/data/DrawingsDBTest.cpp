/*
 * Checks how drawings are looked up by name in a catalogue built in memory. A category key is the
 * part of a name before its hyphen, and the lookups differ in strictness: the index searches the
 * keys, the list of a category searches whole names, and a single entry needs its exact name.
 */
#include "data/DrawingsDB.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace tintwell {
namespace {

class DrawingsDBTest : public ::testing::Test {
protected:
    // The scene owns the objects and the catalogue only refers to them, so the result is of use
    // only while the fixture's scene lives.
    DrawingsDB Catalogue(std::initializer_list<const char*> names) {
        DrawingsDB db;
        for (const char* name : names) {
            engine::Object* artWork = scene.CreateObject(name);
            artWork->SetActive(false);
            db.allDrawings.push_back({artWork});
        }
        return db;
    }
    static std::vector<std::string> Names(const DrawingsDB& db, std::string category) {
        std::vector<std::string> names;
        for (const DrawingItem& item : db.GetDrawingItems(std::move(category)))
            names.push_back(item.Name());
        return names;
    }

    engine::Scene scene;
};

struct IndexCase {
    const char* category;
    int index;
    friend void PrintTo(const IndexCase& c, std::ostream* out) {
        *out << '"' << c.category << "\" -> " << c.index;
    }
};

class CategoryIndexTest : public DrawingsDBTest, public ::testing::WithParamInterface<IndexCase> {};

// The keys here are Animals and Vehicles. Part of a key is enough, in any case, so Anim gives 0,
// and the empty text matches the first key. Car gives -1 because it stands after the hyphen.
TEST_P(CategoryIndexTest, CountsDistinctKeysInCatalogueOrder) {
    DrawingsDB db = Catalogue({"Animals-Cat", "Animals-Dog", "Vehicles-Car"});
    EXPECT_EQ(db.GetCategoryIndex(GetParam().category), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Cases, CategoryIndexTest,
                         ::testing::Values(IndexCase{"animals", 0}, IndexCase{"VEHICLES", 1},
                                           IndexCase{"Fruits", -1}, IndexCase{"Car", -1},
                                           IndexCase{"Anim", 0}, IndexCase{"", 0}));

// B-2 adds no new key: B keeps the 0 it got from B-1.
TEST_F(DrawingsDBTest, KeysAreNumberedByFirstAppearance) {
    DrawingsDB db = Catalogue({"B-1", "A-1", "B-2"});
    EXPECT_EQ(db.GetCategoryIndex("B"), 0);
    EXPECT_EQ(db.GetCategoryIndex("A"), 1);
    EXPECT_EQ(db.CategoryKeys(), (std::vector<std::string>{"B", "A"}));
}

// A name that starts with a hyphen has the empty key, and one without a hyphen is its own key,
// which Plain-Two then shares.
TEST_F(DrawingsDBTest, KeysKeepEmptyAndWholeNames) {
    DrawingsDB db = Catalogue({"-Lonely", "Plain", "Plain-Two"});
    EXPECT_EQ(db.CategoryKeys(), (std::vector<std::string>{"", "Plain"}));
}

// Car finds Vehicles-Car here, although the same text has no category index.
TEST_F(DrawingsDBTest, DrawingsOfACategoryMatchTheWholeNameIgnoringCase) {
    DrawingsDB db = Catalogue({"Animals-Cat", "Animals-Dog", "Vehicles-Car"});
    EXPECT_EQ(Names(db, "ANIMALS"), (std::vector<std::string>{"Animals-Cat", "Animals-Dog"}));
    EXPECT_EQ(Names(db, "Car"), (std::vector<std::string>{"Vehicles-Car"}));
    EXPECT_EQ(Names(db, ""), (std::vector<std::string>{"Animals-Cat", "Animals-Dog", "Vehicles-Car"}));
    EXPECT_TRUE(Names(db, "Fruits").empty());
}

// The range is made before the second drawing is added and still yields it, so it reads the
// catalogue while it is walked and needs that catalogue to stay alive.
TEST_F(DrawingsDBTest, DrawingsOfACategoryAreFilteredWhenWalked) {
    DrawingsDB db = Catalogue({"Animals-Cat"});
    auto animals = db.GetDrawingItems("animals");
    db.allDrawings.push_back({scene.CreateObject("Animals-Dog")});
    std::vector<std::string> names;
    for (const DrawingItem& item : animals)
        names.push_back(item.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Animals-Cat", "Animals-Dog"}));
}

// The result points into allDrawings itself, so adding entries can invalidate it.
TEST_F(DrawingsDBTest, EntryOfADrawingNameNeedsTheExactName) {
    DrawingsDB db = Catalogue({"Animals-Cat", "Animals-Dog"});
    EXPECT_EQ(db.GetDrawingItem("animals-cat"), nullptr);
    ASSERT_NE(db.GetDrawingItem("Animals-Cat"), nullptr);
    EXPECT_EQ(db.GetDrawingItem("Animals-Cat"), &db.allDrawings[0]);
    EXPECT_EQ(db.GetDrawingItem("Animals"), nullptr);
}

} // namespace
} // namespace tintwell
