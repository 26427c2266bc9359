// The real binary and its save folder: made private on first run, and an
// unusable folder is a clear message with exit code 2.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/ScratchDir.h"

using testing_support::ScratchDir;

namespace {

struct RunResult {
  int code = -1;
  std::string output;  // stdout and stderr
};

// Paths come from mkdtemp, so they need no quoting beyond single quotes.
RunResult RunVorple(const std::string& environment, const std::string& arguments) {
  const std::string command = environment + " '" VORPLE_BINARY "' " + arguments + " 2>&1";
  RunResult run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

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
    const RunResult run = RunVorple("", "--headless --frames 1 --data-dir '" + folder.string() + "'");
    EXPECT_EQ(run.code, 2) << run.output;
    EXPECT_NE(run.output.find(folder.string()), std::string::npos) << "names the folder: " << run.output;
    EXPECT_NE(run.output.find("--data-dir"), std::string::npos) << "says what to do: " << run.output;
  }
}

TEST(DataDir, TheStoreLivesInAPrivateFolderUnderXdgDataHomeOrTheGivenFolder) {
  ScratchDir dir;
  RunResult run = RunVorple("XDG_DATA_HOME='" + (dir / "xdg").string() + "'", "--headless --frames 2");
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_EQ(Mode(dir / "xdg/vorple"), 0700u);
  EXPECT_EQ(Mode(dir / "xdg/vorple/prefs.sqlite3"), 0600u);

  run = RunVorple("XDG_DATA_HOME='" + (dir / "xdg").string() + "'",
                  "--headless --frames 2 --data-dir '" + (dir / "mine").string() + "'");
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(dir / "mine/prefs.sqlite3"));

  run = RunVorple("HOME='" + (dir / "home").string() + "' XDG_DATA_HOME=", "--headless --frames 2");
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(dir / "home/.local/share/vorple/prefs.sqlite3"));
}

TEST(DataDir, AnUnreadableStoreIsMovedAsideAndTheGameStarts) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / "save");
  std::ofstream(dir / "save/prefs.sqlite3") << "not a database";
  const RunResult run = RunVorple("", "--headless --frames 2 --data-dir '" + (dir / "save").string() + "'");
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("not readable"), std::string::npos) << run.output;
  int moved = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir / "save"))
    moved += e.path().filename().string().find(".unreadable-") != std::string::npos;
  EXPECT_EQ(moved, 1);
}
