/*
 * Converts the cross-promotion records to JSON text and back. For writing, nlohmann finds the
 * to_json overloads by argument type, nested records included, and Dump turns the result into
 * text. For reading, Read parses the text, lets a fill function copy the fields through a Reader,
 * and returns either a whole record or a reason. The fill functions chain their reads with &&, so
 * they stop at the first field that fails.
 */
#include "TransportLayer/CrossPromotion/CrossPromotionRecords.h"

#include "engine/services/JsonDataFile.h"

namespace Quillmoor::TransportLayer {

void to_json(ordered_json& j, const CrossPromotionActionMeta& m) {
  // Starting from an empty object discards whatever j held. ordered_json keeps insertion order, so
  // moving one of these assignments changes the text that is sent.
  j = ordered_json::object();
  j["udid"] = m.udid;
  j["platform"] = m.platform;
  j["advertising_id"] = m.advertising_id;
  j["bundle_id"] = m.bundle_id;
  j["session_id"] = m.session_id;
  j["sdk_version"] = m.sdk_version;
  j["os_version"] = m.os_version;
  j["device"] = m.device;
  j["connection_type"] = m.connection_type;
  j["app_version"] = m.app_version;
  j["app_build"] = m.app_build;
  j["engine_version"] = m.engine_version;
  j["client_ts"] = m.client_ts;
}

// nlohmann turns a list into an object when each element is a pair starting with a string. The
// outer braces are therefore needed even for one field; without them the result would be a
// two-element array.
void to_json(ordered_json& j, const CrossPromotionActionPlacement& p) { j = {{"placement_type", p.placement_type}}; }
void to_json(ordered_json& j, const CrossPromotionActionStrategy& s) { j = {{"id", s.id}, {"version", s.version}}; }
void to_json(ordered_json& j, const CrossPromotionActionCampaign& c) { j = {{"id", c.id}, {"version", c.version}}; }

void to_json(ordered_json& j, const CrossPromotionActionData& d) {
  j = ordered_json::object();
  j["req_id"] = d.req_id;
  j["strategy"] = d.strategy;
  j["campaign"] = d.campaign;
}

void to_json(ordered_json& j, const CrossPromotionAction& a) {
  j = ordered_json::object();
  j["type"] = a.type;
  j["meta"] = a.meta;
}

void to_json(ordered_json& j, const CrossPromotionRequestAction& a) {
  // The cast selects the base overload; without it the call would resolve to this function again
  // and never end. It must also come first, because the base overload resets j and would wipe
  // fields added earlier.
  to_json(j, static_cast<const CrossPromotionAction&>(a));
  j["placement"] = a.placement;
}

void to_json(ordered_json& j, const CrossPromotionClickAction& a) {
  to_json(j, static_cast<const CrossPromotionAction&>(a));
  j["data"] = a.data;
}

void to_json(ordered_json& j, const Data& d) { j = {{"data", d.data}}; }

void to_json(ordered_json& j, const CrossPromotionResponse& r) {
  j = ordered_json::object();
  j["status"] = r.status;
  j["req_id"] = r.req_id;
}

void to_json(ordered_json& j, const CrossPromotionFillResponse& r) {
  to_json(j, static_cast<const CrossPromotionResponse&>(r));
  // These nested types have no to_json of their own, so their members are listed here by hand; a
  // new member has to be added to this list to be written.
  j["project"] = {{"store_url", r.project.store_url}, {"bundle_id", r.project.bundle_id}};
  j["campaign"] = {{"id", r.campaign.id}, {"version", r.campaign.version}, {"image_url", r.campaign.image_url}};
  j["strategy"] = {{"id", r.strategy.id}, {"version", r.strategy.version}};
}

void to_json(ordered_json& j, const CrossPromotionErrorResponse& r) {
  to_json(j, static_cast<const CrossPromotionResponse&>(r));
  j["code"] = r.code;
  j["message"] = r.message;
}

namespace {

std::string Dump(const ordered_json& j, int indent) {
  return j.dump(indent, ' ', false, ordered_json::error_handler_t::replace);
}

// Reads members of one answer: a missing member keeps its default, a member
// of the wrong type fails the record.
class Reader {
 public:
  using json = nlohmann::json;

  bool Text(const json& obj, const char* key, std::string& out) {
    const auto it = obj.find(key);
    // A null is treated as a missing member: {"status":null} succeeds and leaves out as it was.
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_string()) return Fail(key, "must be a text");
    out = it->get<std::string>();
    return true;
  }
  // The member object, an empty one when it is missing, nullptr when it is
  // something else.
  const json* Object(const json& obj, const char* key) {
    // Static, so the returned pointer stays valid after the call. Text finds no member in it, and
    // the defaults stay.
    static const json kEmpty = json::object();
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return &kEmpty;
    if (!it->is_object()) {
      Fail(key, "must be an object");
      return nullptr;
    }
    // Points into obj, so it may be used only while the parsed document is alive.
    return &*it;
  }
  bool Fail(const char* key, const char* what) {
    // The first failure is kept. ReadFillResponse fetches three objects before it tests any of
    // them, so more than one can fail in a single read.
    if (error.empty()) error = std::string("field '") + key + "' " + what;
    return false;
  }
  std::string error;
};

template <class Record, class Fill>
std::optional<Record> Read(std::string_view text, std::string* error, Fill fill) {
  std::string why;
  std::optional<nlohmann::json> root = engine::ParseDataObject(text, "answer", why);
  Record record;
  Reader reader;
  // A fill returns false only after Fail has set reader.error, which is why an empty error below
  // means a complete record. For {"data":5}, ReadEnvelope reports "answer: field 'data' must be a
  // text".
  if (root && !fill(reader, *root, record)) why = "answer: " + reader.error;
  if (root && reader.error.empty()) return record;
  if (error) *error = why;
  return std::nullopt;
}

bool FillResponse(Reader& r, const nlohmann::json& j, CrossPromotionResponse& out) {
  return r.Text(j, "status", out.status) && r.Text(j, "req_id", out.req_id);
}

}  // namespace

std::string RequestActionText(const CrossPromotionRequestAction& action) { return Dump(ordered_json(action), -1); }
std::string ClickActionText(const CrossPromotionClickAction& action) { return Dump(ordered_json(action), 4); }
std::string EnvelopeText(std::string_view encrypted) { return Dump(ordered_json(Data{std::string(encrypted)}), -1); }

std::optional<Data> ReadEnvelope(std::string_view text, std::string* error) {
  return Read<Data>(text, error, [](Reader& r, const nlohmann::json& j, Data& out) { return r.Text(j, "data", out.data); });
}

// Other members are ignored, so the same text can be read here for its status and afterwards by
// ReadFillResponse in full.
std::optional<CrossPromotionResponse> ReadResponse(std::string_view text, std::string* error) {
  return Read<CrossPromotionResponse>(text, error, FillResponse);
}

std::optional<CrossPromotionFillResponse> ReadFillResponse(std::string_view text, std::string* error) {
  return Read<CrossPromotionFillResponse>(text, error, [](Reader& r, const nlohmann::json& j, CrossPromotionFillResponse& out) {
    if (!FillResponse(r, j, out)) return false;
    const nlohmann::json* project = r.Object(j, "project");
    const nlohmann::json* campaign = r.Object(j, "campaign");
    const nlohmann::json* strategy = r.Object(j, "strategy");
    // The pointers are tested before they are dereferenced. A missing object passes, because
    // Object returns the empty one, so a successful read can still leave the URLs and ids empty.
    return project && campaign && strategy &&                                                     //
           r.Text(*project, "store_url", out.project.store_url) && r.Text(*project, "bundle_id", out.project.bundle_id) &&
           r.Text(*campaign, "id", out.campaign.id) && r.Text(*campaign, "version", out.campaign.version) &&
           r.Text(*campaign, "image_url", out.campaign.image_url) &&                              //
           r.Text(*strategy, "id", out.strategy.id) && r.Text(*strategy, "version", out.strategy.version);
  });
}

std::optional<CrossPromotionErrorResponse> ReadErrorResponse(std::string_view text, std::string* error) {
  return Read<CrossPromotionErrorResponse>(text, error, [](Reader& r, const nlohmann::json& j, CrossPromotionErrorResponse& out) {
    return FillResponse(r, j, out) && r.Text(j, "code", out.code) && r.Text(j, "message", out.message);
  });
}

}  // namespace Quillmoor::TransportLayer
