#pragma once

#include "data/AssetFolder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tintwell::test {

// A small assets folder of its own in the test's temporary space, removed afterwards.
class AssetFixture {
public:
    AssetFixture();
    ~AssetFixture();
    AssetFixture(const AssetFixture&) = delete;
    AssetFixture& operator=(const AssetFixture&) = delete;

    const std::filesystem::path& Root() const { return root; }
    void Write(std::string_view path, std::string_view text) const;
    // An RGBA PNG: transparent, with an opaque white square of `inset` pixels' margin when inset >= 0.
    void WritePng(std::string_view path, int width, int height, int inset = -1) const;
    // A short silent mono WAV.
    void WriteSound(std::string_view path) const;
    void Remove(std::string_view path) const;

    // A one-page catalogue: drawings.json naming pages/Animals-Cat.json, its 64 x 32 sheet, two parts
    // and an outline.
    void WriteOnePageCatalogue() const;
    static std::string PageTemplate();
    // Everything a start needs around that page: UI roles, animations, one category, one brush with a
    // colour set of two entries.
    void WriteMiniAssets() const;
    static std::string BrushAsset();
    static std::string ColorSet();
    static std::string Categories();
    static std::string ImportedCategory();

    AssetFolder& Assets();

private:
    std::filesystem::path root;
    std::unique_ptr<AssetFolder> assets;
};

} // namespace tintwell::test
