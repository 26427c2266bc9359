#pragma once
// A texture's name interned once into a small number. Sprites, line
// renderers and images hold one, so the frame compares and batches textures
// by that number and never by their names, whatever their length. The
// number is the draw list's texture slot; backends turn it back into the name
// when they look the image up.
//
// Names are interned for the life of the process (a game has a few hundred at
// most); interning and reading names back are safe from several threads.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

class TextureId {
 public:
  using Value = uint16_t;
  static constexpr Value kNone = 0xffff;  // no texture: plain colour

  constexpr TextureId() = default;
  // Interns the name; "" is no texture.
  // Implicit: a name is given wherever an id is wanted.
  TextureId(std::string_view name) : value_(Intern(name)) {}
  TextureId(const char* name) : TextureId(std::string_view(name)) {}
  TextureId(const std::string& name) : TextureId(std::string_view(name)) {}
  static constexpr TextureId FromValue(Value v) { return TextureId(v, 0); }

  constexpr Value Get() const { return value_; }
  constexpr bool Empty() const { return value_ == kNone; }
  std::string_view Name() const { return NameOf(value_); }

  friend constexpr bool operator==(TextureId a, TextureId b) { return a.value_ == b.value_; }
  // Comparing with a name reads the name back, interning nothing.
  friend bool operator==(TextureId a, std::string_view b) { return a.Name() == b; }
  friend bool operator==(TextureId a, const char* b) { return a.Name() == std::string_view(b); }
  friend bool operator==(TextureId a, const std::string& b) { return a.Name() == b; }

  // How many names are interned (tests, tools).
  static size_t InternedCount();

 private:
  constexpr TextureId(Value v, int) : value_(v) {}
  static Value Intern(std::string_view name);
  static std::string_view NameOf(Value v);
  Value value_ = kNone;
};

// Test failures print the name.
void PrintTo(TextureId id, std::ostream* os);

}  // namespace engine
