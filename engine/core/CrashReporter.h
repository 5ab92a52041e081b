#pragma once

#include <exception>
#include <filesystem>
#include <string_view>

namespace engine {

// Records log lines and non-fatal errors as JSON lines in a file of the persistent data folder.
// Until a file is set, records go to the log only.
class CrashReporter {
public:
    static void SetOutputFile(std::filesystem::path file);
    static void LogLine(std::string_view line);
    static void RecordException(const std::exception& error);
    static void RecordError(std::string_view message);
};

// JSON string literal of `text` (quoted and escaped).
std::string JsonQuote(std::string_view text);

} // namespace engine
