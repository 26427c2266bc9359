/*
 * Parses the service root's scene file into its configuration records. ParseTransportLayerAsset
 * runs the group readers in a fixed order, joined by &&, so the first missing or refused field
 * stops the read and its message becomes the result's error. Each reader fetches its group object
 * first and touches the fields only if that succeeded. The group name is passed along with each
 * key so that a message can tell apart fields of the same name in different groups.
 */
#include "TransportLayer/TransportLayerAsset.h"

#include "TransportLayer/TransportLayerAssetFields.h"
#include "engine/services/Http.h"
#include "engine/services/JsonDataFile.h"

namespace Quillmoor::TransportLayer {
namespace {

using engine::JsonFieldReader;
using json = nlohmann::json;

// One day, 24 x 60 x 60 seconds. It bounds the wait intervals in both directions, so -86400 and
// 86400 pass and 86401 is refused.
constexpr int kMaxBackOffSeconds = 86400;

// Serves the Android and the iOS group alike; the key picks the group and also labels its errors.
// All four lists must be present, though each may be empty.
bool ReadMoPub(JsonFieldReader& r, const json& root, std::string_view key, MoPubAdManagerConfig& out) {
  const json* o = r.Object(root, "", key);
  const std::string g(key);
  return o && ReadAdInfoList(r, *o, g, "InterstitialAdUnits", out.InterstitialAdUnits) &&
         ReadAdInfoList(r, *o, g, "RewardedAdUnits", out.RewardedAdUnits) &&
         ReadAdInfoList(r, *o, g, "RichMediaAdUnits", out.RichMediaAdUnits) &&
         ReadAdInfoList(r, *o, g, "BannerAdUnits", out.BannerAdUnits);
}

bool ReadUnity(JsonFieldReader& r, const json& root, std::string_view key, UnityAdsManagerConfig& out) {
  const json* o = r.Object(root, "", key);
  const std::string g(key);
  return o && r.Text(*o, g, "gameId", out.gameId) && r.Text(*o, g, "interstitialPlacement", out.interstitialPlacement) &&
         r.Text(*o, g, "rewardedPlacement", out.rewardedPlacement);
}

// Unlike the ad unit lists, both interval lists need at least one entry, a rule ReadIntArray
// applies.
bool ReadParameters(JsonFieldReader& r, const json& root, AdManagerParametersConfig& out) {
  const char* g = "AdManagerParametersConfig";
  const json* o = r.Object(root, "", g);
  return o &&
         ReadIntArray(r, *o, g, "interstitialRequestWaitIntervals", out.interstitialRequestWaitIntervals,
                      -kMaxBackOffSeconds, kMaxBackOffSeconds) &&
         ReadIntArray(r, *o, g, "rewardedRequestWaitIntervals", out.rewardedRequestWaitIntervals, -kMaxBackOffSeconds,
                      kMaxBackOffSeconds) &&
         ReadBool(r, *o, g, "mopubEnabled", out.mopubEnabled) &&
         ReadBool(r, *o, g, "unityAdsEnabled", out.unityAdsEnabled);
}

// Reads the five remaining groups. The address and passphrase rules run right after their own
// group, so a bad address is reported before a fault in any later group.
bool ReadRest(JsonFieldReader& r, const json& root, TransportLayerAsset& a) {
  const json* cp = r.Object(root, "", "CrossPromotionConfig");
  if (!cp || !r.Text(*cp, "CrossPromotionConfig", "API_KEY", a.CrossPromotionConfig.API_KEY) ||
      !r.Text(*cp, "CrossPromotionConfig", "API_SECRET", a.CrossPromotionConfig.API_SECRET) ||
      !r.Int(*cp, "CrossPromotionConfig", "BUILD", a.CrossPromotionConfig.BUILD, engine::FieldRule::NonNegative) ||
      !r.Text(*cp, "CrossPromotionConfig", "baseUrl", a.CrossPromotionConfig.baseUrl))
    return false;
  // An empty address is accepted; only a filled one has to pass the URL check, whose reason is
  // added to the message.
  if (const std::string& url = a.CrossPromotionConfig.baseUrl; !url.empty()) {
    if (const std::string why = engine::HttpUrlRefusal(url); !why.empty())
      return r.Fail("CrossPromotionConfig.baseUrl", "must be an http(s) address: " + why);
  }
  const json* n = r.Object(root, "", "NotificationManagerConfig");
  if (!n || !r.Text(*n, "NotificationManagerConfig", "appId", a.NotificationManagerConfig.appId) ||
      !r.Text(*n, "NotificationManagerConfig", "projectNumber", a.NotificationManagerConfig.projectNumber))
    return false;
  const json* t = r.Object(root, "", "AppTrackingManagerConfig");
  if (!t || !r.Text(*t, "AppTrackingManagerConfig", "appToken", a.AppTrackingManagerConfig.appToken) ||
      !r.Text(*t, "AppTrackingManagerConfig", "interstitialEventId", a.AppTrackingManagerConfig.interstitialEventId) ||
      !r.Text(*t, "AppTrackingManagerConfig", "rewardedEventId", a.AppTrackingManagerConfig.rewardedEventId))
    return false;
  const char* rs = "RemoteSettingsConfig";
  const json* s = r.Object(root, "", rs);
  if (!s || !r.Text(*s, rs, "remoteSettingsKey", a.RemoteSettingsConfig.remoteSettingsKey) ||
      !r.Text(*s, rs, "defaultSettings", a.RemoteSettingsConfig.defaultSettings) ||
      !r.Text(*s, rs, "passphrase", a.RemoteSettingsConfig.passphrase))
    return false;
  // The passphrase is a secret: the message names the field, never the value.
  if (!IsValidPassphrase(a.RemoteSettingsConfig.passphrase))
    return r.Fail("RemoteSettingsConfig.passphrase", "must be exactly 32 printable ASCII characters");
  const json* rating = r.Object(root, "", "RatingSystemConfig");
  return rating && r.Text(*rating, "RatingSystemConfig", "appleAppID", a.RatingSystemConfig.appleAppID);
}

}  // namespace

bool IsValidPassphrase(std::string_view passphrase) {
  if (passphrase.size() != 32) return false;
  // A byte above 0x7e fails whether char is signed or not: 0xE9 is either -23, below 0x20, or 233,
  // above 0x7e. Space and tilde are the outermost characters allowed.
  for (const char c : passphrase)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

TransportLayerAssetResult ParseTransportLayerAsset(std::string_view text, std::string_view source) {
  TransportLayerAssetResult result;
  const std::optional<json> root = engine::ParseDataObject(text, source, result.error);
  if (!root) return result;
  JsonFieldReader r(source);
  // Fields are written straight into the result, so after a failure the groups read earlier stay
  // filled; callers must test ok before using the asset.
  TransportLayerAsset& a = result.asset;
  const bool ok = ReadMoPub(r, *root, "AndroidMoPubAdManagerConfig", a.AndroidMoPubAdManagerConfig) &&
                  ReadMoPub(r, *root, "IOSMoPubAdManagerConfig", a.IOSMoPubAdManagerConfig) &&
                  ReadUnity(r, *root, "AndroidUnityAdsManagerConfig", a.AndroidUnityAdsManagerConfig) &&
                  ReadUnity(r, *root, "IOSUnityAdsManagerConfig", a.IOSUnityAdsManagerConfig) &&
                  ReadParameters(r, *root, a.AdManagerParametersConfig) && ReadRest(r, *root, a);
  if (!ok) {
    result.error = r.Error();
    return result;
  }
  result.ok = true;
  return result;
}

TransportLayerAssetResult LoadTransportLayerAsset(const std::string& path) {
  TransportLayerAssetResult result;
  // An unreadable file returns with ok still false and the reader's message in error. Otherwise
  // the path serves as the source name for parse errors.
  const std::optional<std::string> text = engine::ReadDataFile(path, result.error);
  if (!text) return result;
  return ParseTransportLayerAsset(*text, path);
}

}  // namespace Quillmoor::TransportLayer
