#include "engine/io/PngCodec.h"
#include "painting/pages/PageCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace tintwell::test {
namespace {

namespace fs = std::filesystem;

// Pages made before their parts came from the region extractor, from the source art's colour
// shapes: each of them fails the check. A page taken off this list must pass it, and one left on it
// must still fail, so the list only ever shrinks.
const std::set<std::string> MadeFromColourShapes = {
    "Animals-Cat",         "Animals-Dog",       "Animals-Elephant",   "Animals-Lion",
    "Animals-Turtle",      "Animals-Fish",      "Animals-Whale",      "Animals-Owl",
    "Animals-Penguin",     "Animals-Octopus",   "Vehicles-Car",       "Vehicles-Bus",
    "Vehicles-FireEngine", "Vehicles-Tractor",  "Vehicles-Train",     "Vehicles-Helicopter",
    "Vehicles-Airplane",   "Vehicles-Sailboat", "Vehicles-Bicycle",   "Vehicles-Ambulance",
    "Food-Apple",          "Food-Strawberry",   "Food-Watermelon",    "Food-Pizza",
    "Food-IceCream",       "Food-Doughnut",     "Food-Cupcake",       "Food-BirthdayCake",
    "Food-Pineapple",      "Food-Carrot",       "Nature-Tree",        "Nature-Cactus",
    "Nature-Sunflower",    "Nature-Blossom",    "Nature-Snowman",     "Nature-Mushroom",
    "Nature-Sun",          "Nature-PalmTree",   "Nature-Butterfly",   "Nature-Ladybird",
    "Fantasy-Unicorn",     "Fantasy-Fairy",     "Fantasy-Mermaid",    "Fantasy-Crown",
    "Fantasy-Castle",      "Fantasy-Wizard",    "Fantasy-Ghost",      "Fantasy-CrystalBall",
    "Fantasy-Dinosaur",    "Space-Rocket",      "Space-FlyingSaucer", "Space-Planet",
    "Space-Star",          "Space-Earth",       "Space-Alien",        "Space-Astronaut",
    "Space-Satellite",     "Space-MoonFace",    "Space-Telescope",
};

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

nlohmann::ordered_json ReadJson(const fs::path& path) {
    return nlohmann::ordered_json::parse(ReadFile(path));
}

struct Checked {
    std::string name;
    std::vector<std::string> faults;
};

Checked CheckShippedPage(const fs::path& assets, const std::string& templatePath) {
    const auto artwork = ReadJson(assets / templatePath);
    const PageLayout page =
        PageLayout::Of(artwork, engine::DecodePng(ReadFile(assets / artwork.at("sheet").get<std::string>())));
    return {artwork.at("name").get<std::string>(), CheckPage(page)};
}

TEST(ShippedPagesCheckTest, EveryShippedPageKeepsPaintInsideItsLinesAndEveryAreaPaintable) {
    const fs::path assets = TINTWELL_ASSETS_DIR;
    std::vector<std::string> templates;
    const auto catalogue = ReadJson(assets / "drawings.json");
    for (const auto& item : catalogue.at("allDrawings"))
        templates.push_back(item.at("artWorkTemplate").get<std::string>());
    ASSERT_FALSE(templates.empty());
    // The pages are independent: checked side by side, a few at a time.
    const std::size_t side = std::max(2u, std::thread::hardware_concurrency());
    std::set<std::string> shipped;
    for (std::size_t first = 0; first < templates.size(); first += side) {
        std::vector<std::future<Checked>> checks;
        for (std::size_t i = first; i < std::min(templates.size(), first + side); ++i)
            checks.push_back(std::async(std::launch::async, CheckShippedPage, assets, templates[i]));
        for (auto& check : checks) {
            const Checked page = check.get();
            shipped.insert(page.name);
            SCOPED_TRACE(page.name);
            if (MadeFromColourShapes.count(page.name)) {
                EXPECT_FALSE(page.faults.empty()) << "passes the check now: take it off the list";
                continue;
            }
            for (const std::string& fault : page.faults)
                ADD_FAILURE() << fault;
        }
    }
    for (const std::string& name : MadeFromColourShapes)
        EXPECT_TRUE(shipped.count(name)) << name << " is no longer shipped: take it off the list";
}

} // namespace
} // namespace tintwell::test
