#include "tests/support/EventEndpoint.h"

namespace engine::test {

EventEndpoint::EventEndpoint() {
    auto routes = std::make_unique<httplib::Server>();
    // One request a connection: the client's idle connection would hold the server's stop for seconds.
    routes->set_keep_alive_max_count(1);
    routes->Post(Path, [shared = shared](const httplib::Request& request, httplib::Response&) {
        const std::lock_guard lock(shared->mutex);
        shared->bodies.push_back(request.body);
    });
    server = std::make_unique<LoopbackServer>(std::move(routes));
}

std::vector<std::string> EventEndpoint::Bodies() const {
    const std::lock_guard lock(shared->mutex);
    return shared->bodies;
}

} // namespace engine::test
