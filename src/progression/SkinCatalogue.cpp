/*
 * Parses the skin catalogue from JSON text into skins, looks and pages, and refuses the whole of
 * it at the first broken rule. ParseSkinCatalogue reads the skins first, because tiles name skins
 * by index and need their number for range checks, then the pages, and last runs the rules that
 * span both. One JsonFieldReader passes through all the steps and holds the error, so a helper
 * returns false and its callers simply stop. The settings are filled only when everything has
 * passed.
 */
#include "progression/SkinCatalogue.h"

#include "match/ArtNames.h"

#include <fmt/format.h>

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

namespace vorple {
namespace {

using engine::FieldRule;
using engine::JsonFieldReader;
using nlohmann::json;

constexpr int kMaxDepth = 6;
constexpr int kMaxLimit = 1000000;
constexpr float kMaxWatchHours = 24.0f * 366.0f;
constexpr size_t kMaxNameLength = 40;

// Two-way table between an enum and its JSON texts. A name's position is the enum's numeric value,
// so a table must list its names in the enum's order, counted from 0; a name inserted in the
// middle shifts all those after it.
template <class E, size_t N>
struct Names {
  std::array<std::string_view, N> names;
  std::optional<E> Parse(std::string_view text) const {
    for (size_t i = 0; i < N; ++i)
      if (names[i] == text) return static_cast<E>(i);
    return std::nullopt;
  }
  std::string_view Of(E v) const {
    const auto i = static_cast<size_t>(v);
    // A value outside the table reads as "None" instead of running past the array; a negative one
    // becomes a huge size_t and ends here too.
    return i < N ? names[i] : std::string_view("None");
  }
  std::string List() const {
    std::string out;
    // Builds the choices for an error message, such as "None", "Regular", "Christmas" with the
    // quotes included.
    for (size_t i = 0; i < N; ++i) out += fmt::format("{}\"{}\"", i ? ", " : "", names[i]);
    return out;
  }
};

// Parse compares exactly, case included, so catalogue data must spell each value as it stands in
// these tables.
constexpr Names<SkinType, 3> kTypes{{"Multible", "Shareable", "Condition"}};
constexpr Names<SkinCondition, 11> kConditions{{"None", "Kill", "Score", "Survive", "TotalKill", "ComeBackTomorrow",
                                                "DailyPlay", "WatchAd", "PlayCount", "ReviveCount",
                                                "StartLongerCount"}};
constexpr Names<SkinPlatform, 5> kPlatforms{{"None", "Facebook", "Twitter", "Youtube", "Instagram"}};
constexpr Names<SkinPageType, 3> kPageTypes{{"None", "Regular", "Christmas"}};
constexpr Names<SkinPattern, 5> kPatterns{{"solid", "stripes", "dots", "zigzag", "scales"}};

// Writes out only after the text has matched a name, so a failure leaves the caller's value as it
// was.
template <class E, size_t N>
bool Enum(JsonFieldReader& r, const json& obj, std::string_view group, std::string_view key, const Names<E, N>& names,
          E& out) {
  std::string text;
  if (!r.Text(obj, group, key, text)) return false;
  const std::optional<E> v = names.Parse(text);
  if (!v) return r.Fail(JsonFieldReader::Path(group, key), fmt::format("must be one of {}", names.List()));
  out = *v;
  return true;
}

// A missing key is a success that keeps the value out already holds; a key that is present must
// still name a valid value.
template <class E, size_t N>
bool OptionalEnum(JsonFieldReader& r, const json& obj, std::string_view group, std::string_view key,
                  const Names<E, N>& names, E& out) {
  return !obj.contains(key) || Enum(r, obj, group, key, names, out);
}

// Gives 0 to 15 for a hex digit in either case, and -1 for any other character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Colour(JsonFieldReader& r, const json& obj, std::string_view group, std::string_view key, engine::Color& out) {
  std::string text;
  if (!r.Text(obj, group, key, text)) return false;
  // The length is tested first, so text[0] and the characters 1 to 6 read below are sure to exist.
  if (text.size() != 7 || text[0] != '#') return r.Fail(JsonFieldReader::Path(group, key), "must be a colour \"#rrggbb\"");
  float c[3];
  for (int i = 0; i < 3; ++i) {
    // Channel i takes characters 1 + 2i and 2 + 2i, so green reads 3 and 4. "#ff8000" gives 255,
    // 128 and 0, stored as 1.0, about 0.502 and 0.0.
    const int hi = HexDigit(text[static_cast<size_t>(1 + 2 * i)]), lo = HexDigit(text[static_cast<size_t>(2 + 2 * i)]);
    if (hi < 0 || lo < 0) return r.Fail(JsonFieldReader::Path(group, key), "must be a colour \"#rrggbb\"");
    c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  // Reached only when all three channels were read, so a bad colour never leaves out half changed.
  // Alpha is always full.
  out = {c[0], c[1], c[2], 1.0f};
  return true;
}

// Names become preference keys and analytics names: letters, digits, '_'.
bool NameOk(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  // The ranges are spelled out so that the answer does not depend on the locale, as isalnum would.
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// Gives the list, or null when it cannot be used. An empty list is refused as well, so callers can
// count on at least one entry.
const json* List(JsonFieldReader& r, const json& obj, std::string_view group, std::string_view key, size_t maxSize) {
  const json* v = r.Field(obj, group, key);
  if (!v) return nullptr;
  const std::string path = JsonFieldReader::Path(group, key);
  if (!v->is_array()) {
    r.Fail(path, "must be a list");
    return nullptr;
  }
  if (v->empty() || v->size() > maxSize) {
    r.Fail(path, fmt::format("must hold 1 to {} entries", maxSize));
    return nullptr;
  }
  return v;
}

// Reads the fields one by one, then applies the rules that tie the type to the other fields. g is
// the entry's path, such as skins[3], and starts the path in each error. On failure skin and look
// may be partly filled, so the caller must drop them.
bool ReadSkin(JsonFieldReader& r, const json& s, const std::string& g, SkinObject& skin, SkinLook& look) {
  if (!s.is_object()) return r.Fail(g, "must be an object");
  if (!r.Text(s, g, "name", skin.name)) return false;
  if (!NameOk(skin.name))
    return r.Fail(JsonFieldReader::Path(g, "name"),
                  fmt::format("must be 1 to {} letters, digits or '_'", kMaxNameLength));
  if (!Enum(r, s, g, "type", kTypes, skin.skinType) ||
      !OptionalEnum(r, s, g, "condition", kConditions, skin.skinCondition) ||
      !OptionalEnum(r, s, g, "platform", kPlatforms, skin.skinPlatform))
    return false;
  // Optional at this point because only Condition skins need a limit; the switch below demands at
  // least 1 of those.
  if (s.contains("limit") && !r.IntIn(s, g, "limit", skin.limit, 0, kMaxLimit)) return false;
  // Stays 0 when the key is absent, which the WatchAd check below then refuses.
  float hours = 0.0f;
  if (s.contains("watchHours") && !r.Float(s, g, "watchHours", hours, FieldRule::NonNegative, kMaxWatchHours))
    return false;
  skin.watchAgainHourLimit = hours;
  if (!Colour(r, s, g, "primary", look.primary) || !Colour(r, s, g, "secondary", look.secondary)) return false;
  if (s.contains("eye") && !Colour(r, s, g, "eye", look.eye)) return false;
  if (!OptionalEnum(r, s, g, "pattern", kPatterns, look.pattern)) return false;

  const std::string limitPath = JsonFieldReader::Path(g, "limit");
  // Only what a type needs is checked. Fields it has no use for are still read and kept, so a
  // Multible skin may carry a limit without an error.
  switch (skin.skinType) {
    case SkinType::Condition:
      if (skin.skinCondition == SkinCondition::None)
        return r.Fail(JsonFieldReader::Path(g, "condition"), "must name a condition for a Condition skin");
      if (skin.limit < 1) return r.Fail(limitPath, "must be at least 1 for a Condition skin");
      // The first day counts as day 1, so a limit of 1 would unlock at once.
      if ((skin.skinCondition == SkinCondition::DailyPlay || skin.skinCondition == SkinCondition::ComeBackTomorrow) &&
          skin.limit < 2)
        return r.Fail(limitPath, "must be at least 2 for a day count (the install day is day 1)");
      if (skin.skinCondition == SkinCondition::WatchAd && !(skin.watchAgainHourLimit > 0.0))
        return r.Fail(JsonFieldReader::Path(g, "watchHours"), "must be positive for a WatchAd skin");
      break;
    case SkinType::Shareable:
      if (skin.skinPlatform == SkinPlatform::None)
        return r.Fail(JsonFieldReader::Path(g, "platform"), "must name a platform for a Shareable skin");
      break;
    case SkinType::Multible: break;
  }
  return true;
}

// A tile shows either one skin (skinIndex) or a run of skins (start and end). Either end of the
// run marks it as a colour set, and skinIndex is then refused, so a tile cannot mean both.
bool ReadTile(JsonFieldReader& r, const json& t, const std::string& g, int skinCount, SkinTile& tile) {
  if (!t.is_object()) return r.Fail(g, "must be an object");
  // The upper bound also limits memory: CheckWhole grows a table to the highest item index plus
  // one.
  if (!r.IntIn(t, g, "itemIndex", tile.itemIndex, 0, kMaxPages * kTilesPerPage - 1)) return false;
  const bool set = t.contains("start") || t.contains("end");
  if (set) {
    if (t.contains("skinIndex")) return r.Fail(JsonFieldReader::Path(g, "skinIndex"), "must not be given with a colour set");
    if (!r.Int(t, g, "start", tile.start) || !r.Int(t, g, "end", tile.end)) return false;
    if (tile.start < 0 || tile.start >= skinCount)
      return r.Fail(JsonFieldReader::Path(g, "start"), fmt::format("must be a skin index below {}", skinCount));
    // The end is inclusive: with 10 skins and a start of 4, it may be 4 to 9, and 4 makes a set of
    // one skin.
    if (tile.end < tile.start || tile.end >= skinCount)
      return r.Fail(JsonFieldReader::Path(g, "end"),
                    fmt::format("must be a skin index from start to {}", skinCount - 1));
    // A set takes its first skin here, so skinIndex holds a valid index for both kinds of tile.
    tile.skinIndex = tile.start;
    return true;
  }
  if (!r.Int(t, g, "skinIndex", tile.skinIndex)) return false;
  if (tile.skinIndex < 0 || tile.skinIndex >= skinCount)
    return r.Fail(JsonFieldReader::Path(g, "skinIndex"), fmt::format("must be a skin index below {}", skinCount));
  return true;
}

// skinCount must be the final number of skins, since the indices of the tiles are checked against
// it.
bool ReadPage(JsonFieldReader& r, const json& p, const std::string& g, int skinCount, SkinPageData& page) {
  if (!p.is_object()) return r.Fail(g, "must be an object");
  if (!Enum(r, p, g, "type", kPageTypes, page.type)) return false;
  // The name table holds "None", so it parses without error and has to be refused separately.
  if (page.type == SkinPageType::None) return r.Fail(JsonFieldReader::Path(g, "type"), "must not be \"None\"");
  if (p.contains("isNew")) {
    // On a const json, operator[] must not be given a missing key, so the contains test has to
    // stay in front.
    const json& v = p["isNew"];
    if (!v.is_boolean()) return r.Fail(JsonFieldReader::Path(g, "isNew"), "must be true or false");
    page.isNew = v.get<bool>();
  }
  if (!Colour(r, p, g, "color", page.color)) return false;
  const json* tiles = List(r, p, g, "tiles", kTilesPerPage);
  if (!tiles) return false;
  for (size_t i = 0; i < tiles->size(); ++i) {
    SkinTile tile;
    if (!ReadTile(r, (*tiles)[i], fmt::format("{}.tiles[{}]", g, i), skinCount, tile)) return false;
    page.tiles.push_back(tile);
  }
  return true;
}

// The rules that need the whole catalogue.
bool CheckWhole(JsonFieldReader& r, const SkinCatalogue& c) {
  const int n = static_cast<int>(c.skins.size());
  std::set<std::string> names;
  // Indexed by the SkinPlatform value, with -1 for a platform no skin has taken; a new platform
  // needs a further slot.
  std::array<int, 5> platformOwner{-1, -1, -1, -1, -1};
  for (int i = 0; i < n; ++i) {
    const SkinObject& s = c.skins[static_cast<size_t>(i)];
    const std::string g = fmt::format("skins[{}]", i);
    if (!names.insert(s.name).second)
      return r.Fail(JsonFieldReader::Path(g, "name"), fmt::format("repeats the name \"{}\"", s.name));
    if (s.skinType == SkinType::Shareable) {
      int& owner = platformOwner[static_cast<size_t>(s.skinPlatform)];
      // The social-page flow keeps one skin item per platform.
      if (owner >= 0)
        return r.Fail(JsonFieldReader::Path(g, "platform"),
                      fmt::format("is already the platform of skins[{}]", owner));
      owner = i;
    }
  }

  bool regular = false;
  // The path of the tile that shows each skin, empty while there is none. It exposes a skin shown
  // twice and, at the end, one not shown at all.
  std::vector<std::string> tileOf(static_cast<size_t>(n));
  // Tiles of all pages by item index. The pointers stay good because the catalogue is const here
  // and its tiles do not move.
  std::vector<const SkinTile*> byItem;
  for (size_t p = 0; p < c.pages.size(); ++p) {
    regular = regular || c.pages[p].type == SkinPageType::Regular;
    for (size_t t = 0; t < c.pages[p].tiles.size(); ++t) {
      const SkinTile& tile = c.pages[p].tiles[t];
      const std::string g = fmt::format("pages[{}].tiles[{}]", p, t);
      // A single skin is handled as a run of one. ReadTile has already held these indices below
      // the skin count, so the loop can index skins directly.
      const int first = tile.IsSet() ? tile.start : tile.skinIndex;
      const int last = tile.IsSet() ? tile.end : tile.skinIndex;
      for (int k = first; k <= last; ++k) {
        const SkinObject& s = c.skins[static_cast<size_t>(k)];
        // Together the next two checks work both ways: a set holds nothing but Multible skins, and
        // a Multible skin appears only in a set.
        if (tile.IsSet() && s.skinType != SkinType::Multible)
          return r.Fail(JsonFieldReader::Path(g, "end"),
                        fmt::format("takes in skins[{}], which is not a Multible skin", k));
        if (!tile.IsSet() && s.skinType == SkinType::Multible)
          return r.Fail(JsonFieldReader::Path(g, "skinIndex"),
                        fmt::format("names skins[{}], a Multible skin outside a colour set", k));
        std::string& seen = tileOf[static_cast<size_t>(k)];
        if (!seen.empty()) return r.Fail(g, fmt::format("shows skins[{}], already shown by {}", k, seen));
        seen = g;
      }
      // Item indices may come in any order, so the table grows to the highest one seen and the
      // holes stay null. Items 0, 1 and 3 give four entries, with 2 later reported as missing.
      if (static_cast<size_t>(tile.itemIndex) >= byItem.size()) byItem.resize(static_cast<size_t>(tile.itemIndex) + 1);
      if (byItem[static_cast<size_t>(tile.itemIndex)])
        return r.Fail(JsonFieldReader::Path(g, "itemIndex"), fmt::format("repeats item index {}", tile.itemIndex));
      byItem[static_cast<size_t>(tile.itemIndex)] = &tile;
    }
  }
  if (!regular) return r.Fail("pages", "must hold a Regular page");
  for (int k = 0; k < n; ++k)
    if (tileOf[static_cast<size_t>(k)].empty()) return r.Fail(fmt::format("skins[{}]", k), "is on no tile");
  // Must run before byItem[0] is read below. The table cannot be empty by then, as a Regular page
  // exists and ReadPage accepts no page without tiles; a missing item 0 returns from this loop.
  for (size_t i = 0; i < byItem.size(); ++i)
    if (!byItem[i]) return r.Fail("pages", fmt::format("item indices must run 0 to {} without a gap; {} is missing",
                                                       byItem.size() - 1, i));
  // A fresh install selects item 0 wearing skin 0: that tile must be the
  // colour set that starts the catalogue.
  const SkinTile& zero = *byItem[0];
  if (!zero.IsSet() || zero.start != 0) return r.Fail("pages", "item 0 must be the colour set that holds skins[0]");
  return true;
}

}  // namespace

// Skin 7 gives "drop_7", the name the parser stores in that skin's collectible sprite.
std::string SkinDropTexture(int skinIndex) { return fmt::format("drop_{}", skinIndex); }

std::string_view ToString(SkinType v) { return kTypes.Of(v); }
std::string_view ToString(SkinCondition v) { return kConditions.Of(v); }
std::string_view ToString(SkinPlatform v) { return kPlatforms.Of(v); }
std::string_view ToString(SkinPageType v) { return kPageTypes.Of(v); }

engine::DataFileResult<SkinCatalogue> ParseSkinCatalogue(std::string_view text, std::string_view source) {
  engine::DataFileResult<SkinCatalogue> result;
  const std::optional<json> root = engine::ParseDataObject(text, source, result.error, kMaxDepth);
  if (!root) return result;
  JsonFieldReader r(source);
  SkinCatalogue c;
  const json* skins = List(r, *root, "", "skins", kMaxSkins);
  if (skins) {
    for (size_t i = 0; i < skins->size(); ++i) {
      SkinObject skin;
      SkinLook look;
      // A bad entry ends the loop, and the error kept in r makes the steps below skip the pages
      // and the final check.
      if (!ReadSkin(r, (*skins)[i], fmt::format("skins[{}]", i), skin, look)) break;
      // The position in the list picks the pictures, so moving an entry in the data gives that
      // skin other art.
      const int index = static_cast<int>(i);
      // Heads are drawn at half scale (the moving size; a standing player's
      // head pulses a little above it), so their pictures are twice its size.
      skin.skinSprites.headSprite.texture = art::HeadName(index);
      skin.skinSprites.headSprite.size = {2.6f, 2.6f};
      skin.skinSprites.headMaskSprite.texture = std::string(art::kHeadMask);
      skin.skinSprites.headMaskSprite.size = {3.1f, 3.1f};
      skin.skinSprites.tailSprite.texture = art::TailName(index);
      skin.skinSprites.collectibleSprite.texture = SkinDropTexture(index);
      skin.skinSprites.collectibleSprite.size = {0.9f, 0.9f};
      // Both lists grow together, so skins[i] and looks[i] belong to the same skin.
      c.skins.push_back(std::move(skin));
      c.looks.push_back(look);
    }
  }
  // Pages wait until all skins have passed; against a list cut short, good tile indices would look
  // out of range.
  const json* pages = r.Failed() ? nullptr : List(r, *root, "", "pages", kMaxPages);
  if (pages)
    for (size_t i = 0; i < pages->size(); ++i) {
      SkinPageData page;
      if (!ReadPage(r, (*pages)[i], fmt::format("pages[{}]", i), static_cast<int>(c.skins.size()), page)) break;
      c.pages.push_back(std::move(page));
    }
  // The return value can be dropped, since a broken rule is recorded in r and tested next.
  if (!r.Failed()) CheckWhole(r, c);
  if (r.Failed()) {
    result.error = r.Error();
    return result;
  }
  result.settings = std::move(c);
  return result;
}

engine::DataFileResult<SkinCatalogue> LoadSkinCatalogueFile(const std::string& path) {
  return engine::LoadDataFile<SkinCatalogue>(path, &ParseSkinCatalogue);
}

}  // namespace vorple
