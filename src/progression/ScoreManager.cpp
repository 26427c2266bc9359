/*
 * Keeps the match records as entries of the preferences store, each reading as zero until written,
 * and folds a finished match into them. RecordMatchResult overwrites the last values and adds to
 * the kill total, then holds the match against each stored best and writes, flags and reports
 * those it beats. A second call with the same result would raise no best again, but it would count
 * the kills twice.
 */
#include "progression/ScoreManager.h"

#include "engine/core/Locator.h"
#include "engine/core/Saturating.h"
#include "engine/services/Prefs.h"
#include "progression/RecordKeys.h"

namespace vorple {
namespace {

engine::Prefs& Store() { return engine::Locator<engine::Prefs>::Ref(); }
namespace K = RecordKeys;

}  // namespace

int ScoreManager::LastScore() { return Store().GetInt(K::LastScore, 0); }
void ScoreManager::SetLastScore(int v) { Store().SetInt(K::LastScore, v); }
int ScoreManager::BestScore() { return Store().GetInt(K::BestScore, 0); }
void ScoreManager::SetBestScore(int v) { Store().SetInt(K::BestScore, v); }
int ScoreManager::LastTailLength() { return Store().GetInt(K::LastTailLength, 0); }
void ScoreManager::SetLastTailLength(int v) { Store().SetInt(K::LastTailLength, v); }
int ScoreManager::BestTailLength() { return Store().GetInt(K::BestTailLength, 0); }
void ScoreManager::SetBestTailLength(int v) { Store().SetInt(K::BestTailLength, v); }
int ScoreManager::LastKill() { return Store().GetInt(K::LastKill, 0); }
void ScoreManager::SetLastKill(int v) { Store().SetInt(K::LastKill, v); }
int ScoreManager::BestKill() { return Store().GetInt(K::BestKill, 0); }
void ScoreManager::SetBestKill(int v) { Store().SetInt(K::BestKill, v); }
int ScoreManager::TotalKillCount() { return Store().GetInt(K::TotalKillCount, 0); }
void ScoreManager::SetTotalKillCount(int v) { Store().SetInt(K::TotalKillCount, v); }
float ScoreManager::LastSurviveTime() { return Store().GetFloat(K::LastSurviveTime, 0.0f); }
void ScoreManager::SetLastSurviveTime(float v) { Store().SetFloat(K::LastSurviveTime, v); }
float ScoreManager::BestSurviveTime() { return Store().GetFloat(K::BestSurviveTime, 0.0f); }
void ScoreManager::SetBestSurviveTime(float v) { Store().SetFloat(K::BestSurviveTime, v); }

RaisedBests ScoreManager::RecordMatchResult(const MatchResult& result, const std::function<void(Best)>& stored) {
  // The callback may be empty, and calling an empty std::function throws.
  auto report = [&](Best b) {
    if (stored) stored(b);
  };
  RaisedBests raised;
  // The cast drops the fraction, and the best time is compared and stored in these whole seconds:
  // 75.9 becomes 75, which does not beat a best of 75.
  raised.surviveSeconds = static_cast<int>(result.gameLength);

  SetLastSurviveTime(result.gameLength);
  SetLastScore(result.score);
  SetLastTailLength(result.tailLength);
  SetLastKill(result.killCount);
  // LastKill() reads back the value stored just above, so this line must stay after SetLastKill;
  // before it, the previous match's kills would be added.
  SetTotalKillCount(engine::SaturatingAdd(TotalKillCount(), LastKill()));

  // With nothing stored the best reads as 0, so a first match without kills raises nothing.
  if (BestKill() < result.killCount) {
    SetBestKill(result.killCount);
    raised.kill = true;
    report(Best::Kill);
  }
  if (BestScore() < result.score) {
    SetBestScore(result.score);
    raised.score = true;
    report(Best::Score);
  }
  if (BestSurviveTime() < static_cast<float>(raised.surviveSeconds)) {
    SetBestSurviveTime(static_cast<float>(raised.surviveSeconds));
    raised.surviveTime = true;
    report(Best::SurviveTime);
  }
  if (BestTailLength() < result.tailLength) {
    SetBestTailLength(result.tailLength);
    raised.tailLength = true;
    report(Best::TailLength);
  }
  return raised;
}

}  // namespace vorple
