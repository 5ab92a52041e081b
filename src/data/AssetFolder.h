#pragma once

#include "data/JsonNode.h"
#include "engine/gfx/Texture.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PngCodec.h"

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {
class AudioClip;
}

namespace tintwell {

struct AnimationAsset;

// A parsed asset file; its Root() refers into it.
class JsonDocument {
public:
    JsonDocument(nlohmann::json json, std::string file) : json(std::move(json)), file(std::move(file)) {}
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    JsonNode Root() const { return JsonNode(json, file, ""); }

private:
    nlohmann::json json;
    std::string file;
};

// The shipped assets folder. Paths inside data files are relative to it; a path that is absolute or
// leads outside it is refused. Textures, sounds and animations are loaded once per path and shared,
// so one sprite sheet gives one texture however many sprites cut it. Everything that cannot be read
// throws AssetLoadError naming the file (and, for a path read from a data file, that file and field).
// Main thread only, but for Resolve, ReadJson and ReadTextureSize, which any thread may call.
class AssetFolder {
public:
    // Throws AssetLoadError when the folder does not exist.
    explicit AssetFolder(const std::filesystem::path& root);
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;
    ~AssetFolder();

    const std::filesystem::path& Root() const { return folder.Root(); }

    // The full path of a file of the folder; `referrer` is the data file and field that named it.
    std::filesystem::path Resolve(std::string_view path, const JsonNode* referrer = nullptr) const;

    std::unique_ptr<JsonDocument> ReadJson(std::string_view path, const JsonNode* referrer = nullptr) const;
    // A PNG as an immutable texture named after its path.
    std::shared_ptr<engine::Texture> LoadTexture(std::string_view path, const JsonNode* referrer = nullptr);
    // The size LoadTexture reads from a PNG's header, on any thread: the folder's textures are not
    // touched. Throws as LoadTexture does.
    engine::ImageSize ReadTextureSize(std::string_view path, const JsonNode* referrer = nullptr) const;
    // LoadTexture for a PNG whose size ReadTextureSize read: no file is touched now.
    std::shared_ptr<engine::Texture> LoadTexture(std::string_view path, engine::ImageSize size);
    // An OGG Vorbis or WAV sound.
    std::shared_ptr<const engine::AudioClip> LoadClip(std::string_view path,
                                                      const JsonNode* referrer = nullptr);
    // The same for music and brush sounds: an OGG Vorbis file is streamed while it plays, nothing of it
    // decoded now.
    std::shared_ptr<const engine::AudioClip> LoadStreamedSound(std::string_view path,
                                                               const JsonNode* referrer = nullptr);
    std::shared_ptr<const AnimationAsset> LoadAnimation(std::string_view path,
                                                        const JsonNode* referrer = nullptr);

    // The same, for a field holding the path.
    std::shared_ptr<engine::Texture> LoadTexture(const JsonNode& pathField) {
        return LoadTexture(pathField.String(), &pathField);
    }
    std::shared_ptr<const engine::AudioClip> LoadClip(const JsonNode& pathField) {
        return LoadClip(pathField.String(), &pathField);
    }
    std::shared_ptr<const engine::AudioClip> LoadStreamedSound(const JsonNode& pathField) {
        return LoadStreamedSound(pathField.String(), &pathField);
    }
    std::shared_ptr<const AnimationAsset> LoadAnimation(const JsonNode& pathField) {
        return LoadAnimation(pathField.String(), &pathField);
    }

private:
    static std::filesystem::path ExistingFolder(const std::filesystem::path& root);
    [[noreturn]] static void Fail(std::string_view path, const JsonNode* referrer, std::string_view reason);
    std::vector<std::uint8_t> ReadBytes(std::string_view path, const JsonNode* referrer) const;

    engine::DataFolder folder;
    std::map<std::string, std::shared_ptr<engine::Texture>, std::less<>> textures;
    std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> clips;
    std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> music;
    std::map<std::string, std::shared_ptr<const AnimationAsset>, std::less<>> animations;
};

} // namespace tintwell
