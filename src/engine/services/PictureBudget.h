#pragma once
// Pictures from outside the program (art overrides, downloaded images) are
// decoded under two limits: each picture is capped at a size that fits what
// the game draws with it, and all of them together share one budget of
// decoded bytes. A picture past either is refused before its pixels are
// decoded, so a folder of huge files costs milliseconds, not gigabytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/render/Image.h"
#include "engine/services/Png.h"

namespace engine {

// The largest side of one outside picture: twice the widest picture the game
// draws for itself (the 1024-pixel logo); 16 MiB decoded.
inline constexpr uint32_t kOutsidePictureMaxSide = 2048;
// A compressed file past this is refused unread.
inline constexpr std::size_t kOutsidePictureMaxFileBytes = 16u << 20;
// Decoded bytes all outside pictures of one run may take together.
inline constexpr std::size_t kOutsidePicturesBudgetBytes = 256u << 20;

// The per-picture limits, with no share of a budget.
png::DecodeLimits OutsidePictureLimits();

class PictureBudget {
 public:
  explicit PictureBudget(std::size_t totalBytes = kOutsidePicturesBudgetBytes) : total_(totalBytes) {}

  struct Result {
    std::optional<Image> image;
    bool overBudget = false;  // refused only because the budget is spent
    std::string error;        // why it was refused
  };
  // Decodes within the per-picture limits and what is left of the budget,
  // and charges the budget for a picture it keeps.
  Result Decode(std::span<const uint8_t> bytes);
  Result ReadFile(const std::string& path);

  std::size_t Total() const { return total_; }
  std::size_t Used() const { return used_; }
  std::size_t Left() const { return total_ - used_; }

 private:
  Result Charge(std::optional<Image> image, std::string error);

  std::size_t total_;
  std::size_t used_ = 0;
};

}  // namespace engine
