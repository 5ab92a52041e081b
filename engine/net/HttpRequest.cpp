/*
 * Tracks one request from running to done, with the presence of a response as the whole state.
 * Cancel and the client both end it through Complete, so a result that arrives after a cancel is
 * dropped.
 */
#include "engine/net/HttpRequest.h"

#include <stdexcept>
#include <utility>

namespace engine {

HttpRequest::HttpRequest(HttpRequestOptions options, HttpCompletion onComplete)
    : options(std::move(options)), onComplete(std::move(onComplete)) {}

const HttpResponse& HttpRequest::Response() const {
    if (!response) {
        throw std::logic_error("HttpRequest::Response read before the request is done: " + options.url);
    }
    return *response;
}

void HttpRequest::Cancel() {
    HttpResponse cancelled;
    cancelled.outcome = HttpOutcome::Cancelled;
    cancelled.errorMessage = "cancelled";
    Complete(std::move(cancelled), true);
}

void HttpRequest::Complete(HttpResponse result, bool notify) {
    if (response) {
        return;
    }
    // Stored before the callback runs, so IsDone() is already true inside it and a Cancel() from
    // there does nothing.
    response = std::move(result);
    // The callback may drop the last reference to this request, so nothing touches it afterwards.
    HttpCompletion callback = std::exchange(onComplete, nullptr);
    if (notify && callback) {
        callback(*response);
    }
}

} // namespace engine
