#pragma once

#include <atomic>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string_view>

namespace engine {

// A scene's record of log lines and non-fatal errors, as JSON lines in a file of the persistent data
// folder (Scene::GetCrashReporter). Until a file is set, or while collection is off, records go to the
// log only. Any thread.
class CrashReporter {
public:
    CrashReporter() = default;
    ~CrashReporter();
    CrashReporter(const CrashReporter&) = delete;
    CrashReporter& operator=(const CrashReporter&) = delete;

    void SetOutputFile(std::filesystem::path file);
    // On from the start; the services' start-up turns it off in a development build.
    void SetCollectionEnabled(bool enabled);
    bool IsCollectionEnabled() const;
    // From now on an exception that escapes to std::terminate is recorded as "fatal" by this reporter
    // (while it lives) before the process ends as it would have. The handler is the process's one, so
    // the last reporter to ask is the one that records.
    void ReportUncaughtExceptionsAsFatal();
    void LogLine(std::string_view line);
    void RecordException(const std::exception& error);
    void RecordError(std::string_view message);

private:
    friend void RecordFatal(std::string_view message);
    void Append(std::string_view kind, std::string_view message);

    std::mutex mutex;
    std::filesystem::path output;
    std::atomic<bool> collectionEnabled = true;
};

// JSON string literal of `text` (quoted and escaped).
std::string JsonQuote(std::string_view text);

} // namespace engine
