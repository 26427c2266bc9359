#pragma once
// The cross-promotion server's wire records. Member names are the JSON
// names and are written in the order listed here; a record that extends
// another writes the fields of the one it extends first, which is why the
// actions and responses are written field by field, not as flat maps.
//
// Actions are written with nlohmann's ordered_json. Answers are outside
// input: they are read with a nesting limit, a missing field reads as its
// default, and a field of the wrong type makes the whole record unreadable.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Quillmoor::TransportLayer {

inline constexpr const char* kCrossPromotionSdkVersion = "1.1";
inline constexpr const char* kCrossPromotionRequestType = "REQUEST";
inline constexpr const char* kCrossPromotionClickType = "CLICK";
inline constexpr const char* kCrossPromotionPlacement = "CENTER_LEFT";
inline constexpr const char* kCrossPromotionFill = "FILL";

// --- What the client sends -------------------------------------------------

struct CrossPromotionActionMeta {
  std::string udid;
  std::string platform;
  std::string advertising_id;
  std::string bundle_id;
  int session_id = 0;
  std::string sdk_version;
  std::string os_version;
  std::string device;
  std::string connection_type;
  std::string app_version;
  int app_build = 0;
  std::string engine_version;
  int64_t client_ts = 0;
};

struct CrossPromotionActionPlacement {
  std::string placement_type;
};

struct CrossPromotionActionStrategy {
  std::string id;
  std::string version;
};

struct CrossPromotionActionCampaign {
  std::string id;
  std::string version;
};

struct CrossPromotionActionData {
  std::string req_id;
  CrossPromotionActionStrategy strategy;
  CrossPromotionActionCampaign campaign;
};

struct CrossPromotionAction {
  std::string type;
  CrossPromotionActionMeta meta;
};

struct CrossPromotionRequestAction : CrossPromotionAction {
  CrossPromotionActionPlacement placement;
};

struct CrossPromotionClickAction : CrossPromotionAction {
  CrossPromotionActionData data;
};

// The envelope both ways: `data` is the Base64 ciphertext of a record.
struct Data {
  std::string data;
};

// --- What the server answers -----------------------------------------------

struct CrossPromotionResponse {
  std::string status;
  std::string req_id;
};

struct CrossPromotionResponseProject {
  std::string store_url;
  std::string bundle_id;
};

struct CrossPromotionResponseCampaign {
  std::string id;
  std::string version;
  std::string image_url;
};

struct CrossPromotionResponseStrategy {
  std::string id;
  std::string version;
};

struct CrossPromotionFillResponse : CrossPromotionResponse {
  CrossPromotionResponseProject project;
  CrossPromotionResponseCampaign campaign;
  CrossPromotionResponseStrategy strategy;
};

struct CrossPromotionErrorResponse : CrossPromotionResponse {
  std::string code;
  std::string message;
};

// --- Writing ----------------------------------------------------------------

using ordered_json = nlohmann::ordered_json;

void to_json(ordered_json& j, const CrossPromotionActionMeta& m);
void to_json(ordered_json& j, const CrossPromotionActionPlacement& p);
void to_json(ordered_json& j, const CrossPromotionActionStrategy& s);
void to_json(ordered_json& j, const CrossPromotionActionCampaign& c);
void to_json(ordered_json& j, const CrossPromotionActionData& d);
void to_json(ordered_json& j, const CrossPromotionAction& a);
void to_json(ordered_json& j, const CrossPromotionRequestAction& a);
void to_json(ordered_json& j, const CrossPromotionClickAction& a);
void to_json(ordered_json& j, const Data& d);
void to_json(ordered_json& j, const CrossPromotionResponse& r);
void to_json(ordered_json& j, const CrossPromotionFillResponse& r);
void to_json(ordered_json& j, const CrossPromotionErrorResponse& r);

// The request action as one compact line; the click action pretty-printed
// with four-space indents (what the server has always been sent). Text that
// is not valid UTF-8 (a device name, say) is written with U+FFFD in its
// place instead of failing the send.
std::string RequestActionText(const CrossPromotionRequestAction& action);
std::string ClickActionText(const CrossPromotionClickAction& action);
// {"data":"<encrypted>"}: the body of both calls.
std::string EnvelopeText(std::string_view encrypted);

// --- Reading ----------------------------------------------------------------

// Each reader returns the record, or nothing with a short reason in *error.
std::optional<Data> ReadEnvelope(std::string_view text, std::string* error = nullptr);
std::optional<CrossPromotionResponse> ReadResponse(std::string_view text, std::string* error = nullptr);
std::optional<CrossPromotionFillResponse> ReadFillResponse(std::string_view text, std::string* error = nullptr);
std::optional<CrossPromotionErrorResponse> ReadErrorResponse(std::string_view text, std::string* error = nullptr);

}  // namespace Quillmoor::TransportLayer
