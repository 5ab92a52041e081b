/*
 * Fetches pictures over a loopback HTTP server and checks what DownloadSkinAsync makes of them.
 * The fixture registers one route per case, and Download starts the task, then runs scene frames
 * until it is done. A hook in the Input phase calls the client's Update in those frames, so the
 * request moves forward while frames run. Refused links and contents show up as a null texture
 * plus a warning in the log.
 */
#include "services/SkinDownload.h"

#include "LogRecorder.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Texture.h"
#include "engine/io/JpegCodec.h"
#include "engine/io/PngCodec.h"
#include "engine/net/HttpClient.h"
#include "services/SkinLimits.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SceneFrames.h"

#include <atomic>
#include <gtest/gtest.h>

namespace tintwell {
namespace {

std::string Text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

class SkinDownloadTest : public ::testing::Test {
protected:
    SkinDownloadTest() {
        scene.GetTime().fixedStep = 1.0f / 60;
        scene.AddFrameHook(engine::FramePhase::Input, [this] { client->Update(); });
        auto routes = std::make_unique<httplib::Server>();
        const std::string png = Text(engine::EncodePng(engine::Image(4, 3, {0, 128, 255, 255})));
        // A JPEG that claims to be a PNG, by its name and its type: the content decides.
        const std::string jpeg = Text(engine::EncodeJpeg(engine::Image(16, 8, {250, 250, 250, 255}), 90));
        // One pixel over the side limit but only one row high, so the size in pixels is what gets
        // it refused while the file itself stays small.
        const std::string huge = Text(engine::EncodePng(engine::Image(SkinLimits::MaxSide + 1, 1)));
        // One byte over the limit: 8388609 bytes against the 8388608 that the expected warning
        // names.
        const std::string tooMany(SkinLimits::MaxDownloadBytes + 1, 'x');
        auto serve = [this](std::string body, const char* type, int status = 200) {
            // The body is captured by value because the handler runs long after the constructor's
            // strings are gone.
            return [this, body, type, status](const httplib::Request&, httplib::Response& response) {
                ++requests;
                response.status = status;
                response.set_content(body, type);
            };
        };
        routes->Get("/skin.png", serve(png, "image/png"));
        routes->Get("/photo.png", serve(jpeg, "image/png"));
        routes->Get("/huge.png", serve(huge, "image/png"));
        routes->Get("/heavy.png", serve(tooMany, "image/png"));
        routes->Get("/page.png", serve("<html>sold out</html>", "text/html"));
        // The body is a good PNG, so only the 404 status can be the reason for refusing it.
        routes->Get("/gone.png", serve(png, "image/png", 404));
        server = std::make_unique<engine::test::LoopbackServer>(std::move(routes));
    }

    std::shared_ptr<engine::Texture> Download(std::string link, bool allowLoopbackHttp = true) {
        engine::Task<std::shared_ptr<engine::Texture>> download =
            DownloadSkinAsync(*client, std::move(link), allowLoopbackHttp);
        engine::test::RunSceneFramesUntil(
            scene, [&download] { return download.IsDone(); }, "the skin download");
        return download.Result();
    }

    // Atomic because the server's threads count while the test thread reads. Declared before the
    // server, it also outlives the handlers that touch it.
    std::atomic<int> requests = 0;
    // Goes after the client, which closes its kept-alive connections first.
    std::unique_ptr<engine::test::LoopbackServer> server;
    std::unique_ptr<engine::HttpClient> client = engine::HttpClient::Create();
    engine::Scene scene;
    // The download's coroutines start outside a frame and wait on this scene.
    engine::Scheduler::RunningScope running{scene.GetScheduler()};
};

TEST_F(SkinDownloadTest, APngOrAJpegIsTakenByItsContent) {
    const auto png = Download(server->Url("/skin.png"));
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->Pixels(), engine::Image(4, 3, {0, 128, 255, 255}));
    const auto jpeg = Download(server->Url("/photo.png"));
    ASSERT_NE(jpeg, nullptr);
    // JPEG is lossy, so the size is compared here and not the pixels.
    EXPECT_EQ(jpeg->Width(), 16);
    EXPECT_EQ(jpeg->Height(), 8);
}

TEST_F(SkinDownloadTest, WhatIsNotASmallPictureGivesNoTextureAndSaysWhy) {
    const struct {
        const char* path;
        const char* why;
    } table[] = {
        {"/huge.png", "beyond the decode limit"},
        {"/heavy.png", "response larger than 8388608 bytes"},
        {"/page.png", "not a usable picture"},
        {"/gone.png", "status 404"},
    };
    for (const auto& [path, why] : table) {
        // A new recorder for each row, so a warning from an earlier row cannot satisfy this one.
        test::LogRecorder log;
        EXPECT_EQ(Download(server->Url(path)), nullptr) << path;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, why)) << path;
    }
}

TEST_F(SkinDownloadTest, OnlyHttpsIsAskedForUnlessLoopbackHttpIsAllowed) {
    test::LogRecorder log;
    // The first link would be answered with a good picture if it were asked for, so its null
    // result and the zero count show that it was turned down before any request.
    for (const std::string& link : {server->Url("/skin.png"), std::string("ftp://127.0.0.1/skin.png"),
                                    std::string("file:///etc/passwd"), std::string()})
        EXPECT_EQ(Download(link, false), nullptr) << link;
    EXPECT_EQ(requests, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not https"));
}

} // namespace
} // namespace tintwell
