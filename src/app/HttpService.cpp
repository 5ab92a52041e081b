/*
 * Hands the HTTP client to the scene as a system and polls it from a frame hook.
 */
#include "app/HttpService.h"

#include "engine/net/HttpClient.h"

namespace tintwell {

HttpService::HttpService(std::unique_ptr<engine::HttpClient> client) : client(std::move(client)) {}

// Defined here, where HttpClient is a complete type, because unique_ptr needs that to delete it.
HttpService::~HttpService() = default;

HttpService& HttpService::Install(engine::Scene& scene, std::unique_ptr<engine::HttpClient> client) {
    HttpService& service = scene.AddSystem(std::make_unique<HttpService>(std::move(client)));
    scene.AddFrameHook(engine::FramePhase::Input, [&service] {
        if (service.client)
            service.client->Update();
    });
    return service;
}

} // namespace tintwell
