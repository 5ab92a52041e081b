#pragma once

#include "engine/io/Image.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tintwell {

// A page put back together from its sheet and artwork template, pixel for pixel, as the app places
// its parts: which paintable part covers each page pixel and how much ink the outline lays there.
// The page is the smallest rectangle that holds every part's shape; rows from the bottom.
struct PageLayout {
    static constexpr std::int32_t NoPart = -1;
    static constexpr std::int32_t SeveralParts = -2;

    // Throws std::runtime_error for a template whose rectangles leave its sheet or that has no parts.
    static PageLayout Of(const nlohmann::ordered_json& artwork, const engine::Image& sheet);

    int width = 0;
    int height = 0;
    float pixelsPerUnit = 0;
    std::vector<std::string> parts; // the paintable parts' names, in template order
    std::vector<std::int32_t> part; // per pixel: index into parts, NoPart or SeveralParts
    std::vector<std::uint8_t> ink;  // per pixel: the outline's alpha
};

} // namespace tintwell
