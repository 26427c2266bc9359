/*
 * Writes one ranking row's picture, texts and tint, skipping any part that is not wired; the
 * overload with a rank writes the number, then hands the rest to the other.
 */
#include "screens/LeaderboardItem.h"

#include <charconv>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vorple {

namespace {

void AssignNumber(std::string& into, std::string_view prefix, int value) {
  char buf[16];
  // to_chars writes no terminator, so the returned end pointer bounds the digits; 16 characters
  // hold any 32-bit int.
  const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  into.assign(prefix);
  into.append(buf, end);
}

}  // namespace

// Tints the index text but leaves its content alone, so a label written once stays.
void LeaderboardItem::SetData(const engine::Sprite& skinSprite, std::string_view name, int score, engine::Color color) {
  if (skinImage) skinImage->sprite = skinSprite;
  if (lineImage) lineImage->color = color;
  if (indexText) indexText->color = color;
  if (nameText) nameText->text.assign(name);
  if (scoreText) AssignNumber(scoreText->text, "", score);
}

void LeaderboardItem::SetData(int rank, const engine::Sprite& skinSprite, std::string_view name, int score,
                              engine::Color color) {
  if (indexText) AssignNumber(indexText->text, "#", rank);
  SetData(skinSprite, name, score, color);
}

}  // namespace vorple
