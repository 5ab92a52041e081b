/*
 * Checks how animation JSON becomes an AnimationAsset, and how broken files are refused. Tests
 * write text to a temporary file and load it with a resolver that turns sound paths into clips;
 * the fixture's resolver knows a single path and records what it was asked for. The last test
 * loads the real assets folder instead, with a resolver that checks that the sound files exist.
 */
#include "data/AnimationAsset.h"

#include "engine/audio/AudioClip.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tintwell {
namespace {

class AnimationAssetTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& text) {
        auto file = folder / "anim.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the loader opens the file.
        std::ofstream(file) << text;
        return file;
    }
    std::shared_ptr<const AnimationAsset> Load(const std::string& text) {
        return LoadAnimationAsset(Write(text), resolve);
    }

    // Has to come before folder, whose initialiser asks it for the path.
    engine::test::TempFolder temp;
    std::filesystem::path folder = temp.Path();
    std::shared_ptr<const engine::AudioClip> pop =
        std::make_shared<engine::AudioClip>("pop", 1, 8000, std::vector<std::int16_t>{0});
    std::vector<std::string> asked;
    // Returns null for an unknown path, which the loader must report as an error. The path is
    // copied into asked because a string_view may not outlive the call.
    AudioClipResolver resolve = [this](std::string_view path) -> std::shared_ptr<const engine::AudioClip> {
        asked.emplace_back(path);
        return path == "sounds/pop.ogg" ? pop : nullptr;
    };
};

TEST_F(AnimationAssetTest, NamedFieldsAreReadAndTheRestKeepTheirDefaults) {
    auto asset = Load(R"({
        "animateOnEnable": false, "animatePosition": true, "direction": "Both", "fromPosition": [-40, 12.5],
        "positionEase": "OutBack", "scaleFromValue": 0.6, "loop": true, "loopType": "Yoyo",
        "playSound": true, "soundToPlay": "sounds/pop.ogg"
    })");
    EXPECT_FALSE(asset->animateOnEnable);
    EXPECT_TRUE(asset->animatePosition);
    EXPECT_EQ(asset->direction, AnimationAsset::MoveDirection::Both);
    // Absent from the JSON: the loader derives it from the direction "Both".
    EXPECT_TRUE(asset->isFreeDirection);
    EXPECT_EQ(asset->fromPosition, (engine::Vector2{-40, 12.5f}));
    EXPECT_EQ(asset->positionEase, engine::Ease::OutBack);
    EXPECT_FLOAT_EQ(asset->scaleFromValue, 0.6f);
    EXPECT_TRUE(asset->loop);
    EXPECT_EQ(asset->loopType, engine::LoopType::Yoyo);
    EXPECT_EQ(asset->soundToPlay, pop);
    // Compares the whole list, so the resolver must be asked exactly once and with the path as
    // written.
    EXPECT_EQ(asked, std::vector<std::string>{"sounds/pop.ogg"});
    EXPECT_TRUE(asset->animateScale) << "a default";
    EXPECT_FLOAT_EQ(asset->maxRandomPositionDuration, 2) << "a default";
}

// The key is accepted, not refused as unknown, but its value gives way: Horizontal makes the mark
// false although the file says true.
TEST_F(AnimationAssetTest, TheFreeDirectionMarkFollowsTheDirection) {
    auto asset = Load(R"({"direction": "Horizontal", "isFreeDirection": true})");
    EXPECT_FALSE(asset->isFreeDirection);
}

struct BrokenCase {
    const char* name;
    std::string text;
    // Text the message must contain. Mostly this is the field name in quotes, but a missing sound
    // is named by its path, and a bad root or invalid JSON has no field to name.
    std::string field;
};

class BrokenAnimationAssetTest : public AnimationAssetTest,
                                 public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenAnimationAssetTest, IsRefusedWithAnErrorNamingTheFileAndTheField) {
    try {
        Load(GetParam().text);
        // Reached when the load succeeds. An exception of another type is not caught below and
        // fails the test as well.
        FAIL() << "loaded";
    } catch (const AnimationAssetError& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("anim.json"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().field), std::string::npos) << message;
    }
}

// The cases cover wrong keys, types, names and lengths, then sound paths.
// "sounds/../../secret.ogg" goes down one folder and up two, so it leaves the assets root even
// though it starts inside it.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenAnimationAssetTest,
    ::testing::Values(
        BrokenCase{"UnknownField", R"({"animateScal": true})", "\"animateScal\""},
        BrokenCase{"BoolAsText", R"({"loop": "yes"})", "\"loop\""},
        BrokenCase{"NullNumber", R"({"scaleDuration": null})", "\"scaleDuration\""},
        BrokenCase{"UnknownEase", R"({"scaleEase": "OutWobble"})", "\"scaleEase\""},
        BrokenCase{"ShortVector", R"({"endPosition": [1]})", "\"endPosition\""},
        BrokenCase{"MissingSound", R"({"soundToPlay": "sounds/missing.ogg"})", "sounds/missing.ogg"},
        BrokenCase{"SoundNotAPath", R"({"soundToPlay": 3})", "\"soundToPlay\""},
        BrokenCase{"AbsoluteSoundPath", R"({"soundToPlay": "/etc/passwd"})", "\"soundToPlay\""},
        BrokenCase{"ClimbingSoundPath", R"({"soundToPlay": "sounds/../../secret.ogg"})", "\"soundToPlay\""},
        BrokenCase{"RootNotAnObject", R"([1, 2])", "(root)"},
        BrokenCase{"NotJson", R"({"loop": tru)", "not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationAssetTest, AMissingFileIsRefused) {
    // Calls the loader directly because Load would first create the file.
    EXPECT_THROW(LoadAnimationAsset(folder / "absent.json", resolve), AnimationAssetError);
}

TEST(ShippedAnimationAssetsTest, EveryShippedAnimationLoadsAndNamesExistingSounds) {
    const std::filesystem::path assets = TINTWELL_ASSETS_DIR;
    auto silence = std::make_shared<engine::AudioClip>("silence", 1, 8000, std::vector<std::int16_t>{0});
    int loaded = 0;
    // Every entry directly in the folder is loaded as an animation, so a stray file or subfolder
    // there fails the test.
    for (const auto& file : std::filesystem::directory_iterator(assets / "animations")) {
        auto asset = LoadAnimationAsset(
            file.path(), [&](std::string_view path) -> std::shared_ptr<const engine::AudioClip> {
                // Any existing file yields the same silent clip: the test checks paths, without
                // decoding audio.
                return std::filesystem::is_regular_file(assets / path) ? silence : nullptr;
            });
        // The flag and the sound must agree both ways: no sound named but switched off, and none
        // switched on but missing.
        EXPECT_EQ(asset->playSound, asset->soundToPlay != nullptr) << file.path();
        ++loaded;
    }
    // Without a lower bound an empty folder would pass, since the loop would check nothing.
    // Removing shipped animations below eight means changing this number.
    EXPECT_GE(loaded, 8);
}

} // namespace
} // namespace tintwell
