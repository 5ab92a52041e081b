#pragma once

#include "engine/io/Image.h"
#include "painting/pages/LineArt.h"

namespace tintwell {

// Turns any picture of a line drawing (a clean PNG, a scan, a phone photo of a printed colouring
// sheet with uneven light and tinted paper) into clean line art of `longSide` pixels on its longer
// side: scaled, thresholded against its own neighbourhood (Sauvola), and rid of specks too small to
// be lines. Pure: safe on a worker. Throws PageBuildError when no usable lines are left.
LineArt PictureLineArt(const engine::Image& picture, int longSide);

// The line art as a drawing for the page builder: black ink, transparent paper.
engine::Image LineArtImage(const LineArt& art);

} // namespace tintwell
