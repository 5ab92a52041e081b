#pragma once

#include "tests/support/LoopbackServer.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine::test {

// The own analytics endpoint on a loopback server: it takes every post and keeps its body.
class EventEndpoint {
public:
    static constexpr const char* Path = "/api/v1/analytics/morquell/event";

    EventEndpoint();

    std::string Url() const { return server->Url(Path); }
    // The bodies received so far, in order of arrival.
    std::vector<std::string> Bodies() const;

private:
    struct Shared {
        mutable std::mutex mutex;
        std::vector<std::string> bodies;
    };
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    std::unique_ptr<LoopbackServer> server;
};

} // namespace engine::test
