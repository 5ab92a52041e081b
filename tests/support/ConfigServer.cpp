/*
 * Serves one replaceable answer on every GET path and logs each request with the status it got.
 * The handler runs on the server's threads, so the answer and the log sit behind one mutex in a
 * shared block that the handler co-owns.
 */
#include "tests/support/ConfigServer.h"

namespace engine::test {

ConfigServer::ConfigServer(Answer answer) {
    shared->answer = std::move(answer);
    auto routes = engine::test::LoopbackServer::Routes();
    routes->Get(".*", [shared = shared](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(shared->mutex);
        const Answer& answer = shared->answer;
        const std::string ifNoneMatch = request.get_header_value("If-None-Match");
        if (!answer.etag.empty())
            response.set_header("ETag", answer.etag);
        // The test for an empty tag matters: a request without If-None-Match reads as an empty
        // string and would otherwise match it.
        if (answer.status == 200 && !answer.etag.empty() && ifNoneMatch == answer.etag) {
            response.status = 304;
        } else {
            response.status = answer.status;
            response.set_content(answer.body, "application/json");
        }
        shared->requests.push_back({request.path, ifNoneMatch, response.status});
    });
    server = std::make_unique<LoopbackServer>(std::move(routes));
}

void ConfigServer::SetAnswer(Answer answer) {
    const std::lock_guard lock(shared->mutex);
    shared->answer = std::move(answer);
}

std::vector<ConfigServer::Asked> ConfigServer::Requests() const {
    const std::lock_guard lock(shared->mutex);
    return shared->requests;
}

} // namespace engine::test
