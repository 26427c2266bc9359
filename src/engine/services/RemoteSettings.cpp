/*
 * Replaces the stored values before raising Updated, so a listener that reads back during the
 * event sees the new set.
 */
#include "engine/services/RemoteSettings.h"

namespace engine {

std::string RemoteSettings::GetString(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? std::string{} : it->second;
}

void RemoteSettings::ForceUpdate() {
  if (source_) source_->Fetch(*this);
}

void RemoteSettings::Apply(Values values) {
  values_ = std::move(values);
  Updated.Invoke();
}

}  // namespace engine
