/*
 * Runs three independent checks on the crash report folder, the analytics settings and the remote
 * configuration's address. Each check appends its findings to one shared status and none stops the
 * others, so a single run reports all the problems they find. The result counts as available only
 * if that text is still empty at the end.
 */
#include "services/ServicesDependencies.h"

#include "services/AppSettings.h"
#include "services/OutsideAddress.h"

#include <array>
#include <unistd.h>

namespace tintwell {

namespace {

void Add(DependencyStatus& status, const std::string& problem) {
    // The separator goes in only between problems, so two of them read "first; second".
    status.problems += (status.problems.empty() ? "" : "; ") + problem;
}

void CheckCrashReports(DependencyStatus& status, const std::filesystem::path& file) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // An existing folder is no error for create_directories, so write permission is asked for
    // separately.
    if (error || ::access(folder.c_str(), W_OK) != 0)
        Add(status, "the crash reports' folder cannot be written");
}

void CheckAnalytics(DependencyStatus& status, const AppSettings& settings) {
    // This array and keys are matched by index, so both must keep the same order.
    const std::array<const char*, 3> variables{AppSettings::AnalyticsUrlVariable,
                                               AppSettings::AnalyticsKeyVariable,
                                               AppSettings::AnalyticsOriginVariable};
    const std::array<std::string_view, 3> keys{AppSettings::AnalyticsUrlKey, AppSettings::AnalyticsKeyKey,
                                               AppSettings::AnalyticsOriginKey};
    std::string missing;
    int set = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (settings.Get(keys[i], variables[i]))
            ++set;
        else
            missing += std::string(missing.empty() ? "" : ", ") + variables[i];
    }
    // None set means analytics is off and three means it is complete; one or two is a problem, and
    // the message names the variables of the absent settings.
    if (set > 0 && set < static_cast<int>(keys.size()))
        Add(status, "the own analytics is configured in part (missing " + missing + ")");
}

void CheckRemoteConfig(DependencyStatus& status, const AppSettings& settings) {
    const std::optional<std::string> url = settings.RemoteConfigUrl();
    if (url && !IsAllowedOutsideAddress(*url, settings.AllowLoopbackHttp()))
        Add(status, "the remote configuration's address is not https");
}

} // namespace

DependencyStatus CheckAndFixDependencies(const AppSettings& settings,
                                         const std::filesystem::path& crashReportFile) {
    DependencyStatus status;
    CheckCrashReports(status, crashReportFile);
    CheckAnalytics(status, settings);
    CheckRemoteConfig(status, settings);
    // Must follow all the checks, since it is derived from what they added.
    status.available = status.problems.empty();
    return status;
}

} // namespace tintwell
