#pragma once
// The desktop's game-services platform. Signing in completes after
// `settings.signInSeconds` (0: at the next Pump, the next frame) and can be
// made to fail. Scores go to boards kept in leaderboards.json in the data
// folder: the best 10 of each board, highest first, each with its UTC date
// ("MM/dd/yyyy HH:mm:ss"). Achievements go beside them in
// achievements.json: a progress of 0 to 100 that never falls, and a step
// count. Both files follow StoreFile's rules (replaced whole, 0600, an
// unreadable one moved aside). A report is written at the call; its
// completion comes at the next Pump, not sent when the write failed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "packages/sdk/GameServicesSdk.h"

namespace packages::sdk {

struct BoardEntry {
  int64_t score = 0;
  std::string date;  // UTC, "MM/dd/yyyy HH:mm:ss"
};

struct AchievementEntry {
  std::string id;
  double progress = 0;  // 0 to 100
  int64_t steps = 0;
};

struct LocalGameServicesSettings {
  double signInSeconds = 0;  // how long a sign-in takes
  bool signInFails = false;  // every sign-in ends with false
};

class LocalGameServices final : public GameServicesSdk {
 public:
  static constexpr size_t kKeptPerBoard = 10;
  static constexpr const char* kFileName = "leaderboards.json";
  static constexpr const char* kAchievementsFileName = "achievements.json";

  // `clock` gives real seconds for the sign-in's delay (none: only the
  // frame counts, so any delay ends at the next Pump).
  explicit LocalGameServices(std::filesystem::path dataFolder, std::function<double()> clock = {});

  LocalGameServicesSettings settings;

  void SetDebugLog(bool enabled) override { debugLog_ = enabled; }
  void Activate() override {}
  void SignIn(Done done) override;
  bool Authenticated() const override { return signedIn_; }
  void ReportScore(int64_t score, std::string_view board, Done done) override;
  void ReportProgress(std::string_view achievement, double progress, Done done) override;
  void IncrementAchievement(std::string_view achievement, int steps, Done done) override;
  void ShowLeaderboardView() override { OnShowRequested.Invoke(); }
  void ShowAchievementsView() override { OnAchievementsRequested.Invoke(); }
  void SignOut() override { signedIn_ = false; }
  void Pump() override;

  // Keeps the score when it is among the board's best. False (with an error
  // line) when the file could not be written.
  bool KeepScore(int64_t score, std::string_view board);
  // The board's kept entries, best first (empty for an unknown board).
  std::vector<BoardEntry> Board(std::string_view board);
  // Every achievement reported so far, by id.
  std::vector<AchievementEntry> Achievements();

  // Asked to show the boards or the achievements; the window's panels listen.
  engine::Event<> OnShowRequested;
  engine::Event<> OnAchievementsRequested;

  const std::filesystem::path& File() const { return file_; }
  const std::filesystem::path& AchievementsFile() const { return achievementsFile_; }

 private:
  struct Pending {
    double due = 0;
    int64_t frame = 0;  // never delivered in the Pump of the frame it was made in
    std::function<void()> deliver;
  };
  void Later(double seconds, std::function<void()> deliver);
  bool UpdateAchievement(std::string_view achievement, double progress, int steps);

  std::filesystem::path file_, achievementsFile_;
  std::function<double()> clock_;
  std::vector<Pending> pending_, due_;
  int64_t pumps_ = 0;
  bool signedIn_ = false;
  bool debugLog_ = false;
};

}  // namespace packages::sdk
