#include "engine/net/HttpFetch.h"

#include "engine/async/Awaiters.h"

#include <memory>

namespace engine {

namespace {

struct CancelUnfinished {
    std::shared_ptr<HttpRequest> request;
    ~CancelUnfinished() {
        if (request && !request->IsDone())
            request->Cancel();
    }
};

} // namespace

Task<HttpResponse> FetchAsync(HttpClient& client, HttpRequestOptions options) {
    CancelUnfinished guard{client.Send(std::move(options))};
    // Named, with nothing temporary in the co_await expression: GCC 12 destroys such temporaries twice,
    // and this predicate holds a share of the request.
    WaitUntil answered([request = guard.request] { return request->IsDone(); });
    co_await answered;
    co_return guard.request->Response();
}

} // namespace engine
