/*
 * Stands in for a game-services platform by keeping scores and achievements in two JSON files and
 * answering every request later through a queue. A report goes through KeepScore or
 * UpdateAchievement, which load the whole file, change one entry and save it at once; only the
 * result waits in the queue. A sign-in is decided when its queued step runs, not when it is asked
 * for. Pump must be called regularly, or no completion is ever heard and no sign-in takes effect.
 * Reports do not look at the sign-in state, so they are kept when nobody is signed in.
 */
#include "packages/sdk/LocalGameServices.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/UtcDateText.h"
#include "packages/sdk/StoreFile.h"

namespace packages::sdk {

namespace {

constexpr size_t kMaxFileBytes = 256 * 1024;
// With 10 entries a board this caps the file at 160 scores.
constexpr size_t kMaxBoards = 16;
constexpr size_t kMaxAchievements = 256;

// KeepScore and Board read "score" and "date" without checking them again, so a single malformed
// entry rejects the whole root. The order of the entries is not checked here.
bool IsBoards(const nlohmann::json& root) {
  if (root.size() > kMaxBoards) return false;
  for (const auto& [name, entries] : root.items()) {
    if (!entries.is_array() || entries.size() > LocalGameServices::kKeptPerBoard) return false;
    for (const auto& e : entries)
      if (!e.is_object() || !e.contains("score") || !e["score"].is_number_integer() || !e.contains("date") ||
          !e["date"].is_string())
        return false;
  }
  return true;
}

bool IsAchievements(const nlohmann::json& root) {
  if (root.size() > kMaxAchievements) return false;
  for (const auto& [id, a] : root.items()) {
    if (!a.is_object() || !a.contains("progress") || !a["progress"].is_number() || !a.contains("steps") ||
        !a["steps"].is_number_integer())
      return false;
    const double p = a["progress"].get<double>();
    // Put as a negated range, so a value that compares false with everything is refused too.
    if (!(p >= 0 && p <= 100) || a["steps"].get<int64_t>() < 0) return false;
  }
  return true;
}

}  // namespace

LocalGameServices::LocalGameServices(std::filesystem::path dataFolder, std::function<double()> clock)
    : file_(dataFolder / kFileName), achievementsFile_(dataFolder / kAchievementsFileName), clock_(std::move(clock)) {
  pending_.reserve(8);
  due_.reserve(8);
}

void LocalGameServices::Later(double seconds, std::function<void()> deliver) {
  const double now = clock_ ? clock_() : 0.0;
  // The delay counts from the call, and a negative one counts as zero. The pump number is stored
  // as well: a request made after pump 5 can be delivered from pump 6 on.
  pending_.push_back({now + std::max(0.0, seconds), pumps_, std::move(deliver)});
}

void LocalGameServices::Pump() {
  ++pumps_;
  if (pending_.empty()) return;
  // Without a clock Later stamps times from 0, and infinity here is past every one of them, so a
  // delay of 30 seconds still ends at this pump.
  const double now = clock_ ? clock_() : std::numeric_limits<double>::infinity();
  // Taken out first: a completion may start the next request.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->frame < pumps_ && it->due <= now) {
      due_.push_back(std::move(*it));
      // Erasing in place keeps the rest in order, so requests due in the same pump complete in the
      // order they were made.
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (Pending& p : due_) p.deliver();
  due_.clear();
}

void LocalGameServices::SignIn(Done done) {
  engine::Log::Info("Game services: signing in");
  // The delay is read now but signInFails only at delivery, so changing it while a sign-in is
  // waiting still decides the result. A failed sign-in leaves an earlier successful one standing.
  Later(settings.signInSeconds, [this, done = std::move(done)] {
    const bool ok = !settings.signInFails;
    if (ok) signedIn_ = true;
    if (debugLog_) engine::Log::Info("Game services: sign-in {}", ok ? "succeeded" : "failed");
    if (done) done(ok);
  });
}

void LocalGameServices::ReportScore(int64_t score, std::string_view board, Done done) {
  // The completion carries the result of keeping the score, so it is also true for a score too low
  // to enter the board.
  const bool ok = KeepScore(score, board);
  Later(0, [ok, done = std::move(done)] {
    if (done) done(ok);
  });
}

void LocalGameServices::ReportProgress(std::string_view achievement, double progress, Done done) {
  const bool ok = UpdateAchievement(achievement, progress, 0);
  Later(0, [ok, done = std::move(done)] {
    if (done) done(ok);
  });
}

void LocalGameServices::IncrementAchievement(std::string_view achievement, int steps, Done done) {
  // The -1 is clamped to 0 in UpdateAchievement and then loses to the kept progress, so only the
  // steps change.
  const bool ok = UpdateAchievement(achievement, -1, steps);
  Later(0, [ok, done = std::move(done)] {
    if (done) done(ok);
  });
}

bool LocalGameServices::KeepScore(int64_t score, std::string_view board) {
  nlohmann::json root = LoadStoreFile(file_, "Leaderboards", kMaxFileBytes, IsBoards);
  std::vector<BoardEntry> entries;
  if (root.contains(board))
    for (const auto& e : root[std::string(board)]) entries.push_back({e["score"].get<int64_t>(), e["date"].get<std::string>()});
  // The binary search below needs descending order, which the loaded file does not guarantee.
  std::stable_sort(entries.begin(), entries.end(), [](const BoardEntry& a, const BoardEntry& b) { return a.score > b.score; });
  // After the equal scores already kept: an earlier score keeps its place.
  const auto at = std::upper_bound(entries.begin(), entries.end(), score,
                                   [](int64_t s, const BoardEntry& e) { return s > e.score; });
  // With ten kept scores ending in 50, a new 50 lands at index 10 and is dropped without writing
  // the file. That counts as success, not as a failed report.
  if (static_cast<size_t>(at - entries.begin()) >= kKeptPerBoard) return true;
  // Only a new board can be refused; the boards already there go on taking scores when the limit
  // is reached.
  if (!root.contains(board) && root.size() >= kMaxBoards) {
    engine::Log::Error("Leaderboards: no room for a board '{}' beside {} others", board, root.size());
    return false;
  }
  entries.insert(at, {score, engine::FormatUtcDateTime(engine::CurrentUtc())});
  // Inserting into a full board makes eleven entries, and the cut drops the lowest.
  if (entries.size() > kKeptPerBoard) entries.resize(kKeptPerBoard);
  auto& list = root[std::string(board)] = nlohmann::json::array();
  for (const BoardEntry& e : entries) list.push_back({{"score", e.score}, {"date", e.date}});
  return SaveStoreFile(file_, "Leaderboards", root);
}

std::vector<BoardEntry> LocalGameServices::Board(std::string_view board) {
  const nlohmann::json root = LoadStoreFile(file_, "Leaderboards", kMaxFileBytes, IsBoards);
  std::vector<BoardEntry> entries;
  if (!root.contains(board)) return entries;
  for (const auto& e : root[std::string(board)]) entries.push_back({e["score"].get<int64_t>(), e["date"].get<std::string>()});
  std::stable_sort(entries.begin(), entries.end(), [](const BoardEntry& a, const BoardEntry& b) { return a.score > b.score; });
  return entries;
}

// `progress` below 0 leaves the progress alone; `steps` are added.
bool LocalGameServices::UpdateAchievement(std::string_view achievement, double progress, int steps) {
  // Refused before the file is loaded, so a bad report leaves it untouched.
  if (std::isnan(progress) || steps < 0) {
    engine::Log::Warning("Achievements: '{}' refused: {}", achievement,
                         steps < 0 ? "steps cannot be taken back" : "the progress is not a number");
    return false;
  }
  nlohmann::json root = LoadStoreFile(achievementsFile_, "Achievements", kMaxFileBytes, IsAchievements);
  const std::string id(achievement);
  if (!root.contains(id) && root.size() >= kMaxAchievements) {
    engine::Log::Error("Achievements: no room for '{}' beside {} others", id, root.size());
    return false;
  }
  nlohmann::json& entry = root[id];
  // Indexing a new id creates a null value, which must become an object before its fields are
  // read.
  if (!entry.is_object()) entry = {{"progress", 0.0}, {"steps", 0}};
  // Progress never falls: a late or repeated report cannot undo what was reached.
  const double kept = entry["progress"].get<double>();
  // With 40 kept, a report of 25 leaves 40 and one of 130 gives 100.
  entry["progress"] = std::max(kept, std::clamp(progress, 0.0, 100.0));
  const int64_t had = entry["steps"].get<int64_t>();
  // Compares against the maximum less the steps because adding first could overflow. The count
  // stops at the maximum instead of wrapping.
  entry["steps"] = had > std::numeric_limits<int64_t>::max() - steps ? std::numeric_limits<int64_t>::max() : had + steps;
  return SaveStoreFile(achievementsFile_, "Achievements", root);
}

std::vector<AchievementEntry> LocalGameServices::Achievements() {
  const nlohmann::json root = LoadStoreFile(achievementsFile_, "Achievements", kMaxFileBytes, IsAchievements);
  std::vector<AchievementEntry> list;
  for (const auto& [id, a] : root.items()) list.push_back({id, a["progress"].get<double>(), a["steps"].get<int64_t>()});
  return list;
}

}  // namespace packages::sdk
