// The generated art: every picture the game names exists and has content;
// heads are see-through around the silhouette; tail textures are the same
// on both edges (round joins rely on it); a PNG in the art folder replaces a
// picture and a broken one is skipped with a warning naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Art.h"
#include "progression/SkinCatalogue.h"
#include "progression/SkinStoreManager.h"
#include "engine/core/Log.h"
#include "engine/services/Png.h"
#include "support/ScratchDir.h"

using namespace vorple::app;
namespace art = vorple::art;
using engine::Image;
using engine::Pixel;

namespace {
// The tests fill a texture store with generated art, look pictures up by name and check their
// pixels. Width serves as the mark of origin: overrides are written in sizes the drawn pictures
// don't have, so a lookup shows which of the two won. A pixel counts as visible only above an
// alpha of 24, so a picture of faint haze is treated as empty.
int VisiblePixels(const Image& img) {
  int n = 0;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) n += img.At(x, y).a > 24;
  return n;
}
}  // namespace

TEST(Art, EveryNamedPictureIsThere) {
  engine::TextureStore store;
  AddGeneratedArt(store);
  std::vector<std::string> names = {std::string(art::kPlain), std::string(art::kHeadMask),
                                    std::string(art::kArenaSafe), std::string(art::kArenaWarning),
                                    std::string(art::kArenaDanger), std::string(art::kGlow),
                                    std::string(art::kDpadBase), std::string(art::kDpadArrow),
                                    std::string(art::kDpadKnob), std::string(art::kLogo)};
  for (const char* icon : art::kIcons) names.emplace_back(icon);
  // The names below are made from the index, so the skin list and the constant the scene uses must
  // agree in length.
  ASSERT_EQ(DefaultSkins().size(), static_cast<size_t>(art::kSkinLooks)) << "the scene names this many looks";
  for (size_t s = 0; s < DefaultSkins().size(); ++s) {
    names.push_back(art::HeadName(static_cast<int>(s)));
    names.push_back(art::TailName(static_cast<int>(s)));
  }
  for (int k = 0; k < art::kPelletColors; ++k) names.push_back(art::PelletName(k));
  for (const auto& name : names) {
    // Checked with ASSERT because the next line dereferences the pointer.
    const Image* img = store.Find(name);
    ASSERT_NE(img, nullptr) << name;
    // More than a fiftieth of the area must be visible: over 200 pixels for a 100 by 100 picture.
    EXPECT_GT(VisiblePixels(*img), img->Width() * img->Height() / 50) << name << " is (nearly) empty";
  }
}

TEST(Art, HeadsAndTailsFitTheRenderer) {
  engine::TextureStore store;
  // Skin 3 is drawn into slot 0; the texture names follow the slot and not the skin's place in the
  // list.
  AddSkinArt(store, 0, DefaultSkins()[3]);
  const Image& head = *store.Find(art::HeadName(0));
  // Two opposite corners must be fully clear and the centre fully opaque.
  EXPECT_EQ(head.At(0, 0).a, 0);
  EXPECT_EQ(head.At(head.Width() - 1, head.Height() - 1).a, 0);
  EXPECT_EQ(head.At(head.Width() / 2, head.Height() / 2).a, 255);
  const Image& tail = *store.Find(art::TailName(0));
  // Row y is compared with its mirror, so 0 goes with the last row; half the height covers every
  // pair.
  for (int y = 0; y < tail.Height() / 2; ++y)
    for (int x = 0; x < tail.Width(); ++x) EXPECT_EQ(tail.At(x, y), tail.At(x, tail.Height() - 1 - y)) << x << "," << y;
}

TEST(Art, PngsInTheArtFolderReplacePictures) {
  const auto dir = std::filesystem::temp_directory_path() / "vorple_art_test";
  // A run that was cut short may have left files here, and an old PNG would replace a picture.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Three pixels wide, so the logo's width below tells the override from the drawn one.
  ASSERT_TRUE(engine::png::WriteFile(Image(3, 3, {9, 8, 7, 255}), (dir / "logo.png").string()));
  // The name fits a picture but the content can't be decoded, so the loader has to fall back and
  // warn.
  std::ofstream(dir / "glow.png") << "not a png";
  engine::CaptureSink log;
  engine::TextureStore store;
  AddGeneratedArt(store, dir.string());
  EXPECT_EQ(store.Find(art::kLogo)->Width(), 3);
  EXPECT_GT(store.Find(art::kGlow)->Width(), 3);  // drawn instead
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "glow.png"));
  std::filesystem::remove_all(dir);
}

TEST(Art, OverridesPastTheirBudgetAreDrawnWithOneWarning) {
  testing_support::ScratchDir dir;
  // Six overrides of 32x32 (4 KiB each decoded) against a budget of four.
  const std::vector<std::string> names = {art::HeadName(0), art::HeadName(1), art::HeadName(2),
                                          art::HeadName(3), art::HeadName(4), art::HeadName(5)};
  for (const auto& name : names) ASSERT_TRUE(engine::png::WriteFile(Image(32, 32, {1, 1, 1, 255}), (dir / (name + ".png")).string()));
  // And one wider than any outside picture may be.
  ASSERT_TRUE(engine::png::WriteFile(Image(static_cast<int>(engine::kOutsidePictureMaxSide) + 1, 1, {1, 1, 1, 255}),
                                     (dir / "logo.png").string()));
  engine::CaptureSink log;
  engine::TextureStore store;
  // The budget is 4 * 32 * 32 * 4 = 16384 bytes, and each head takes 32 * 32 * 4 = 4096 once
  // decoded. Six would need 24576, so four fit and two are drawn.
  AddGeneratedArt(store, dir.Path().string(), nullptr, 4 * 32 * 32 * 4);
  int overridden = 0;
  // Each comparison adds 0 or 1. The count works because drawn heads are not 32 wide.
  for (const auto& name : names) overridden += store.Find(name)->Width() == 32;
  EXPECT_EQ(overridden, 4);
  EXPECT_NE(store.Find(art::kLogo)->Width(), static_cast<int>(engine::kOutsidePictureMaxSide) + 1);
  // Two heads go past the budget but share one warning, so the total stays at 2.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2) << "one for the budget, one for the wide logo";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "budget"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "logo.png"));
}

TEST(Art, TheCatalogueDrawsEverySkinAndBadgeAndAPngStillWins) {
  const auto catalogue = vorple::LoadSkinCatalogueFile(VORPLE_SOURCE_DIR "/assets/scene/skins.json");
  // Stops before the settings are dereferenced; on failure the loader's error is shown.
  ASSERT_TRUE(catalogue.settings) << catalogue.error;
  // Refers into the catalogue, which must stay alive while the store is filled from it.
  const auto& looks = catalogue.settings->looks;
  const auto dir = std::filesystem::temp_directory_path() / "vorple_skin_art_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Small enough that the visibility limit in the loop rounds down to zero (25 / 50), so this
  // opaque picture passes that check as well.
  ASSERT_TRUE(engine::png::WriteFile(Image(5, 5, {1, 2, 3, 255}), (dir / "head_3.png").string()));
  engine::TextureStore store;
  AddGeneratedArt(store, dir.string(), &looks);
  for (int i = 0; i < static_cast<int>(looks.size()); ++i)
    for (const std::string& name : {art::HeadName(i), art::TailName(i), vorple::SkinDropTexture(i)}) {
      const Image* img = store.Find(name);
      ASSERT_NE(img, nullptr) << name;
      EXPECT_GT(VisiblePixels(*img), img->Width() * img->Height() / 50) << name;
    }
  EXPECT_EQ(store.Find(art::HeadName(3))->Width(), 5) << "the PNG of that name wins";
  namespace N = vorple::SkinArtNames;
  // These pictures belong to the store screens and not to one look, so they are looked up by their
  // fixed names; only their presence is checked.
  for (const char* name : {N::Lock, N::VideoLock, N::FacebookLock, N::TwitterLock, N::YoutubeLock, N::InstagramLock,
                           N::FacebookButton, N::TwitterButton, N::YoutubeButton, N::InstagramButton, N::Rounded,
                           N::Pill, N::Wheel, N::WheelPointer})
    EXPECT_NE(store.Find(name), nullptr) << name;
  // Each pattern is its own cross-section, and the tail's two rims match.
  const Image& stripes = *store.Find(art::TailName(0));
  const Image& zigzag = *store.Find(art::TailName(8));
  // One pixel at the same place in both tails is enough to show that the two patterns are not
  // drawn alike.
  EXPECT_NE(stripes.At(8, 18), zigzag.At(8, 18));
  // Compares a single column with its mirror, top row against bottom row and so on inwards.
  for (int y = 0; y < zigzag.Height() / 2; ++y) EXPECT_EQ(zigzag.At(3, y), zigzag.At(3, zigzag.Height() - 1 - y)) << y;
  std::filesystem::remove_all(dir);
}
