#pragma once

#include "engine/net/HttpHeader.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class HttpOutcome {
    Success,         // a final status below 400
    ProtocolError,   // a status of 400 or more, a malformed reply, too many or forbidden redirects
    ConnectionError, // no usable connection: refused, unresolved, reset, failed TLS verification
    Timeout,         // the request's total time ran out
    TooLarge,        // the body passed the request's size cap
    Cancelled,       // cancelled by its owner, or its client was destroyed first
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::Cancelled;
    // The status of the last response received, 0 when none was.
    long statusCode = 0;
    // Headers of the last response only, not of the redirects before it.
    HttpHeaders headers;
    std::vector<std::uint8_t> body;
    // Empty on success.
    std::string errorMessage;

    bool IsSuccess() const { return outcome == HttpOutcome::Success; }
    std::string_view BodyText() const { return {reinterpret_cast<const char*>(body.data()), body.size()}; }
};

} // namespace engine
