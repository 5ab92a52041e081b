/*
 * Tests a part's name by substring search after lowering both sides: an empty list matches no
 * name, an empty fragment matches every one.
 */
#include "painting/PartNames.h"

#include "engine/core/AsciiCase.h"

#include <algorithm>

namespace tintwell {

bool IsOutlineName(std::string_view partName, const std::vector<std::string>& outlineNames) {
    const std::string name = engine::AsciiLower(partName);
    return std::any_of(outlineNames.begin(), outlineNames.end(), [&](const std::string& fragment) {
        return name.find(engine::AsciiLower(fragment)) != std::string::npos;
    });
}

} // namespace tintwell
