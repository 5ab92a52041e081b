/*
 * Ties sign-in and remote configuration to one shared state: both hold a reference to this object
 * and ask it whether it is initialised.
 */
#include "engine/services/OnlineServices.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
constexpr std::size_t MaxEnvironmentNameLength = 64;
}

// Both members only store the reference to this half-built object. Authentication is declared
// first, so it copies the data folder before remoteConfig moves it away; swapping the declarations
// would hand it a null one.
OnlineServices::OnlineServices(HttpClient* client, std::shared_ptr<const DataFolder> dataFolder,
                               RemoteConfigSettings remoteConfigSettings)
    : authentication(*this, dataFolder),
      remoteConfig(*this, client, std::move(dataFolder), std::move(remoteConfigSettings)) {}

bool OnlineServices::IsPlainEnvironmentName(std::string_view name) {
    return !name.empty() && name.size() <= MaxEnvironmentNameLength &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '_' || c == '-';
           });
}

Task<> OnlineServices::InitializeAsync(InitializationOptions options) {
    // Checked before anything is assigned, so a refused name changes no state.
    if (!IsPlainEnvironmentName(options.environmentName))
        throw std::invalid_argument("the environment name \"" + options.environmentName +
                                    "\" is not a plain name");
    environmentName = std::move(options.environmentName);
    initialized = true;
    co_return;
}

} // namespace engine
