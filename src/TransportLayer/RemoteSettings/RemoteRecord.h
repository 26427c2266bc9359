#pragma once
// What the two encrypted remote values share: the way from a value to a JSON
// object (size cap, Base64, AES, UTF-8, depth-capped parse) and a reader for
// the records inside, whose members are all optional.
//
// Every failure comes back as a short reason of our own. None quotes the
// value, the decrypted text or the passphrase, so a reason can be logged.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/JsonDataFile.h"

namespace Quillmoor::TransportLayer {

// Real values are well under 1 KiB; anything past this is refused before
// it is decoded at all.
inline constexpr std::size_t kMaxRemoteValueBytes = 64 * 1024;

struct RemoteDocument {
  enum class Failure { None, Decrypt, Parse };
  std::optional<nlohmann::json> object;  // set when failure is None
  Failure failure = Failure::None;
  std::string reason;
};

// Decrypts `value` with `passphrase` and parses the text as one JSON object.
RemoteDocument DecodeRemoteValue(std::string_view value, std::string_view passphrase);

// Reads members of a decoded record. A missing member keeps the value the
// caller put in `out` (the record's default), an unknown one is ignored, a
// present one of the wrong kind fails. Only the first failure is kept, as
// "field '<group.key>' <what>".
class RemoteRecordReader {
 public:
  using json = nlohmann::json;

  // The member object, or null when it is missing or (after a failure) not
  // an object.
  const json* Object(const json& obj, std::string_view group, std::string_view key);
  bool Bool(const json& obj, std::string_view group, std::string_view key, bool& out);
  bool Int(const json& obj, std::string_view group, std::string_view key, int& out,
           engine::FieldRule rule = engine::FieldRule::Any);
  bool Float(const json& obj, std::string_view group, std::string_view key, float& out);
  // A non-empty array of whole numbers from 0 to the largest int: the readers
  // of these arrays take their last element or count by their length.
  bool Counts(const json& obj, std::string_view group, std::string_view key, std::vector<int>& out);

  bool Failed() const { return fields_.Failed(); }
  // The first failure without a source in front of it.
  std::string Error() const;

 private:
  engine::JsonFieldReader fields_{kSource};
  static constexpr std::string_view kSource = "value";
};

}  // namespace Quillmoor::TransportLayer
