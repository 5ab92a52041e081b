#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <string>
#include <string_view>

namespace tintwell {

// One catalogue entry: the artwork template of one page. The template's object name is the drawing's
// name; its tag is the run-time painted mark.
struct DrawingItem {
    // The tag of a template whose page the child has painted (its saved painting is shown and reopened).
    static constexpr std::string_view PaintedTag = "UserModified";
    static constexpr std::string_view UnpaintedTag = "Untagged";
    // A gallery tile's picture (a tile picture, a painted page's thumbnail) is at most this tall: twice
    // a tile's picture at 1280 x 800. A tile shows it far smaller than the paint layer, and a full-size
    // texture per tile would cost a paint layer's memory each: thumbnails are rendered no taller, and
    // anything taller is shrunk.
    static constexpr int MaxPictureHeight = 408;

    engine::Handle<engine::Object> artWorkTemplate;
    // The twin template's asset path (docs/assets.md), empty for a page without coloured twins.
    std::string coloredVersion = {};

    // The template's object name, empty when the template is gone.
    std::string Name() const;
};

} // namespace tintwell
