#pragma once

#include "engine/core/JsonLimits.h"

#include <cstddef>

namespace tintwell {

// Authored files are small and shallow; anything beyond these bounds is damage, not data.
inline constexpr engine::JsonLimits AuthoredJsonLimits{.maxBytes = std::size_t{4} << 20, .maxDepth = 32};

} // namespace tintwell
