/*
 * Start and a resume after a long enough pause both end in SetSessionCount, which saves the count,
 * updates the play day and then notifies, so a listener already sees the new day count. Resumes
 * count only after Start, and only once a pause has been seen. The counts and the date live in the
 * save store, the started flag and pause time in memory.
 */
#include "TransportLayer/SessionCounter.h"

#include "engine/core/Clock.h"
#include "engine/core/UtcDateText.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/services/Prefs.h"

namespace Quillmoor::TransportLayer {
namespace {

engine::Prefs& Store() { return engine::Locator<engine::Prefs>::Ref(); }

std::chrono::system_clock::time_point UtcNow() { return engine::CurrentUtc(); }

}  // namespace

int SessionCounter::SessionCount() { return Store().GetInt(kSessionCountKey, 0); }

void SessionCounter::SetSessionCount(int value) {
  Store().SetInt(kSessionCountKey, value);
  DayCountCalculation();
  OnSessionCountChanged.Invoke();
}

std::string SessionCounter::LastSessionDate() { return Store().GetString(kLastSessionDateKey, kNoDate); }
void SessionCounter::SetLastSessionDate(const std::string& value) { Store().SetString(kLastSessionDateKey, value); }
int SessionCounter::ConsecutiveDayCount() { return Store().GetInt(kConsecutiveDayCountKey, 0); }
void SessionCounter::SetConsecutiveDayCount(int value) { Store().SetInt(kConsecutiveDayCountKey, value); }

void SessionCounter::DayCountCalculation() {
  using namespace std::chrono;
  const system_clock::time_point now = UtcNow();
  // With no date saved yet it becomes today, so the comparison below finds the same day and the
  // play-day count stays as it is.
  if (LastSessionDate() == kNoDate) SetLastSessionDate(engine::FormatUtcDateTime(now));
  const std::string stored = LastSessionDate();
  const std::optional<system_clock::time_point> last = engine::ParseUtcDateTime(stored);
  if (!last) {
    engine::Log::Warning("SessionCounter: LastSessionDate '{}' is not a date (MM/dd/yyyy HH:mm:ss); starting again from now",
                         stored);
    SetLastSessionDate(engine::FormatUtcDateTime(now));
    return;
  }
  // Dates are compared, not elapsed hours: 23:50 to 00:10 the next day adds one, a gap of five
  // days also adds just one, and a clock moved back adds nothing.
  if (engine::UtcDay(now) > engine::UtcDay(*last)) {
    SetConsecutiveDayCount(ConsecutiveDayCount() + 1);
    SetLastSessionDate(engine::FormatUtcDateTime(now));
  }
}

void SessionCounter::Start() {
  started_ = true;
  SetSessionCount(SessionCount() + 1);
}

void SessionCounter::OnApplicationPause(bool paused) {
  if (paused) {
    pauseTime_ = UtcNow();
    pauseKnown_ = true;
    return;
  }
  if (!started_ || !pauseKnown_) return;
  const std::chrono::duration<double> away = UtcNow() - pauseTime_;
  // 59.9 seconds away continues the session; exactly 60 counts a new one.
  if (away.count() >= kNewSessionPauseSeconds) SetSessionCount(SessionCount() + 1);
}

// Listeners of OnSessionCountChanged are dropped too; the saved counts and date stay.
void SessionCounter::Reset() {
  started_ = false;
  pauseKnown_ = false;
  pauseTime_ = {};
  OnSessionCountChanged.RemoveAllListeners();
}

}  // namespace Quillmoor::TransportLayer
