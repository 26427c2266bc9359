#pragma once
// Hand-made PNG bytes for decoder tests: chunks with correct CRCs whose
// declared length may lie, and a bare signature + IHDR of any size.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace testing_support {

inline uint32_t PngCrc(const uint8_t* data, size_t n, uint32_t crc = 0xffffffffu) {
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc;
}

inline void PngBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// A chunk with a correct CRC; `declaredLength` may lie about the data's size.
inline void PngChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data,
                     uint32_t declaredLength) {
  PngBe32(out, declaredLength);
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  PngBe32(out, PngCrc(typed.data(), typed.size()) ^ 0xffffffffu);
}

// Signature and an 8-bit RGBA IHDR of w x h.
inline std::vector<uint8_t> PngHeader(uint32_t w, uint32_t h) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> ihdr;
  PngBe32(ihdr, w);
  PngBe32(ihdr, h);
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  PngChunk(out, "IHDR", ihdr, 13);
  return out;
}

}  // namespace testing_support
