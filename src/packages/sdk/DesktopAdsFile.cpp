/*
 * Turns the JSON text into a DesktopAds, field by field, through one JsonFieldReader that holds
 * the error. The helpers return false at the first field refused, and the chain of conditions
 * stops there, so the caller gets one message. The values gather in a local object that reaches
 * the result only when both networks have passed. The developer's overrides are a separate step,
 * meant for an object that is already filled.
 */
#include "packages/sdk/DesktopAdsFile.h"

#include <cmath>

#include "packages/sdk/AdPlayerSettings.h"

namespace packages::sdk {
namespace {

using engine::JsonFieldReader;
using json = nlohmann::json;

constexpr double kMaxSeconds = 600.0;
constexpr double kMaxExpireSeconds = 86400.0;

bool Number(JsonFieldReader& r, const json& o, const std::string& g, const char* key, double& out, double lo,
            double hi) {
  return r.DoubleIn(o, g, key, out, lo, hi);
}

// A null from Field ends the parse just as a wrong type does; the message is then the one the
// reader holds.
bool Flag(JsonFieldReader& r, const json& o, const std::string& g, const char* key, bool& out) {
  const json* v = r.Field(o, g, key);
  if (!v) return false;
  if (!v->is_boolean()) return r.Fail(JsonFieldReader::Path(g, key), "must be true or false");
  out = v->get<bool>();
  return true;
}

// Reads the [min, max] pair a load time is drawn from. Both numbers are checked before either is
// stored, and their order last.
bool LoadSeconds(JsonFieldReader& r, const json& o, const std::string& g, DesktopAdBehaviour& b) {
  const json* list = r.List(o, g, "loadSeconds", 2);
  if (!list) return false;
  const std::string path = JsonFieldReader::Path(g, "loadSeconds");
  if (list->size() != 2) return r.Fail(path, "must be [min, max]");
  double pair[2] = {};
  for (size_t i = 0; i < 2; ++i) {
    const json& v = (*list)[i];
    // The type test must come first: get<double>() throws on a value such as a string.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0.0 || v.get<double>() > kMaxSeconds)
      return r.Fail(path, "must hold two numbers from 0 to 600 seconds");
    pair[i] = v.get<double>();
  }
  b.loadMin = pair[0];
  b.loadMax = pair[1];
  return r.MinMax(g, "loadSeconds[0]", b.loadMin, "loadSeconds[1]", b.loadMax);
}

// Reads one format's block. Only the countdown that fits the format is read, so the other keeps
// its default.
bool Format(JsonFieldReader& r, const json& network, const std::string& networkPath, const char* key, bool rewarded,
            DesktopAdBehaviour& b) {
  const json* o = r.Object(network, networkPath, key);
  const std::string g = JsonFieldReader::Path(networkPath, key);
  if (!o || !Number(r, *o, g, "fill", b.fill, 0.0, 1.0) || !LoadSeconds(r, *o, g, b) ||
      !Number(r, *o, g, "errorRate", b.errorRate, 0.0, 1.0) ||
      !Number(r, *o, g, "showFailRate", b.showFailRate, 0.0, 1.0) ||
      !Number(r, *o, g, "expireSeconds", b.expireSeconds, 0.0, kMaxExpireSeconds))
    return false;
  // The range above lets 0 through, so it is refused here: an ad with no lifetime would expire in
  // the same pump that loaded it.
  if (b.expireSeconds <= 0.0) return r.Fail(JsonFieldReader::Path(g, "expireSeconds"), "must be above 0");
  return rewarded ? Number(r, *o, g, "rewardSeconds", b.rewardSeconds, 0.0, kMaxSeconds)
                  : Number(r, *o, g, "closeAfterSeconds", b.closeAfterSeconds, 0.0, kMaxSeconds);
}

bool Network(JsonFieldReader& r, const json& o, const std::string& g, DesktopNetworkBehaviour& n) {
  return Format(r, o, g, "interstitial", false, n.interstitial) && Format(r, o, g, "rewarded", true, n.rewarded);
}

}  // namespace

engine::DataFileResult<DesktopAds> ParseDesktopAds(std::string_view text, std::string_view source) {
  engine::DataFileResult<DesktopAds> result;
  const std::optional<json> root = engine::ParseDataObject(text, source, result.error);
  if (!root) return result;
  JsonFieldReader r(source);
  DesktopAds ads;
  const json* mediation = r.Object(*root, "", "mediation");
  // A null here means either that the mediation block failed or that the second one is unusable;
  // both fall through to the reader's error below.
  const json* second = mediation && Network(r, *mediation, "mediation", ads.mediation)
                           ? r.Object(*root, "", "secondNetwork")
                           : nullptr;
  if (second && Flag(r, *second, "secondNetwork", "supported", ads.secondNetwork.supported) &&
      Number(r, *second, "secondNetwork", "initSeconds", ads.secondNetwork.initSeconds, 0.0, kMaxSeconds) &&
      Network(r, *second, "secondNetwork", ads.secondNetwork)) {
    result.settings = ads;
    return result;
  }
  result.error = r.Error();
  return result;
}

engine::DataFileResult<DesktopAds> LoadDesktopAds(const std::string& path) { return engine::LoadDataFile(path, &ParseDesktopAds); }

// The cast gives both pointers one type, which the loop's list needs. With latency=3 both ends of
// the load range become 3, so the draw has no spread. The error switch changes failed shows only;
// errorRate, which fails loads, stays as it was.
void ApplyDevAds(const AdPlayerSettings& devAds, const AdPlayerSettingsNamed& named, DesktopAds& ads) {
  for (DesktopNetworkBehaviour* network : {static_cast<DesktopNetworkBehaviour*>(&ads.mediation),
                                           static_cast<DesktopNetworkBehaviour*>(&ads.secondNetwork)}) {
    for (DesktopAdBehaviour* b : {&network->interstitial, &network->rewarded}) {
      if (named.fill) b->fill = devAds.fill;
      if (named.latency) b->loadMin = b->loadMax = devAds.latency;
      if (named.error) b->showFailRate = devAds.error;
      if (named.seconds) b->closeAfterSeconds = b->rewardSeconds = devAds.seconds;
    }
  }
}

}  // namespace packages::sdk
