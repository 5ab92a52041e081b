#pragma once

#include "engine/async/Task.h"
#include "engine/core/Scene.h"
#include "engine/services/AuthenticationService.h"
#include "engine/services/InitializationOptions.h"
#include "engine/services/RemoteConfigService.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class DataFolder;
class HttpClient;

// The online services on the desktop: an anonymous installation identity made and kept on this
// device, and the remote configuration, a JSON document fetched from a web server. A scene system, so
// that it lives as long as the tasks that use it; main thread only.
class OnlineServices : public SceneSystem {
public:
    // A null client leaves the services offline: every fetch ends with the defaults or the cache.
    OnlineServices(HttpClient* client, std::shared_ptr<const DataFolder> dataFolder,
                   RemoteConfigSettings remoteConfig);
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;

    // Takes the environment name; throws std::invalid_argument for one that is not a plain name
    // (see InitializationOptions), and the services then stay uninitialised.
    Task<> InitializeAsync(InitializationOptions options);
    bool IsInitialized() const { return initialized; }
    const std::string& EnvironmentName() const { return environmentName; }

    AuthenticationService& Authentication() { return authentication; }
    const AuthenticationService& Authentication() const { return authentication; }
    RemoteConfigService& RemoteConfig() { return remoteConfig; }

    static bool IsPlainEnvironmentName(std::string_view name);

private:
    bool initialized = false;
    std::string environmentName;
    AuthenticationService authentication;
    RemoteConfigService remoteConfig;
};

} // namespace engine
