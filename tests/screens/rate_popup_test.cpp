// The rate prompt: what each answer stores, the remind-later rule, a status
// that is not one of ours, and the panel staying up until "Hide" has played.
#include <gtest/gtest.h>

#include <chrono>

#include "TransportLayer/TransportLayer.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "match/MatchTestScene.h"
#include "screens/RatePopup.h"
#include "screens/Utils.h"

namespace vorple {
namespace {

using namespace std::chrono_literals;
using Status = RatePopup::RatePopupStatus;

// Counts the store pages the prompt opens.
class CountingRating final : public Quillmoor::TransportLayer::IRatingSystem {
 public:
  int rates = 0;
  // Both ways of asking for a rating add to the same count, so the tests don't depend on which one
  // the popup calls.
  void Rate() override { ++rates; }
  void OpenRatePage() override { ++rates; }
};

class RatePopupTest : public ::testing::Test {
 protected:
  // The rating system is a static pointer to a member of this fixture. It is set before the first
  // step and cleared in the destructor, so it never outlives the object it points to.
  RatePopupTest() {
    Quillmoor::TransportLayer::TransportLayer::RatingSystem = &rating;
    t.Step();
    popup = t.match.Parts().ratePopup;
  }
  ~RatePopupTest() override { Quillmoor::TransportLayer::TransportLayer::RatingSystem = nullptr; }

  engine::ManualClock clock;  // 2026-01-01
  // Declared ahead of the scene, so the fixed clock is already provided while the scene is built
  // and until it is gone.
  engine::ScopedService<engine::Clock> provideClock{&clock};
  testing::MatchTestScene t;
  RatePopup* popup = nullptr;
  CountingRating rating;
  const int& rates = rating.rates;
};

TEST_F(RatePopupTest, AFreshInstallMayAskAndEachAnswerIsKept) {
  EXPECT_EQ(RatePopup::RateStatus(), Status::None);
  EXPECT_TRUE(popup->CanShowRate());
  EXPECT_EQ(popup->titleText->text, "Do you enjoy playing?");

  Utils::SetSessionCount(7);
  popup->ShowPopup();
  popup->noButton->onClick.Invoke();
  EXPECT_EQ(RatePopup::RateStatus(), Status::Ignore);
  EXPECT_EQ(RatePopup::RateSessionCount(), 7);
  EXPECT_FALSE(popup->CanShowRate());
  EXPECT_EQ(rates, 0);

  // Wiping the stored answer brings back the state of a fresh install, so the second answer is
  // judged on its own.
  t.prefs.DeleteAll();
  Utils::SetSessionCount(9);
  popup->rateButton->onClick.Invoke();
  EXPECT_EQ(RatePopup::RateStatus(), Status::Showed);
  EXPECT_EQ(RatePopup::RateSessionCount(), 0);  // rating keeps no session
  EXPECT_EQ(rates, 1);
  EXPECT_FALSE(popup->CanShowRate());
}

TEST_F(RatePopupTest, ThePanelStaysUpUntilHideHasPlayed) {
  popup->ShowPopup();
  EXPECT_TRUE(popup->panel->ActiveSelf());
  popup->rateButton->onClick.Invoke();
  // Five frames in, the hide animation is still running; after 35 in total it has ended and the
  // panel is off.
  t.Step(5);
  EXPECT_TRUE(popup->panel->ActiveSelf());
  t.Step(30);
  EXPECT_FALSE(popup->panel->ActiveSelf());
}

TEST_F(RatePopupTest, LaterRemindsAfterEnoughSessionsALongEnoughMatchAndAnotherDay) {
  const RatePopupValues rule = t.values->LaterRate();
  Utils::SetSessionCount(4);
  popup->laterButton->onClick.Invoke();
  EXPECT_EQ(RatePopup::RateStatus(), Status::Remind);
  // The date comes from the manual clock and is written without leading zeros.
  EXPECT_EQ(RatePopup::RemindDate(), "1/1/2026");
  EXPECT_EQ(RatePopup::RateSessionCount(), 4);

  t.gm->StartGame(-1);
  for (int i = 0; i < 120 && !t.player->Alive(); ++i) t.Step();
  // Seconds become frames at 60 a second, and the extra 30 frames keep the match clearly past the
  // minimum.
  t.Step(static_cast<int>(rule.minGameTime * 60) + 30);  // a match long enough
  // The first two rows each break one condition: one session too few after two days, then enough
  // sessions on the same day. Only the last row meets both.
  struct Case {
    int sessionsLater;
    std::chrono::hours later;
    bool shows;
  } cases[] = {{rule.afterSession - 1, 48h, false}, {rule.afterSession, 0h, false}, {rule.afterSession, 24h, true}};
  for (const Case& c : cases) {
    Utils::SetSessionCount(4 + c.sessionsLater);
    engine::ManualClock at;
    at.Set(clock.UtcNow() + c.later);
    // This clock replaces the fixture's for one round. It is declared after the clock it points
    // to, so it is withdrawn first.
    engine::ScopedService<engine::Clock> provide(&at);
    EXPECT_EQ(popup->CanShowRate(), c.shows) << c.sessionsLater << " sessions, " << c.later.count() << " h";
  }
}

TEST_F(RatePopupTest, AStatusThatIsNotOursReadsAsDeclinedAndIsLeftAlone) {
  engine::CaptureSink log;
  t.prefs.SetString(RatePopup::kRateStatusKey, "Maybe");
  EXPECT_EQ(RatePopup::RateStatus(), Status::Ignore);
  EXPECT_FALSE(popup->CanShowRate());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Maybe"));
  // Reading an unknown status reports Ignore without writing that back to the stored text.
  EXPECT_EQ(t.prefs.GetString(RatePopup::kRateStatusKey), "Maybe");
}

}  // namespace
}  // namespace vorple
