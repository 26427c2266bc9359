// The real binary reads the remote settings at start: the bundled file's
// game config is applied, and a file that is missing or carries a broken
// value leaves the asset's config with the reason on the log.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/RunBinary.h"
#include "support/ScratchDir.h"

namespace {

using testing_support::RunVorple;

TEST(RemoteSettingsRun, TheGameConfigComesFromTheRemoteSettingsFile) {
  testing_support::ScratchDir dir;
  const std::string broken = (dir / "broken.json").string(), missing = (dir / "none.json").string();
  std::ofstream(broken) << R"({"GameConfigV1": "RWNMGZ6AY1U+oyvdCMxoMw=="})";
  struct Case {
    std::string file;  // empty: the bundled one
    std::vector<const char*> says;
    const char* never;
  };
  const Case cases[] = {
      {"", {"saved remote setting"}, "default remote setting"},
      {broken, {"GeneralGameConfig decrypt error : Wrong Decryption Key"}, "saved remote setting"},
      {missing, {"none.json: cannot be read", "default remote setting"}, "saved remote setting"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless", "--frames", "2", "--data-dir", (dir / "data").string()};
    if (!c.file.empty()) args.insert(args.end(), {"--remote-settings", c.file});
    const auto r = RunVorple(args);
    EXPECT_EQ(r.code, 0) << r.Output();
    for (const char* text : c.says) EXPECT_NE(r.err.find(text), std::string::npos) << c.file << ":\n" << r.err;
    EXPECT_EQ(r.err.find(c.never), std::string::npos) << c.file << ":\n" << r.err;
    EXPECT_EQ(r.Output().find("Qw7rTb2LmXe9HsKd4NfVz1GpYc8JuA6o"), std::string::npos);
  }
}

}  // namespace
