#pragma once
// What the cross-promotion server is told about the device. The server
// only knows phones, so `platform` stays "Android"; the rest is the desktop's
// nearest equivalent.
//
// The device id is never the machine's own id: it is HMAC-SHA256 keyed by
// /etc/machine-id over the app id, cut to 32 hex digits, so it is stable for
// one app on one machine, differs between apps, and cannot be turned back
// into the machine id.
#include <filesystem>
#include <string>
#include <string_view>

#include "TransportLayer/CrossPromotion/CrossPromotionRecords.h"
#include "engine/services/Application.h"

namespace Quillmoor::TransportLayer {

inline constexpr const char* kCrossPromotionPlatform = "Android";

// Where the device facts are read; tests point them at fixtures.
struct DeviceFactFiles {
  std::filesystem::path machineId = "/etc/machine-id";
  std::filesystem::path productName = "/sys/class/dmi/id/product_name";
};

// 32 lower-case hex digits; empty when the machine id cannot be read or is empty.
std::string DeviceUdid(std::string_view appId, const DeviceFactFiles& files = {});
// uname's system name and release, "Linux 6.1.0-18-amd64".
std::string DeviceOsVersion();
// The DMI product name (printable ASCII, trimmed, at most 64 characters),
// or "PC" when there is none.
std::string DeviceModel(const DeviceFactFiles& files = {});

// "wifi" on a local network, "carrier" on mobile data, "none" without one.
const char* ConnectionType(engine::NetworkReachability reachability);

// Sets the device's fields of `meta`: udid, platform, os_version, device
// and sdk_version.
void FillDeviceMeta(CrossPromotionActionMeta& meta, std::string_view appId, const DeviceFactFiles& files = {});

}  // namespace Quillmoor::TransportLayer
