/*
 * Loads assets by their path under one root folder and keeps textures, decoded clips, streamed
 * sounds and animations in a cache for each kind. A load looks in its cache first, then resolves
 * and reads the file, and stores the result only on success, so a failed load can be tried again.
 * Errors from the file, image and sound code are turned into AssetLoadError. The field that named
 * a file is blamed when the file cannot be used, and the file itself when its JSON content is
 * wrong.
 */
#include "data/AssetFolder.h"

#include "data/AnimationAsset.h"
#include "data/AssetLoadError.h"
#include "data/AuthoredJsonLimits.h"
#include "engine/audio/AudioClipError.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/io/CodecError.h"
#include "engine/io/IoError.h"
#include "engine/io/PngCodec.h"

#include <algorithm>
#include <optional>

namespace tintwell {

// Runs while the constructor initialises `folder`, so a bad root is reported before that member is
// built.
std::filesystem::path AssetFolder::ExistingFolder(const std::filesystem::path& root) {
    std::error_code error;
    // The overload with an error code does not throw for file system errors, so a folder that
    // cannot be examined is reported as missing too.
    if (!std::filesystem::is_directory(root, error))
        throw AssetLoadError(root.string(), "", "the assets folder does not exist");
    return root;
}

AssetFolder::AssetFolder(const std::filesystem::path& root) : folder(ExistingFolder(root)) {}

AssetFolder::~AssetFolder() = default;

// Throws on both branches, and callers rely on that by returning nothing after it. With a referrer
// the error carries that file and field and reads like: names "a.png", which cannot be read.
void AssetFolder::Fail(std::string_view path, const JsonNode* referrer, std::string_view reason) {
    if (referrer)
        throw AssetLoadError(referrer->File(), referrer->Field(),
                             "names \"" + std::string(path) + "\", which " + std::string(reason));
    throw AssetLoadError(path, "", reason);
}

std::filesystem::path AssetFolder::Resolve(std::string_view path, const JsonNode* referrer) const {
    // A backslash separates folders on Windows but is a plain character elsewhere. Refusing it
    // anywhere in the path keeps a path's meaning the same on each platform.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos)
        Fail(path, referrer, "is not a relative path inside the assets folder");
    try {
        return folder.Resolve(path);
    } catch (const engine::IoError& error) {
        Fail(path, referrer, std::string("is not a path inside the assets folder (") + error.what() + ")");
    }
}

std::vector<std::uint8_t> AssetFolder::ReadBytes(std::string_view path, const JsonNode* referrer) const {
    // Called for its check alone, so that a path outside the folder gets its own message rather
    // than "cannot be read".
    Resolve(path, referrer);
    try {
        return folder.ReadAllBytes(path);
    } catch (const engine::IoError& error) {
        Fail(path, referrer, std::string("cannot be read (") + error.what() + ")");
    }
}

std::unique_ptr<JsonDocument> AssetFolder::ReadJson(std::string_view path, const JsonNode* referrer) const {
    const std::vector<std::uint8_t> bytes = ReadBytes(path, referrer);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The limits are tested on the raw text before the parser sees it. From here on the file
    // exists and was read, so errors name it and not the referrer.
    if (const auto breach = engine::JsonLimitBreach(text, AuthoredJsonLimits))
        throw AssetLoadError(path, "", "is " + *breach);
    try {
        return std::make_unique<JsonDocument>(nlohmann::json::parse(text), std::string(path));
    } catch (const nlohmann::json::exception& error) {
        throw AssetLoadError(path, "", std::string("is not valid JSON (") + error.what() + ")");
    }
}

std::shared_ptr<engine::Texture> AssetFolder::LoadTexture(std::string_view path, const JsonNode* referrer) {
    // A hit here also saves reading the header.
    if (auto it = textures.find(path); it != textures.end())
        return it->second;
    return LoadTexture(path, ReadTextureSize(path, referrer));
}

engine::ImageSize AssetFolder::ReadTextureSize(std::string_view path, const JsonNode* referrer) const {
    // Only the header now: the file is read and decoded when the texture is first shown, so the sheets
    // of every page cost neither the start's time nor memory.
    Resolve(path, referrer);
    std::vector<std::uint8_t> header;
    try {
        // A PNG's 8-byte signature, the 8 bytes of length and type that open its first chunk, and
        // the 4-byte width and height make 24 bytes, just enough to learn the size.
        header = folder.ReadStart(path, 24);
    } catch (const engine::IoError& error) {
        Fail(path, referrer, std::string("cannot be read (") + error.what() + ")");
    }
    engine::ImageSize size;
    try {
        size = engine::ReadPngSize(header);
    } catch (const engine::CodecError& error) {
        Fail(path, referrer, std::string("is not a readable PNG (") + error.what() + ")");
    }
    return size;
}

std::shared_ptr<engine::Texture> AssetFolder::LoadTexture(std::string_view path, engine::ImageSize size) {
    // For a path already loaded, `size` is ignored and the first texture is shared.
    if (auto it = textures.find(path); it != textures.end())
        return it->second;
    // The decoding function runs later, so it captures its own copies of the folder and the name.
    // `path` is only a view and may be gone by then.
    auto texture = std::make_shared<engine::Texture>(
        size.width, size.height,
        [folder = folder, name = std::string(path)] { return engine::DecodePng(folder.ReadAllBytes(name)); });
    texture->name = std::string(path);
    textures.emplace(std::string(path), texture);
    return texture;
}

std::shared_ptr<const engine::AudioClip> AssetFolder::LoadClip(std::string_view path,
                                                               const JsonNode* referrer) {
    if (auto it = clips.find(path); it != clips.end())
        return it->second;
    const std::vector<std::uint8_t> bytes = ReadBytes(path, referrer);
    std::shared_ptr<const engine::AudioClip> clip;
    try {
        // The clip is named after the file without folder or extension: "sounds/pop.wav" becomes
        // "pop".
        const std::string name = std::filesystem::path(path).stem().string();
        clip = engine::DecodeAudioClip(bytes, name);
    } catch (const engine::AudioClipError& error) {
        Fail(path, referrer, std::string("is not a readable sound (") + error.what() + ")");
    }
    clips.emplace(std::string(path), clip);
    return clip;
}

// Uses a cache apart from the decoded clips, so one path can be held both ways. The stream is
// opened from the resolved file path, not from bytes read beforehand.
std::shared_ptr<const engine::AudioClip> AssetFolder::LoadStreamedSound(std::string_view path,
                                                                        const JsonNode* referrer) {
    if (auto it = music.find(path); it != music.end())
        return it->second;
    const std::filesystem::path file = Resolve(path, referrer);
    std::shared_ptr<const engine::AudioClip> clip;
    try {
        clip = engine::StreamAudioClip(file);
    } catch (const engine::AudioClipError& error) {
        Fail(path, referrer, std::string("is not a readable sound (") + error.what() + ")");
    }
    music.emplace(std::string(path), clip);
    return clip;
}

std::shared_ptr<const AnimationAsset> AssetFolder::LoadAnimation(std::string_view path,
                                                                 const JsonNode* referrer) {
    if (auto it = animations.find(path); it != animations.end())
        return it->second;
    const std::filesystem::path file = Resolve(path, referrer);
    std::error_code missing;
    // Tested up front so that a missing file is blamed on the field that named it; errors from the
    // loader below are blamed on the animation file.
    if (!std::filesystem::is_regular_file(file, missing))
        Fail(path, referrer, "does not exist");
    std::shared_ptr<const AnimationAsset> animation;
    try {
        // A sound that fails to load becomes a null clip, which the animation loader reports
        // against its soundToPlay field. Capturing `this` suits a resolver that is used only
        // during this call. Sounds found this way land in the clip cache and are shared with
        // direct loads.
        animation = LoadAnimationAsset(file, [this](std::string_view soundPath) {
            try {
                return LoadClip(soundPath);
            } catch (const AssetLoadError&) {
                return std::shared_ptr<const engine::AudioClip>();
            }
        });
    } catch (const AnimationAssetError& error) {
        // The animation loader's message names the field of the file that is wrong.
        throw AssetLoadError(path, "", error.what());
    }
    animations.emplace(std::string(path), animation);
    return animation;
}

} // namespace tintwell
