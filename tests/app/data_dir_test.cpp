// The real binary and its save folder: made private on first run, and an
// unusable folder is a clear message with exit code 2.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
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
    const RunResult run = RunVorple({"--headless", "--frames", "1", "--data-dir", folder.string()});
    EXPECT_EQ(run.code, 2) << run.Output();
    EXPECT_NE(run.Output().find(folder.string()), std::string::npos) << "names the folder: " << run.Output();
    EXPECT_NE(run.Output().find("--data-dir"), std::string::npos) << "says what to do: " << run.Output();
  }
}

TEST(DataDir, TheStoreLivesInAPrivateFolderUnderXdgDataHomeOrTheGivenFolder) {
  ScratchDir dir;
  const testing_support::RunOptions xdg{.env = {{"XDG_DATA_HOME", (dir / "xdg").string()}}};
  RunResult run = RunVorple({"--headless", "--frames", "2"}, xdg);
  EXPECT_EQ(run.code, 0) << run.Output();
  EXPECT_EQ(Mode(dir / "xdg/vorple"), 0700u);
  EXPECT_EQ(Mode(dir / "xdg/vorple/prefs.sqlite3"), 0600u);

  run = RunVorple({"--headless", "--frames", "2", "--data-dir", (dir / "mine").string()}, xdg);
  EXPECT_EQ(run.code, 0) << run.Output();
  EXPECT_TRUE(std::filesystem::exists(dir / "mine/prefs.sqlite3"));

  run = RunVorple({"--headless", "--frames", "2"},
                  {.env = {{"HOME", (dir / "home").string()}, {"XDG_DATA_HOME", std::string()}}});
  EXPECT_EQ(run.code, 0) << run.Output();
  EXPECT_TRUE(std::filesystem::exists(dir / "home/.local/share/vorple/prefs.sqlite3"));
}

TEST(DataDir, AnUnreadableStoreIsMovedAsideAndTheGameStarts) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / "save");
  std::ofstream(dir / "save/prefs.sqlite3") << "not a database";
  const RunResult run = RunVorple({"--headless", "--frames", "2", "--data-dir", (dir / "save").string()});
  EXPECT_EQ(run.code, 0) << run.Output();
  EXPECT_NE(run.Output().find("not readable"), std::string::npos) << run.Output();
  int moved = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir / "save"))
    moved += e.path().filename().string().find(".unreadable-") != std::string::npos;
  EXPECT_EQ(moved, 1);
}
