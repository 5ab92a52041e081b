#pragma once

#include "tests/support/LoopbackServer.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine::test {

// A static web server for one configuration document: it answers 304 to a matching If-None-Match,
// as a web server or content network does, and records what it was asked.
class ConfigServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::string etag; // none when empty
    };

    explicit ConfigServer(Answer answer);

    void SetAnswer(Answer answer);
    std::string Url(std::string_view path = "/config.json") const { return server->Url(path); }

    struct Asked {
        std::string path;
        std::string ifNoneMatch;
        int status;
    };
    std::vector<Asked> Requests() const;

private:
    struct Shared {
        mutable std::mutex mutex;
        Answer answer;
        std::vector<Asked> requests;
    };
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    std::unique_ptr<LoopbackServer> server;
};

} // namespace engine::test
