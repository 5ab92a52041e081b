/*
 * Turns log lines, errors and fatal terminations into JSON lines, all through Append, which adds
 * them to the reporter's file. The public recording methods write to the log first, so a record
 * that Append drops is still logged. The process-wide terminate handler has no reporter of its own
 * and finds one through fatalReporter. The mutex covers the output path and the whole append,
 * rotation included.
 */
#include "engine/core/CrashReporter.h"

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <typeinfo>
#include <unistd.h>

namespace engine {

namespace {
// 1 << 20 is 1,048,576 bytes. The size is tested before a record is written, so a file can end up
// past it by the last record.
constexpr off_t MaxFileBytes = 1 << 20;
// std::terminate's handler is the process's: it records through the reporter that asked last.
std::atomic<CrashReporter*> fatalReporter = nullptr;
// The handler that was in place before ours, called after recording so that the process still ends
// its usual way.
std::terminate_handler previousTerminate = nullptr;

std::string Describe(const std::exception& error) {
    // typeid on a reference to a polymorphic type gives the thrown class, not std::exception. The
    // name is the compiler's own spelling, for example "St13runtime_error: disk full" with GCC.
    return std::string(typeid(error).name()) + ": " + error.what();
}
} // namespace

void RecordFatal(std::string_view message) {
    if (CrashReporter* reporter = fatalReporter.load())
        reporter->Append("fatal", message);
}

void CrashReporter::Append(std::string_view kind, std::string_view message) {
    std::lock_guard lock(mutex);
    if (output.empty() || !collectionEnabled)
        return;
    auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
    const std::string line = "{\"time\":" + std::to_string(now) + ",\"kind\":" + JsonQuote(kind) +
                             ",\"message\":" + JsonQuote(message) + "}\n";
    int fd = OpenRegularFile(output, O_WRONLY | O_APPEND | O_CREAT, 0644);
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && info.st_size >= MaxFileBytes) {
        // The newest records matter most: the full file is kept once, beside the new one.
        ::close(fd);
        std::error_code ignored;
        // On POSIX the rename replaces an earlier ".old", so at most two files exist. If it fails,
        // the reopen below goes on appending to the full file.
        std::filesystem::rename(output, std::filesystem::path(output) += ".old", ignored);
        fd = OpenRegularFile(output, O_WRONLY | O_APPEND | O_CREAT, 0644);
    }
    if (fd < 0) {
        Log::Warning("crash reporter: cannot append to " + output.string() + " (" + std::strerror(errno) +
                     "); the record stays in the log only");
        return;
    }
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
}

namespace {

[[noreturn]] void RecordFatalAndTerminate() {
    std::string message = "terminated without an exception";
    if (const std::exception_ptr escaped = std::current_exception()) {
        try {
            // An exception_ptr can't be inspected directly; rethrowing it here is how its type and
            // message are reached.
            std::rethrow_exception(escaped);
        } catch (const std::exception& error) {
            message = Describe(error);
        } catch (...) {
            message = "unknown exception";
        }
    }
    Log::Error("fatal: " + message);
    RecordFatal(message);
    if (previousTerminate)
        previousTerminate();
    // Reached when there was no earlier handler or it returned; a terminate handler must not
    // return.
    std::abort();
}

} // namespace

std::string JsonQuote(std::string_view text) {
    std::string q = "\"";
    // Read as unsigned: with a signed char, UTF-8 bytes from 0x80 up would be negative and pass
    // the c < 0x20 test below. They are copied unchanged instead.
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            q += "\\\"";
            break;
        case '\\':
            q += "\\\\";
            break;
        case '\n':
            q += "\\n";
            break;
        case '\r':
            q += "\\r";
            break;
        case '\t':
            q += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                q += buf;
            } else {
                q += static_cast<char>(c);
            }
        }
    }
    return q + "\"";
}

CrashReporter::~CrashReporter() {
    CrashReporter* self = this;
    // Clears the pointer only if it still names this reporter; a later one that took over stays
    // registered.
    fatalReporter.compare_exchange_strong(self, nullptr);
}

void CrashReporter::SetOutputFile(std::filesystem::path file) {
    std::lock_guard lock(mutex);
    output = std::move(file);
}

void CrashReporter::SetCollectionEnabled(bool enabled) {
    collectionEnabled = enabled;
}

bool CrashReporter::IsCollectionEnabled() const {
    return collectionEnabled;
}

void CrashReporter::ReportUncaughtExceptionsAsFatal() {
    fatalReporter = this;
    const std::terminate_handler previous = std::set_terminate(RecordFatalAndTerminate);
    // On a second call the handler being replaced is our own. Storing it as the previous one would
    // make it call itself without end.
    if (previous != RecordFatalAndTerminate)
        previousTerminate = previous;
}

void CrashReporter::LogLine(std::string_view line) {
    Log::Info(line);
    Append("log", line);
}

void CrashReporter::RecordException(const std::exception& error) {
    const std::string message = Describe(error);
    Log::Error("non-fatal: " + message);
    Append("exception", message);
}

void CrashReporter::RecordError(std::string_view message) {
    Log::Error(std::string("non-fatal: ") + std::string(message));
    // Filed under the same "exception" kind as RecordException, but without a type name in front.
    Append("exception", message);
}

} // namespace engine
