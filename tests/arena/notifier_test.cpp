// Kill notices queue and show one at a time; the zone notice shows the
// badge or the seconds left.
#include <gtest/gtest.h>

#include <string>

#include "arena/DangerzoneNotifier.h"
#include "arena/Notifier.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/Values.h"

namespace vorple {
namespace {

// Builds a notifier and the objects its fields point at by hand, all under one parent object. The
// scene owns them; the raw pointers are borrowed and hold while the fixture lives.
struct NotifierScene : ::testing::Test {
  engine::Scene scene{3};
  Notifier* n = nullptr;
  engine::ui::Animator* animator = nullptr;
  engine::SceneObject* screen = nullptr;
  int hides = 0;

  void SetUp() override {
    auto& values = scene.CreateObject("Values").AddComponent<Values>();
    // At 2 s per notice, the notice k places after the first is up from 2k to 2k + 2 seconds.
    values.settings.notifierWaitTime = 2.0f;
    screen = &scene.CreateObject("Screen");
    // The notifier is a child of the screen, so switching the screen off makes it inactive too
    // without touching its own flag.
    engine::SceneObject& o = scene.CreateObject("Notifier", screen);
    animator = &o.AddComponent<engine::ui::Animator>();
    animator->AddState("Show", engine::ui::AnimationClip(0.25f));
    engine::ui::AnimationClip hide(0.25f);
    // The count goes up when the tween gives exactly its start value 0, so it counts the times the
    // clip begins, not its frames.
    hide.Tween([this](float t) { if (t == 0.0f) ++hides; }, 0.0f, 1.0f);
    animator->AddState("Hide", std::move(hide));
    n = &o.AddComponent<Notifier>();
    n->animator = animator;
    auto text = [&](const char* name) { return &scene.CreateObject(name, &o).AddComponent<engine::ui::Text>(); };
    n->singleMessage = &scene.CreateObject("Single", &o);
    n->singleMessageText = text("SingleText");
    n->multipleMessage = &scene.CreateObject("Multiple", &o);
    n->firstMessageText = text("First");
    n->secondMessageText = text("Second");
    n->actionArea = &scene.CreateObject("Action", &o);
    n->actionImage = &n->actionArea->AddComponent<engine::ui::Image>();
    n->firstSkinImage = &scene.CreateObject("A", &o).AddComponent<engine::ui::Image>();
    n->secondSkinImage = &scene.CreateObject("B", &o).AddComponent<engine::ui::Image>();
    n->smashSprite.texture = "smash";
    n->crashSprite.texture = "crash";
    // A second of frames gets the creation steps over; anything the hide clip counted meanwhile is
    // then cleared.
    Step(1);
    hides = 0;
  }
  // Runs whole frames of 0.01 s. Adding 0.5 before the cut to int rounds to the nearest count, so
  // a product such as 1.9999 for 0.02 s still gives 2 frames.
  void Step(float seconds) {
    for (int i = 0, frames = static_cast<int>(seconds * 100.0f + 0.5f); i < frames; ++i) scene.Step(0.01f);
  }
  static engine::Sprite Pic(const char* name) {
    engine::Sprite s;
    s.texture = name;
    return s;
  }
  std::string_view State() const { return animator->GetCurrentStateInfo(0).name; }
};

TEST_F(NotifierScene, NoticesSentTogetherAreShownInTurnThenHiddenOnce) {
  n->AddCrashMessage("Bob", "You killed ", Pic("bob"), Pic("me"));
  n->AddSmashMessage("Ann", "You were smashed by", Pic("me"), Pic("ann"));
  n->AddMessage("Third");
  Step(0.5f);  // checks fall mid-notice, clear of frame rounding at the changes
  EXPECT_EQ(State(), "Show");
  EXPECT_EQ(n->firstMessageText->text, "You killed ");
  EXPECT_EQ(n->secondMessageText->text, "\"<color=\"red\">Bob</color>\"") << "the name in red between double quotes";
  EXPECT_EQ(n->actionImage->sprite.texture, "crash");
  EXPECT_EQ(n->firstSkinImage->sprite.texture, "bob");
  EXPECT_EQ(n->secondSkinImage->sprite.texture, "me");
  EXPECT_TRUE(n->actionArea->ActiveSelf());
  EXPECT_FALSE(n->singleMessage->ActiveSelf());

  Step(2.0f);  // the first stays up for the wait time, then the second
  EXPECT_EQ(n->firstMessageText->text, "You were smashed by");
  EXPECT_EQ(n->actionImage->sprite.texture, "smash");
  n->AddMultipleMessage("Late", "arrival");  // queued behind, does not restart the display
  EXPECT_EQ(n->firstMessageText->text, "You were smashed by");

  Step(2.0f);
  EXPECT_TRUE(n->singleMessage->ActiveSelf());
  EXPECT_FALSE(n->multipleMessage->ActiveSelf());
  EXPECT_EQ(n->singleMessageText->text, "Third");
  Step(2.0f);
  EXPECT_EQ(n->firstMessageText->text, "Late");
  EXPECT_EQ(n->secondMessageText->text, "arrival");
  EXPECT_FALSE(n->actionArea->ActiveSelf());
  EXPECT_EQ(hides, 0);
  // At 8.5 s the last notice has ended and the queue is empty, so Hide begins. The count was still
  // 0 just before, which shows that no hide came between notices.
  Step(2.0f);
  EXPECT_EQ(State(), "Hide");
  EXPECT_FALSE(n->Showing());
  Step(3.0f);
  EXPECT_EQ(hides, 1) << "hidden once, when the queue ran dry";
}

TEST_F(NotifierScene, HidingTheScreenDropsTheQueueAndTheNextMatchShowsAgain) {
  n->AddMessage("one");
  n->AddMessage("two");
  Step(0.5f);
  // Here "one" is on screen and "two" is queued, and both are lost.
  screen->SetActive(false);
  EXPECT_EQ(n->QueuedCount(), 0u);
  EXPECT_FALSE(n->Showing());
  EXPECT_EQ(State(), "Hide");
  n->AddMessage("while hidden");  // waits: no routine can run on an inactive object
  EXPECT_FALSE(n->Showing());
  screen->SetActive(true);
  // Coming back does not by itself start the display; the next AddMessage does, and the older
  // waiting notice is shown first.
  Step(0.1f);
  EXPECT_FALSE(n->Showing());
  n->AddMessage("next match");
  Step(0.02f);
  EXPECT_EQ(n->singleMessageText->text, "while hidden");
  Step(2.0f);
  EXPECT_EQ(n->singleMessageText->text, "next match");
}

TEST_F(NotifierScene, ABurstLargerThanEverBeforeKeepsEveryNoticeInOrder) {
  // Two shown first, so the burst wraps round the queue before it widens.
  n->AddMessage("warm 0");
  n->AddMessage("warm 1");
  // Two notices take 4 s, and the remaining half second outlasts the 0.25 s hide clip, so the
  // burst starts from an idle notifier.
  Step(4.5f);
  constexpr int kBurst = 40;
  for (int i = 0; i < kBurst; ++i) n->AddMessage("notice " + std::to_string(i));
  EXPECT_EQ(n->QueuedCount(), static_cast<size_t>(kBurst - 1)) << "the first is on screen at once";
  Step(0.5f);  // mid-notice, as above
  for (int i = 0; i < kBurst; ++i) {
    EXPECT_EQ(n->singleMessageText->text, "notice " + std::to_string(i));
    Step(2.0f);
  }
  EXPECT_EQ(n->QueuedCount(), 0u);
  // The total includes the two warm-up notices, 40 + 2 = 42, although the queue is empty.
  EXPECT_EQ(n->NoticeCount(), kBurst + 2);
}

TEST(DangerzoneNotice, ShowsTheBadgeOrTheSecondsLeft) {
  engine::Scene scene;
  engine::SceneObject& o = scene.CreateObject("Zone");
  auto& z = o.AddComponent<DangerzoneNotifier>();
  z.WarningPopup = &scene.CreateObject("Popup", &o);
  z.WarningIcon = &scene.CreateObject("Icon", z.WarningPopup);
  z.Countdown = &scene.CreateObject("Countdown", z.WarningPopup);
  z.TimeCounter = &z.Countdown->AddComponent<engine::ui::Text>();
  scene.Step(0.016f);
  ASSERT_EQ(DangerzoneNotifier::Instance(), &z);
  using M = DangerzoneNotifier::MessageType;
  struct Case {
    M type;
    float time;
    bool popup, icon, countdown;
    const char* text;
  };
  // The rows run in order on one notifier and depend on it: the last two leave the text alone, so
  // they expect the "0.13" written by the row before them. A type of 7 hides everything, as None
  // does. 0.125 is exactly half way and goes up to 0.13.
  const Case cases[] = {
      {M::WarningZone, 0.0f, true, true, false, ""},   {M::DangerZone, 2.5f, true, false, true, "2.50"},
      {M::DangerZone, 0.004f, true, false, true, "0.00"}, {M::DangerZone, 0.125f, true, false, true, "0.13"},
      {M::None, 0.0f, false, false, false, "0.13"},    {static_cast<M>(7), 1.0f, false, false, false, "0.13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    z.ShowMessage(c.type, c.time);
    EXPECT_EQ(z.WarningPopup->ActiveSelf(), c.popup);
    // ActiveSelf reads each object's own flag, so the icon and the countdown must be switched off
    // themselves, not merely hidden along with the popup.
    EXPECT_EQ(z.WarningIcon->ActiveSelf(), c.icon);
    EXPECT_EQ(z.Countdown->ActiveSelf(), c.countdown);
    EXPECT_EQ(z.TimeCounter->text, c.text);
  }
}

}  // namespace
}  // namespace vorple
