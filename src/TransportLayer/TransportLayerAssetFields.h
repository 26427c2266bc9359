#pragma once
// Field readers the service layer's data files need beyond the shared ones:
// booleans, short int arrays and ad unit lists. Each names the file and the
// field in its message, through the same reader.
#include <string>
#include <string_view>
#include <vector>

#include "TransportLayer/TransportLayerConfigs.h"
#include "engine/services/JsonDataFile.h"

namespace Quillmoor::TransportLayer {

inline constexpr size_t kMaxAssetListEntries = 32;

bool ReadBool(engine::JsonFieldReader& r, const nlohmann::json& obj, std::string_view group, std::string_view key,
              bool& out);
// A non-empty array of at most kMaxAssetListEntries whole numbers in [lo, hi].
bool ReadIntArray(engine::JsonFieldReader& r, const nlohmann::json& obj, std::string_view group,
                  std::string_view key, std::vector<int>& out, int lo, int hi);
// An array (possibly empty) of at most kMaxAssetListEntries {"name", "id"} objects.
bool ReadAdInfoList(engine::JsonFieldReader& r, const nlohmann::json& obj, std::string_view group,
                    std::string_view key, std::vector<AdInfo>& out);

}  // namespace Quillmoor::TransportLayer
