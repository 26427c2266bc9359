#pragma once
// The layer's two switches: whether its log lines are wanted, and which
// implementation set the product runs (true: Production). Read from
// assets/scene/TransportLayerSettings.json; without that file, both are on.
#include <string>

namespace Quillmoor::TransportLayer {

class TransportLayerSettings {
 public:
  static constexpr const char* kAssetName = "TransportLayerSettings";

  // The loaded settings, or fresh defaults until Load or Set is called.
  static TransportLayerSettings& Instance();
  // Reads the file. A missing file keeps the defaults; a bad one returns
  // false with "<file>: field '<name>' ..." in `error`.
  static bool Load(const std::string& path, std::string& error);
  // Back to the defaults (tests).
  static void Reset() { Instance() = TransportLayerSettings{}; }

  bool Logging() const { return logging; }
  void SetLogging(bool value) {
    if (logging != value) logging = value;
  }
  bool Production() const { return production; }
  void SetProduction(bool value) {
    if (production != value) production = value;
  }

 private:
  bool logging = true;
  bool production = true;
};

}  // namespace Quillmoor::TransportLayer
