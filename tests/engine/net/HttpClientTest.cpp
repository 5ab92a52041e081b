/*
 * Exercises the client against a small local server: plain GET, a large POST, status codes and
 * redirects. The fixture owns the server and the client, and its helper turns a method and a path
 * into request options. Tests send a request, pump frames until it is done and read the response
 * through the handle. The routes send back what they received or misbehave on purpose, so the
 * assertions can look at both directions of the exchange.
 */
#include "engine/net/HttpClient.h"

#include "FrameLoop.h"
#include "HttpOutcomePrinter.h"
#include "tests/support/IdlePort.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace engine {
namespace {

using test::LoopbackServer;
using test::RunFramesUntilDone;

// The routes hold no state, so tests may call them in any order and as often as they like.
std::unique_ptr<httplib::Server> Routes() {
    auto server = std::make_unique<httplib::Server>();
    server->Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("X-Tintwell", "yes");
        res.set_content("hello world", "text/plain");
    });
    server->Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        // What the server saw goes back in X- headers, because the client side of the test has no
        // other view of the request as it arrived.
        res.set_header("X-Method", req.method);
        res.set_header("X-Received-Type", req.get_header_value("Content-Type"));
        res.set_header("X-Received-Origin", req.get_header_value("mainorigin"));
        res.set_header("X-Received-Expect", req.has_header("Expect") ? "present" : "absent");
        res.set_content(req.body, "application/octet-stream");
    });
    server->Get("/fail", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("broken", "text/plain");
    });
    server->Get("/moved",
                [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    // Redirects to itself, so a client that follows it can stop only at its redirect limit.
    server->Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    // Lets the test choose the redirect target, including schemes the client must not follow.
    server->Get("/redirect", [](const httplib::Request& req, httplib::Response& res) {
        res.set_redirect(req.get_param_value("to"));
    });
    return server;
}

class HttpClientTest : public ::testing::Test {
protected:
    HttpRequestOptions Options(HttpMethod method, std::string_view path) const {
        HttpRequestOptions options;
        options.method = method;
        options.url = server.Url(path);
        options.timeout = std::chrono::seconds(5);
        return options;
    }

    // Declared before the client, so it is built first and destroyed last: the client never
    // outlives the server it talks to.
    LoopbackServer server{Routes()};
    std::unique_ptr<HttpClient> client = HttpClient::Create();
};

TEST_F(HttpClientTest, GetDeliversStatusBodyAndHeaders) {
    const auto request = client->Send(Options(HttpMethod::Get, "/hello"));
    const HttpResponse& response = RunFramesUntilDone(*client, *request);

    EXPECT_EQ(response.outcome, HttpOutcome::Success);
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.BodyText(), "hello world");
    // Asked for in lower case although the server sends X-Tintwell, which shows that the lookup
    // ignores case.
    EXPECT_EQ(FindHeader(response.headers, "x-tintwell"), "yes");
    EXPECT_EQ(FindHeader(response.headers, "Content-Type"), "text/plain");
    EXPECT_TRUE(response.errorMessage.empty());
    // A finished request no longer counts as active, even while its handle is still held.
    EXPECT_EQ(client->ActiveCount(), 0u);
}

TEST_F(HttpClientTest, PostUploadsBodyAndHeaders) {
    // The length 14 is spelled out because the text holds a NUL: 8 + 1 + 1 + 4 characters. Without
    // it the string would end after the line break. With the filler the body is 1,126,414 bytes.
    HttpRequestOptions options = Options(HttpMethod::Post, "/echo");
    // Binary, with a NUL, and over the size at which libcurl would otherwise wait for a 100-continue.
    options.body = std::string("line one\n\0tail", 14) + std::string(1100 * 1024, 'z');
    options.headers = {{"Content-Type", "text/plain"}, {"mainorigin", "TEST"}};

    const auto request = client->Send(options);
    const HttpResponse& response = RunFramesUntilDone(*client, *request);

    ASSERT_EQ(response.outcome, HttpOutcome::Success);
    EXPECT_EQ(response.BodyText(), options.body);
    EXPECT_EQ(FindHeader(response.headers, "X-Method"), "POST");
    EXPECT_EQ(FindHeader(response.headers, "X-Received-Type"), "text/plain");
    EXPECT_EQ(FindHeader(response.headers, "X-Received-Origin"), "TEST");
    // An Expect header would make the client pause for the server's go-ahead before it sends the
    // body.
    EXPECT_EQ(FindHeader(response.headers, "X-Received-Expect"), "absent");
}

// One request and everything its response must show; path and body point to string literals, so
// rows can be copied freely.
struct StatusCase {
    HttpMethod method;
    const char* path;
    HttpOutcome outcome;
    long status;
    const char* body;

    friend void PrintTo(const StatusCase& c, std::ostream* out) {
        *out << (c.method == HttpMethod::Head ? "HEAD " : "GET ") << c.path;
    }
};

// Takes the parameter through WithParamInterface because HttpClientTest already derives from
// testing::Test, and TestWithParam would bring in a second copy of that base.
class HttpClientStatusTest : public HttpClientTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(HttpClientStatusTest, OutcomeFollowsFinalStatus) {
    const StatusCase& c = GetParam();
    const auto request = client->Send(Options(c.method, c.path));
    const HttpResponse& response = RunFramesUntilDone(*client, *request);

    EXPECT_EQ(response.outcome, c.outcome) << response.errorMessage;
    EXPECT_EQ(response.statusCode, c.status);
    // The body is compared for failures too: a 500 still delivers the "broken" that the server
    // sent with it.
    EXPECT_EQ(response.BodyText(), c.body);
    // The message is empty exactly when the outcome is Success.
    EXPECT_EQ(response.errorMessage.empty(), c.outcome == HttpOutcome::Success) << response.errorMessage;
}

// /moved counts as the 200 it leads to, while /loop runs out of redirects and keeps the 302 of the
// last hop. A 404 or 500 is a ProtocolError although the exchange itself worked.
INSTANTIATE_TEST_SUITE_P(
    Statuses, HttpClientStatusTest,
    ::testing::Values(StatusCase{HttpMethod::Head, "/hello", HttpOutcome::Success, 200, ""},
                      StatusCase{HttpMethod::Get, "/missing", HttpOutcome::ProtocolError, 404, ""},
                      StatusCase{HttpMethod::Head, "/missing", HttpOutcome::ProtocolError, 404, ""},
                      StatusCase{HttpMethod::Get, "/fail", HttpOutcome::ProtocolError, 500, "broken"},
                      StatusCase{HttpMethod::Get, "/moved", HttpOutcome::Success, 200, "hello world"},
                      StatusCase{HttpMethod::Get, "/loop", HttpOutcome::ProtocolError, 302, ""}));

TEST_F(HttpClientTest, RedirectKeepsOnlyTheFinalResponsesHeaders) {
    const auto request = client->Send(Options(HttpMethod::Get, "/moved"));
    const HttpResponse& response = RunFramesUntilDone(*client, *request);

    ASSERT_EQ(response.outcome, HttpOutcome::Success);
    EXPECT_EQ(FindHeader(response.headers, "X-Tintwell"), "yes");
    // Location belongs to the 302 alone, so finding it here would mean that headers of an earlier
    // hop had been kept.
    EXPECT_EQ(FindHeader(response.headers, "Location"), std::nullopt);
}

TEST_F(HttpClientTest, RedirectToAnotherSchemeIsNotFollowed) {
    // The ftp target refuses connections, so following it would show up as a connection error.
    const test::IdlePort refusing = test::IdlePort::Refusing();
    std::string ftp = refusing.Url("/");
    // Swaps the four letters of "http" for "ftp" and keeps the rest of the address, including the
    // refusing port.
    ftp.replace(0, 4, "ftp");
    for (const std::string& target : {std::string("file:///etc/passwd"), ftp}) {
        // The target goes into the query unescaped, so one holding & or % would not arrive intact.
        const auto request = client->Send(Options(HttpMethod::Get, "/redirect?to=" + target));
        const HttpResponse& response = RunFramesUntilDone(*client, *request);

        EXPECT_EQ(response.outcome, HttpOutcome::ProtocolError) << target << ": " << response.errorMessage;
        // The redirect itself is the final response when its target is not followed, hence 302 and
        // not 0.
        EXPECT_EQ(response.statusCode, 302) << target;
        EXPECT_TRUE(response.body.empty()) << target;
    }
}

TEST_F(HttpClientTest, RedirectLimitOfZeroFollowsNone) {
    HttpRequestOptions options = Options(HttpMethod::Get, "/moved");
    // Zero is a valid limit, unlike a negative one. The same path succeeds under the default
    // limit, so the setting alone makes the 302 final and the outcome a ProtocolError.
    options.maxRedirects = 0;
    const auto request = client->Send(options);

    EXPECT_EQ(RunFramesUntilDone(*client, *request).outcome, HttpOutcome::ProtocolError);
}

} // namespace
} // namespace engine
