#pragma once

#include "data/BrushesAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "painting/BrushBase.h"

#include <map>
#include <memory>
#include <string>

namespace tintwell {

// The painting screen's pool of live brushes, one per brush name, made on first use from the
// catalogue's templates as children of this object and kept for the app run; and the brush that
// paints.
class BrushFactory : public engine::ComponentOf<BrushFactory> {
public:
    std::shared_ptr<BrushesAsset> availableBrushes;

    // None until the first selection, and after a selection that failed.
    BrushBase* SelectedBrush() const { return selectedBrush.Get(); }

    // Makes the live brush of that exact name the selected one, creating it on first use, and returns
    // it. A name no catalogue entry carries throws std::invalid_argument and leaves none selected.
    BrushBase* SelectBrush(const std::string& brushName);

    // Makes every entry's template, an inactive object named after the brush under `templatesParent`
    // carrying a ShaderBasedBrush with the entry's asset.
    static void MakeBrushTemplates(const BrushesAsset& catalogue, engine::Scene& scene,
                                   engine::Object* templatesParent);

private:
    BrushBase* InstantiateBrushFromTemplate(const BrushBase& brushTemplate);

    engine::Handle<BrushBase> selectedBrush;
    std::map<std::string, engine::Handle<BrushBase>> brushesPool;
};

} // namespace tintwell
