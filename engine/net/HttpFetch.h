#pragma once

#include "engine/async/Task.h"
#include "engine/net/HttpClient.h"

namespace engine {

// Sends a request and resumes, on the main thread, once it has ended, with its response. The request
// is cancelled when the waiting coroutine is destroyed first (the scene goes away). Throws
// std::invalid_argument as HttpClient::Send does, before anything is sent.
Task<HttpResponse> FetchAsync(HttpClient& client, HttpRequestOptions options);

} // namespace engine
