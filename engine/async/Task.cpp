/*
 * Logs a task's stored exception and passes it to the crash reporter if that still exists.
 */
#include "engine/async/Task.h"

#include "engine/core/CrashReporter.h"
#include "engine/core/Log.h"

namespace engine::detail {

void ReportUnobserved(std::exception_ptr error, const std::weak_ptr<CrashReporter>& reporter) {
    const std::shared_ptr<CrashReporter> crashReporter = reporter.lock();
    // An exception_ptr cannot be inspected directly, so it is rethrown here to reach its message;
    // anything not derived from std::exception gets a fixed text.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("unobserved task failure: ") + e.what());
        if (crashReporter)
            crashReporter->RecordException(e);
    } catch (...) {
        Log::Error("unobserved task failure: unknown exception");
        if (crashReporter)
            crashReporter->RecordError("unknown exception");
    }
}

} // namespace engine::detail
