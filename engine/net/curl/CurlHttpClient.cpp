/*
 * Drives HTTP transfers through one libcurl multi handle. Start attaches a transfer; each Update
 * first drops those whose request is already done, then lets libcurl make progress, collects the
 * transfers that ended and finally completes their requests. The transfers list owns what is
 * attached to the multi handle, so code that takes an entry out also detaches its easy handle.
 */
#include "engine/net/curl/CurlHttpClient.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

namespace {

void InitialiseCurlOnce() {
    // The function-local static runs the global setup once, even with several threads, and keeps
    // the result, so after a failure each later client throws too.
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK) {
        throw std::runtime_error(std::string("libcurl could not start: ") + curl_easy_strerror(result));
    }
}

} // namespace

std::unique_ptr<HttpClient> HttpClient::Create() {
    return std::make_unique<CurlHttpClient>();
}

CurlHttpClient::CurlHttpClient() {
    InitialiseCurlOnce();
    multi = curl_multi_init();
    if (multi == nullptr) {
        throw std::runtime_error("libcurl could not create a multi handle");
    }
}

CurlHttpClient::~CurlHttpClient() {
    // Easy handles are detached before their transfers are destroyed, and the multi handle is
    // cleaned up last.
    for (const std::unique_ptr<CurlTransfer>& transfer : transfers) {
        curl_multi_remove_handle(multi, transfer->Handle());
        Abandon(*transfer->Request());
    }
    transfers.clear();
    curl_multi_cleanup(multi);
}

void CurlHttpClient::Start(std::shared_ptr<HttpRequest> request) {
    auto transfer = std::make_unique<CurlTransfer>(std::move(request));
    if (const CURLMcode code = curl_multi_add_handle(multi, transfer->Handle()); code != CURLM_OK) {
        throw std::runtime_error(std::string("libcurl could not start a transfer: ") +
                                 curl_multi_strerror(code));
    }
    transfers.push_back(std::move(transfer));
}

void CurlHttpClient::Update() {
    // Runs first so that a request cancelled since the last frame is detached before libcurl
    // performs and cannot turn up below as finished.
    ReleaseCancelled();
    int running = 0;
    if (const CURLMcode code = curl_multi_perform(multi, &running); code != CURLM_OK) {
        Log::Error(std::string("HTTP client: ") + curl_multi_strerror(code));
    }

    // Callbacks run only after the loop, so that they may start or cancel requests freely.
    std::vector<std::pair<std::shared_ptr<HttpRequest>, HttpResponse>> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // Read before Detach, because removing the easy handle invalidates the message.
        const CURLcode result = message->data.result;
        std::unique_ptr<CurlTransfer> transfer = Detach(message->easy_handle);
        if (transfer) {
            HttpResponse response = transfer->TakeResponse(result);
            finished.emplace_back(transfer->Request(), std::move(response));
        }
    }
    // A throwing callback must not strand the other finished requests, whose transfers are gone.
    std::exception_ptr firstError;
    for (auto& [request, response] : finished) {
        try {
            Finish(*request, std::move(response));
        } catch (...) {
            if (!firstError) {
                firstError = std::current_exception();
            }
        }
    }
    if (firstError) {
        std::rethrow_exception(firstError);
    }
}

void CurlHttpClient::ReleaseCancelled() {
    std::erase_if(transfers, [this](const std::unique_ptr<CurlTransfer>& transfer) {
        if (!transfer->Request()->IsDone()) {
            return false;
        }
        curl_multi_remove_handle(multi, transfer->Handle());
        return true;
    });
}

std::unique_ptr<CurlTransfer> CurlHttpClient::Detach(CURL* easy) {
    const auto found = std::ranges::find(transfers, easy, &CurlTransfer::Handle);
    if (found == transfers.end()) {
        return nullptr;
    }
    // Moved out before the erase, which would otherwise destroy the transfer while its handle is
    // still attached.
    std::unique_ptr<CurlTransfer> transfer = std::move(*found);
    transfers.erase(found);
    curl_multi_remove_handle(multi, easy);
    return transfer;
}

} // namespace engine
