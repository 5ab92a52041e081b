/*
 * Runs the page check over the pages that the asset catalogue names, and turns each fault it
 * returns into a test failure. A page is read, decoded and checked in a task of its own that hands
 * back plain strings. The test thread collects these and does the reporting, so that each failure
 * carries the page's name.
 */
#include "engine/io/PngCodec.h"
#include "painting/pages/PageCheck.h"
#include "tests/support/FileContents.h"

#include <algorithm>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace tintwell::test {
namespace {

namespace fs = std::filesystem;

nlohmann::ordered_json ReadJson(const fs::path& path) {
    return nlohmann::ordered_json::parse(engine::test::ReadFileBytes(path));
}

struct Checked {
    std::string name;
    std::vector<std::string> faults;
};

Checked CheckShippedPage(const fs::path& assets, const std::string& templatePath) {
    const auto artwork = ReadJson(assets / templatePath);
    const PageLayout page = PageLayout::Of(artwork, engine::DecodePng(engine::test::ReadFileBytes(
                                                        assets / artwork.at("sheet").get<std::string>())));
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
    // hardware_concurrency may return 0, hence the floor of two, without which this loop would
    // never advance. With side 4 and 10 pages the batches start at 0, 4 and 8, and the last holds
    // two.
    for (std::size_t first = 0; first < templates.size(); first += side) {
        std::vector<std::future<Checked>> checks;
        for (std::size_t i = first; i < std::min(templates.size(), first + side); ++i)
            checks.push_back(std::async(std::launch::async, CheckShippedPage, assets, templates[i]));
        for (auto& check : checks) {
            // get() rethrows what the task threw, so an unreadable page ends the test here.
            const Checked page = check.get();
            SCOPED_TRACE(page.name);
            for (const std::string& fault : page.faults)
                ADD_FAILURE() << fault;
        }
    }
}

} // namespace
} // namespace tintwell::test
