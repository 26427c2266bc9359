/*
 * Binds the engine's PNG decoder to the icon limits, so each decode made here has the same caps on
 * file size, width and height.
 */
#include "TransportLayer/CrossPromotion/CrossPromotionIcon.h"

namespace Quillmoor::TransportLayer {

engine::png::DecodeLimits CrossPromotionIconLimits() {
  engine::png::DecodeLimits limits;
  limits.maxFileBytes = kCrossPromotionIconMaxBytes;
  limits.maxWidth = kCrossPromotionIconMaxSide;
  limits.maxHeight = kCrossPromotionIconMaxSide;
  return limits;
}

std::optional<engine::Image> DecodeCrossPromotionIcon(std::span<const uint8_t> bytes, std::string* error) {
  return engine::png::Decode(bytes, CrossPromotionIconLimits(), error);
}

}  // namespace Quillmoor::TransportLayer
