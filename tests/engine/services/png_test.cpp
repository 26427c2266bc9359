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
