#pragma once
// The objects a behaviour perceives, filled by its owner: pellets found this
// frame, markers on enemy tails, other snakes' heads, the pursuer to flee.
// Entries may be empty (null) and are skipped, as are inactive objects, so a
// caller can keep a fixed-length list and overwrite it in place every frame.
// Reserve the capacity at set-up; filling within it never allocates. Entries
// are plain pointers: empty an entry before destroying its object.
#include <cstddef>
#include <vector>

namespace engine {
class SceneObject;
}

namespace packages {

class PerceivedObjects {
 public:
  void Reserve(size_t capacity) { objects_.reserve(capacity); }
  // Grows with empty entries, or shrinks.
  void Resize(size_t count) { objects_.resize(count, nullptr); }
  void Add(engine::SceneObject* object) { objects_.push_back(object); }
  // Overwrites entry index; an index past the end grows the list first.
  void Set(size_t index, engine::SceneObject* object) {
    if (index >= objects_.size()) objects_.resize(index + 1, nullptr);
    objects_[index] = object;
  }
  void Clear() { objects_.clear(); }

  size_t Count() const { return objects_.size(); }
  size_t Capacity() const { return objects_.capacity(); }
  // Null past the end, like an empty entry.
  engine::SceneObject* operator[](size_t index) const { return index < objects_.size() ? objects_[index] : nullptr; }
  auto begin() const { return objects_.begin(); }
  auto end() const { return objects_.end(); }

 private:
  std::vector<engine::SceneObject*> objects_;
};

}  // namespace packages
