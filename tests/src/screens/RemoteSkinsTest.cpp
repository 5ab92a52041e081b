/*
 * Starts the whole app against a loopback server that plays the internet probe, the configuration
 * document and the picture host, then checks which skin the cross-promotion button gets. A test
 * fills OnlineWorld, may plant files in the data folder, and calls StartOnline(), which returns
 * when the app's start is done. The result is read from the download count, the AbTest cache
 * folder, the loader's progress, the button's pixels, the address it opens and the crash log. All
 * preparation must come before StartOnline(), because the skin is fetched during the start.
 */
#include "engine/core/Object.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JpegCodec.h"
#include "engine/io/PictureCodec.h"
#include "engine/io/PngCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "screens/AppController.h"
#include "screens/CrossPromoController.h"
#include "screens/LoaderController.h"
#include "screens/RemoteConfigController.h"
#include "services/CrossPromoRequest.h"
#include "services/SkinCache.h"
#include "services/SkinLimits.h"
#include "tests/src/screens/GrownUpsFixture.h"
#include "tests/support/FileContents.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SceneFrames.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

namespace tintwell {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Differs from the fixture's CrossPromoUrl, so the address that opens tells whether the remote or
// the default request is in use.
constexpr const char* RemoteAppUrl = "https://store.test/summer-app";
// PNG keeps pixels exactly, so the picture can be compared as a whole after download, caching and
// decoding.
const engine::Image SummerPicture(48, 40, {250, 140, 20, 255});

// Built from the byte range and not from a C string, so zero bytes inside a picture are kept.
std::string Text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// The internet probe, the configuration document and the pictures of a content network, on one
// loopback server that counts what it is asked for.
class OnlineWorld {
public:
    OnlineWorld() {
        auto routes = engine::test::LoopbackServer::ProbeRoutes();
        routes->Get("/config.json", [this](const httplib::Request&, httplib::Response& response) {
            const std::lock_guard lock(mutex);
            // An empty document is the sign for failure that Fail() sets. It differs from the
            // initial "{}", which is a good answer with no values in it.
            if (document.empty())
                response.status = 503;
            else
                response.set_content(document, "application/json");
        });
        routes->Get("/skins/(.*)", [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(mutex);
            // Counted before the lookup, so a request that ends in 404 is a download too.
            ++asked[request.matches[1]];
            const auto found = pictures.find(request.matches[1]);
            if (found == pictures.end()) {
                response.status = 404;
                return;
            }
            // The type says PNG whatever the bytes are, so the app cannot rely on it to tell a
            // picture from a web page.
            response.set_content(found->second, "image/png");
        });
        server = std::make_unique<engine::test::LoopbackServer>(std::move(routes));
    }

    std::string Url(std::string_view path) const { return server->Url(path); }
    void Serve(const std::string& name, std::string bytes) {
        const std::lock_guard lock(mutex);
        pictures[name] = std::move(bytes);
    }
    // The document with the cross-promotion value for the google store.
    void Offer(const Json& crossPromo) {
        const std::lock_guard lock(mutex);
        document = Json{{"google_crosspromo", crossPromo}, {"google_other_event", "summer"}}.dump();
    }
    // The document's server fails, as does one that is down.
    void Fail() {
        const std::lock_guard lock(mutex);
        document.clear();
    }
    // Sums the requests for all pictures, so a skin fetched twice, or from the wrong link, would
    // show.
    int Downloads() const {
        const std::lock_guard lock(mutex);
        int count = 0;
        for (const auto& [name, times] : asked)
            count += times;
        return count;
    }

private:
    // The routes run on the server's threads while the test thread changes the document and the
    // pictures, so both sides lock it.
    mutable std::mutex mutex;
    std::string document = "{}";
    std::map<std::string, std::string> pictures;
    std::map<std::string, int> asked;
    // Declared last and so destroyed first: its handlers use the mutex and the maps above, which
    // have to exist as long as it runs.
    std::unique_ptr<engine::test::LoopbackServer> server;
};

class RemoteSkinsTest : public test::GrownUpsFixture {
protected:
    static constexpr const char* Suffix = ".cdn.test";

    // Builds the app against the loopback world and runs frames until its start has ended;
    // `beforeStart` sees the built scene before its first frame.
    void StartOnline(const std::function<void()>& beforeStart = {}) {
        Json settings = Json::parse(std::string(DefaultSettings()));
        // The test's changes go over the defaults first, and the loopback addresses are set after
        // them, so a test cannot lose those by accident. In a merge patch a null removes the key.
        settings.merge_patch(settingsChanges);
        settings["probeUrl"] = world.Url("/probe");
        settings["remoteConfigUrl"] = world.Url("/config.json");
        settings["storeFlavour"] = "google";
        settings["contentHostSuffix"] = Suffix;
        // The world is served over plain HTTP from this machine, which does not match the content
        // host suffix set above.
        settings["allowLoopbackHttp"] = true;
        WriteData("settings.json", settings.dump());
        AcceptedBefore();
        Build();
        // Runs after Build(), when the controllers can be reached, and before any frame, when the
        // start has not yet read their flags.
        if (beforeStart)
            beforeStart();
        engine::test::RunSceneFramesUntil(
            scene, [this] { return Get<AppController>().CurrentStage() == AppController::Stage::Done; },
            "the start");
    }
    Json Request(const std::string& key, const std::string& picture) {
        return {{"key", key}, {"link", world.Url("/skins/" + picture)}, {"appUrl", RemoteAppUrl}};
    }
    // Where the cache keeps a picture of the world's.
    fs::path CacheFile(const std::string& key, const std::string& picture) const {
        // A second cache object over the same folder and suffix works out the path, so the tests
        // do not repeat the naming rule. The result is dereferenced unchecked: pass only a key and
        // a link that the cache accepts.
        const SkinCache cache(std::make_shared<const engine::DataFolder>(data.Path()), Suffix);
        return data.Path() / *cache.CacheFile({key, world.Url("/skins/" + picture), RemoteAppUrl});
    }
    const engine::Image* ButtonPicture() {
        // Searches inactive children too and skips destroyed objects, which may still be listed.
        // The pointer leads into the texture itself, so it is good only while that texture lives.
        // Null means that no picture with readable pixels is on the button.
        engine::Object* content = Get<CrossPromoController>().content.Get();
        for (engine::UIImage* image : content->GetComponentsInChildren<engine::UIImage>(true))
            if (!image->GetObject().IsDestroyed() &&
                image->GetObject().Name() == CrossPromoController::PictureName)
                if (auto* texture = dynamic_cast<const engine::Texture*>(image->sprite->GetTexture().get()))
                    return &texture->Pixels();
        return nullptr;
    }
    // The address the button opens, read the way a grown-up finds it: through the gate.
    std::vector<std::string> PressTheButton() {
        Tap("Animals");
        Seconds(0.5);
        OpenPage("Animals-Cat");
        Frames(2);
        Tap("CrossPromoButton");
        Frames(1);
        PassTheGate();
        return OpenedUrls();
    }
    // The file holds one JSON record per line. If it does not exist, the stream yields no lines
    // and the list is empty.
    std::vector<Json> CrashRecords() const {
        std::vector<Json> records;
        std::ifstream in(data.Path() / "crash-reports.jsonl");
        for (std::string line; std::getline(in, line);)
            records.push_back(Json::parse(line));
        return records;
    }
    bool ReportedMissingSkin() const {
        const std::vector<Json> records = CrashRecords();
        // Both records are needed, in this order: the log line first and an exception somewhere
        // after it. An exception logged earlier for another reason does not count.
        const auto line = std::find_if(records.begin(), records.end(), [](const Json& r) {
            return r["kind"] == "log" && r["message"] == "skins: crossPromo texture missing: true";
        });
        return line != records.end() &&
               std::any_of(line, records.end(), [](const Json& r) { return r["kind"] == "exception"; });
    }
    float LoaderProgress() { return Get<LoaderController>().CurrentProgressAmount(); }

    // Merged into the settings of the start (a null takes a key out).
    Json settingsChanges = Json::object();
    OnlineWorld world;
};

TEST_F(RemoteSkinsTest, AnOnlineStartDownloadsKeepsAndShowsTheSkinAndTheButtonOpensTheRemoteAddress) {
    world.Serve("summer.png", Text(engine::EncodePng(SummerPicture)));
    world.Offer(Request("summer_sale", "summer.png"));
    StartOnline();

    EXPECT_EQ(world.Downloads(), 1);
    const fs::path cached = CacheFile("summer_sale", "summer.png");
    // The cached file is decoded and compared by pixels, since the cache may encode the picture
    // anew and its bytes need not match the served ones.
    EXPECT_EQ(engine::DecodePng(engine::test::ReadFileBytes(cached)), SummerPicture) << cached;
    EXPECT_EQ(LoaderProgress(), 1.0f) << "one skin step";
    ASSERT_NE(ButtonPicture(), nullptr);
    EXPECT_EQ(*ButtonPicture(), SummerPicture);
    const Json remoteConfig = Dump()["remoteConfig"];
    EXPECT_EQ(remoteConfig["crossPromoKey"], "summer_sale");
    EXPECT_EQ(remoteConfig["usingDefaultSkin"], false);
    EXPECT_FALSE(ReportedMissingSkin());
    // Comes last because it leaves the start screen, opens a page and goes through the gate.
    EXPECT_EQ(PressTheButton(), std::vector<std::string>{RemoteAppUrl});
}

TEST_F(RemoteSkinsTest, TheSameKeyAndLinkOnTheNextStartComeFromTheCacheWithNoDownload) {
    // Differs in size and colour from the picture on the server, so the button's pixels tell which
    // of the two was used.
    const engine::Image cachedPicture(20, 20, {30, 200, 90, 255});
    const fs::path cached = CacheFile("summer_sale", "summer.png");
    fs::create_directories(cached.parent_path());
    const std::string png = Text(engine::EncodePng(cachedPicture));
    std::ofstream(cached, std::ios::binary) << png;
    world.Serve("summer.png", Text(engine::EncodePng(SummerPicture)));
    world.Offer(Request("summer_sale", "summer.png"));
    StartOnline();

    EXPECT_EQ(world.Downloads(), 0);
    ASSERT_NE(ButtonPicture(), nullptr);
    EXPECT_EQ(*ButtonPicture(), cachedPicture);
    EXPECT_EQ(LoaderProgress(), 1.0f);
    EXPECT_EQ(engine::test::ReadFileText(cached), png);
    EXPECT_EQ(Dump()["remoteConfig"]["usingDefaultSkin"], false);
}

TEST_F(RemoteSkinsTest, ANewLinkUnderTheSameKeyIsOneDownloadThatReplacesTheKeysFolder) {
    // Same key but another link, so the cache has a file for this key that does not fit the new
    // request.
    const fs::path old = CacheFile("summer_sale", "spring.png");
    fs::create_directories(old.parent_path());
    std::ofstream(old, std::ios::binary) << Text(engine::EncodePng(engine::Image(4, 4, {1, 1, 1, 255})));
    std::ofstream(old.parent_path() / "stray.txt") << "left by an older version";
    // A JPEG behind a .png name: the content decides, and the cache keeps a PNG.
    world.Serve("summer.png", Text(engine::EncodeJpeg(engine::Image(32, 16, {240, 240, 240, 255}), 95)));
    world.Offer(Request("summer_sale", "summer.png"));
    StartOnline();

    EXPECT_EQ(world.Downloads(), 1);
    std::vector<fs::path> files;
    // Lists all files under AbTest. One entry means that both the old picture and the stray text
    // file were removed with the key's folder.
    for (const auto& entry : fs::recursive_directory_iterator(data.Path() / "AbTest"))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    const fs::path fresh = CacheFile("summer_sale", "summer.png");
    EXPECT_EQ(files, std::vector<fs::path>{fresh});
    EXPECT_EQ(engine::SniffPictureFormat(engine::test::ReadFileBytes(fresh)), engine::PictureFormat::Png);
    ASSERT_NE(ButtonPicture(), nullptr);
    // JPEG changes pixel values slightly, so only the width is compared: 32 is the new picture, 4
    // would be the old one.
    EXPECT_EQ(ButtonPicture()->Width(), 32);
}

TEST_F(RemoteSkinsTest, WithSkinsTurnedOffNothingIsDownloadedAndTheButtonStays) {
    world.Serve("summer.png", Text(engine::EncodePng(SummerPicture)));
    world.Offer(Request("summer_sale", "summer.png"));
    // The flag has to be set before the first frame, since the start itself would fetch the skin.
    StartOnline([this] { Get<RemoteConfigController>().dontApplyNewSkins = true; });
    EXPECT_EQ(world.Downloads(), 0);
    EXPECT_EQ(LoaderProgress(), 0.0f);
    // Null, not true: no skin was tried, so neither outcome was recorded. The button also opens
    // its default address although a remote request was on offer.
    EXPECT_TRUE(Dump()["remoteConfig"]["usingDefaultSkin"].is_null());
    EXPECT_FALSE(fs::exists(data.Path() / "AbTest"));
    EXPECT_EQ(PressTheButton(), std::vector<std::string>{CrossPromoUrl});
}

TEST_F(RemoteSkinsTest, WithoutADefaultRequestThereIsNoButtonSoNoSkinIsDownloadedOrKept) {
    world.Serve("summer.png", Text(engine::EncodePng(SummerPicture)));
    world.Offer(Request("summer_sale", "summer.png"));
    // The null takes the default request out of the settings, and without one the button is not
    // built.
    settingsChanges = {{"crossPromoDefault", nullptr}};
    StartOnline();
    ASSERT_THROW(Get<CrossPromoController>(), std::logic_error) << "no button without a default";
    EXPECT_EQ(world.Downloads(), 0);
    EXPECT_FALSE(fs::exists(data.Path() / "AbTest"));
    EXPECT_TRUE(Dump()["remoteConfig"]["usingDefaultSkin"].is_null()) << "no skin is in use, nor a default";
    EXPECT_FALSE(ReportedMissingSkin());
}

TEST_F(RemoteSkinsTest, AFetchThatGivesOnlyTheDefaultsDownloadsNothing) {
    world.Serve("summer.png", Text(engine::EncodePng(SummerPicture)));
    world.Offer(Request("summer_sale", "summer.png"));
    // Undoes the offer above: the document becomes empty and the server answers 503. Nothing is
    // cached on this first start, so only the defaults remain, and no skin step is counted.
    world.Fail();
    StartOnline();
    EXPECT_EQ(Dump()["remoteConfig"]["origin"], "default");
    EXPECT_EQ(world.Downloads(), 0);
    EXPECT_EQ(LoaderProgress(), 0.0f);
    EXPECT_FALSE(ReportedMissingSkin());
}

// A skin that cannot be had leaves the button's default address and look, one loader step, and the
// crash reporter's line and non-fatal report.
class RefusedSkinTest : public RemoteSkinsTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The loader reaches 1 because a skin that fails still completes its step; where no skin is
    // tried it stays at 0. Call this last, since it presses the button.
    void ExpectTheDefaultButton() {
        EXPECT_EQ(LoaderProgress(), 1.0f);
        EXPECT_EQ(Dump()["remoteConfig"]["usingDefaultSkin"], true);
        EXPECT_TRUE(ReportedMissingSkin());
        EXPECT_EQ(PressTheButton(), std::vector<std::string>{CrossPromoUrl});
    }
};

TEST_P(RefusedSkinTest, AHostileKeyIsRefusedWithNothingDownloadedOrDeleted) {
    // Each file lies where a key would lead if it were joined to AbTest as a folder name. ".."
    // gives the data folder with Animals-Cat.png, "." gives AbTest with its keep.png, and "a/b"
    // gives the nested keep.png. Replacing a key's folder deletes its contents, so a surviving
    // "precious" shows that no such folder was touched.
    const std::vector<fs::path> planted = {
        data.Path() / "Animals-Cat.png", data.Path() / "AbTest" / "b" / "keep.png",
        data.Path() / "AbTest" / "keep.png", data.Path() / "AbTest" / "a" / "b" / "keep.png"};
    for (const fs::path& file : planted) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "precious";
    }
    world.Serve("summer.png", Text(engine::EncodePng(SummerPicture)));
    world.Offer(Request(GetParam(), "summer.png"));
    StartOnline();

    EXPECT_EQ(world.Downloads(), 0);
    for (const fs::path& file : planted)
        EXPECT_EQ(engine::test::ReadFileText(file), "precious") << file;
    ExpectTheDefaultButton();
}

// Besides the path forms there are a key with tabs and one that is very long, which are refused by
// their characters and their length.
INSTANTIATE_TEST_SUITE_P(
    Keys, RefusedSkinTest,
    ::testing::Values("../..", "..", ".", "/abs", "a/b", "b\\..", "key\twith\ttabs",
                      "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk"));

// A suite of its own, so that its parameter is a picture name and the table of keys above does not
// run with it.
class UnusablePictureTest : public RefusedSkinTest {};

TEST_P(UnusablePictureTest, WhatIsNotASmallPictureIsNotShownOrKept) {
    // One pixel over the side limit but tiny in bytes, while the next is one byte over the
    // download limit. Both are derived from SkinLimits, so they stay just past the limits if those
    // change.
    world.Serve("huge.png", Text(engine::EncodePng(engine::Image(SkinLimits::MaxSide + 1, 2))));
    world.Serve("heavy.png", std::string(SkinLimits::MaxDownloadBytes + 1, '\x89'));
    world.Serve("page.png", "<html>not a picture</html>");
    world.Offer(Request("summer_sale", GetParam()));
    StartOnline();

    // Holds for "missing.png" as well: it is never served, but the request that gets the 404 is
    // counted. The refusal thus comes after one attempt, with no retry.
    EXPECT_EQ(world.Downloads(), 1);
    // Not even an empty folder may be left, so the picture has to be checked before the cache
    // creates anything.
    EXPECT_FALSE(fs::exists(data.Path() / "AbTest"));
    ExpectTheDefaultButton();
}

INSTANTIATE_TEST_SUITE_P(Pictures, UnusablePictureTest,
                         ::testing::Values("huge.png", "heavy.png", "page.png", "missing.png"));

} // namespace
} // namespace tintwell
