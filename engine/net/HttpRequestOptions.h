#pragma once

#include "engine/net/HttpHeader.h"

#include <chrono>
#include <cstddef>
#include <string>

namespace engine {

enum class HttpMethod { Head, Get, Post };

struct HttpRequestOptions {
    HttpMethod method = HttpMethod::Get;
    // Only http and https addresses are fetched, and an https request is never redirected to http.
    std::string url;
    HttpHeaders headers;
    // Raw bytes uploaded by a POST; ignored by HEAD and GET.
    std::string body;
    // Total time from start to the last byte, connection and redirects included; must be positive.
    std::chrono::milliseconds timeout{30000};
    // A larger response body is abandoned and reported as too large.
    std::size_t maxResponseBytes = 16 * 1024 * 1024;
    // Redirects beyond this many end the request as a protocol error; 0 follows none.
    int maxRedirects = 5;
};

} // namespace engine
