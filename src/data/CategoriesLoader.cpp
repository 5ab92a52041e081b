/*
 * Reads menu categories through one entry reader, used both for the shipped list and for the
 * single category of pages made at run time. The list gives the reader each entry's index as its
 * position and then checks the key against the categories before it. The single category takes its
 * position from the caller instead. A failure throws out of the whole load, so a partial list is
 * never returned.
 */
#include "data/CategoriesLoader.h"

#include "data/AssetFolder.h"

#include <algorithm>

namespace tintwell {

namespace {

// A shipped entry says its position in "displayOrder"; the run-time category stands after them all.
CategoryDescriptor ReadCategory(AssetFolder& assets, const JsonNode& entry, int position, bool shipped) {
    // The run-time entry's fields leave out displayOrder, because its position comes from the
    // caller.
    if (shipped)
        entry.ExpectOnly({"key", "displayOrder", "frameColor", "backButton", "carouselPicture", "music",
                          "animationOnSelected"});
    else
        entry.ExpectOnly(
            {"key", "frameColor", "backButton", "carouselPicture", "music", "animationOnSelected"});
    CategoryDescriptor category;
    const JsonNode key = entry["key"];
    category.key = key.String();
    // A drawing's category key stops at the first "-" of its name: "sea-life-1" gives "sea", so a
    // key "sea-life" would never equal it.
    if (category.key.empty() || category.key.find('-') != std::string::npos)
        key.Fail("must be a non-empty name without \"-\"");
    category.displayOrder = position;
    if (shipped) {
        // Positions count from 0, so the third entry must say 2.
        const JsonNode order = entry["displayOrder"];
        if (order.Int() != position)
            order.Fail("must equal the entry's position " + std::to_string(position));
    }
    category.frameColor = entry["frameColor"].Color();
    category.backButton = assets.LoadTexture(entry["backButton"]);
    category.carouselPicture = assets.LoadTexture(entry["carouselPicture"]);
    category.music = assets.LoadStreamedSound(entry["music"]);
    category.animationOnSelected = assets.LoadAnimation(entry["animationOnSelected"]);
    return category;
}

} // namespace

std::vector<CategoryDescriptor> LoadCategories(AssetFolder& assets, std::string_view path) {
    const auto document = assets.ReadJson(path);
    const JsonNode file = document->Root();
    file.ExpectOnly({"categories"});
    std::vector<CategoryDescriptor> categories;
    for (const JsonNode& entry : file["categories"].Elements()) {
        // The number of categories kept so far is this entry's index, as one is added per pass.
        CategoryDescriptor category = ReadCategory(assets, entry, static_cast<int>(categories.size()), true);
        if (std::any_of(categories.begin(), categories.end(),
                        [&](const CategoryDescriptor& c) { return c.key == category.key; }))
            entry["key"].Fail("repeats the category \"" + category.key + "\"");
        categories.push_back(std::move(category));
    }
    return categories;
}

CategoryDescriptor LoadRunTimeCategory(AssetFolder& assets, std::string_view path, int displayOrder) {
    const auto document = assets.ReadJson(path);
    const JsonNode file = document->Root();
    file.ExpectOnly({"category"});
    return ReadCategory(assets, file["category"], displayOrder, false);
}

} // namespace tintwell
