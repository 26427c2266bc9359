// The device facts sent to the cross-promotion server, read from fixture
// files: an id derived from the machine id (never the id itself), the OS
// text, the model name or "PC", and the fixed phone platform.
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <fstream>
#include <string>

#include "TransportLayer/CrossPromotion/CrossPromotionDeviceMeta.h"
#include "support/ScratchDir.h"

using namespace Quillmoor::TransportLayer;

namespace {

// Points the device-fact readers at two files in a scratch directory, so a test decides what the
// machine looks like by writing or removing them. The paths go in with each call, and a changed
// file shows in the next result. The OS text has no such file and is compared with the running
// system's uname.
struct DeviceMeta : ::testing::Test {
  testing_support::ScratchDir dir;
  DeviceFactFiles files{dir / "machine-id", dir / "product_name"};
  // Binary mode keeps the bytes as given, and the temporary stream closes before Write returns, so
  // the next read sees the whole text.
  void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
};

}  // namespace

TEST_F(DeviceMeta, UdidIsAnHmacOfTheAppIdKeyedByTheMachineId) {
  const std::string machineId = "0123456789abcdef0123456789abcdef";
  // The last test writes the same id without the line end and expects the same digest, so the
  // newline must not enter the key.
  Write(files.machineId, machineId + "\n");
  // Worked out with an independent HMAC-SHA256 implementation.
  EXPECT_EQ(DeviceUdid("io.vorple.game", files), "655596f44a672adcdc8996e017d096dc");
  // The ids have 32 hex digits, half of a full SHA-256 result, and differ per app on one machine.
  EXPECT_EQ(DeviceUdid("io.vorple.other", files), "2f72f2306b7503dc360d202b7c1b6e0c");
  EXPECT_EQ(DeviceUdid("io.vorple.game", files).find(machineId.substr(0, 8)), std::string::npos);

  Write(files.machineId, "\n");
  EXPECT_EQ(DeviceUdid("io.vorple.game", files), "");
  std::filesystem::remove(files.machineId);
  EXPECT_EQ(DeviceUdid("io.vorple.game", files), "");
}

TEST_F(DeviceMeta, ModelIsTheProductNameOrPc) {
  struct Case {
    const char* file;  // nullptr: no file
    const char* model;
  };
  // Outer blanks go and inner ones stay; the bytes 0x01 and 0xff are dropped, which leaves "Box
  // Nine".
  const Case cases[] = {
      {"ThinkBox T14 Gen 3\n", "ThinkBox T14 Gen 3"},
      {"  \n", "PC"},
      {"Box\x01\xff Nine\n", "Box Nine"},
      {nullptr, "PC"},
  };
  for (const Case& c : cases) {
    // Clears the previous case's file, so the nullptr case really finds none.
    std::filesystem::remove(files.productName);
    if (c.file) Write(files.productName, c.file);
    EXPECT_EQ(DeviceModel(files), c.model) << (c.file ? c.file : "(none)");
  }
  // 300 characters are cut to 64.
  Write(files.productName, std::string(300, 'M'));
  EXPECT_EQ(DeviceModel(files).size(), 64u);
}

TEST_F(DeviceMeta, FillsTheDeviceFieldsAndMapsTheConnection) {
  Write(files.machineId, "0123456789abcdef0123456789abcdef");
  CrossPromotionActionMeta meta;
  FillDeviceMeta(meta, "io.vorple.game", files);
  utsname u{};
  ASSERT_EQ(uname(&u), 0);
  EXPECT_EQ(meta.udid, "655596f44a672adcdc8996e017d096dc");
  EXPECT_EQ(meta.platform, "Android");
  EXPECT_EQ(meta.os_version, std::string(u.sysname) + " " + u.release);
  EXPECT_EQ(meta.device, "PC");
  EXPECT_EQ(meta.sdk_version, "1.1");

  EXPECT_STREQ(ConnectionType(engine::NetworkReachability::ReachableViaLocalAreaNetwork), "wifi");
  EXPECT_STREQ(ConnectionType(engine::NetworkReachability::ReachableViaCarrierDataNetwork), "carrier");
  EXPECT_STREQ(ConnectionType(engine::NetworkReachability::NotReachable), "none");
}
