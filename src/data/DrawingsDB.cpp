/*
 * Answers lookups by scanning the catalogue, with no index kept, so results follow the current
 * list and template names.
 */
#include "data/DrawingsDB.h"

#include "engine/core/AsciiCase.h"

#include <algorithm>

namespace tintwell {

int DrawingsDB::GetCategoryIndex(std::string_view targetCategory) const {
    // An empty target is found in any key, so it gives 0 unless the catalogue is empty.
    const std::string target = ToLowerInvariant(std::string(targetCategory));
    const std::vector<std::string> keys = CategoryKeys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (ToLowerInvariant(keys[i]).find(target) != std::string::npos)
            return static_cast<int>(i);
    return -1;
}

const DrawingItem* DrawingsDB::GetDrawingItem(std::string_view artWorkName) const {
    // The result points into the vector, so it is good only until the list grows or is destroyed.
    for (const DrawingItem& item : allDrawings)
        if (item.Name() == artWorkName)
            return &item;
    return nullptr;
}

std::vector<std::string> DrawingsDB::CategoryKeys() const {
    std::vector<std::string> keys;
    for (const DrawingItem& item : allDrawings) {
        std::string key = CategoryKey(item.Name());
        // Searching the list keeps first-appearance order: "Sea-1", "Cats-1", "Sea-2" give "Sea",
        // "Cats".
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            keys.push_back(std::move(key));
    }
    return keys;
}

std::string DrawingsDB::CategoryKey(std::string_view drawingName) {
    // Without a "-", find gives npos and substr takes the whole name.
    return std::string(drawingName.substr(0, drawingName.find('-')));
}

std::string DrawingsDB::ToLowerInvariant(std::string text) {
    return engine::AsciiLower(text);
}

} // namespace tintwell
