#pragma once

#include <filesystem>
#include <string>

namespace tintwell {

class AppSettings;

// Whether the outside services can run as configured: the crash reports' folder is there and
// writable, the own analytics is configured wholly or not at all, and the remote configuration's
// address, when set, is one the app may fetch.
struct DependencyStatus {
    bool available = false;
    // What is wrong, one problem after another; empty when available.
    std::string problems;
};

// Reads the settings and the file system only (it runs on a worker); a missing crash-report folder is
// made.
DependencyStatus CheckAndFixDependencies(const AppSettings& settings,
                                         const std::filesystem::path& crashReportFile);

} // namespace tintwell
