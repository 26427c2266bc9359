#pragma once
// PNG encode and decode through libpng. Decoding treats every file as
// untrusted: the file size is capped, the image size is capped, and libpng
// allocates from a budget sized to the image it declares, so a file that lies
// about a chunk's length is refused at once instead of costing gigabytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine::png {

struct DecodeLimits {
  size_t maxFileBytes = 32u << 20;  // 32 MiB
  uint32_t maxWidth = 8192;
  uint32_t maxHeight = 8192;
  // On top of the decoded pixels: libpng's own structures, row buffers and
  // the chunks it keeps.
  size_t overheadBytes = 4u << 20;
  // The decoded pixels (width x height x 4) may not pass this: what is left
  // of a budget several pictures share. A picture past it is refused with
  // kOverBudget before any pixel is decoded.
  size_t maxDecodedBytes = SIZE_MAX;
};

// The error of a picture refused for maxDecodedBytes.
inline constexpr const char* kOverBudget = "past the decoded-size budget";

// Writes 8-bit RGBA. Returns false (and says why in *error) on failure.
bool Encode(const Image& image, std::vector<uint8_t>& out, std::string* error = nullptr);
// What a decode cost: the most libpng held at once, the image's own pixels
// not counted.
struct DecodeReport {
  size_t peakLibraryBytes = 0;
};

// Any PNG colour type and depth, converted to 8-bit RGBA.
std::optional<Image> Decode(std::span<const uint8_t> bytes, const DecodeLimits& limits = {},
                            std::string* error = nullptr, DecodeReport* report = nullptr);

bool WriteFile(const Image& image, const std::string& path, std::string* error = nullptr);
std::optional<Image> ReadFile(const std::string& path, const DecodeLimits& limits = {},
                              std::string* error = nullptr);

}  // namespace engine::png
