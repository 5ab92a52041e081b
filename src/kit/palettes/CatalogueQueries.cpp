/*
 * Answers questions about a brush catalogue or colour set that the caller passes in; the class
 * holds no state of its own. The preferred brush is kept in the asset, where SetPrefferedBrush
 * writes it and GetCurrentBrush reads it.
 */
#include "kit/palettes/CatalogueQueries.h"

#include "painting/BrushBase.h"
#include "services/Utilities.h"

#include <stdexcept>

namespace tintwell {

const std::vector<std::shared_ptr<BrushDescriptor>>&
CatalogueQueries::GetAllBrushes(const BrushesAsset& brushes) {
    return brushes.brushesDescriptors;
}

void CatalogueQueries::SetPrefferedBrush(BrushesAsset& brushes, const BrushBase* targetBrush) {
    if (!targetBrush)
        return;
    for (auto& entry : brushes.brushesDescriptors)
        if (entry && entry->brushTemplate.Get() == targetBrush) {
            // The asset shares ownership of the entry with its list. A later match replaces the
            // earlier choice.
            brushes.PrefferedBrush = entry;
            return;
        }
}

std::shared_ptr<BrushDescriptor> CatalogueQueries::GetCurrentBrush(const BrushesAsset& brushes) {
    return brushes.PrefferedBrush;
}

BrushBase* CatalogueQueries::GetUnlookedRandomBrush(const BrushesAsset& brushes, int seed) {
    const auto& entry = Utilities::GetRandom(seed, brushes.brushesDescriptors);
    // Null when the picked entry is empty or its template is gone.
    return entry ? entry->brushTemplate.Get() : nullptr;
}

engine::Color CatalogueQueries::GetCircularColor(const ColorsAsset& colors, int index) {
    // The sign is checked before the cast below, which would turn -1 into a huge index, and the
    // empty set before the modulo, which would divide by zero.
    if (index < 0 || colors.colors.empty())
        throw std::out_of_range("GetCircularColor needs a colour set with entries and an index of 0 or more");
    // With 3 colours, index 7 gives 7 % 3 = 1, the second colour.
    return colors.colors[static_cast<std::size_t>(index) % colors.colors.size()]->color;
}

engine::Color CatalogueQueries::GetRandomColor(const ColorsAsset& colors) {
    return Utilities::GetRandom(colors.colors)->color;
}

engine::Color CatalogueQueries::GetUnlookedRandomColor(const ColorsAsset& colors, int seed) {
    return Utilities::GetRandom(seed, colors.colors)->color;
}

} // namespace tintwell
