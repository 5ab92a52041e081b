#pragma once

#include <exception>
#include <filesystem>
#include <string_view>

namespace engine {

// Records log lines and non-fatal errors as JSON lines in a file of the persistent data folder.
// Until a file is set, or while collection is off, records go to the log only.
class CrashReporter {
public:
    static void SetOutputFile(std::filesystem::path file);
    // On from the start; the services' start-up turns it off in a development build.
    static void SetCollectionEnabled(bool enabled);
    static bool IsCollectionEnabled();
    // From now on an exception that escapes to std::terminate is recorded as "fatal" before the
    // process ends as it would have.
    static void ReportUncaughtExceptionsAsFatal();
    static void LogLine(std::string_view line);
    static void RecordException(const std::exception& error);
    static void RecordError(std::string_view message);
};

// JSON string literal of `text` (quoted and escaped).
std::string JsonQuote(std::string_view text);

} // namespace engine
