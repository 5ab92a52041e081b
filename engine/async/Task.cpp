#include "engine/async/Task.h"

#include "engine/core/CrashReporter.h"
#include "engine/core/Log.h"

namespace engine::detail {

void ReportUnobserved(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("unobserved task failure: ") + e.what());
        CrashReporter::RecordException(e);
    } catch (...) {
        Log::Error("unobserved task failure: unknown exception");
        CrashReporter::RecordError("unknown exception");
    }
}

} // namespace engine::detail
