/*
 * Rebuilds a page's pixel grid from the rectangles its template places on a sheet. The template is
 * read first into a list of placed rectangles, each marked as outline or paintable part. The
 * sheet's alpha is then walked twice over that list: once for the bounds, which fix the grid's
 * size and origin, and once to fill the part and ink grids in those coordinates.
 */
#include "painting/pages/PageLayout.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tintwell {

namespace {

struct Placed {
    bool outline = false;
    int index = 0; // among the paintable parts
    int sheetX = 0, sheetY = 0, width = 0, height = 0;
    int left = 0, bottom = 0; // page pixels from the page's centre, y up
};

// Works on its own copy of the name, lowering only A to Z, so the match does not depend on the
// locale.
bool IsOutline(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return name.find("outline") != std::string::npos || name.find("<group>") != std::string::npos;
}

} // namespace

PageLayout PageLayout::Of(const nlohmann::ordered_json& artwork, const engine::Image& sheet) {
    PageLayout page;
    page.pixelsPerUnit = artwork.at("pixelsPerUnit").get<float>();
    std::vector<Placed> placed;
    for (const auto& node : artwork.at("root").at("children")) {
        const auto& rect = node.at("spriteRenderer").at("sprite").at("rect");
        Placed p;
        p.outline = IsOutline(node.at("name").get<std::string>());
        p.sheetX = rect.at("x").get<int>();
        p.sheetY = rect.at("y").get<int>();
        p.width = rect.at("width").get<int>();
        p.height = rect.at("height").get<int>();
        // The two pixel passes index the sheet by these numbers, so a bad rectangle must stop
        // here; one ending exactly at the sheet's edge passes.
        if (p.sheetX < 0 || p.sheetY < 0 || p.sheetX + p.width > sheet.Width() ||
            p.sheetY + p.height > sheet.Height())
            throw std::runtime_error(node.at("name").get<std::string>() + "'s rectangle leaves the sheet");
        const auto& position = node.at("localPosition");
        // The position is the rectangle's centre in units: at 125 pixels per unit, x 0.4 and width
        // 21 give 50 - 10.5 = 39.5, which rounds to 40.
        p.left =
            static_cast<int>(std::lround(position.at(0).get<double>() * page.pixelsPerUnit - p.width / 2.0));
        p.bottom =
            static_cast<int>(std::lround(position.at(1).get<double>() * page.pixelsPerUnit - p.height / 2.0));
        if (!p.outline) {
            p.index = static_cast<int>(page.parts.size());
            page.parts.push_back(node.at("name").get<std::string>());
        }
        placed.push_back(p);
    }
    if (page.parts.empty())
        throw std::runtime_error("the page has no paintable part");
    // The page: the bounds of every shape pixel, found on the first of two passes.
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
    for (const Placed& p : placed)
        for (int j = 0; j < p.height; ++j) {
            const std::uint8_t* row = sheet.Row(p.sheetY + j) + static_cast<std::size_t>(p.sheetX) * 4;
            for (int i = 0; i < p.width; ++i)
                if (row[i * 4 + 3] != 0) {
                    x0 = std::min(x0, p.left + i), x1 = std::max(x1, p.left + i);
                    y0 = std::min(y0, p.bottom + j), y1 = std::max(y1, p.bottom + j);
                }
        }
    // With no visible pixel the bounds keep their inverted start values.
    if (x1 < x0)
        throw std::runtime_error("the page's parts are all empty");
    page.width = x1 - x0 + 1;
    page.height = y1 - y0 + 1;
    const std::size_t count = static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height);
    page.part.assign(count, NoPart);
    page.ink.assign(count, 0);
    for (const Placed& p : placed)
        for (int j = 0; j < p.height; ++j) {
            const std::uint8_t* row = sheet.Row(p.sheetY + j) + static_cast<std::size_t>(p.sheetX) * 4;
            for (int i = 0; i < p.width; ++i) {
                const std::uint8_t alpha = row[i * 4 + 3];
                if (alpha == 0)
                    continue;
                const std::size_t at =
                    static_cast<std::size_t>(p.bottom + j - y0) * static_cast<std::size_t>(page.width) +
                    static_cast<std::size_t>(p.left + i - x0);
                // Overlapping outlines keep the stronger alpha. A part claims a pixel from alpha
                // 128 up, though fainter pixels already counted for the bounds; a second claim
                // makes it SeveralParts, and a third leaves it so.
                if (p.outline)
                    page.ink[at] = std::max(page.ink[at], alpha);
                else if (alpha >= 128)
                    page.part[at] = page.part[at] == NoPart ? p.index : SeveralParts;
            }
        }
    return page;
}

} // namespace tintwell
