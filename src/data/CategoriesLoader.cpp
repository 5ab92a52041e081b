#include "data/CategoriesLoader.h"

#include "data/AssetFolder.h"

#include <algorithm>

namespace tintwell {

std::vector<CategoryDescriptor> LoadCategories(AssetFolder& assets, std::string_view path) {
    const auto document = assets.ReadJson(path);
    const JsonNode file = document->Root();
    file.ExpectOnly({"categories"});
    std::vector<CategoryDescriptor> categories;
    for (const JsonNode& entry : file["categories"].Elements()) {
        entry.ExpectOnly({"key", "displayOrder", "frameColor", "backButton", "carouselPicture", "music",
                          "animationOnSelected"});
        CategoryDescriptor category;
        const JsonNode key = entry["key"];
        category.key = key.String();
        if (category.key.empty() || category.key.find('-') != std::string::npos)
            key.Fail("must be a non-empty name without \"-\"");
        if (std::any_of(categories.begin(), categories.end(),
                        [&](const CategoryDescriptor& c) { return c.key == category.key; }))
            key.Fail("repeats the category \"" + category.key + "\"");
        const JsonNode order = entry["displayOrder"];
        category.displayOrder = order.Int();
        if (category.displayOrder != static_cast<int>(categories.size()))
            order.Fail("must equal the entry's position " + std::to_string(categories.size()));
        category.frameColor = entry["frameColor"].Color();
        category.backButton = assets.LoadTexture(entry["backButton"]);
        category.carouselPicture = assets.LoadTexture(entry["carouselPicture"]);
        category.music = assets.LoadStreamedSound(entry["music"]);
        category.animationOnSelected = assets.LoadAnimation(entry["animationOnSelected"]);
        categories.push_back(std::move(category));
    }
    return categories;
}

} // namespace tintwell
