#pragma once

#include "engine/core/Math.h"

namespace tintwell::AppTheme {

// Sizes are canvas units: the screen's short side is 800 of them whichever way it is turned (1280 x 800
// in landscape at the reference size). A finger-sized target is at least 64 of them (12 mm on a
// 10-inch tablet); the app's smallest is 80.
constexpr engine::Vector2 ReferenceResolution{1280, 800};
constexpr float Margin = 20;
constexpr float ToggleSize = 96;
constexpr float BackButtonSize = 120;
constexpr float ToolButtonSize = 112;
constexpr float CategorySize = 380;
constexpr float CategorySpacing = 40;
constexpr float TileWidth = 192;
constexpr float TileHeight = 256;
constexpr float TileSpacing = 24;
constexpr float PanelRadius = 32;

// Bright and calm: a soft sky for the menu, warm paper for the gallery and the page.
constexpr engine::Color SkyTop{0.53f, 0.81f, 0.98f, 1};
constexpr engine::Color SkyBottom{0.80f, 0.93f, 1.00f, 1};
constexpr engine::Color Paper{1.00f, 0.97f, 0.90f, 1};
constexpr engine::Color PaperShade{0.98f, 0.91f, 0.80f, 1};
constexpr engine::Color PageBackground{0.85f, 0.91f, 0.97f, 1};
constexpr engine::Color Thumbnail{1, 1, 1, 1}; // behind a saved page, where the background is left out
constexpr engine::Color Card{1, 1, 1, 1};
constexpr engine::Color Ink{0.26f, 0.24f, 0.36f, 1};
constexpr engine::Color Shadow{0.20f, 0.22f, 0.35f, 0.22f};
constexpr engine::Color ToggleFace{1, 1, 1, 0.92f};
constexpr engine::Color DoneFace{0.40f, 0.78f, 0.42f, 1};
constexpr engine::Color UndoFace{0.99f, 0.78f, 0.30f, 1};
constexpr engine::Color CleanFace{0.96f, 0.52f, 0.50f, 1};
constexpr engine::Color ReplayFace{0.55f, 0.78f, 0.98f, 1};
constexpr engine::Color ZoomFitFace{0.70f, 0.62f, 0.95f, 1};
constexpr engine::Color WarningFace{0.88f, 0.26f, 0.22f, 1};
constexpr engine::Color SelectedBrush{1.00f, 0.82f, 0.35f, 0.6f};

} // namespace tintwell::AppTheme
