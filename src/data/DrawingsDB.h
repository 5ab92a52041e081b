#pragma once

#include "data/DrawingItem.h"

#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell {

// The drawing catalogue. Categories are not stored: a drawing's category key is the part of its name
// before the first "-", and category texts match by case-insensitive containment.
class DrawingsDB {
public:
    // Every drawing, in authored order: the display order of every gallery.
    std::vector<DrawingItem> allDrawings;

    // The entries whose whole template name contains `targetCategory`, ignoring case, in catalogue
    // order. Lazy: the filter runs while the result is walked, so the catalogue must outlive it.
    auto GetDrawingItems(std::string targetCategory) const {
        return allDrawings | std::views::filter([target = ToLowerInvariant(std::move(targetCategory))](
                                                    const DrawingItem& item) {
                   return ToLowerInvariant(item.Name()).find(target) != std::string::npos;
               });
    }
    // The position of the first category key (numbered by first appearance) whose lower-cased form
    // contains `targetCategory` lower-cased; -1 when none does.
    int GetCategoryIndex(std::string_view targetCategory) const;
    // The first entry whose template name equals `artWorkName` exactly; none when there is none.
    const DrawingItem* GetDrawingItem(std::string_view artWorkName) const;

    // The distinct category keys in order of first appearance.
    std::vector<std::string> CategoryKeys() const;
    // The key of a drawing name: the part before the first "-", or the whole name without one.
    static std::string CategoryKey(std::string_view drawingName);

    // Drawing names are ASCII; letters outside it are left as they are.
    static std::string ToLowerInvariant(std::string text);
};

} // namespace tintwell
