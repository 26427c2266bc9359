// The promotion button on its own panel, fed by a scripted client: hidden
// until an icon arrives, the slide and the pulse, a new session, coming back
// to a screen whose campaign was shown, and the press.
#include <gtest/gtest.h>

#include <memory>

#include "TransportLayer/SessionCounter.h"
#include "TransportLayer/TransportLayer.h"
#include "engine/core/Locator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
#include "engine/render/TextureStore.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "screens/CrossPromotionButton.h"

namespace vorple {
namespace {

namespace tl = Quillmoor::TransportLayer;

// Stands in for the ad client. Initialize and RequestAd do nothing, so an icon arrives only when a
// test delivers one or sets the image itself; IsAdLoaded and IsAdShowed both read false while
// there is no image, whatever showed holds.
class ScriptedClient final : public tl::ICrossPromotionManager {
 public:
  tl::CampaignImage image;
  bool showed = false;
  std::vector<int> storePages;
  void Initialize(engine::Component*, const tl::CrossPromotionConfig&) override {}
  void RequestAd(int) override {}
  bool IsAdLoaded() override { return image != nullptr; }
  bool IsAdShowed() override { return image && showed; }
  // Taking the image is what marks it shown, so a test can tell from showed whether the button
  // asked for it. With no image the flag stays as it was.
  tl::CampaignImage GetAdTexture() override {
    if (image) showed = true;
    return image;
  }
  void ShowStorePage(int session) override { storePages.push_back(session); }
  // The image and the flag are set before the listeners run, so a listener that asks the client
  // back already finds this icon loaded and shown.
  void Deliver(tl::CampaignImage next) {
    image = std::move(next);
    showed = true;
    OnCrossPromotionLoaded.Invoke(image);
  }
};

// Each call makes a new picture, so two icons of one size still count as different; the tests tell
// them apart by width.
tl::CampaignImage Icon(int side) { return std::make_shared<const engine::Image>(side, side); }

class PromotionButton : public ::testing::Test {
 protected:
  // The client is in place before the button is created, and one frame runs so that every test
  // begins with the button started.
  PromotionButton() {
    tl::TransportLayer::CrossPromotionManager = &client;
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(scene, "Canvas");
    panel = &engine::ui::CreateRect(scene, "Menu", &canvas.Object(), engine::ui::RectLayout::Fill()).Object();
    promo = &CreateCrossPromotionButton(scene, panel);
    Step();
  }
  // This body runs before the members are destroyed, so the global no longer points at the client
  // when the scene and then the client go.
  ~PromotionButton() override { tl::TransportLayer::CrossPromotionManager = nullptr; }

  // Runs whole frames of 1/60 s, rounded to the nearest and at least one: 0.45 s gives 27 frames,
  // 0.001 s gives 1.
  void Step(float seconds = 1.0f / 60.0f) {
    const int frames = std::max(1, static_cast<int>(seconds * 60.0f + 0.5f));
    for (int i = 0; i < frames; ++i) scene.Step(1.0f / 60.0f);
  }
  engine::Vec2 Position() const { return promo->buttonRect->anchoredPosition; }
  float Scale() const { return promo->appIcon->Object().transform.localScale.x; }

  ScriptedClient client;
  engine::TextureStore store;
  engine::MemoryPrefs prefs;
  // The services are declared before the scene and so outlive it: members go in reverse order, and
  // the button is gone before the store and the prefs are withdrawn.
  engine::ScopedService<engine::TextureStore> provideStore{&store};
  engine::ScopedService<engine::Prefs> providePrefs{&prefs};
  engine::Scene scene;
  engine::SceneObject* panel = nullptr;
  CrossPromotionButton* promo = nullptr;
};

TEST_F(PromotionButton, SlidesInWhenAnIconArrivesAndPulsesTenSecondsLater) {
  const engine::Vec2 hidden = promo->startPosition;
  EXPECT_EQ(Position(), hidden);
  EXPECT_LT(hidden.x, 0.0f) << "off the panel";
  EXPECT_FALSE(promo->button->interactable) << "hidden, neither the mouse nor the keys reach it";

  client.Deliver(Icon(64));
  ASSERT_NE(store.Find(CrossPromotionButton::kIconTexture), nullptr);
  EXPECT_EQ(promo->appIcon->sprite.texture, CrossPromotionButton::kIconTexture);
  Step(0.25f);
  EXPECT_GT(Position().x, hidden.x);
  EXPECT_LT(Position().x, CrossPromotionButton::kShownX);
  // 15 and 18 frames make 0.55 s, by which time the slide has ended exactly on its mark.
  Step(0.3f);
  EXPECT_EQ(Position(), (engine::Vec2{CrossPromotionButton::kShownX, hidden.y}));
  EXPECT_TRUE(promo->button->interactable);

  Step(9.3f);  // 9.85 s after the slide began
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  Step(0.45f);  // 10.3 s: at the top
  EXPECT_NEAR(Scale(), CrossPromotionButton::kPulseScale, 0.01f);
  Step(0.35f);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(PromotionButton, EmptySameAndNewIcons) {
  client.OnCrossPromotionLoaded.Invoke(nullptr);
  Step(1.0f);
  EXPECT_EQ(Position(), promo->startPosition) << "an empty icon keeps it hidden";

  const tl::CampaignImage first = Icon(64);
  client.Deliver(first);
  Step(1.0f);
  const uint32_t revision = store.FindEntry(CrossPromotionButton::kIconTexture)->revision;
  // The revision shows whether the texture was published a second time, which its name and size
  // could not.
  client.Deliver(first);
  EXPECT_EQ(store.FindEntry(CrossPromotionButton::kIconTexture)->revision, revision) << "the same icon is kept";
  EXPECT_EQ(first.use_count(), 3) << "the test, the client and the button share it";

  Step(5.0f);
  client.Deliver(Icon(96));
  EXPECT_GT(store.FindEntry(CrossPromotionButton::kIconTexture)->revision, revision);
  EXPECT_EQ(store.Find(CrossPromotionButton::kIconTexture)->Width(), 96);
  EXPECT_EQ(first.use_count(), 1) << "the button let go of the old icon; nothing freed it under the test";
  Step(0.1f);
  EXPECT_LT(Position().x, CrossPromotionButton::kShownX) << "slides in again";
  // The first icon's pulse (due 11 s after its slide) was stopped with it.
  Step(6.2f);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(PromotionButton, ANewSessionWithdrawsItAndStopsThePulse) {
  client.Deliver(Icon(64));
  Step(1.0f);
  // The next two checks run with no frame in between, so the withdrawal has to be immediate and
  // not a slide back.
  tl::SessionCounter::OnSessionCountChanged.Invoke();
  EXPECT_EQ(Position(), promo->startPosition);
  EXPECT_FALSE(promo->button->interactable);
  Step(11.0f);
  EXPECT_EQ(Position(), promo->startPosition);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(PromotionButton, ComingBackShowsAShownCampaignAtOnceAndTakesAnUnshownOne) {
  panel->SetActive(false);
  // The image is set while the panel is off and no event is raised, so the button has to ask the
  // client when it is shown again.
  client.image = Icon(64);
  client.showed = true;
  panel->SetActive(true);
  Step();
  EXPECT_EQ(Position(), (engine::Vec2{CrossPromotionButton::kShownX, promo->startPosition.y})) << "no slide";

  panel->SetActive(false);
  client.image = Icon(32);
  client.showed = false;
  panel->SetActive(true);
  // Checked before a frame runs: activating the panel is enough to take the image.
  EXPECT_TRUE(client.showed) << "the button took the image";
  Step(1.0f);
  EXPECT_EQ(store.Find(CrossPromotionButton::kIconTexture)->Width(), 32);
  EXPECT_EQ(Position().x, CrossPromotionButton::kShownX);
}

TEST_F(PromotionButton, APressOpensTheStorePageForThisSession) {
  prefs.SetInt(tl::SessionCounter::kSessionCountKey, 5);
  client.Deliver(Icon(64));
  Step(1.0f);
  promo->button->onClick.Invoke();
  ASSERT_EQ(client.storePages.size(), 1u);
  // Compared with what SessionCounter reads back, not with a written 5, so the test holds to the
  // counter's own reading of the stored value.
  EXPECT_EQ(client.storePages[0], tl::SessionCounter::SessionCount());
}

}  // namespace
}  // namespace vorple
