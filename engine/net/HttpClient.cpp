/*
 * Holds the steps of sending a request that are the same for every backend. Send checks the
 * options, wraps them with the callback in a shared request and passes that to the backend's
 * Start, so rejected options never reach it. Finish and Abandon both end a request through
 * Complete and differ in whether its callback runs.
 */
#include "engine/net/HttpClient.h"

#include <stdexcept>
#include <string_view>
#include <utility>

namespace engine {

namespace {

bool HasLineBreakOrNul(std::string_view text) {
    // The explicit length 3 keeps the NUL in the search set; without it the view would end after
    // the line feed.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

void Validate(const HttpRequestOptions& options) {
    if (options.timeout.count() <= 0) {
        throw std::invalid_argument("HTTP request time-out must be positive: " + options.url);
    }
    if (options.maxRedirects < 0) {
        throw std::invalid_argument("HTTP redirect limit must not be negative: " + options.url);
    }
    for (const HttpHeader& header : options.headers) {
        if (header.name.empty() || header.name.find_first_of(": \t") != std::string::npos ||
            HasLineBreakOrNul(header.name) || HasLineBreakOrNul(header.value)) {
            throw std::invalid_argument("HTTP header \"" + header.name + "\" is malformed: " + options.url);
        }
    }
}

} // namespace

std::shared_ptr<HttpRequest> HttpClient::Send(HttpRequestOptions options, HttpCompletion onComplete) {
    Validate(options);
    auto request = std::make_shared<HttpRequest>(std::move(options), std::move(onComplete));
    Start(request);
    return request;
}

void HttpClient::Finish(HttpRequest& request, HttpResponse response) {
    request.Complete(std::move(response), true);
}

void HttpClient::Abandon(HttpRequest& request) {
    HttpResponse abandoned;
    abandoned.outcome = HttpOutcome::Cancelled;
    abandoned.errorMessage = "the HTTP client was shut down";
    request.Complete(std::move(abandoned), false);
}

} // namespace engine
