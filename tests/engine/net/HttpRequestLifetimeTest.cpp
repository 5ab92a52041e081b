/*
 * Checks who keeps a request alive and when its callback runs: on cancelling, after the handle is
 * dropped, when a callback throws and when the client is destroyed first. Callbacks write to
 * locals of the test, and the tests step Update() by hand where the exact moment matters. A
 * parameterized test at the end checks that bad options are refused by Send() itself, before a
 * request exists.
 */
#include "FrameLoop.h"
#include "HttpOutcomePrinter.h"
#include "engine/net/HttpClient.h"
#include "tests/support/IdlePort.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;
using test::IdlePort;
using test::RunFramesUntil;

HttpRequestOptions Get(std::string url) {
    HttpRequestOptions options;
    options.url = std::move(url);
    options.timeout = 5s;
    return options;
}

TEST(HttpRequestLifetimeTest, CancelEndsTheRequestAtOnceAndReleasesItOnTheNextUpdate) {
    // Nothing ever answers on this port, so the request is still running when it is cancelled.
    const IdlePort port = IdlePort::Silent();
    const auto client = HttpClient::Create();
    std::vector<HttpOutcome> seen;
    const auto request =
        client->Send(Get(port.Url("/")), [&](const HttpResponse& r) { seen.push_back(r.outcome); });
    client->Update();
    ASSERT_FALSE(request->IsDone());
    // Reading the response before the request is done is a usage error and throws; it does not
    // wait.
    EXPECT_THROW(request->Response(), std::logic_error);

    request->Cancel();
    // The second call must change nothing; the single entry in seen proves that the callback ran
    // once.
    request->Cancel();

    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Response().outcome, HttpOutcome::Cancelled);
    // Checked before the next Update(), so the callback must have run inside Cancel().
    EXPECT_EQ(seen, std::vector{HttpOutcome::Cancelled});
    client->Update();
    EXPECT_EQ(client->ActiveCount(), 0u);
    EXPECT_EQ(seen.size(), 1u);
}

TEST(HttpRequestLifetimeTest, DroppedHandleStillCompletesAndCallbacksMayChainRequests) {
    auto routes = std::make_unique<httplib::Server>();
    // The parentheses capture the digits, so /n/2 answers with "2" and each body names its
    // request.
    routes->Get(R"(/n/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.matches[1].str(), "text/plain");
    });
    const test::LoopbackServer server(std::move(routes));
    const auto client = HttpClient::Create();
    std::vector<std::string> bodies;

    // The returned handle is dropped at once, so the client itself has to keep the request and its
    // callback alive until completion.
    client->Send(Get(server.Url("/n/1")), [&](const HttpResponse& first) {
        bodies.emplace_back(first.BodyText());
        // Runs inside the first request's callback, so the client must accept a new request while
        // it is still finishing another.
        client->Send(Get(server.Url("/n/2")),
                     [&](const HttpResponse& second) { bodies.emplace_back(second.BodyText()); });
    });
    RunFramesUntil(*client, [&] { return bodies.size() == 2; });

    EXPECT_EQ(bodies, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(client->ActiveCount(), 0u);
}

TEST(HttpRequestLifetimeTest, ThrowingCallbackDoesNotStrandOtherFinishedRequests) {
    const IdlePort port = IdlePort::Refusing();
    const auto client = HttpClient::Create();
    int quietCallbacks = 0;
    const auto throwing = client->Send(
        Get(port.Url("/")), [](const HttpResponse&) { throw std::runtime_error("callback failed"); });
    const auto quiet = client->Send(Get(port.Url("/")), [&](const HttpResponse&) { ++quietCallbacks; });

    // Frames far enough apart that both refusals usually land in the same Update().
    int thrown = 0;
    // Steps the frames itself because RunFramesUntil would let the callback's exception escape.
    // 200 frames of 20 ms bound the wait to about 4 s.
    for (int frame = 0; frame < 200 && !(throwing->IsDone() && quiet->IsDone()); ++frame) {
        try {
            // The exception of a callback comes out of Update(). The loop goes on afterwards,
            // since the other request may still need a frame to finish.
            client->Update();
        } catch (const std::runtime_error&) {
            ++thrown;
        }
        std::this_thread::sleep_for(20ms);
    }

    EXPECT_EQ(thrown, 1);
    ASSERT_TRUE(quiet->IsDone());
    EXPECT_EQ(quiet->Response().outcome, HttpOutcome::ConnectionError);
    // Exactly one call: the throw next to it must neither swallow this callback nor make it run
    // again.
    EXPECT_EQ(quietCallbacks, 1);
    EXPECT_EQ(client->ActiveCount(), 0u);
}

TEST(HttpRequestLifetimeTest, DestroyingTheClientCancelsRunningRequestsWithoutCallbacks) {
    const IdlePort port = IdlePort::Silent();
    auto client = HttpClient::Create();
    int callbacks = 0;
    const auto request = client->Send(Get(port.Url("/")), [&](const HttpResponse&) { ++callbacks; });
    client->Update();

    // The handle outlives the client, so from here on the request must answer without it.
    client.reset();

    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Response().outcome, HttpOutcome::Cancelled);
    EXPECT_EQ(callbacks, 0);
    // Cancelling after the client is gone must do nothing, and above all not run the callback
    // late.
    request->Cancel();
    EXPECT_EQ(callbacks, 0);
}

// Default options with one fault, plus the name that the case goes by in the test list.
struct InvalidCase {
    const char* what;
    HttpRequestOptions options;

    friend void PrintTo(const InvalidCase& c, std::ostream* out) { *out << c.what; }
};

class HttpClientInvalidOptionsTest : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(HttpClientInvalidOptionsTest, IsRefusedBeforeAnythingIsSent) {
    const auto client = HttpClient::Create();
    // A copy, because the parameter is const. The valid address is set here so that the fault of
    // the case is the only reason for a refusal.
    HttpRequestOptions options = GetParam().options;
    options.url = "http://127.0.0.1:9/";

    EXPECT_THROW(client->Send(options), std::invalid_argument);
    EXPECT_EQ(client->ActiveCount(), 0u);
}

// Applies one change to default options and returns them, so that each table row can be a single
// expression.
HttpRequestOptions With(auto change) {
    HttpRequestOptions options;
    change(options);
    return options;
}

// The last argument names each test after its case, so those names must be unique and use letters
// and digits only.
INSTANTIATE_TEST_SUITE_P(
    Options, HttpClientInvalidOptionsTest,
    ::testing::Values(InvalidCase{"ZeroTimeout", With([](auto& o) { o.timeout = 0ms; })},
                      InvalidCase{"NegativeTimeout", With([](auto& o) { o.timeout = -5ms; })},
                      InvalidCase{"NegativeRedirects", With([](auto& o) { o.maxRedirects = -1; })},
                      InvalidCase{"EmptyName", With([](auto& o) {
                                      o.headers = {{"", "x"}};
                                  })},
                      InvalidCase{"ColonInName", With([](auto& o) {
                                      // Written out, this would be the line "X-A: b: x", which
                                      // reads as the header X-A with the value "b: x".
                                      o.headers = {{"X-A: b", "x"}};
                                  })},
                      InvalidCase{"LineBreakInName", With([](auto& o) {
                                      o.headers = {{"X-A\r\nInjected", "1"}};
                                  })},
                      InvalidCase{"LineBreakInValue", With([](auto& o) {
                                      // The line break would end the header early and turn the
                                      // rest into a second header, Injected: 1.
                                      o.headers = {{"X-A", "1\r\nInjected: 1"}};
                                  })},
                      InvalidCase{"BareNewlineInValue", With([](auto& o) {
                                      // A line feed alone is refused too, since some parsers
                                      // accept it as the end of a line.
                                      o.headers = {{"X-A", "1\nInjected: 1"}};
                                  })}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace engine
