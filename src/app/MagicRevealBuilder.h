#pragma once

#include <filesystem>
#include <memory>

namespace engine {
class Scene;
}

namespace tintwell {

class DrawingsDB;
class HUDController;
class MagicRevealController;
class PaintController;

// The painting screen's magic reveal: its controller beside the paint board, wired to the HUD's wand,
// its stamp (a disc about a child's fingertip wide on the page), twin templates read from the assets
// folder when a reveal opens (and gone with it), and the state dump's "reveal".
MagicRevealController& BuildMagicReveal(engine::Scene& scene, PaintController& paint, HUDController& hud,
                                        std::shared_ptr<const DrawingsDB> drawings,
                                        const std::filesystem::path& assetsRoot);

} // namespace tintwell
