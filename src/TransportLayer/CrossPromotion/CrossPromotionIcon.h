#pragma once
// A campaign's image, from a download or the local cache. It is outside
// input twice over (the server names the URL, the bytes come from anywhere),
// so only PNG is taken, through the engine's bounded decoder, and only at
// icon size: a file of at most 2 MiB showing at most 1024 x 1024 pixels.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/render/Image.h"
#include "engine/services/Png.h"

namespace Quillmoor::TransportLayer {

inline constexpr size_t kCrossPromotionIconMaxBytes = 2u << 20;
inline constexpr uint32_t kCrossPromotionIconMaxSide = 1024;

engine::png::DecodeLimits CrossPromotionIconLimits();

// The image, or nothing with the decoder's reason in *error.
std::optional<engine::Image> DecodeCrossPromotionIcon(std::span<const uint8_t> bytes, std::string* error = nullptr);

}  // namespace Quillmoor::TransportLayer
