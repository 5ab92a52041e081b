#pragma once

#include "data/BrushesAsset.h"
#include "data/ColorsAsset.h"
#include "engine/core/Math.h"

#include <memory>
#include <vector>

namespace tintwell {

class BrushBase;

// The queries of the brush catalogue and of a colour set. The pseudo-random picks use the app's shared
// generator; the seeded ones re-seed it, so the same seed and list always give the same pick.
class CatalogueQueries {
public:
    static const std::vector<std::shared_ptr<BrushDescriptor>>& GetAllBrushes(const BrushesAsset& brushes);
    // Remembers the first entry whose template is that very brush object; unchanged when there is none.
    static void SetPrefferedBrush(BrushesAsset& brushes, const BrushBase* targetBrush);
    static std::shared_ptr<BrushDescriptor> GetCurrentBrush(const BrushesAsset& brushes);
    // Throws std::out_of_range for an empty catalogue.
    static BrushBase* GetUnlookedRandomBrush(const BrushesAsset& brushes, int seed);

    // The colour of entry `index` modulo the number of entries; throws std::out_of_range for a negative
    // index or an empty set.
    static engine::Color GetCircularColor(const ColorsAsset& colors, int index);
    // Throw std::out_of_range for an empty set.
    static engine::Color GetRandomColor(const ColorsAsset& colors);
    static engine::Color GetUnlookedRandomColor(const ColorsAsset& colors, int seed);
};

} // namespace tintwell
