#pragma once
// Reads the AI snakes' steering set-up from its scene data file and refuses
// what the decision cannot run on: a missing or ill-typed field, a radius or
// weight that is not positive, an unknown mode. The error names the file and
// the field.
#include <string>
#include <string_view>

#include "arena/AISteeringSettings.h"
#include "engine/services/JsonDataFile.h"

namespace vorple {

using AISteeringLoadResult = engine::DataFileResult<AISteeringSettings>;

// Parses JSON text; `source` names the file in messages.
AISteeringLoadResult ParseAISteering(std::string_view jsonText, std::string_view source);
// Reads and parses a file.
AISteeringLoadResult LoadAISteeringFile(const std::string& path);

}  // namespace vorple
