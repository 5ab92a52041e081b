#pragma once

#include "engine/core/Scene.h"

#include <memory>

namespace engine {
class HttpClient;
}

namespace tintwell {

// The scene's HTTP client, advanced once a frame in the Input phase so that requests finished since
// the last frame are seen by the tasks that wait for them.
class HttpService final : public engine::SceneSystem {
public:
    // Installs the service with its client; without a client (libcurl could not start) the app is
    // offline and Client() is null.
    static HttpService& Install(engine::Scene& scene, std::unique_ptr<engine::HttpClient> client);
    explicit HttpService(std::unique_ptr<engine::HttpClient> client);
    ~HttpService() override;

    engine::HttpClient* Client() const { return client.get(); }

private:
    std::unique_ptr<engine::HttpClient> client;
};

} // namespace tintwell
