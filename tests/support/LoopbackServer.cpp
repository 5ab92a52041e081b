/*
 * Runs an httplib server on its own thread at a free loopback port. The constructor binds first,
 * so the port is known, then returns once the loop is running; the destructor stops the loop and
 * joins the thread.
 */
#include "tests/support/LoopbackServer.h"

#include <chrono>
#include <stdexcept>
#include <utility>

namespace engine::test {

std::unique_ptr<httplib::Server> LoopbackServer::Routes() {
    auto routes = std::make_unique<httplib::Server>();
    // One request per connection, so no idle kept-alive connection holds a server thread.
    routes->set_keep_alive_max_count(1);
    return routes;
}

std::unique_ptr<httplib::Server> LoopbackServer::ProbeRoutes() {
    auto routes = Routes();
    routes->Get("/probe",
                [](const httplib::Request&, httplib::Response& response) { response.status = 200; });
    return routes;
}

LoopbackServer::LoopbackServer(std::unique_ptr<httplib::Server> server, std::string scheme)
    : server(std::move(server)), scheme(std::move(scheme)) {
    // The parameter hides the member of the same name and has been moved from, so this-> is
    // required.
    port = this->server->bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        throw std::runtime_error("loopback server could not bind");
    }
    thread = std::thread([this] { this->server->listen_after_bind(); });
    // Stopping a server that has not started its loop yet would leave the thread running for ever.
    while (!this->server->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LoopbackServer::~LoopbackServer() {
    // Stopping must come before the join, which waits for the listening loop to end.
    server->stop();
    thread.join();
}

std::string LoopbackServer::Url(std::string_view path) const {
    return scheme + "://127.0.0.1:" + std::to_string(port) + std::string(path);
}

} // namespace engine::test
