#pragma once

#include "engine/net/HttpRequest.h"

#include <cstddef>
#include <memory>

namespace engine {

// HTTP(S) requests advanced once per frame on the main thread; nothing here ever blocks the frame.
// TLS certificates and host names are always verified.
class HttpClient {
public:
    // The libcurl backend. Throws std::runtime_error when libcurl cannot be set up.
    static std::unique_ptr<HttpClient> Create();

    // Requests still running are released and read as Cancelled; their callbacks do not run.
    virtual ~HttpClient() = default;

    // Starts a request and returns at once; the client keeps it alive until it ends, so the handle
    // may be dropped. The callback runs at most once, on the main thread, from Update() or Cancel().
    // Throws std::invalid_argument for options that cannot be sent: a time-out that is not
    // positive, a negative redirect limit, or a header name or value that could split the header.
    std::shared_ptr<HttpRequest> Send(HttpRequestOptions options, HttpCompletion onComplete = {});

    // Once per frame: advances every transfer without waiting and completes those that ended.
    // Callbacks may start or cancel requests but must not destroy the client; when callbacks throw,
    // every finished request is still completed and the first exception is rethrown.
    virtual void Update() = 0;

    // Transfers the client still holds; a cancelled one counts until the next Update().
    virtual std::size_t ActiveCount() const = 0;

protected:
    // Hands a finished transfer's response to its request and runs the callback.
    static void Finish(HttpRequest& request, HttpResponse response);
    // Marks a request the client gives up on at destruction, without a callback.
    static void Abandon(HttpRequest& request);

private:
    // Begins the transfer of a request whose options were checked; must not block.
    virtual void Start(std::shared_ptr<HttpRequest> request) = 0;
};

} // namespace engine
