#pragma once

#include <httplib.h>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace tintwell::test {

// An HTTP server on 127.0.0.1 at a free port, serving its routes on its own thread until destroyed.
class LoopbackServer {
public:
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(std::string_view path) const;

private:
    std::unique_ptr<httplib::Server> server;
    int port = -1;
    std::thread thread;
};

} // namespace tintwell::test
