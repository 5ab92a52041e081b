#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "services/ServicesDependencies.h"

#include <functional>
#include <optional>

namespace tintwell {

class OurAnalytics;

// Starts the crash reporter and the own analytics when the scene starts: once the check of their
// dependencies passes, uncaught exceptions are reported as fatal and both collect in a release build
// and collect nothing in a development build. A failed check leaves both as they were and says why.
class AnalyticsServicesObject : public engine::ComponentOf<AnalyticsServicesObject> {
public:
    engine::Handle<OurAnalytics> ourAnalytics;
    // A development run (--dev or a debug build).
    bool developmentBuild = false;
    // The check; it runs on a worker, so it may read files and the settings only.
    std::function<DependencyStatus()> checkAndFixDependencies;

    // None until the check has finished.
    const std::optional<DependencyStatus>& Status() const { return status; }

protected:
    void Start() override;

private:
    engine::Task<> StartServicesAsync();

    std::optional<DependencyStatus> status;
};

} // namespace tintwell
