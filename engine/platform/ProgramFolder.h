#pragma once

#include <filesystem>

namespace engine {

// The folder that holds the running program; empty when the system cannot tell.
std::filesystem::path ProgramFolder();

} // namespace engine
