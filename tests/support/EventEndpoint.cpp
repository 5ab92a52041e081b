/*
 * Stores each posted body under a mutex, because posts arrive on the server's threads while a test
 * reads; Bodies hands out a copy taken under the same lock.
 */
#include "tests/support/EventEndpoint.h"

namespace engine::test {

EventEndpoint::EventEndpoint() {
    auto routes = engine::test::LoopbackServer::Routes();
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
