#pragma once

#include "painting/pages/PageLayout.h"

#include <string>
#include <vector>

namespace tintwell {

struct PageCheckOptions {
    float gapWidth = -1; // below 0: the extractor's default for the page's size
    float minWidth = 0;  // 0 or less: a finger's width at the page's resolution
};

// What a page must be for a child (docs/painting.md, "Regions"), checked on the page as shipped:
// - every page pixel belongs to exactly one paintable part;
// - no part reaches past a line into another area of paper, nor past the middle of a line;
// - every area the lines close off (after gap closing) is one paintable part of its own;
// - every part holds a disc as wide as a finger.
// One line per fault found, naming the part and a pixel (x, y from the page's bottom-left); none
// for a sound page.
std::vector<std::string> CheckPage(const PageLayout& page, const PageCheckOptions& options = {});

} // namespace tintwell
