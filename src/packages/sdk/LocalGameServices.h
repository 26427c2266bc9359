#pragma once
// The desktop's stand-in for a game-services platform: signing in succeeds
// at once, and scores go to boards kept in leaderboards.json in the data
// folder: the best 10 of each board, highest first, each with its UTC date
// ("MM/dd/yyyy HH:mm:ss"). The file is replaced whole (a temporary file
// renamed over it, mode 0600), so a crash never leaves half a file. A file
// that cannot be read as boards is moved aside (never deleted), with an
// error line, and a fresh one is started.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace packages::sdk {

struct BoardEntry {
  int64_t score = 0;
  std::string date;  // UTC, "MM/dd/yyyy HH:mm:ss"
};

class LocalGameServices {
 public:
  static constexpr size_t kKeptPerBoard = 10;
  static constexpr const char* kFileName = "leaderboards.json";

  explicit LocalGameServices(std::filesystem::path dataFolder) : file_(std::move(dataFolder) / kFileName) {}

  bool SignedIn() const { return signedIn_; }
  void SignIn() { signedIn_ = true; }
  void SignOut() { signedIn_ = false; }

  // Keeps the score when it is among the board's best. False (with an error
  // line) when the file could not be written.
  bool ReportScore(int64_t score, std::string_view board);
  // The board's kept entries, best first (empty for an unknown board).
  std::vector<BoardEntry> Board(std::string_view board);

  // Asked to show the boards; the window's panel listens.
  engine::Event<> OnShowRequested;
  void ShowLeaderboards() { OnShowRequested.Invoke(); }

  const std::filesystem::path& File() const { return file_; }

 private:
  using Boards = std::map<std::string, std::vector<BoardEntry>, std::less<>>;
  Boards Load();
  bool Save(const Boards& boards);

  std::filesystem::path file_;
  bool signedIn_ = false;
};

}  // namespace packages::sdk
