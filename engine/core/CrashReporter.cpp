#include "engine/core/CrashReporter.h"

#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <typeinfo>

namespace engine {

namespace {
std::mutex mutex;
std::filesystem::path output;

void Append(std::string_view kind, std::string_view message) {
    std::lock_guard lock(mutex);
    if (output.empty())
        return;
    auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
    std::ofstream out(output, std::ios::app);
    out << "{\"time\":" << now << ",\"kind\":" << JsonQuote(kind) << ",\"message\":" << JsonQuote(message)
        << "}\n";
}
} // namespace

std::string JsonQuote(std::string_view text) {
    std::string q = "\"";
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

void CrashReporter::SetOutputFile(std::filesystem::path file) {
    std::lock_guard lock(mutex);
    output = std::move(file);
}

void CrashReporter::LogLine(std::string_view line) {
    Log::Info(line);
    Append("log", line);
}

void CrashReporter::RecordException(const std::exception& error) {
    std::string message = std::string(typeid(error).name()) + ": " + error.what();
    Log::Error("non-fatal: " + message);
    Append("exception", message);
}

void CrashReporter::RecordError(std::string_view message) {
    Log::Error(std::string("non-fatal: ") + std::string(message));
    Append("exception", message);
}

} // namespace engine
