#pragma once

#include <optional>

namespace engine {

// The process's resident memory now, in MiB; nothing where the system does not say.
std::optional<double> ResidentMiB();

} // namespace engine
