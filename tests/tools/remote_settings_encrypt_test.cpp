// The encryption tool: its output is what the game decodes, the passphrase
// never travels on the command line or back out, and the bundled remote
// settings are what the tool makes of the checked-in sources.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>

#include "TransportLayer/RemoteSettings/QuillmoorSecurity.h"
#include "engine/services/JsonDataFile.h"
#include "support/RunBinary.h"
#include "support/ScratchDir.h"

namespace {

using Quillmoor::Security::QuillmoorSecurity;
using testing_support::RunBinary;
using testing_support::RunOptions;

// Also opens the bundled settings in the last test, so a new value here means encrypting
// assets/remote/settings.json again.
constexpr const char* kPassphrase = "Qw7rTb2LmXe9HsKd4NfVz1GpYc8JuA6o";
constexpr const char* kVariable = "VORPLE_REMOTE_PASSPHRASE";

// Drops the line ends after the tool's output, which are not part of the encrypted text.
std::string Chomp(std::string s) {
  while (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

// An unreadable file becomes an empty string. The JSON parser throws on that, so a missing file
// fails the test instead of comparing equal.
std::string ReadAll(const std::string& path) {
  std::string error;
  return engine::ReadDataFile(path, error).value_or("");
}

TEST(RemoteSettingsEncrypt, MakesWhatTheGameDecodes) {
  testing_support::ScratchDir dir;
  const std::string input = (dir / "in.json").string(), keyFile = (dir / "key").string();
  // Nesting, spacing and a non-ASCII letter are there because the result is compared byte for
  // byte: a tool that reformatted the JSON would fail.
  const std::string text = R"({"gameConfig": {"interstitialConfig": {"showGaps": [1, 2]}}, "note": "é"})";
  // The temporary stream closes at the end of the statement, so the content is on disk before the
  // tool runs.
  std::ofstream(input) << text;
  // The passphrase is the 32 characters before the newline. Decrypting without that newline below
  // shows that the tool leaves it off.
  std::ofstream(keyFile) << "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345\n";

  const auto fromEnv = RunBinary({VORPLE_ENCRYPT_TOOL, input}, RunOptions{.env = {{kVariable, kPassphrase}}});
  ASSERT_EQ(fromEnv.code, 0) << fromEnv.err;
  EXPECT_EQ(QuillmoorSecurity::DecryptStringAES(Chomp(fromEnv.out), kPassphrase).text, text);

  // A file wins over the environment.
  const auto fromFile = RunBinary({VORPLE_ENCRYPT_TOOL, "--passphrase-file", keyFile, input},
                                  RunOptions{.env = {{kVariable, kPassphrase}}});
  ASSERT_EQ(fromFile.code, 0) << fromFile.err;
  // The environment held a different passphrase during this run, so opening the output with the
  // file's one shows which was used.
  EXPECT_EQ(QuillmoorSecurity::DecryptStringAES(Chomp(fromFile.out), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345").text, text);
}

TEST(RemoteSettingsEncrypt, RefusalsExitTwoAndNeverEchoThePassphrase) {
  testing_support::ScratchDir dir;
  const std::string input = (dir / "in.json").string();
  std::ofstream(input) << "{}";
  std::ofstream(dir / "list.json") << "[1]";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::optional<std::string> passphrase;
    const char* says;
  };
  // Each case breaks one rule. The passphrase with the tab is 31 characters plus the tab, 32 in
  // all, so its length passes and only the control character can be refused.
  const Case cases[] = {
      {"no passphrase", {input}, std::nullopt, "no passphrase"},
      {"short passphrase", {input}, std::string("secret-but-short"), "exactly 32 printable ASCII"},
      {"a control inside", {input}, std::string("Qw7rTb2LmXe9HsKd4NfVz1GpYc8JuA6\t"), "exactly 32 printable ASCII"},
      {"passphrase on the command line", {"--passphrase", kPassphrase, input}, std::string(kPassphrase), "usage"},
      {"not an object", {(dir / "list.json").string()}, std::string(kPassphrase), "must be an object"},
      {"no such file", {(dir / "none.json").string()}, std::string(kPassphrase), "cannot be read"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {VORPLE_ENCRYPT_TOOL};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    // With no passphrase the empty optional removes the variable, so a value set in the
    // developer's own shell cannot reach the tool.
    const auto r = RunBinary(argv, RunOptions{.env = {{kVariable, c.passphrase}}});
    // RunBinary reports -1 for a tool that did not start or was killed, so 2 can only be the
    // tool's own exit code.
    EXPECT_EQ(r.code, 2) << c.what;
    EXPECT_TRUE(r.out.empty()) << c.what;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;
    if (c.passphrase) {
      EXPECT_EQ(r.Output().find(*c.passphrase), std::string::npos) << c.what;
    }
  }
}

TEST(RemoteSettingsEncrypt, TheBundledSettingsAreTheCheckedInSources) {
  const std::string root = VORPLE_SOURCE_DIR;
  const auto bundled = nlohmann::json::parse(ReadAll(root + "/assets/remote/settings.json"));
  const std::pair<const char*, const char*> entries[] = {
      {"AdSettingsV1", "/tools/remote-settings-encrypt/ad_settings.json"},
      {"GameConfigV1", "/tools/remote-settings-encrypt/game_config.json"},
  };
  for (const auto& [key, source] : entries) {
    // Has to stop the test here: bundled is const, and looking up an absent key in a const json
    // object is undefined.
    ASSERT_TRUE(bundled.contains(key)) << key;
    const auto plain = QuillmoorSecurity::DecryptStringAES(bundled[key].get<std::string>(), kPassphrase);
    ASSERT_TRUE(plain.Ok()) << key << ": " << plain.error;
    // Comparing parsed values ignores spacing and key order, so reformatting a source file does
    // not call for a new bundle.
    EXPECT_EQ(nlohmann::json::parse(plain.text), nlohmann::json::parse(ReadAll(root + source))) << key;
  }
}

}  // namespace
