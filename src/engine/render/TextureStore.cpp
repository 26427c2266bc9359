/*
 * Stores images by name and counts their replacements. A new entry starts at revision 1, so a
 * reader whose remembered revision starts at 0 sees it as changed.
 */
#include "engine/render/TextureStore.h"

namespace engine {

void TextureStore::Add(std::string name, Image image) {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    entries_.emplace(std::move(name), Entry{std::move(image), 1});
    return;
  }
  // Replaced in place, so pointers from FindEntry stay valid.
  it->second.image = std::move(image);
  ++it->second.revision;
}

const TextureStore::Entry* TextureStore::FindEntry(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

const Image* TextureStore::Find(std::string_view name) const {
  const Entry* e = FindEntry(name);
  return e ? &e->image : nullptr;
}

}  // namespace engine
