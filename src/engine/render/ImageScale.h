#pragma once
// Resampling a picture to another size, once, ahead of time (the logo that
// is stamped into every screenshot): each target pixel averages the source
// area it covers (bilinear when the picture grows), weighted by alpha so
// transparent texels lend no colour to the edge.
#include "engine/render/Image.h"

namespace engine {

// An empty picture for a non-positive size or an empty source.
Image ScaleImage(const Image& src, int width, int height);

}  // namespace engine
