#pragma once

#include "engine/gfx/PropertyId.h"

// The properties of the brushes' draw material, which the brush writes and the kernel reads at every
// drawn point: named once here.
namespace tintwell::BrushDrawProperties {

inline const engine::PropertyId ShouldRevealTexture{"_Should_Reveal_Texture"};
inline const engine::PropertyId ShouldConnectPoints{"_Should_Connect_Points"};
inline const engine::PropertyId Crispness{"_Crispness"};
inline const engine::PropertyId Brush{"_Brush"};
inline const engine::PropertyId RevealTexture{"_Reveal_Texture"};
inline const engine::PropertyId Strength{"_Strength"};
inline const engine::PropertyId Size{"_Size"};
inline const engine::PropertyId CurrentPoint{"_CurrentPoint"};
inline const engine::PropertyId PreviousPoint{"_PreviousPoint"};
inline const engine::PropertyId BrushRotation{"_BrushRotation"};
inline const engine::PropertyId Color{"_Color"};
inline const engine::PropertyId SpriteRectanglePivot{"_Sprite_Rectangle_Pivot"};
inline const engine::PropertyId SpriteRectangleWidth{"_Sprite_Rectangle_Width"};
inline const engine::PropertyId SpriteRectangleHeight{"_Sprite_Rectangle_Height"};

} // namespace tintwell::BrushDrawProperties
