// The file source of the remote settings: read at start without an event,
// re-read by ForceUpdate with one, and any file that is not a small object of
// texts keeps the values, warns naming the file and raises nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/JsonDataFile.h"
#include "engine/services/RemoteSettingsFile.h"
#include "support/ScratchDir.h"

namespace engine {
namespace {

// Replaces the whole file. The unnamed stream is closed before this returns, so a read straight
// afterwards sees the full text.
void Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A settings object wired to a file source whose file does not exist until a test writes it. The
// path is built from the scratch folder, so dir must stay declared before it.
struct FileFixture {
  testing_support::ScratchDir dir;
  std::string path = (dir / "settings.json").string();
  RemoteSettings settings;
  FileRemoteSettingsSource* source = nullptr;
  int updates = 0;

  FileFixture() {
    auto s = std::make_unique<FileRemoteSettingsSource>(path);
    // The raw pointer is taken before the move, which leaves s null. Tests use it to call
    // ReadAtStart directly, while ForceUpdate goes through settings.
    source = s.get();
    settings.SetSource(std::move(s));
    // The listener holds this fixture's address, so a copied or moved fixture would still count
    // into the old one.
    settings.Updated.AddListener([this] { ++updates; });
  }
};

TEST(RemoteSettingsFile, ReadAtStartQuietlyThenForceUpdateRereadsAndRaises) {
  CaptureSink log;
  FileFixture f;
  Write(f.path, R"({"GameConfigV1": "abc", "AdSettingsV1": ""})");
  ASSERT_TRUE(f.source->ReadAtStart(f.settings));
  EXPECT_EQ(f.updates, 0) << "nobody listens before the scene is built";
  // GetString gives "" both for a key stored empty and for a missing one; only HasKey tells them
  // apart.
  EXPECT_TRUE(f.settings.HasKey("AdSettingsV1"));
  EXPECT_EQ(f.settings.GetString("AdSettingsV1"), "");
  EXPECT_EQ(f.settings.GetString("GameConfigV1"), "abc");
  EXPECT_FALSE(f.settings.HasKey("other"));
  EXPECT_EQ(f.settings.GetString("other"), "");

  Write(f.path, R"({"GameConfigV1": "def"})");
  f.settings.ForceUpdate();
  EXPECT_EQ(f.updates, 1);
  EXPECT_EQ(f.settings.GetString("GameConfigV1"), "def");
  EXPECT_FALSE(f.settings.HasKey("AdSettingsV1")) << "a fetch replaces every value";
  EXPECT_TRUE(log.Lines().empty());
}

TEST(RemoteSettingsFile, BadFilesKeepTheValuesWarnAndRaiseNothing) {
  // Twenty arrays inside an object make 21 levels. The brackets are balanced, so depth is the only
  // thing wrong with the text.
  std::string deep = R"({"a": )";
  for (int i = 0; i < 20; ++i) deep += "[";
  for (int i = 0; i < 20; ++i) deep += "]";
  deep += "}";
  struct Case {
    const char* what;
    std::string text;  // empty: no file at all
  };
  // The oversized text is nine bytes over the cap: kDataFileMaxBytes letters plus the nine
  // characters wrapped around them. In the "a number" row one field is a proper text, which shows
  // that a single wrong field refuses the file as a whole.
  const Case cases[] = {
      {"missing", ""},
      {"too large", R"({"a": ")" + std::string(kDataFileMaxBytes, 'x') + R"("})"},
      {"not JSON", "{\"a\": "},
      {"not an object", R"(["a", "b"])"},
      {"too deep", deep},
      {"a number", R"({"a": "x", "b": 1})"},
      {"an object", R"({"a": {"b": "c"}})"},
      {"null", R"({"a": null})"},
  };
  for (const Case& c : cases) {
    FileFixture f;
    Write(f.path, R"({"kept": "yes"})");
    ASSERT_TRUE(f.source->ReadAtStart(f.settings));
    // The good file goes first, so the row with an empty text really runs with no file in place.
    std::filesystem::remove(f.path);
    if (!c.text.empty()) Write(f.path, c.text);
    // Capture starts after the good read, so the single line expected below comes from ForceUpdate
    // alone.
    CaptureSink log;
    f.settings.ForceUpdate();
    EXPECT_EQ(f.updates, 0) << c.what;
    EXPECT_EQ(f.settings.GetString("kept"), "yes") << c.what;
    ASSERT_EQ(log.Lines().size(), 1u) << c.what;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning) << c.what;
    EXPECT_TRUE(log.Contains(f.path)) << c.what << ": " << log.Lines()[0].message;
    EXPECT_LT(log.Lines()[0].message.size(), 300u) << c.what << ": the message quotes none of the file";
    // The start path refuses the same file through its return value, and it too must leave the
    // earlier values alone.
    EXPECT_FALSE(f.source->ReadAtStart(f.settings)) << c.what;
    EXPECT_EQ(f.settings.GetString("kept"), "yes") << c.what;
  }
}

TEST(RemoteSettingsFile, AFolderIsNotAFile) {
  FileFixture f;
  std::filesystem::create_directory(f.path);
  CaptureSink log;
  EXPECT_FALSE(f.source->ReadAtStart(f.settings));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, f.path));
}

}  // namespace
}  // namespace engine
