// Outside pictures: each is capped in size, and together they share one
// budget of decoded bytes; what passes either is refused before decoding.
#include <gtest/gtest.h>

#include <vector>

#include "engine/services/PictureBudget.h"
#include "engine/services/Png.h"

namespace engine {
namespace {

std::vector<uint8_t> Encoded(int w, int h) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(png::Encode(Image(w, h, {5, 6, 7, 255}), bytes));
  return bytes;
}

TEST(PictureBudget, EachPictureIsCappedAndAllShareOneBudget) {
  PictureBudget budget(2 * 64 * 64 * 4 + 100);
  const auto square = Encoded(64, 64);
  EXPECT_TRUE(budget.Decode(square).image);
  EXPECT_TRUE(budget.Decode(square).image);
  EXPECT_EQ(budget.Used(), 2u * 64 * 64 * 4);
  const PictureBudget::Result third = budget.Decode(square);
  EXPECT_FALSE(third.image);
  EXPECT_TRUE(third.overBudget);
  EXPECT_TRUE(budget.Decode(Encoded(5, 5)).image) << "what still fits is taken";

  PictureBudget roomy;
  const PictureBudget::Result wide = roomy.Decode(Encoded(static_cast<int>(kOutsidePictureMaxSide) + 1, 1));
  EXPECT_FALSE(wide.image);
  EXPECT_FALSE(wide.overBudget) << "refused for its own size: " << wide.error;
  EXPECT_EQ(wide.error, "2049x1 is larger than 2048x2048");
  EXPECT_EQ(roomy.Used(), 0u);
  EXPECT_TRUE(roomy.Decode(Encoded(static_cast<int>(kOutsidePictureMaxSide), 1)).image);
}

}  // namespace
}  // namespace engine
