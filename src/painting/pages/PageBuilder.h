#pragma once

#include "engine/io/Image.h"
#include "painting/pages/RegionExtractor.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace tintwell {

// A drawing that cannot become a page; the message is one line, fit for a user.
class PageBuildError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct PageSource {
    std::string name;                      // the drawing name; files and paths are made from it
    const engine::Image* lines = nullptr;  // the line drawing at page resolution
    const engine::Image* colors = nullptr; // optional: the same drawing in colour, same size
    float pixelsPerUnit = 0;
    // minWidth 0 or less: a finger's width at the default framing for this resolution.
    RegionOptions regions;
};

// A sheet and the template of the parts cut from it.
struct BuiltSheet {
    engine::Image sheet;
    nlohmann::ordered_json artwork;
};

// A page in the asset format (docs/assets.md): the sheet and its artwork template, and with colours
// the twin template on a sheet of its own, so the page itself is the same with or without twins.
struct BuiltPage {
    engine::Image sheet;
    nlohmann::ordered_json artwork;
    std::optional<BuiltSheet> colored;
    int regionCount = 0;
};

namespace page_layout {
constexpr int SheetHeight = 2048;
constexpr int MaxSheetWidth = 4096;
constexpr int Pad = 2; // transparent pixels round each part's shape inside its rectangle
constexpr int Gap = 2; // transparent pixels between rectangles
// The default framing shows a page at 80 screen pixels a unit (1280 x 800, camera of size 5); a
// region must hold a disc 6 screen pixels across there.
constexpr float DefaultScreenPixelsPerUnit = 80;
constexpr float FingerScreenPixels = 6;
} // namespace page_layout

// The narrowest area, in page pixels, that may be a region at this resolution.
float FingerWidthPixels(float pixelsPerUnit);

// Pure: safe on a worker. Throws PageBuildError for a drawing that cannot become a page.
BuiltPage BuildPage(const PageSource& source);

// Whether a drawing name can name a page's files: letters, digits, '-' and '_', not empty.
bool IsPageName(const std::string& name);

} // namespace tintwell
