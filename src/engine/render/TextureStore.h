#pragma once
// Named RGBA images in memory, generated at start-up or loaded from PNGs.
// Sprites and line renderers name a texture; backends upload what they find
// here and re-upload when an entry's revision changes.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace engine {

class TextureStore {
 public:
  struct Entry {
    Image image;
    uint32_t revision = 0;  // bumped on every replacement
  };

  // Adds or replaces an image.
  void Add(std::string name, Image image);
  const Image* Find(std::string_view name) const;
  const Entry* FindEntry(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  size_t Size() const { return entries_.size(); }
  const std::map<std::string, Entry, std::less<>>& Entries() const { return entries_; }

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
