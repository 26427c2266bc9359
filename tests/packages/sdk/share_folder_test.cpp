// The desktop share plug-in: the files a share writes, names that never
// overwrite and never come from the texts, a picture kept only when it is a
// PNG, a share without a picture, and a folder that cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>

#include "engine/core/Clock.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/services/Base64.h"
#include "engine/services/Png.h"
#include "packages/sdk/ShareFolder.h"
#include "support/ScratchDir.h"

namespace packages::sdk {
namespace {

namespace fs = std::filesystem;

// Keeps every character including line ends. A file that cannot be opened reads as an empty
// string, so a missing file shows up as a failed comparison.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A failed encoding marks the test as failed but does not stop it, because ASSERT macros cannot be
// used in a function that returns a value.
std::string PngText(const engine::Image& picture) {
  std::vector<uint8_t> png;
  EXPECT_TRUE(engine::png::Encode(picture, png));
  return engine::Base64Encode(png);
}

// Lists one level only, folders included, and as a set because directory order is unspecified.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

TEST(ShareFolder, EachShareGetsItsOwnFilesNamedByUtcTime) {
  testing_support::ScratchDir dir;
  engine::ManualClock clock;  // 2026-01-01 00:00:00 UTC
  // An hour off UTC, so a name built from local time would read 010000 and not the expected
  // 000000.
  clock.SetUtcOffsetSeconds(3600);
  engine::ScopedService<engine::Clock> provide(&clock);
  engine::CaptureSink log;
  ShareFolder folder(dir.Path());
  int heard = 0;
  // Only saved results count, so the 3 at the end means each share raised the event once and
  // succeeded.
  folder.OnShared.AddListener([&](const ShareResult& r) { heard += r.saved ? 1 : 0; });
  const std::string picture = PngText(engine::Image(4, 5, {200, 10, 10, 255}));

  folder.ShareWithChooser({}, picture, "https://store.example", "Look!", "com.instagram.android");
  const ShareResult first = folder.LastResult();
  ASSERT_TRUE(first.saved) << first.error;
  EXPECT_EQ(first.path, (dir.Path() / "share" / "vorple-20260101-000000.png").string());
  // The text shares its stem with the picture. A chooser share has no activity, yet the line is
  // still written, with an empty value.
  EXPECT_EQ(ReadAll(dir.Path() / "share" / "vorple-20260101-000000.txt"),
            "choose: Look!\nmessage: https://store.example\ntarget: com.instagram.android\nactivity: \n");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Saved to " + first.path));
  const auto kept = engine::png::ReadFile(first.path);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Width(), 4);

  folder.ShareWithoutChooser({}, picture, "m", "Again", "com.twitter.android", "com.twitter.composer.ComposerActivity");
  // The clock stands still, so each later share meets a taken name and gets the next number, here
  // -1. The text-only share then becomes -2, so the numbering is common to both kinds of file.
  EXPECT_EQ(folder.LastResult().path, (dir.Path() / "share" / "vorple-20260101-000000-1.png").string());
  EXPECT_NE(ReadAll(dir.Path() / "share" / "vorple-20260101-000000-1.txt").find("activity: com.twitter.composer.ComposerActivity\n"),
            std::string::npos);
  folder.NativeShare({}, "", "m", "Text only");
  EXPECT_EQ(folder.LastResult().path, (dir.Path() / "share" / "vorple-20260101-000000-2.txt").string());
  EXPECT_FALSE(fs::exists(dir.Path() / "share" / "vorple-20260101-000000-2.png"));
  // The first text still holds its own words after two more shares in the same second.
  EXPECT_NE(ReadAll(dir.Path() / "share" / "vorple-20260101-000000.txt").find("Look!"), std::string::npos);
  EXPECT_EQ(heard, 3);
}

TEST(ShareFolder, TextsNeverNameAFileAndAPictureThatIsNoPngIsLeftOut) {
  testing_support::ScratchDir dir;
  engine::ManualClock clock;
  engine::ScopedService<engine::Clock> provide(&clock);
  engine::CaptureSink log;
  ShareFolder folder(dir.Path());
  // Path steps, a line break, a carriage return and a backslash in one text, passed below for
  // every text argument.
  const std::string tricky = "../../x/..\ntarget: evil\r\\";
  // This is proper Base64 whose bytes are no PNG, while the later share is not Base64 at all. Each
  // drops the picture with one warning and still goes on without it.
  folder.ShareWithoutChooser({}, engine::Base64Encode(std::string_view("not a png")), tricky, tricky, tricky, tricky);
  ASSERT_TRUE(folder.LastResult().saved);
  EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"share"});
  EXPECT_EQ(Names(dir.Path() / "share"), std::set<std::string>{"vorple-20260101-000000.txt"});
  // The expected text holds the two-character escapes. Written raw, the line break would add a
  // second target line to the file, and the backslash is doubled so that an escape can be told
  // from a real one.
  const std::string line = "../../x/..\\ntarget: evil\\r\\\\";
  EXPECT_EQ(ReadAll(dir.Path() / "share" / "vorple-20260101-000000.txt"),
            "choose: " + line + "\nmessage: " + line + "\ntarget: " + line + "\nactivity: " + line + "\n");
  folder.ShareWithChooser({}, "%%% not base64", "m", "c", "p");
  EXPECT_FALSE(fs::exists(dir.Path() / "share" / "vorple-20260101-000000-1.png"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST(ShareFolder, AShareThatCannotBeWrittenIsNeverReportedAsSaved) {
  testing_support::ScratchDir dir;
  // A regular file holds the name the folder needs, so the folder cannot be created and neither
  // picture nor text has a place to go.
  std::ofstream(dir.Path() / "share") << "a file where the folder should be";
  engine::CaptureSink log;
  ShareFolder folder(dir.Path());
  folder.ShareWithChooser({}, PngText(engine::Image(2, 2)), "m", "c", "t");
  EXPECT_FALSE(folder.LastResult().saved);
  EXPECT_FALSE(folder.LastResult().error.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace packages::sdk
