/*
 * Holds the one registry of targets, built on first use so that registrations in other files can
 * fill it during static initialization in any order.
 */
#include "tests/fuzz/FuzzTarget.h"

namespace tintwell::fuzz {

std::map<std::string, FuzzFunction>& FuzzTargets() {
    static std::map<std::string, FuzzFunction> targets;
    return targets;
}

} // namespace tintwell::fuzz
