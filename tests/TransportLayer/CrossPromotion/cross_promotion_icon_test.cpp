// Campaign images: a PNG within icon limits is taken; anything else a server
// or a damaged cache could hand over is refused without decoding it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TransportLayer/CrossPromotion/CrossPromotionIcon.h"
#include "support/PngFixtures.h"

using namespace Quillmoor::TransportLayer;
using testing_support::PngChunk;
using testing_support::PngHeader;

namespace {

std::vector<uint8_t> Encoded(int w, int h) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(engine::png::Encode(engine::Image(w, h, {10, 20, 30, 255}), bytes));
  return bytes;
}

}  // namespace

TEST(CrossPromotionIcon, TakesPngsUpToIconSize) {
  for (const auto& [w, h] : {std::pair{1, 1}, {512, 512}, {1024, 1024}, {1024, 3}}) {
    std::string error;
    const auto image = DecodeCrossPromotionIcon(Encoded(w, h), &error);
    ASSERT_TRUE(image) << w << "x" << h << ": " << error;
    EXPECT_EQ(image->Width(), w);
    EXPECT_EQ(image->Height(), h);
  }
}

TEST(CrossPromotionIcon, RefusesWhatIsNotAnIconSizedPng) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  {
    auto b = PngHeader(1, 1);
    PngChunk(b, "tEXt", {'a', 0, 'b'}, 0x7ffffff0u);
    cases.push_back({"a chunk lying about its length", b});
  }
  cases.push_back({"a 16384 x 16384 header", PngHeader(16384, 16384)});
  cases.push_back({"wider than 1024", Encoded(1025, 1)});
  {
    auto b = Encoded(64, 64);
    b.resize(b.size() / 2);
    cases.push_back({"truncated", b});
  }
  {
    auto b = Encoded(64, 64);
    b[b.size() - 20] ^= 0x5a;  // inside the image data: its CRC no longer matches
    cases.push_back({"bad CRC", b});
  }
  {
    const std::string html = "<html><body>Campaign moved</body></html>";
    cases.push_back({"an HTML page", {html.begin(), html.end()}});
  }
  cases.push_back({"empty", {}});
  {
    auto b = Encoded(4, 4);
    b.resize(kCrossPromotionIconMaxBytes + 1, 0);  // trailing bytes past the cap
    cases.push_back({"a file over 2 MiB", b});
  }
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DecodeCrossPromotionIcon(c.bytes, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}
