#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/services/DataFolder.h"
#include "support/ScratchDir.h"

using namespace engine;
using testing_support::ScratchDir;

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST(DataFolder, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    std::optional<std::string> expected;
  };
  for (const Case& c : {Case{"/data", "/home/ann", "/data/vorple"},
                        Case{"relative/data", "/home/ann", "/home/ann/.local/share/vorple"},  // ignored, as XDG says
                        Case{"", "/home/ann", "/home/ann/.local/share/vorple"},
                        Case{nullptr, "/home/ann", "/home/ann/.local/share/vorple"}}) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    const auto folder = DefaultDataFolder("vorple");
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->string(), *c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(DataFolder, MadePrivateWithParentsOrRefusedWithTheFolderNamed) {
  ScratchDir dir;
  std::string error;
  ASSERT_TRUE(PrepareDataFolder(dir / "a/b/vorple", error)) << error;
  struct stat st {};
  ::stat((dir / "a/b/vorple").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(PrepareDataFolder(dir / "a/b/vorple", error)) << "an existing folder is fine";

  std::ofstream(dir / "file") << "x";
  for (const auto& bad : {dir / "file", dir / "file/vorple"}) {
    error.clear();
    EXPECT_FALSE(PrepareDataFolder(bad, error));
    EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
  }
}
