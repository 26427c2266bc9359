// The desktop share folder: the files a share writes, names that never
// overwrite, a share without a picture, and a folder that cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/core/Clock.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "packages/sdk/ShareFolder.h"
#include "support/ScratchDir.h"

namespace packages::sdk {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ShareFolder, EachShareGetsItsOwnFilesNamedByUtcTime) {
  testing_support::ScratchDir dir;
  engine::ManualClock clock;  // 2026-01-01 00:00:00 UTC
  clock.SetUtcOffsetSeconds(3600);
  engine::ScopedService<engine::Clock> provide(&clock);
  engine::CaptureSink log;
  ShareFolder folder(dir.Path());
  int heard = 0;
  folder.OnShared.AddListener([&](const ShareResult& r) { heard += r.saved ? 1 : 0; });
  const engine::Image picture(4, 5, {200, 10, 10, 255});

  const ShareResult first = folder.Share("Look!", "https://store.example", "com.instagram.android", &picture);
  ASSERT_TRUE(first.saved) << first.error;
  EXPECT_EQ(first.path, (dir.Path() / "share" / "vorple-20260101-000000.png").string());
  EXPECT_EQ(ReadAll(dir.Path() / "share" / "vorple-20260101-000000.txt"),
            "choose: Look!\nmessage: https://store.example\ntarget: com.instagram.android\n");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Saved to " + first.path));

  const ShareResult second = folder.Share("Again", "m", "t", &picture);
  EXPECT_EQ(second.path, (dir.Path() / "share" / "vorple-20260101-000000-1.png").string());
  const ShareResult text = folder.Share("Text only", "m", "", nullptr);
  EXPECT_EQ(text.path, (dir.Path() / "share" / "vorple-20260101-000000-2.txt").string());
  EXPECT_FALSE(fs::exists(dir.Path() / "share" / "vorple-20260101-000000-2.png"));
  EXPECT_NE(ReadAll(dir.Path() / "share" / "vorple-20260101-000000.txt").find("Look!"), std::string::npos);
  EXPECT_EQ(heard, 3);
}

TEST(ShareFolder, AShareThatCannotBeWrittenIsNeverReportedAsSaved) {
  testing_support::ScratchDir dir;
  std::ofstream(dir.Path() / "share") << "a file where the folder should be";
  engine::CaptureSink log;
  ShareFolder folder(dir.Path());
  const engine::Image picture(2, 2);
  const ShareResult r = folder.Share("c", "m", "t", &picture);
  EXPECT_FALSE(r.saved);
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace packages::sdk
