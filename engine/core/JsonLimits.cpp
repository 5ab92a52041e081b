/*
 * Tests a JSON text's size, then counts open brackets in a single scan, stopping at the first
 * breach. Brackets inside strings don't count: {"a":"[["} has depth 1.
 */
#include "engine/core/JsonLimits.h"

namespace engine {

std::optional<std::string> JsonLimitBreach(std::string_view text, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes)
        return "larger than " + std::to_string(limits.maxBytes) + " bytes";
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limits.maxDepth)
                return "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
        } else if (c == ']' || c == '}') {
            // Stray closers stop at zero, so they can't offset later openers.
            depth = depth > 0 ? depth - 1 : 0;
        }
    }
    return std::nullopt;
}

} // namespace engine
