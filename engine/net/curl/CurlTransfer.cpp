/*
 * Runs one HTTP request on one libcurl easy handle. Construction puts the request's options on the
 * handle, static callbacks gather headers and body into a response while the transfer runs, and
 * TakeResponse turns libcurl's result code into an outcome and a message. The callbacks get the
 * object's address as their user pointer, so it must stay in place until the transfer has ended. A
 * callback that meets a size limit sets a flag and returns 0, which libcurl reports as a write
 * error; the flag is what later tells that case from other write failures.
 */
#include "engine/net/curl/CurlTransfer.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

namespace {

// libcurl caps single header lines itself but not their number, so a response's headers get a budget.
constexpr std::size_t maxHeaderBytes = 64 * 1024;

// The result points into the caller's characters and lives no longer than they do. It also strips
// the CR LF that ends a header line, so the blank line closing the headers becomes empty. The
// lambda takes unsigned char because std::isspace is undefined for negative values.
std::string_view Trim(std::string_view text) {
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsHttpsUrl(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    return url.size() >= scheme.size() &&
           std::ranges::equal(url.substr(0, scheme.size()), scheme,
                              [](unsigned char a, unsigned char b) { return std::tolower(a) == b; });
}

// The value goes through curl_easy_setopt's variadic arguments unconverted, so callers must pass
// the exact type libcurl reads: long for plain numbers, curl_off_t for the _LARGE options. Hence
// the casts and the 1L literals in Configure.
template <typename Value>
void SetOption(CURL* easy, CURLoption option, Value value) {
    if (const CURLcode code = curl_easy_setopt(easy, option, value); code != CURLE_OK) {
        throw std::runtime_error(std::string("libcurl refused an option: ") + curl_easy_strerror(code));
    }
}

} // namespace

CurlTransfer::CurlTransfer(std::shared_ptr<HttpRequest> request) : request(std::move(request)) {
    easy = curl_easy_init();
    if (easy == nullptr) {
        throw std::runtime_error("libcurl could not create a transfer");
    }
    // The destructor does not run when a constructor throws, so the handle and any headers
    // appended so far are released here.
    try {
        Configure();
    } catch (...) {
        curl_slist_free_all(headerList);
        curl_easy_cleanup(easy);
        throw;
    }
}

CurlTransfer::~CurlTransfer() {
    // The handle goes first because it still refers to the header list.
    curl_easy_cleanup(easy);
    curl_slist_free_all(headerList);
}

void CurlTransfer::Configure() {
    const HttpRequestOptions& options = request->Options();
    SetOption(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    // Keeps libcurl from using signals for timeouts, which would disturb other threads.
    SetOption(easy, CURLOPT_NOSIGNAL, 1L);
    // libcurl copies string options, so the pointer only has to last for this call.
    SetOption(easy, CURLOPT_URL, options.url.c_str());
    SetOption(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A request that starts on https cannot be redirected down to plain http; one that starts on
    // http may go to either.
    SetOption(easy, CURLOPT_REDIR_PROTOCOLS_STR, IsHttpsUrl(options.url) ? "https" : "http,https");
    SetOption(easy, CURLOPT_FOLLOWLOCATION, 1L);
    SetOption(easy, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
    SetOption(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes libcurl check that the certificate was issued for the host being
    // contacted.
    SetOption(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    SetOption(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
    SetOption(easy, CURLOPT_USERAGENT, "Tintwell/" TINTWELL_VERSION);
    SetOption(easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    SetOption(easy, CURLOPT_WRITEDATA, this);
    SetOption(easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    SetOption(easy, CURLOPT_HEADERDATA, this);

    switch (options.method) {
    case HttpMethod::Head:
        SetOption(easy, CURLOPT_NOBODY, 1L);
        break;
    case HttpMethod::Get:
        SetOption(easy, CURLOPT_HTTPGET, 1L);
        break;
    case HttpMethod::Post:
        SetOption(easy, CURLOPT_POST, 1L);
        // The size must be set before the copy: COPYPOSTFIELDS copies that many bytes, and without
        // a size it would stop at the body's first zero byte.
        SetOption(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.body.size()));
        SetOption(easy, CURLOPT_COPYPOSTFIELDS, options.body.data());
        break;
    }
    // A body announced as too large fails before it is downloaded; HEAD has none to cap.
    if (options.method != HttpMethod::Head && options.maxResponseBytes > 0) {
        SetOption(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxResponseBytes));
    }

    // An empty Expect stops libcurl from pausing larger posts for a 100-continue.
    std::vector<std::string> lines{"Expect:"};
    for (const HttpHeader& header : options.headers) {
        // "Name:" would delete a header in libcurl; "Name;" is how it sends an empty one.
        lines.push_back(header.value.empty() ? header.name + ";" : header.name + ": " + header.value);
    }
    for (const std::string& line : lines) {
        // The append copies the line and returns null on failure without freeing the old list.
        // Assigning only after the check keeps that list reachable for the constructor's cleanup.
        curl_slist* extended = curl_slist_append(headerList, line.c_str());
        if (extended == nullptr) {
            throw std::runtime_error("libcurl could not store a request header");
        }
        headerList = extended;
    }
    // libcurl stores only this pointer, so the list stays in a member for as long as the handle is
    // in use.
    SetOption(easy, CURLOPT_HTTPHEADER, headerList);
}

// Called for each chunk, and needed for bodies whose size was not announced. With a cap of 100 and
// 90 bytes held, a chunk of 20 sets overCap and returns 0, which aborts the transfer; a chunk of
// 10 fills the cap exactly and is kept.
std::size_t CurlTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    const std::size_t bytes = size * count;
    std::vector<std::uint8_t>& body = transfer.response.body;
    if (body.size() + bytes > transfer.request->Options().maxResponseBytes) {
        transfer.overCap = true;
        return 0;
    }
    body.insert(body.end(), data, data + bytes);
    return bytes;
}

// libcurl passes one whole header line per call, including the status line and the closing blank
// line, and does not end it with a zero.
std::size_t CurlTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    const std::size_t bytes = size * count;
    const std::string_view line(data, bytes);
    HttpHeaders& headers = transfer.response.headers;
    // Each response of a redirect chain starts with its status line; only the last one's headers stay.
    if (line.starts_with("HTTP/")) {
        headers.clear();
        // The budget counts per response: two responses with 40 KB of headers each pass, a single
        // one with 80 KB does not.
        transfer.headerBytes = 0;
    }
    transfer.headerBytes += bytes;
    if (transfer.headerBytes > maxHeaderBytes) {
        transfer.overCap = true;
        transfer.headersOverCap = true;
        return 0;
    }
    if (line.starts_with("HTTP/") || Trim(line).empty()) {
        return bytes;
    }
    // A line starting with a blank continues the previous header: "X: a" followed by "  b" gives
    // the value "a b". The check for an empty line above makes front() valid here.
    if ((line.front() == ' ' || line.front() == '\t') && !headers.empty()) {
        headers.back().value += " ";
        headers.back().value += Trim(line);
        return bytes;
    }
    // Splits at the first colon only, so "Host: a:80" gives "Host" and "a:80". A line without a
    // colon is dropped but still counts toward the budget.
    if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
        headers.push_back(
            {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    }
    return bytes;
}

// Reads response.statusCode, so TakeResponse must store the status before calling this. Status 399
// is still a success, 400 a protocol error.
HttpOutcome CurlTransfer::OutcomeOf(CURLcode result) const {
    switch (result) {
    case CURLE_OK:
        return response.statusCode >= 400 ? HttpOutcome::ProtocolError : HttpOutcome::Success;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpOutcome::Timeout;
    case CURLE_FILESIZE_EXCEEDED:
        return HttpOutcome::TooLarge;
    case CURLE_WRITE_ERROR:
        return overCap ? HttpOutcome::TooLarge : HttpOutcome::ConnectionError;
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_RANGE_ERROR:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_HTTP3:
        return HttpOutcome::ProtocolError;
    default:
        return HttpOutcome::ConnectionError;
    }
}

HttpResponse CurlTransfer::TakeResponse(CURLcode result) {
    long status = 0;
    // The status stays 0 when no response arrived at all.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    response.statusCode = status;
    response.outcome = OutcomeOf(result);
    switch (response.outcome) {
    case HttpOutcome::Success:
        break;
    case HttpOutcome::TooLarge:
        response.body.clear();
        response.errorMessage =
            headersOverCap
                ? "response headers larger than " + std::to_string(maxHeaderBytes) + " bytes"
                : "response larger than " + std::to_string(request->Options().maxResponseBytes) + " bytes";
        break;
    case HttpOutcome::ProtocolError:
        // The transfer itself worked and only the status reports an error, so the server's body is
        // kept. Protocol failures found by libcurl fall through and lose theirs.
        if (result == CURLE_OK) {
            response.errorMessage = "HTTP status " + std::to_string(status);
            break;
        }
        [[fallthrough]];
    default:
        // A partial body of a failed transfer is never passed on as if it were the resource.
        response.body.clear();
        // The error buffer holds details of this transfer when libcurl wrote any; otherwise the
        // generic text for the code is used.
        response.errorMessage = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(result);
        break;
    }
    // A member is not moved implicitly on return, so without std::move the body would be copied.
    // Afterwards the member is left moved-from.
    return std::move(response);
}

} // namespace engine
