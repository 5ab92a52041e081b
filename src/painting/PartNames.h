#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tintwell {

// Whether a part's name holds one of the outline name fragments, in any (ASCII) letter case: such a
// part is line art over the page, never painted or touched itself.
bool IsOutlineName(std::string_view partName, const std::vector<std::string>& outlineNames);

} // namespace tintwell
