/*
 * Loads a whole set of assets in which one file has been replaced by the fuzz input. The fixture's
 * files are written once and kept for the run, while the scene, the shader registry and the asset
 * folder are new for each input. After the load the replaced file is put back, so an input's
 * outcome doesn't depend on the ones before it.
 */
#include "data/AssetFolder.h"
#include "data/AssetLoadError.h"
#include "data/ShippedAssets.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/ShaderRegistry.h"
#include "painting/PaintingShaders.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/src/data/AssetFixture.h"
#include "tests/support/FileContents.h"

#include <iterator>
#include <string_view>

namespace {

// The first byte picks the authored file the rest replaces in a small but complete set of assets;
// the whole set is then loaded as at start-up.
constexpr std::string_view Files[] = {"pages/Animals-Cat.json", "brushes/Crayon.json",
                                      "colors/Box.json",        "animations/CategorySelected.json",
                                      "categories.json",        "drawings.json",
                                      "brushes/brushes.json",   "ui.json"};

void LoadWith(const std::uint8_t* data, std::size_t size) {
    static tintwell::test::AssetFixture fixture;
    // The comma expression makes the write part of a static's initialization, so it happens on the
    // first call only.
    static const bool written = (fixture.WriteMiniAssets(), true);
    (void)written;
    if (size == 0)
        return;
    // A first byte of 10 gives 10 % 8 = 2, colors/Box.json. An input of that one byte leaves the
    // file empty.
    const std::string_view file = Files[data[0] % std::size(Files)];
    const std::string original = engine::test::ReadFileText(fixture.Root() / file);
    fixture.Write(file, {reinterpret_cast<const char*>(data + 1), size - 1});
    engine::ShaderRegistry shaders;
    tintwell::PaintingShaders::Register(shaders);
    engine::Scene scene;
    engine::Object* templates = scene.CreateObject("Templates");
    tintwell::AssetFolder assets(fixture.Root());
    try {
        tintwell::ShippedAssets::Load(assets, scene, templates, shaders);
    } catch (const tintwell::AssetLoadError&) {
    }
    fixture.Write(file, original);
}

} // namespace

TINTWELL_FUZZ_TARGET(Assets) {
    LoadWith(data, size);
}
