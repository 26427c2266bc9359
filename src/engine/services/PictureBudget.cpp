/*
 * Decodes outside pictures under fixed limits for each one and a byte budget shared by all. Both
 * entry points give the decoder what is left as its cap and pass the outcome to Charge, so the
 * bytes used cannot exceed the total and Left() cannot wrap.
 */
#include "engine/services/PictureBudget.h"

#include <cstring>

namespace engine {

png::DecodeLimits OutsidePictureLimits() {
  png::DecodeLimits limits;
  limits.maxFileBytes = kOutsidePictureMaxFileBytes;
  limits.maxWidth = kOutsidePictureMaxSide;
  limits.maxHeight = kOutsidePictureMaxSide;
  return limits;
}

PictureBudget::Result PictureBudget::Decode(std::span<const uint8_t> bytes) {
  png::DecodeLimits limits = OutsidePictureLimits();
  limits.maxDecodedBytes = Left();
  std::string error;
  std::optional<Image> image = png::Decode(bytes, limits, &error);
  return Charge(std::move(image), std::move(error));
}

PictureBudget::Result PictureBudget::ReadFile(const std::string& path) {
  png::DecodeLimits limits = OutsidePictureLimits();
  limits.maxDecodedBytes = Left();
  std::string error;
  std::optional<Image> image = png::ReadFile(path, limits, &error);
  return Charge(std::move(image), std::move(error));
}

PictureBudget::Result PictureBudget::Charge(std::optional<Image> image, std::string error) {
  Result result;
  if (image) {
    // Four bytes a pixel, the decoder's own measure: 1024x512 costs 2,097,152 bytes. Refused
    // pictures cost nothing.
    used_ += static_cast<std::size_t>(image->Width()) * static_cast<std::size_t>(image->Height()) * 4;
    result.image = std::move(image);
  } else {
    // Recognised by the message text, so the decoder must pass that constant through unaltered.
    result.overBudget = error == png::kOverBudget;
    result.error = std::move(error);
  }
  return result;
}

}  // namespace engine
