#pragma once

#include "engine/net/HttpRequestOptions.h"
#include "engine/net/HttpResponse.h"

#include <functional>
#include <optional>

namespace engine {

using HttpCompletion = std::function<void(const HttpResponse&)>;

// One request, shared by whoever started it and the client that advances it; main thread only.
// Awaiting code polls IsDone() or passes a completion callback to HttpClient::Send.
class HttpRequest {
public:
    HttpRequest(HttpRequestOptions options, HttpCompletion onComplete);
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const HttpRequestOptions& Options() const { return options; }
    bool IsDone() const { return response.has_value(); }
    // Throws std::logic_error while the request is still running.
    const HttpResponse& Response() const;
    // Ends the request at once as Cancelled and runs its completion callback; the client lets go of
    // the transfer at its next Update. Does nothing to a request that is already done.
    void Cancel();

private:
    friend class HttpClient;

    // The first completion wins; the callback runs only when notify is set.
    void Complete(HttpResponse result, bool notify);

    HttpRequestOptions options;
    HttpCompletion onComplete;
    std::optional<HttpResponse> response;
};

} // namespace engine
