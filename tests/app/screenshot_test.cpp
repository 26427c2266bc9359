// `vorple --bot --screenshot FILE` plays a match without a display and
// writes a frame of it as a PNG.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/services/Png.h"
#include "support/RunBinary.h"
#include "support/ScratchDir.h"

using testing_support::RunOptions;
using testing_support::RunVorple;

namespace {
// No display here: the dummy video driver renders off screen.
const RunOptions kNoDisplay{.env = {{"SDL_VIDEODRIVER", "dummy"}}};
}  // namespace

TEST(Screenshot, WritesAFullHdPngWithoutADisplay) {
  // Its own folder: other builds may run this test at the same time.
  const testing_support::ScratchDir scratch;
  const auto file = scratch / "shots" / "shot.png";
  const auto run = RunVorple({"--bot", "--screenshot", file.string()}, kNoDisplay);
  ASSERT_EQ(run.code, 0) << run.err;
  std::string error;
  auto image = engine::png::ReadFile(file.string(), {}, &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->Width(), 1920);
  EXPECT_EQ(image->Height(), 1080);
  std::set<uint32_t> colours;
  for (int y = 0; y < image->Height(); y += 7)
    for (int x = 0; x < image->Width(); x += 7) {
      const auto p = image->At(x, y);
      colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
    }
  // A match frame is mostly dark floor; snakes, pellets and the d-pad add
  // the rest (a blank or one-colour frame has a handful of colours).
  EXPECT_GT(colours.size(), 100u) << "the picture looks flat";
}

TEST(Screenshot, UnwritablePathFailsWithAMessage) {
  // A path that cannot be opened, and a full disk that takes the open but
  // not the bytes.
  for (const std::string path : {"/proc/no/such/dir/shot.png", "/dev/full"}) {
    const auto run = RunVorple({"--screenshot", path, "--shot-frames", "1"}, kNoDisplay);
    EXPECT_EQ(run.code, 2) << path << ": " << run.Output();
    EXPECT_NE(run.err.find(path + ": cannot be written"), std::string::npos) << run.Output();
    EXPECT_EQ(run.out.find("screenshot="), std::string::npos) << "no success line: " << run.Output();
    EXPECT_FALSE(run.timedOut);
  }
}

TEST(Screenshot, PicturesAnyScreenAtAnySize) {
  const testing_support::ScratchDir scratch;
  const auto file = scratch / "menu.png";
  const auto run = RunVorple({"--screenshot", file.string(), "--open-screen", "Menu", "--shot-frames", "3", "--shot-size",
                              "1280x720"},
                             kNoDisplay);
  ASSERT_EQ(run.code, 0) << run.Output();
  std::string error;
  auto image = engine::png::ReadFile(file.string(), {}, &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->Width(), 1280);
  EXPECT_EQ(image->Height(), 720);
  // The bottom row of menu buttons: the blue Skins button on the left.
  const auto p = image->At(160, 627);
  EXPECT_GT(p.b, 200) << "no menu drawn";

  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--open-screen", "Lobby"},
                                             std::vector<std::string>{"--shot-size", "12x9"},
                                             std::vector<std::string>{"--shot-size", "wide"}}) {
    std::vector<std::string> args{"--screenshot", (scratch / "bad.png").string()};
    args.insert(args.end(), bad.begin(), bad.end());
    const auto refused = RunVorple(args, kNoDisplay);
    EXPECT_EQ(refused.code, 2) << bad[0] << " " << bad[1] << ": " << refused.Output();
  }
}
