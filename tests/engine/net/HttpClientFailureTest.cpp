/*
 * Checks how a request ends when the other side stays silent, refuses, shows an untrusted
 * certificate or sends too much. Each test sets up a local endpoint, sends one request, pumps
 * frames until it is done and then compares the outcome, and mostly the error message and body as
 * well. The size tests run one body over a table of cases around a small cap.
 */
#include "FrameLoop.h"
#include "HttpOutcomePrinter.h"
#include "SelfSignedCertificate.h"
#include "engine/net/HttpClient.h"
#include "tests/support/IdlePort.h"
#include "tests/support/LoopbackServer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace engine {
namespace {

using namespace std::chrono_literals;
using test::IdlePort;
using test::LoopbackServer;
using test::RunFramesUntilDone;

// The default of 5 s stays below the 10 s limit of the frame loop, so a stuck request ends as a
// Timeout outcome the test can report, not as an exception from the loop.
HttpRequestOptions Get(std::string url, std::chrono::milliseconds timeout = 5s) {
    HttpRequestOptions options;
    options.url = std::move(url);
    options.timeout = timeout;
    return options;
}

TEST(HttpClientFailureTest, SilentServerTimesOutAfterAboutTheTimeOut) {
    const IdlePort port = IdlePort::Silent();
    const auto client = HttpClient::Create();
    constexpr auto timeout = 300ms;

    // Taken before Send(), so the measured span covers the whole life of the request and the lower
    // bound below cannot fail through a late start.
    const auto started = std::chrono::steady_clock::now();
    const auto request = client->Send(Get(port.Url("/"), timeout));
    const HttpResponse& response = RunFramesUntilDone(*client, *request);
    const auto elapsed = std::chrono::steady_clock::now() - started;

    EXPECT_EQ(response.outcome, HttpOutcome::Timeout);
    EXPECT_EQ(response.statusCode, 0);
    EXPECT_FALSE(response.errorMessage.empty());
    EXPECT_GE(elapsed, timeout);
    // The bound is 5 * 300 = 1500 ms: room for a slow machine, yet well under the 5 s default, so
    // a client that ignored the given timeout would fail here.
    EXPECT_LT(elapsed, 5 * timeout);
}

TEST(HttpClientFailureTest, RefusedConnectionIsAConnectionError) {
    const IdlePort port = IdlePort::Refusing();
    const auto client = HttpClient::Create();

    const auto request = client->Send(Get(port.Url("/")));
    const HttpResponse& response = RunFramesUntilDone(*client, *request);

    EXPECT_EQ(response.outcome, HttpOutcome::ConnectionError);
    // No response was received, so there is no status to report and the code stays 0.
    EXPECT_EQ(response.statusCode, 0);
    EXPECT_FALSE(response.errorMessage.empty());
}

TEST(HttpClientFailureTest, SelfSignedCertificateIsRejected) {
    const test::SelfSignedCertificate certificate;
    auto tlsServer = std::make_unique<httplib::SSLServer>(certificate.Certificate(), certificate.Key());
    tlsServer->Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hello", "text/plain");
    });
    const LoopbackServer server(std::move(tlsServer), "https");
    const auto client = HttpClient::Create();

    const auto request = client->Send(Get(server.Url("/hello")));
    const HttpResponse& response = RunFramesUntilDone(*client, *request);

    EXPECT_EQ(response.outcome, HttpOutcome::ConnectionError);
    EXPECT_TRUE(response.body.empty());
    // A refused connection has the same outcome, so the text is what shows that the certificate
    // was the cause.
    EXPECT_NE(response.errorMessage.find("certificate"), std::string::npos) << response.errorMessage;
}

TEST(HttpClientFailureTest, HeadersBeyondTheirBudgetAreReportedAsSuch) {
    auto headerFlood = std::make_unique<httplib::Server>();
    headerFlood->Get("/", [](const httplib::Request&, httplib::Response& res) {
        // 100 values of 1000 bytes make 100,000 bytes, well over the 65,536 allowed, while the
        // body is tiny. TooLarge can therefore come only from the headers.
        for (int i = 0; i < 100; ++i)
            res.set_header("X-Filler-" + std::to_string(i), std::string(1000, 'x'));
        res.set_content("small", "text/plain");
    });
    const LoopbackServer server(std::move(headerFlood));
    const auto client = HttpClient::Create();

    const auto request = client->Send(Get(server.Url("/")));
    const HttpResponse& response = RunFramesUntilDone(*client, *request);

    EXPECT_EQ(response.outcome, HttpOutcome::TooLarge);
    EXPECT_EQ(response.errorMessage, "response headers larger than 65536 bytes");
}

// One row of the size table: what to ask the server for and the outcome it must lead to.
struct SizeCase {
    HttpMethod method;
    std::size_t bodyBytes;
    bool chunked; // no Content-Length, so the cap must catch the bytes as they arrive
    HttpOutcome outcome;

    // GoogleTest finds this friend by argument type and uses it to print the parameter, for
    // example as "GET 65536 chunked".
    friend void PrintTo(const SizeCase& c, std::ostream* out) {
        *out << (c.method == HttpMethod::Head ? "HEAD " : "GET ") << c.bodyBytes
             << (c.chunked ? " chunked" : "");
    }
};

class HttpClientSizeCapTest : public ::testing::TestWithParam<SizeCase> {};

constexpr std::size_t cap = 1024;

// Serves /bytes, where the query picks the reply: n is the body length and chunked=1 selects
// sending it in pieces without a Content-Length.
std::unique_ptr<httplib::Server> BodyOfRequestedSize() {
    auto server = std::make_unique<httplib::Server>();
    server->Get("/bytes", [](const httplib::Request& req, httplib::Response& res) {
        // Shared because the chunk provider runs after this handler has returned; its copy of the
        // pointer keeps the text alive until the last piece is out.
        const auto bytes = std::make_shared<std::string>(std::stoul(req.get_param_value("n")), 'x');
        if (req.get_param_value("chunked") != "1") {
            res.set_content(*bytes, "application/octet-stream");
            return;
        }
        res.set_chunked_content_provider(
            "application/octet-stream", [bytes](std::size_t offset, httplib::DataSink& sink) {
                // The offset is the number of bytes already written. For n=1024 the calls at 0,
                // 256, 512 and 768 each write a piece, and the call at 1024 ends the body.
                if (offset >= bytes->size()) {
                    sink.done();
                    return true;
                }
                const std::size_t piece = std::min<std::size_t>(256, bytes->size() - offset);
                return sink.write(bytes->data() + offset, piece);
            });
    });
    return server;
}

TEST_P(HttpClientSizeCapTest, BodyBeyondTheCapIsTooLarge) {
    const SizeCase& c = GetParam();
    const LoopbackServer server(BodyOfRequestedSize());
    const auto client = HttpClient::Create();
    HttpRequestOptions options =
        Get(server.Url("/bytes?n=" + std::to_string(c.bodyBytes) + "&chunked=" + (c.chunked ? "1" : "0")));
    options.method = c.method;
    options.maxResponseBytes = cap;

    const auto request = client->Send(options);
    const HttpResponse& response = RunFramesUntilDone(*client, *request);

    EXPECT_EQ(response.outcome, c.outcome) << response.errorMessage;
    // A HEAD reply succeeds but carries no body, and a body over the cap is dropped whole, not cut
    // off at the cap. In both cases the expected size is 0.
    const bool delivered = c.outcome == HttpOutcome::Success && c.method == HttpMethod::Get;
    EXPECT_EQ(response.body.size(), delivered ? c.bodyBytes : 0u);
    EXPECT_EQ(response.errorMessage.empty(), c.outcome == HttpOutcome::Success) << response.errorMessage;
}

// A body of exactly 1024 bytes passes and 1025 fails, so the cap is inclusive. The HEAD case
// announces 65,536 bytes that never follow, so an announced length alone must not count as too
// large there.
INSTANTIATE_TEST_SUITE_P(Caps, HttpClientSizeCapTest,
                         ::testing::Values(SizeCase{HttpMethod::Get, cap, false, HttpOutcome::Success},
                                           SizeCase{HttpMethod::Get, cap, true, HttpOutcome::Success},
                                           SizeCase{HttpMethod::Get, cap + 1, false, HttpOutcome::TooLarge},
                                           SizeCase{HttpMethod::Get, 64 * cap, true, HttpOutcome::TooLarge},
                                           SizeCase{HttpMethod::Head, 64 * cap, false,
                                                    HttpOutcome::Success}));

} // namespace
} // namespace engine
