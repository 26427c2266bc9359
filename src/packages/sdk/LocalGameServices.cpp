#include "packages/sdk/LocalGameServices.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "engine/core/UtcDateText.h"
#include "engine/core/Log.h"
#include "engine/services/JsonDataFile.h"

namespace packages::sdk {

namespace {

constexpr size_t kMaxFileBytes = 256 * 1024;
constexpr size_t kMaxBoards = 16;

}  // namespace

LocalGameServices::Boards LocalGameServices::Load() {
  Boards boards;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return boards;
  std::string error;
  const auto text = engine::ReadDataFile(file_.string(), error, kMaxFileBytes);
  std::optional<nlohmann::json> root;
  if (text) root = engine::ParseDataObject(*text, file_.string(), error);
  bool ok = root.has_value() && root->size() <= kMaxBoards;
  if (ok) {
    for (const auto& [name, entries] : root->items()) {
      if (!entries.is_array() || entries.size() > kKeptPerBoard) {
        ok = false;
        break;
      }
      auto& board = boards[name];
      for (const auto& e : entries) {
        if (!e.is_object() || !e.contains("score") || !e["score"].is_number_integer() || !e.contains("date") ||
            !e["date"].is_string()) {
          ok = false;
          break;
        }
        board.push_back({e["score"].get<int64_t>(), e["date"].get<std::string>()});
      }
      if (!ok) break;
    }
  }
  if (ok) {
    for (auto& [name, entries] : boards)
      std::stable_sort(entries.begin(), entries.end(), [](const BoardEntry& a, const BoardEntry& b) { return a.score > b.score; });
    return boards;
  }
  const std::filesystem::path aside = file_.string() + ".unreadable-" + engine::FormatUtcFileStamp(engine::CurrentUtc());
  std::filesystem::rename(file_, aside, ec);
  engine::Log::Error("Leaderboards: {} could not be read ({}); moved to {} and started afresh", file_.string(),
                     error.empty() ? "not a set of boards" : error, aside.string());
  return {};
}

bool LocalGameServices::Save(const Boards& boards) {
  nlohmann::json root = nlohmann::json::object();
  for (const auto& [name, entries] : boards) {
    auto& list = root[name] = nlohmann::json::array();
    for (const BoardEntry& e : entries) list.push_back({{"score", e.score}, {"date", e.date}});
  }
  const std::string text = root.dump(2) + "\n";
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  const std::filesystem::path temp = file_.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  bool ok = fd >= 0;
  size_t done = 0;
  while (ok && done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  if (fd >= 0) {
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
  }
  if (ok) ok = std::rename(temp.c_str(), file_.c_str()) == 0;
  if (!ok) {
    engine::Log::Error("Leaderboards: could not write {}: {}", file_.string(), std::strerror(errno));
    std::filesystem::remove(temp, ec);
  }
  return ok;
}

bool LocalGameServices::ReportScore(int64_t score, std::string_view board) {
  Boards boards = Load();
  auto it = boards.find(board);
  if (it == boards.end()) it = boards.emplace(std::string(board), std::vector<BoardEntry>{}).first;
  auto& entries = it->second;
  // After the equal scores already kept: an earlier score keeps its place.
  const auto at = std::upper_bound(entries.begin(), entries.end(), score,
                                   [](int64_t s, const BoardEntry& e) { return s > e.score; });
  if (static_cast<size_t>(at - entries.begin()) >= kKeptPerBoard) return true;
  entries.insert(at, {score, engine::FormatUtcDateTime(engine::CurrentUtc())});
  if (entries.size() > kKeptPerBoard) entries.resize(kKeptPerBoard);
  return Save(boards);
}

std::vector<BoardEntry> LocalGameServices::Board(std::string_view board) {
  Boards boards = Load();
  auto it = boards.find(board);
  return it == boards.end() ? std::vector<BoardEntry>{} : it->second;
}

}  // namespace packages::sdk
