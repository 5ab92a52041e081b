#include "LoopbackServer.h"

#include <chrono>
#include <stdexcept>

namespace tintwell::test {

LoopbackServer::LoopbackServer(std::unique_ptr<httplib::Server> server) : server(std::move(server)) {
    // One request a connection: a kept-alive connection would hold the server's stop for seconds.
    this->server->set_keep_alive_max_count(1);
    port = this->server->bind_to_any_port("127.0.0.1");
    if (port <= 0)
        throw std::runtime_error("loopback server could not bind");
    thread = std::thread([this] { this->server->listen_after_bind(); });
    // A stop before the loop has started would leave the thread running for ever.
    while (!this->server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    server->stop();
    thread.join();
}

std::string LoopbackServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

} // namespace tintwell::test
