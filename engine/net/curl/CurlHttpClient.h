#pragma once

#include "engine/net/HttpClient.h"
#include "engine/net/curl/CurlTransfer.h"

#include <curl/curl.h>
#include <memory>
#include <vector>

namespace engine {

// HttpClient on libcurl's multi interface: each Update() performs what the sockets allow right now.
// Implements: HEAD, GET, POST, time-outs, size caps, redirects, cancellation. Does not: keep
// cookies, resume downloads, decode compressed bodies, or accept unverified certificates.
class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Update() override;
    std::size_t ActiveCount() const override { return transfers.size(); }

private:
    void Start(std::shared_ptr<HttpRequest> request) override;
    void ReleaseCancelled();
    std::unique_ptr<CurlTransfer> Detach(CURL* easy);

    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<CurlTransfer>> transfers;
};

} // namespace engine
