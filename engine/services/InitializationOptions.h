#pragma once

#include <string>

namespace engine {

// What the online services are initialised with.
struct InitializationOptions {
    // Names the configuration the services work against ("production"); it may appear in addresses,
    // so only letters, digits, ".", "_" and "-" are accepted, at most 64 of them.
    std::string environmentName;

    InitializationOptions& SetEnvironmentName(std::string name) {
        environmentName = std::move(name);
        return *this;
    }
};

} // namespace engine
