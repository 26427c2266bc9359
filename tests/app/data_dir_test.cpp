// The real binary and its save folder: made private on first run, and an
// unusable folder is a clear message with exit code 2.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "support/RunBinary.h"
#include "support/ScratchDir.h"

using testing_support::RunResult;
using testing_support::RunVorple;
using testing_support::ScratchDir;

namespace {

unsigned Mode(const std::filesystem::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 0777;
}

// A run that opens the save store: one offscreen frame (headless runs open
// no store). Extra arguments and environment as given.
RunResult RunWithStore(const ScratchDir& dir, std::vector<std::string> args, testing_support::RunOptions options = {}) {
  args.insert(args.begin(), {"--screenshot", (dir / "shot.png").string(), "--shot-frames", "1"});
  options.env.push_back({"SDL_VIDEODRIVER", "dummy"});
  return RunVorple(args, options);
}

}  // namespace

TEST(DataDir, AnUnusableSaveFolderIsAClearErrorWithCode2) {
  ScratchDir dir;
  std::ofstream(dir / "file") << "x";
  std::vector<std::filesystem::path> folders = {dir / "file" / "save"};  // under a regular file
  if (geteuid() != 0) {  // permission bits do not stop root
    std::filesystem::create_directory(dir / "locked");
    ::chmod((dir / "locked").c_str(), 0500);
    folders.push_back(dir / "locked");
    folders.push_back(dir / "locked" / "save");
  }
  for (const auto& folder : folders) {
    const RunResult run = RunWithStore(dir, {"--data-dir", folder.string()});
    EXPECT_EQ(run.code, 2) << run.Output();
    EXPECT_NE(run.Output().find(folder.string()), std::string::npos) << "names the folder: " << run.Output();
    EXPECT_NE(run.Output().find("--data-dir"), std::string::npos) << "says what to do: " << run.Output();
  }
}

TEST(DataDir, TheStoreLivesInAPrivateFolderUnderXdgDataHomeOrTheGivenFolder) {
  ScratchDir dir;
  const testing_support::RunOptions xdg{.env = {{"XDG_DATA_HOME", (dir / "xdg").string()}}};
  RunResult run = RunWithStore(dir, {}, xdg);
  EXPECT_EQ(run.code, 0) << run.Output();
  EXPECT_EQ(Mode(dir / "xdg/vorple"), 0700u);
  EXPECT_EQ(Mode(dir / "xdg/vorple/prefs.sqlite3"), 0600u);

  run = RunWithStore(dir, {"--data-dir", (dir / "mine").string()}, xdg);
  EXPECT_EQ(run.code, 0) << run.Output();
  EXPECT_TRUE(std::filesystem::exists(dir / "mine/prefs.sqlite3"));

  run = RunWithStore(dir, {}, {.env = {{"HOME", (dir / "home").string()}, {"XDG_DATA_HOME", std::string()}}});
  EXPECT_EQ(run.code, 0) << run.Output();
  EXPECT_TRUE(std::filesystem::exists(dir / "home/.local/share/vorple/prefs.sqlite3"));
}

TEST(DataDir, AnUnreadableStoreIsMovedAsideAndTheGameStarts) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / "save");
  std::ofstream(dir / "save/prefs.sqlite3") << "not a database";
  const RunResult run = RunWithStore(dir, {"--data-dir", (dir / "save").string()});
  EXPECT_EQ(run.code, 0) << run.Output();
  EXPECT_NE(run.Output().find("not readable"), std::string::npos) << run.Output();
  int moved = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir / "save"))
    moved += e.path().filename().string().find(".unreadable-") != std::string::npos;
  EXPECT_EQ(moved, 1);
}

namespace {

// Every file in a folder with its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(e.path(), std::ios::binary);
    files[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

}  // namespace

TEST(DataDir, AHeadlessRunLeavesTheSaveDataAlone) {
  ScratchDir dir;
  // A damaged store is not moved aside, a sound one is not opened (nor its
  // journal touched), and no save folder is made.
  std::filesystem::create_directory(dir / "damaged");
  std::ofstream(dir / "damaged/prefs.sqlite3") << "not a database";
  ASSERT_EQ(RunWithStore(dir, {"--data-dir", (dir / "sound").string()}).code, 0);
  for (const char* folder : {"damaged", "sound"}) {
    const auto before = Snapshot(dir / folder);
    const RunResult run = RunVorple({"--headless", "--frames", "30", "--data-dir", (dir / folder).string()});
    EXPECT_EQ(run.code, 0) << run.Output();
    EXPECT_EQ(Snapshot(dir / folder), before) << folder;
  }
  const RunResult run = RunVorple({"--headless", "--frames", "2"}, {.env = {{"XDG_DATA_HOME", (dir / "xdg").string()}}});
  EXPECT_EQ(run.code, 0) << run.Output();
  EXPECT_FALSE(std::filesystem::exists(dir / "xdg"));
}
