#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <string>

namespace tintwell {

// One catalogue entry: the artwork template of one page. The template's object name is the drawing's
// name; its tag is the run-time painted mark ("UserModified" or "Untagged").
struct DrawingItem {
    engine::Handle<engine::Object> artWorkTemplate;

    // The template's object name, empty when the template is gone.
    std::string Name() const;
};

} // namespace tintwell
