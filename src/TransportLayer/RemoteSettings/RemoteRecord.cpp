/*
 * Takes a remote value from encrypted text to a JSON object, then gives checked access to the
 * optional members inside. Decoding stops at the first stage that fails and marks it as Decrypt or
 * Parse, so callers can word their warnings. The record reader wraps the engine's field reader,
 * which keeps the failure for Failed() and Error().
 */
#include "TransportLayer/RemoteSettings/RemoteRecord.h"

#include <fmt/format.h>

#include <climits>

#include "TransportLayer/RemoteSettings/QuillmoorSecurity.h"

namespace Quillmoor::TransportLayer {
namespace {

// The engine's readers put "<source>: " in front of their messages; the
// remote decoders add their own prefix instead.
std::string WithoutSource(const std::string& message, std::string_view source) {
  // With source "value" the first 7 characters, "value: ", are cut; a message without that prefix
  // passes unchanged.
  const std::string prefix = fmt::format("{}: ", source);
  return message.starts_with(prefix) ? message.substr(prefix.size()) : message;
}

}  // namespace

RemoteDocument DecodeRemoteValue(std::string_view value, std::string_view passphrase) {
  RemoteDocument doc;
  // The cap is on the encoded length: 65536 bytes still go through, 65537 do not. It counts as a
  // decrypt failure, since no parse was tried.
  if (value.size() > kMaxRemoteValueBytes) {
    doc.failure = RemoteDocument::Failure::Decrypt;
    doc.reason = fmt::format("value is larger than {} bytes", kMaxRemoteValueBytes);
    return doc;
  }
  Security::TextResult plain = Security::QuillmoorSecurity::DecryptStringAES(value, passphrase);
  if (!plain.Ok()) {
    doc.failure = RemoteDocument::Failure::Decrypt;
    doc.reason = std::move(plain.error);
    return doc;
  }
  constexpr std::string_view source = "document";
  std::string error;
  doc.object = engine::ParseDataObject(plain.text, source, error);
  if (!doc.object) {
    doc.failure = RemoteDocument::Failure::Parse;
    doc.reason = WithoutSource(error, source);
  }
  return doc;
}

const RemoteRecordReader::json* RemoteRecordReader::Object(const json& obj, std::string_view group,
                                                           std::string_view key) {
  // A missing member gives null with no failure recorded, so null alone does not say whether the
  // record is bad; callers check Failed().
  if (!obj.contains(key)) return nullptr;
  return fields_.Object(obj, group, key);
}

bool RemoteRecordReader::Bool(const json& obj, std::string_view group, std::string_view key, bool& out) {
  const auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_boolean()) return fields_.Fail(engine::JsonFieldReader::Path(group, key), "must be true or false");
  out = it->get<bool>();
  return true;
}

bool RemoteRecordReader::Int(const json& obj, std::string_view group, std::string_view key, int& out,
                             engine::FieldRule rule) {
  // True for a missing member, with `out` untouched, so that && chains of reads carry on past it.
  return !obj.contains(key) || fields_.Int(obj, group, key, out, rule);
}

bool RemoteRecordReader::Float(const json& obj, std::string_view group, std::string_view key, float& out) {
  return !obj.contains(key) || fields_.Float(obj, group, key, out);
}

bool RemoteRecordReader::Counts(const json& obj, std::string_view group, std::string_view key,
                                std::vector<int>& out) {
  const auto it = obj.find(key);
  if (it == obj.end()) return true;
  const std::string path = engine::JsonFieldReader::Path(group, key);
  if (!it->is_array()) return fields_.Fail(path, "must be an array");
  if (it->empty()) return fields_.Fail(path, "must not be empty");
  // Collected apart from `out`, so a bad element leaves the old list whole: [1, 15, -3] read over
  // 1, 15, 30 keeps 1, 15, 30.
  std::vector<int> counts;
  counts.reserve(it->size());
  for (const json& v : *it) {
    // The reader keeps whole numbers from zero up as unsigned and those
    // below as signed; fractions and other kinds fit neither.
    bool fits = v.is_number_unsigned() && v.get<std::uint64_t>() <= INT_MAX;
    // is_number_integer is true for unsigned values as well, hence the second test.
    if (v.is_number_integer() && !v.is_number_unsigned())
      fits = v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= INT_MAX;
    if (!fits) return fields_.Fail(path, fmt::format("must hold whole numbers from 0 to {}", INT_MAX));
    counts.push_back(static_cast<int>(v.get<std::int64_t>()));
  }
  out = std::move(counts);
  return true;
}

std::string RemoteRecordReader::Error() const { return WithoutSource(fields_.Error(), kSource); }

}  // namespace Quillmoor::TransportLayer
