// PNG round trip, and untrusted files refused without decoding what they
// claim: a chunk lying about its length, an image claiming a huge size, a
// cut-off file, a file that is not a PNG.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/Png.h"
#include "support/PngFixtures.h"

using namespace engine;

using testing_support::PngChunk;
using testing_support::PngHeader;

TEST(Png, RoundTripKeepsEveryPixelAndAlpha) {
  Image image(37, 19);
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      image.Set(x, y, {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 13), static_cast<uint8_t>(x ^ y),
                       static_cast<uint8_t>((x * y) & 0xff)});
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(png::Encode(image, bytes));
  std::string error;
  auto decoded = png::Decode(bytes, {}, &error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(*decoded, image);
}

TEST(Png, HostileFilesAreRefused) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  {  // a text chunk claiming two gigabytes, in a 57-byte file
    auto b = PngHeader(1, 1);
    PngChunk(b, "tEXt", {'a', 0, 'b'}, 0x7ffffff0u);
    cases.push_back({"lying text chunk", b});
  }
  {  // a compressed text chunk claiming far more than the file
    auto b = PngHeader(1, 1);
    PngChunk(b, "zTXt", {'a', 0, 0, 0x78, 0x9c}, 0x40000000u);
    cases.push_back({"lying zTXt chunk", b});
  }
  cases.push_back({"huge image", PngHeader(100000, 100000)});
  {
    auto b = PngHeader(4, 4);
    b.resize(b.size() - 5);
    cases.push_back({"cut off", b});
  }
  cases.push_back({"not a png", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}});
  cases.push_back({"empty", {}});

  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(png::Decode(c.bytes, {}, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(Png, FileOverTheSizeCapIsNotRead) {
  png::DecodeLimits limits;
  limits.maxFileBytes = 16;
  Image image(8, 8, {1, 2, 3, 255});
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(png::Encode(image, bytes));
  std::string error;
  EXPECT_FALSE(png::Decode(bytes, limits, &error));
  EXPECT_EQ(error, "file too large");
}

namespace {

// A 1x1 RGBA picture with the given chunks between its header and pixels.
std::vector<uint8_t> OnePixelWith(const std::vector<std::pair<const char*, std::vector<uint8_t>>>& chunks) {
  Image one(1, 1, {1, 2, 3, 255});
  std::vector<uint8_t> plain;
  EXPECT_TRUE(png::Encode(one, plain));
  // Encode writes IHDR first: 8 signature bytes and 25 of IHDR.
  std::vector<uint8_t> out(plain.begin(), plain.begin() + 33);
  for (const auto& [type, data] : chunks) PngChunk(out, type, data, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), plain.begin() + 33, plain.end());
  return out;
}

// A zlib stream of `n` zero bytes in stored (uncompressed) blocks, built by
// hand so the test needs no compressor; it inflates to exactly `n` bytes.
std::vector<uint8_t> Stored(size_t n) {
  std::vector<uint8_t> z = {0x78, 0x01};
  while (n > 0) {
    const uint16_t len = static_cast<uint16_t>(std::min<size_t>(n, 65535));
    n -= len;
    z.push_back(n == 0 ? 1 : 0);
    z.insert(z.end(), {static_cast<uint8_t>(len), static_cast<uint8_t>(len >> 8), static_cast<uint8_t>(~len),
                       static_cast<uint8_t>(~len >> 8)});
    z.insert(z.end(), len, 0);
  }
  return z;  // no Adler checksum: skipped text never gets that far
}

}  // namespace

TEST(Png, TextAndProfileChunksAreSkippedUninflated) {
  const std::vector<uint8_t> packed = Stored(3u << 20);
  std::vector<uint8_t> ztxt = {'k', 0, 0};
  ztxt.insert(ztxt.end(), packed.begin(), packed.end());
  std::vector<uint8_t> itxt = {'k', 0, 1, 0, 0, 0};
  itxt.insert(itxt.end(), packed.begin(), packed.end());
  std::vector<uint8_t> iccp = {'p', 0, 0};
  iccp.insert(iccp.end(), packed.begin(), packed.end());
  for (const auto& [type, data] : {std::pair{"zTXt", ztxt}, std::pair{"iTXt", itxt}, std::pair{"iCCP", iccp}}) {
    const std::vector<uint8_t> bytes = OnePixelWith({{type, data}});
    std::string error;
    png::DecodeReport report;
    const auto image = png::Decode(bytes, {}, &error, &report);
    ASSERT_TRUE(image) << type << ": " << error;
    EXPECT_EQ(image->At(0, 0), (Pixel{1, 2, 3, 255})) << type;
    EXPECT_LT(report.peakLibraryBytes, 1u << 20) << type << ": its 3 MiB were inflated";
  }
}

TEST(Png, APicturePastTheDecodedBudgetIsRefusedBeforeItsPixels) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(png::Encode(Image(64, 64, {9, 9, 9, 255}), bytes));
  png::DecodeLimits limits;
  limits.maxDecodedBytes = 64 * 64 * 4 - 1;
  std::string error;
  EXPECT_FALSE(png::Decode(bytes, limits, &error));
  EXPECT_EQ(error, png::kOverBudget);
  limits.maxDecodedBytes = 64 * 64 * 4;
  EXPECT_TRUE(png::Decode(bytes, limits, &error)) << error;
}
