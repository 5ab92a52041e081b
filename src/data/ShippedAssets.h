#pragma once

#include "data/AnimationAsset.h"
#include "data/BrushesAsset.h"
#include "data/CategoryDescriptor.h"
#include "data/DrawingsDB.h"
#include "data/UiAssets.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
class Scene;
class ShaderRegistry;
} // namespace engine

namespace tintwell {

class AssetFolder;

// Everything the app ships, loaded at start. The app refuses to start on broken shipped data rather
// than run half-loaded: Load throws AssetLoadError at the first file that cannot be used.
struct ShippedAssets {
    // The animation files by use (docs/assets.md), every one of which Load requires.
    static constexpr std::string_view AnimationUses[] = {
        "BrushItemSelected", "BrushItemDeselected", "ColorItemSelected",       "CategorySelected",
        "DoneButtonShown",   "DoneButtonPressed",   "ParentalGateWrongAnswer", "CrossPromoShown"};

    DrawingsDB drawings;
    std::shared_ptr<BrushesAsset> brushes;
    std::vector<CategoryDescriptor> categories;
    // The category of the pages made from the user's own pictures, after the shipped ones.
    CategoryDescriptor importedCategory;
    UiAssets ui;
    std::map<std::string, std::shared_ptr<const AnimationAsset>, std::less<>> animations;

    // Artwork templates go under `templatesParent`, an object that is never shown (the brush factory
    // makes the brushes' templates from `brushes`). The draw shaders the brushes name must be registered in
    // `shaders`. Besides each file, it checks that the catalogue and the categories agree: every drawing
    // belongs to a category, every category has a drawing, and each category's position is the catalogue's
    // index of its key. The imported pages' category, which has no shipped drawings, must match none either.
    static ShippedAssets Load(AssetFolder& assets, engine::Scene& scene, engine::Object* templatesParent,
                              const engine::ShaderRegistry& shaders);

    // Throws std::out_of_range naming the use when there is none.
    const std::shared_ptr<const AnimationAsset>& Animation(std::string_view use) const;
};

} // namespace tintwell
