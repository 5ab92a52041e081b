#pragma once

#include "engine/net/HttpRequest.h"

#include <cstddef>
#include <curl/curl.h>
#include <memory>

namespace engine {

// One easy handle configured from a request's options, collecting the response as it arrives.
class CurlTransfer {
public:
    // Throws std::runtime_error when libcurl refuses the handle or an option.
    explicit CurlTransfer(std::shared_ptr<HttpRequest> request);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* Handle() const { return easy; }
    const std::shared_ptr<HttpRequest>& Request() const { return request; }
    // The response for libcurl's result of the transfer; call once, after it ended.
    HttpResponse TakeResponse(CURLcode result);

private:
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    void Configure();
    HttpOutcome OutcomeOf(CURLcode result) const;

    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    HttpResponse response;
    std::size_t headerBytes = 0;
    bool overCap = false;
    bool headersOverCap = false; // the cap hit was the headers' budget, not the body's
};

} // namespace engine
