#pragma once

#include "engine/async/Task.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class DataFolder;
class OnlineServices;

// Anonymous sign-in: the identity is a random 128-bit installation id made on this device the first
// time and kept in the data folder. It is never sent anywhere; nothing about the person is used.
class AuthenticationService {
public:
    static constexpr std::string_view InstallationIdFile = "installation-id";

    AuthenticationService(const OnlineServices& services, std::shared_ptr<const DataFolder> dataFolder);

    // Throws std::logic_error before the services are initialised, and IoError when the id cannot be
    // kept (a read-only data folder): the app then stays signed out.
    Task<> SignInAnonymouslyAsync();
    bool IsSignedIn() const { return !playerId.empty(); }
    // 32 lower-case hexadecimal digits; empty while signed out.
    const std::string& PlayerId() const { return playerId; }

private:
    std::string LoadOrCreateInstallationId() const;

    const OnlineServices& services;
    std::shared_ptr<const DataFolder> dataFolder;
    std::string playerId;
};

} // namespace engine
