#pragma once
// App sessions and play days, kept in the save store. A session is the
// app's first frame and every resume after a pause of 60 seconds or more;
// a play day is each later UTC calendar date on which a session is counted.
#include <chrono>
#include <string>

#include "engine/core/Event.h"

namespace Quillmoor::TransportLayer {

class SessionCounter {
 public:
  static constexpr const char* kSessionCountKey = "AppSessionCount";
  static constexpr const char* kLastSessionDateKey = "LastSessionDate";
  static constexpr const char* kConsecutiveDayCountKey = "ConsecutiveDayCount";
  static constexpr const char* kNoDate = "None";
  static constexpr double kNewSessionPauseSeconds = 60.0;

  // Raised after every change of SessionCount.
  static inline engine::StaticEvent<> OnSessionCountChanged{"SessionCounter::OnSessionCountChanged"};

  static int SessionCount();
  // Stores the count, runs DayCountCalculation, then raises OnSessionCountChanged.
  static void SetSessionCount(int value);
  static std::string LastSessionDate();
  static void SetLastSessionDate(const std::string& value);
  static int ConsecutiveDayCount();
  static void SetConsecutiveDayCount(int value);

  static void DayCountCalculation();
  // The first frame: counting starts and the first session is counted.
  static void Start();
  // The app paused (true) or resumed (false).
  static void OnApplicationPause(bool paused);

  // Forgets the in-memory state (the started flag and the pause time).
  static void Reset();

 private:
  static inline bool started_ = false;
  static inline bool pauseKnown_ = false;
  // UTC, so a change of the local offset during a pause neither lengthens
  // nor shortens it.
  static inline std::chrono::system_clock::time_point pauseTime_{};
};

}  // namespace Quillmoor::TransportLayer
