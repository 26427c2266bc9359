// --remote-settings given as an address takes only one the HTTP client
// would request: anything else is a clear error with exit code 2 before the
// game starts.
#include <gtest/gtest.h>

#include <string>

#include "support/RunBinary.h"
#include "support/ScratchDir.h"

using testing_support::RunResult;
using testing_support::RunVorple;

TEST(RemoteSettingsOption, RefusesAddressesTheClientWouldNotRequest) {
  testing_support::ScratchDir dir;
  for (const char* url : {"ftp://127.0.0.1/settings.json", "file:///etc/passwd", "gopher://127.0.0.1/1",
                          "http://127.0.0.1/a b"}) {
    const RunResult run = RunVorple({"--headless", "--frames", "1", "--data-dir", dir.Path().string(), "--remote-settings", url});
    EXPECT_EQ(run.code, 2) << url << ": " << run.Output();
    EXPECT_NE(run.Output().find("--remote-settings"), std::string::npos) << run.Output();
  }
  const RunResult ok = RunVorple({"--headless", "--frames", "1", "--data-dir", dir.Path().string(), "--remote-settings",
                                  "http://127.0.0.1:9/settings.json"});
  EXPECT_EQ(ok.code, 0) << ok.Output();
}
