#pragma once

#include <httplib.h>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace engine::test {

// An HTTP(S) server on 127.0.0.1 at a free port, serving on its own thread until destroyed.
class LoopbackServer {
public:
    // Routes must be set on the server before it is passed in.
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server, std::string scheme = "http");
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(std::string_view path) const;

    // A server to set routes on that closes each connection after one request: a client's idle
    // connection would hold the server's stop for seconds.
    static std::unique_ptr<httplib::Server> Routes();
    // Routes() with the internet probe's "/probe" answering 200.
    static std::unique_ptr<httplib::Server> ProbeRoutes();

private:
    std::unique_ptr<httplib::Server> server;
    std::string scheme;
    int port = -1;
    std::thread thread;
};

} // namespace engine::test
