#include "engine/platform/ResidentMemory.h"

#include <fstream>
#include <unistd.h>

namespace engine {

std::optional<double> ResidentMiB() {
    // statm: total and resident size, in pages.
    std::ifstream statm("/proc/self/statm");
    long long total = 0, resident = 0;
    if (!(statm >> total >> resident))
        return std::nullopt;
    const long page = sysconf(_SC_PAGESIZE);
    return static_cast<double>(resident) * static_cast<double>(page) / (1024.0 * 1024.0);
}

} // namespace engine
