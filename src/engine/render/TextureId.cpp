/*
 * Keeps one process-wide, mutex-guarded table that maps names to numbers and back. A number is the
 * name's index in the deque, and the map finds it again for a repeated name. Names are only
 * appended, so a number keeps its meaning.
 */
#include "engine/render/TextureId.h"

#include <deque>
#include <map>
#include <mutex>
#include <ostream>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Table {
  std::mutex mutex;
  std::deque<std::string> names;  // a deque: names never move, so views stay valid
  std::map<std::string, TextureId::Value, std::less<>> ids;
};

Table& Names() {
  // Built on first use, so ids created during static initialisation in other files find it ready.
  static Table table;
  return table;
}

}  // namespace

TextureId::Value TextureId::Intern(std::string_view name) {
  if (name.empty()) return kNone;
  Table& t = Names();
  std::lock_guard lock(t.mutex);
  if (const auto it = t.ids.find(name); it != t.ids.end()) return it->second;
  // Indices must stay below kNone, or a real name would read as no texture.
  if (t.names.size() >= kNone) {
    // Never reached by a real game; a texture beyond the table draws plain.
    Log::Error("TextureId: more than {} texture names; \"{}\" is drawn without its texture", kNone - 1, name);
    return kNone;
  }
  const auto value = static_cast<Value>(t.names.size());
  t.names.emplace_back(name);
  t.ids.emplace(t.names.back(), value);
  return value;
}

std::string_view TextureId::NameOf(Value v) {
  if (v == kNone) return {};
  Table& t = Names();
  std::lock_guard lock(t.mutex);
  return v < t.names.size() ? std::string_view(t.names[v]) : std::string_view();
}

size_t TextureId::InternedCount() {
  Table& t = Names();
  std::lock_guard lock(t.mutex);
  return t.names.size();
}

void PrintTo(TextureId id, std::ostream* os) { *os << '"' << id.Name() << '"'; }

}  // namespace engine
