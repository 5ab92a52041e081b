/*
 * Pumps an HTTP client from the calling thread until a condition holds or time runs out.
 */
#include "FrameLoop.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace engine::test {

void RunFramesUntil(HttpClient& client, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is checked first, so one that already holds costs no Update().
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("HTTP request still running after 10 s of frames");
        }
        client.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The response is reached through the request, so keep the handle while reading it.
const HttpResponse& RunFramesUntilDone(HttpClient& client, const HttpRequest& request) {
    RunFramesUntil(client, [&request] { return request.IsDone(); });
    return request.Response();
}

} // namespace engine::test
