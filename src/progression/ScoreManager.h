#pragma once
// The player's match records: last results, bests and total kills. Every
// read goes to the preferences store and every write goes straight to it;
// nothing is cached, so the menu, the death screen and the skin rules always
// see what is stored.
#include <functional>

namespace vorple {

// What one finished match leaves behind (a revived match counts as one: the
// kills and the clock of both lives).
struct MatchResult {
  int score = 0;
  int tailLength = 0;
  int killCount = 0;
  float gameLength = 0.0f;  // seconds, unrounded
};

// Which bests a match raised, so the caller can report each one.
struct RaisedBests {
  bool kill = false;
  bool score = false;
  bool surviveTime = false;
  bool tailLength = false;
  int surviveSeconds = 0;  // the match length cut to whole seconds
};

class ScoreManager {
 public:
  static int LastScore();
  static void SetLastScore(int v);
  static int BestScore();
  static void SetBestScore(int v);
  static int LastTailLength();
  static void SetLastTailLength(int v);
  static int BestTailLength();
  static void SetBestTailLength(int v);
  static int LastKill();
  static void SetLastKill(int v);
  static int BestKill();
  static void SetBestKill(int v);
  static int TotalKillCount();
  static void SetTotalKillCount(int v);
  // Seconds of the last match, unrounded.
  static float LastSurviveTime();
  static void SetLastSurviveTime(float v);
  // Longest match, in whole seconds.
  static float BestSurviveTime();
  static void SetBestSurviveTime(float v);

  enum class Best { Kill, Score, SurviveTime, TailLength };

  // Writes the results of a finished match, once, when the death screen is
  // about to open: the last values and the kill total first, then each best
  // that the match beat (strictly; a tie keeps the old best), in the order
  // kill, score, survive time, tail length. `stored` hears each best right
  // after it is written, so its reports go out in the same order.
  static RaisedBests RecordMatchResult(const MatchResult& result, const std::function<void(Best)>& stored = {});
};

}  // namespace vorple
