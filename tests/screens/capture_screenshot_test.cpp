// The match screenshot (a 4:5 crop with the logo stamped in) and the skin
// shot, over a stand-in frame: the crop for wide and narrow screens, the
// logo's place counted from the bottom row, pictures that outlive the next
// capture while shown, and a run with nothing drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/services/Png.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "match/MatchTestScene.h"
#include "packages/sdk/ShareFolder.h"
#include "TransportLayer/Services/Production/ShareMediaManager.h"
#include "TransportLayer/TransportLayer.h"
#include "screens/ShareScreenshotScreen.h"
#include "support/ScratchDir.h"
#include "progression/SkinStoreManager.h"
#include "screens/CaptureScreenshot.h"
#include "screens/CongratsScreen.h"
#include "screens/MenuScreen.h"
#include "screens/UIScreenController.h"
#include "screens/Utils.h"

namespace vorple {
namespace {

// A drawn frame of one colour, a texture store of name -> picture, and
// off-screen pictures of a colour per call.
class FakeCapture : public engine::FrameCapture {
 public:
  FakeCapture(int w, int h) : frame(w, h, {10, 20, 30, 255}) {}
  void FrameSize(int& w, int& h) const override {
    w = frame.Width();
    h = frame.Height();
  }
  bool ReadFrame(engine::PixelRect a, engine::Image& out) override {
    lastRead = a;
    if (a.x < 0 || a.y < 0 || a.x + a.width > frame.Width() || a.y + a.height > frame.Height()) return false;
    out = engine::Image(a.width, a.height);
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) out.Set(x, y, frame.At(a.x + x, a.y + y));
    return true;
  }
  bool RenderToImage(const engine::DrawList& list, int w, int h, engine::Image& out) override {
    ++renders;
    lastTextures.clear();
    for (const auto& c : list.Commands()) lastTextures.emplace_back(list.TextureName(c.texture));
    out = engine::Image(w, h, {static_cast<uint8_t>(renders), 0, 0, 255});
    return true;
  }
  const engine::Image* FindTexture(std::string_view name) const override {
    auto it = textures.find(std::string(name));
    return it == textures.end() ? nullptr : &it->second;
  }
  void PublishTexture(const std::string& name, const engine::Image& image) override { textures[name] = image; }

  engine::Image frame;
  engine::PixelRect lastRead;
  int renders = 0;
  std::vector<std::string> lastTextures;
  std::map<std::string, engine::Image> textures;
};

TEST(ScreenshotCrop, IsACentredFourByFiveCut) {
  struct Case {
    int w, h;
    engine::PixelRect crop;
  } cases[] = {
      {1920, 1080, {528, 0, 864, 1080}},
      {2560, 1440, {704, 0, 1152, 1440}},
      {800, 1200, {0, 100, 800, 1000}},  // narrower than 4:5: full width, centred vertically
      {803, 1200, {1, 100, 800, 1000}},   // width rounded down to a multiple of 4
      {0, 1080, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ScreenshotCrop(c.w, c.h), c.crop) << c.w << "x" << c.h;
}

class CaptureTest : public ::testing::Test {
 protected:
  void Build(int w, int h) {
    fake = std::make_unique<FakeCapture>(w, h);
    // A 40 x 20 logo: opaque white on its top half, transparent below.
    engine::Image logo(40, 20);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 40; ++x) logo.Set(x, y, {255, 255, 255, 255});
    fake->textures["logo"] = logo;
    provide = std::make_unique<engine::ScopedService<engine::FrameCapture>>(fake.get());
    engine::SceneObject& o = scene.CreateObject("Capture");
    capture = &o.AddComponent<CaptureScreenshot>();
    capture->referenceWidth = w / 2;  // the screen is twice the design size
    capture->paddingY = 15;
    auto& store = scene.CreateObject("Store").AddComponent<SkinStoreManager>();
    for (int i = 0; i < 3; ++i) {
      SkinObject skin;
      skin.name = "Skin" + std::to_string(i);
      skin.skinSprites.headSprite.texture = skin.name + "_Head";
      skin.skinSprites.tailSprite.texture = skin.name + "_Tail";
      store.skinObjects.push_back(skin);
    }
    scene.Step(1.0f / 60);
  }
  void Run(engine::Routine r) {
    capture->StartRoutine(std::move(r));
    scene.Step(1.0f / 60);
  }

  engine::Scene scene;
  std::unique_ptr<FakeCapture> fake;
  std::unique_ptr<engine::ScopedService<engine::FrameCapture>> provide;
  CaptureScreenshot* capture = nullptr;
};

TEST_F(CaptureTest, TheLogoIsScaledOnceAndStampedCentredAboveTheBottom) {
  Build(1920, 1080);
  EXPECT_EQ(capture->IconWidth(), 80);
  EXPECT_EQ(capture->IconHeight(), 40);
  EXPECT_EQ(capture->ScaledPaddingY(), 30);
  Run(capture->TakeScreenshotWithLogoRoutine());
  const Picture shot = capture->ScreenshotWithLogoTexture();
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->Width(), 864);
  ASSERT_EQ(shot->Height(), 1080);
  EXPECT_EQ(fake->lastRead, (engine::PixelRect{528, 0, 864, 1080}));
  // Rows counted from the bottom, as the logo's are: the logo's top half
  // (rows 20..39 of 40) is opaque white, from row paddingY + 20 up (the
  // two rows where the halves meet are blended by the scaling).
  const auto fromBottom = [&](int x, int y) { return shot->At(x, shot->Height() - 1 - y); };
  const int left = (864 - 80) / 2;
  const engine::Pixel white{255, 255, 255, 255}, frame{10, 20, 30, 255};
  EXPECT_EQ(fromBottom(left, 30 + 22), white);
  EXPECT_EQ(fromBottom(left + 79, 30 + 39), white);
  EXPECT_EQ(fromBottom(left, 30 + 17), frame);       // the transparent half leaves the frame
  EXPECT_EQ(fromBottom(left - 1, 30 + 30), frame);   // left of the logo
  EXPECT_EQ(fromBottom(left + 80, 30 + 30), frame);  // right of it
  EXPECT_EQ(fromBottom(left, 30 + 40), frame);       // above it
  EXPECT_TRUE(fake->textures.count(CaptureScreenshot::kScreenshotTexture));
}

TEST_F(CaptureTest, ALogoWiderThanANarrowCropIsClippedToIt) {
  Build(60, 1200);  // crop 60 x 75; the logo, scaled to 80 x 40, overhangs both sides
  Run(capture->TakeScreenshotWithLogoRoutine());
  const Picture shot = capture->ScreenshotWithLogoTexture();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->Width(), 60);
  EXPECT_EQ(shot->Height(), 75);
  const engine::Pixel white{255, 255, 255, 255};
  EXPECT_EQ(shot->At(0, 75 - 1 - (30 + 25)), white);
  EXPECT_EQ(shot->At(59, 75 - 1 - (30 + 25)), white);
}

TEST_F(CaptureTest, ANewCaptureLeavesAPictureStillShownAlive) {
  Build(1920, 1080);
  Run(capture->TakeScreenshotWithLogoRoutine());
  const Picture shown = capture->ScreenshotWithLogoTexture();
  fake->frame.Fill(engine::Color{1, 0, 0, 1});
  Run(capture->TakeScreenshotWithLogoRoutine());
  ASSERT_TRUE(shown);
  EXPECT_NE(shown, capture->ScreenshotWithLogoTexture());
  EXPECT_EQ(shown->At(0, 0), (engine::Pixel{10, 20, 30, 255}));
}

TEST_F(CaptureTest, ASecondSkinShotReplacesTheFirstAndCarriesItsName) {
  Build(1920, 1080);
  int done = 0;
  capture->TakeSkinShoot(0, [&] { ++done; });
  scene.Step(1.0f / 60);
  const Picture first = capture->SkinShotTexture();
  EXPECT_EQ(capture->SkinShotName(), "Skin0");
  capture->TakeSkinShoot(2, [&] { ++done; });
  scene.Step(1.0f / 60);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(capture->SkinShotName(), "Skin2");
  ASSERT_TRUE(first && capture->SkinShotTexture());
  EXPECT_NE(first, capture->SkinShotTexture());
  EXPECT_EQ(fake->lastTextures, (std::vector<std::string>{"Skin2_Tail", "Skin2_Head"}));
}

TEST(CaptureWithoutDrawing, TakesNothingAndWarnsOnce) {
  engine::CaptureSink log;
  engine::Scene scene;
  auto& capture = scene.CreateObject("Capture").AddComponent<CaptureScreenshot>();
  scene.Step(1.0f / 60);
  int done = 0;
  capture.TakeScreenshotWithLogo();
  capture.TakeSkinShoot(0, [&] { ++done; });
  scene.Step(1.0f / 60);
  EXPECT_FALSE(capture.ScreenshotWithLogoTexture());
  EXPECT_FALSE(capture.SkinShotTexture());
  EXPECT_EQ(done, 1);  // the caller still hears the end
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The share screen shows the last screenshot and says where a share went.
TEST(ShareScreenshotScreen, SharesTheShownPictureAndSaysWhereItWent) {
  testing_support::ScratchDir dir;
  packages::sdk::ShareFolder folder(dir.Path());
  engine::ScopedService<packages::sdk::ShareFolder> provideFolder(&folder);
  Quillmoor::TransportLayer::Production::ShareMediaManager share(&folder);
  Quillmoor::TransportLayer::TransportLayer::ShareMediaManager = &share;
  std::string choose;
  folder.OnShared.AddListener([&](const packages::sdk::ShareResult&) {
    choose = ReadText(std::filesystem::path(folder.LastResult().path).replace_extension(".txt"));
  });
  testing::MatchTestScene t;
  FakeCapture fake(1920, 1080);
  engine::ScopedService<engine::FrameCapture> provide(&fake);
  t.Step();
  ShareScreenshotScreen& screen = *t.ui->screenshotScreen;

  engine::CaptureSink log;
  t.ui->OpenScreenshot();  // nothing captured yet
  t.Step();
  screen.instButton->onClick.Invoke();
  EXPECT_TRUE(log.Contains("null"));
  EXPECT_TRUE(choose.empty());

  t.match.Parts().capture->TakeScreenshotWithLogo();
  t.Step();
  t.ui->OpenScreenshot();
  EXPECT_EQ(screen.ssImage->texture, CaptureScreenshot::kScreenshotTexture);
  screen.instButton->onClick.Invoke();
  EXPECT_EQ(choose.rfind("choose: Hey! Look at that awesome screenshot from #vorpleio ! \n", 0), 0u) << choose;
  const auto saved = engine::png::ReadFile(folder.LastResult().path);
  ASSERT_TRUE(saved) << "the picture itself is kept";
  EXPECT_EQ(saved->Width(), 864);
  EXPECT_EQ(screen.statusText->text.rfind("Saved to " + (dir.Path() / "share").string(), 0), 0u) << screen.statusText->text;

  // The folder gone bad: the screen says so and reports nothing as saved.
  std::filesystem::remove_all(dir.Path() / "share");
  std::ofstream(dir.Path() / "share") << "not a folder";
  screen.instButton->onClick.Invoke();
  EXPECT_EQ(screen.statusText->text, "Could not save the picture");
  Quillmoor::TransportLayer::TransportLayer::ShareMediaManager = nullptr;
}

// Keeps what each share was given.
class RecordingShares final : public Quillmoor::TransportLayer::IShareMediaManager {
 public:
  struct Share {
    std::string how, chooseText, message;
    Picture picture;
  };
  std::vector<Share> shares;
  void ShareOnInstagram(std::string_view c, std::string_view m, const Quillmoor::TransportLayer::ShareImage& p,
                        Quillmoor::TransportLayer::InstagramShareType type) override {
    shares.push_back({"instagram " + std::to_string(static_cast<int>(type)), std::string(c), std::string(m), p});
  }
  void ShareOnTwitter(std::string_view, std::string_view, const Quillmoor::TransportLayer::ShareImage&,
                      Quillmoor::TransportLayer::TwitterShareType) override {}
  void ShareOnFacebook(std::string_view, std::string_view, const Quillmoor::TransportLayer::ShareImage&,
                       Quillmoor::TransportLayer::FacebookShareType) override {}
  void NativeShare(std::string_view c, std::string_view m, const Quillmoor::TransportLayer::ShareImage& p) override {
    shares.push_back({"native", std::string(c), std::string(m), p});
  }
};

// The congratulations share a shot of the new skin (drawn once, then
// reused), and the menu shares its link with no picture.
TEST(ServiceLayerShares, TheNewSkinsShotAndTheMenusLinkGoThroughTheShareManager) {
  RecordingShares shares;
  Quillmoor::TransportLayer::TransportLayer::ShareMediaManager = &shares;
  testing::MatchTestScene t;
  FakeCapture fake(1920, 1080);
  engine::ScopedService<engine::FrameCapture> provide(&fake);
  t.Step();
  CongratsScreen& congrats = *t.ui->congratsScreen;
  congrats.currentIndex = 2;
  congrats.nameOfSkin = SkinStoreManager::SkinStore()[2].name;

  congrats.instagramButton->onClick.Invoke();
  EXPECT_FALSE(congrats.instagramButton->interactable) << "off until the shot is shared";
  EXPECT_TRUE(shares.shares.empty());
  t.Step();
  ASSERT_EQ(shares.shares.size(), 1u);
  EXPECT_TRUE(congrats.instagramButton->interactable);
  const RecordingShares::Share first = shares.shares[0];
  EXPECT_EQ(first.how, "instagram 0");
  EXPECT_EQ(first.chooseText, "Hey! Check out #vorpleio. I've got a new skin! ");
  EXPECT_EQ(first.message, Utils::StorePageURL());
  ASSERT_TRUE(first.picture);
  EXPECT_EQ(first.picture, t.match.Parts().capture->SkinShotTexture());
  congrats.instagramButton->onClick.Invoke();  // the same skin: shared again at once, not redrawn
  ASSERT_EQ(shares.shares.size(), 2u);
  EXPECT_EQ(shares.shares[1].picture, first.picture);
  EXPECT_EQ(fake.renders, 1);

  t.ui->menuScreen->shareButton->onClick.Invoke();
  ASSERT_EQ(shares.shares.size(), 3u);
  EXPECT_EQ(shares.shares[2].how, "native");
  EXPECT_EQ(shares.shares[2].chooseText, "Share...");
  EXPECT_EQ(shares.shares[2].message, "Best snake game on the market! Join #vorpleio " + std::string(Utils::StorePageURL()));
  EXPECT_FALSE(shares.shares[2].picture);
  Quillmoor::TransportLayer::TransportLayer::ShareMediaManager = nullptr;
}

}  // namespace
}  // namespace vorple
