/*
 * Runs the dependency check on a worker, keeps its result, and only after a pass switches the
 * crash reporter and the analytics to suit the build.
 */
#include "services/AnalyticsServicesObject.h"

#include "engine/async/Awaiters.h"
#include "engine/core/Scene.h"
#include "services/OurAnalytics.h"
#include "services/Utilities.h"

namespace tintwell {

void AnalyticsServicesObject::Start() {
    StartServicesAsync();
}

engine::Task<> AnalyticsServicesObject::StartServicesAsync() {
    // Without a check nothing is started and the status stays none.
    if (!checkAndFixDependencies)
        co_return;
    engine::RunOnWorker check(checkAndFixDependencies);
    status = co_await check;
    if (!status->available) {
        Utilities::PrintError("the services' dependencies were not resolved: " + status->problems);
        co_return;
    }
    engine::CrashReporter& reporter = GetScene().GetCrashReporter();
    reporter.ReportUncaughtExceptionsAsFatal();
    const bool collect = !developmentBuild;
    reporter.SetCollectionEnabled(collect);
    // The analytics component is optional; the crash reporter is already set up by here.
    if (OurAnalytics* analytics = ourAnalytics.Get())
        analytics->analyticsCollectionEnabled = collect;
}

} // namespace tintwell
