#pragma once

#include "engine/platform/AppOptions.h"

#include <optional>
#include <string>

namespace engine {

// What the command line asks for: options to run with, or an answer to print and an exit code
// (--version, --help, or a mistake).
struct CommandLine {
    std::optional<AppOptions> options;
    int exitCode = 0;
    std::string output; // for stdout
    std::string error;  // one line for stderr

    static CommandLine Parse(int argc, const char* const* argv);
    static std::string Usage();
};

} // namespace engine
