/*
 * Checks how asset names become files under one root folder, and how that root is chosen. Each
 * test builds its own small tree in a scratch folder and points the lookup at it. A name that is
 * merely absent gives a warning, while one that would leave the root gives an error. The last
 * check clears an environment variable for the whole process and does not restore it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/core/BuildInfo.h"
#include "engine/core/Log.h"
#include "engine/services/Resources.h"
#include "support/ScratchDir.h"

using namespace engine;
using testing_support::ScratchDir;

namespace {

// Makes the parent folders first, since opening a stream creates a file but never its folder.
void Write(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

}  // namespace

// LoadText adds the text/ folder and the .txt ending itself; PathOf takes the path as written
// below the root.
TEST(Resources, TextAssetsByName) {
  ScratchDir dir;
  Write(dir / "text/nickNames.txt", "Ann\nBo\n");
  Resources resources(dir.Path());
  EXPECT_EQ(resources.LoadText("nickNames"), "Ann\nBo\n");
  CaptureSink log;
  EXPECT_FALSE(resources.LoadText("absent"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"absent\""));
  EXPECT_EQ(resources.PathOf("scene/match.json"), dir.Path() / "scene/match.json");
}

TEST(Resources, NamesThatLeaveTheFolderAreRefused) {
  ScratchDir dir;
  Write(dir / "secret.txt", "no");
  Write(dir / "assets/text/ok.txt", "yes");
  Resources resources(dir / "assets");
  // The last name is given its length of 4 so that the NUL stays in it; cut at the NUL it would
  // read "ok", which exists.
  for (std::string_view name : std::vector<std::string_view>{"../secret", "text/../../secret", "/etc/passwd", "..", "",
                                                              std::string_view("ok\0x", 4)}) {
    CaptureSink log;
    EXPECT_FALSE(resources.LoadText(name)) << name;
    EXPECT_FALSE(resources.PathOf(name)) << name;
    // One error from LoadText and one from PathOf.
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << name;
  }
  EXPECT_TRUE(Resources::IsSafeName("..hidden/x.png")) << "only a '..' part leaves the folder";
  EXPECT_EQ(resources.LoadText("ok"), "yes");
}

TEST(Resources, AssetsFolderFromEnvironmentThenBesideTheBinaryThenInstalledThenSourceTree) {
  ScratchDir dir;
  std::filesystem::create_directories(dir / "bin/assets");
  std::filesystem::create_directories(dir / "bare");
  // The override wins without being checked: /custom is returned although bin/assets exists.
  EXPECT_EQ(Resources::FindAssetsFolder("/custom", dir / "bin", dir / "src"), "/custom");
  EXPECT_EQ(Resources::FindAssetsFolder(nullptr, dir / "bin", dir / "src"), dir / "bin/assets");
  // An empty override counts as none, and bare has no assets folder, so the search falls through
  // to the source tree.
  EXPECT_EQ(Resources::FindAssetsFolder("", dir / "bare", dir / "src"), dir / "src/assets");
  std::filesystem::create_directories(dir / "prefix/bin");
  std::filesystem::create_directories(dir / "prefix" / engine::build::kInstallDataDir / "vorple");
  EXPECT_EQ(Resources::FindAssetsFolder(nullptr, dir / "prefix/bin", dir / "src"),
            dir / "prefix" / engine::build::kInstallDataDir / "vorple")
      << "an installed binary reads its installed data";
  // The real lookup, from the test binary's folder, lands on the source tree.
  ::unsetenv("VORPLE_ASSETS");
  EXPECT_EQ(Resources::FindAssetsFolder(), std::filesystem::path(VORPLE_SOURCE_DIR) / "assets");
}
