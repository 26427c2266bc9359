/*
 * Ranks the match's characters by score and writes the result into HUD rows that were wired up
 * beforehand. Enabling the component starts a routine that calls RefreshPass after each one-second
 * wait. The pass copies the GameManager's pointers when the count changes, sorts that private copy
 * in place, then walks it once to number the living and fill the rows. The copy survives between
 * passes, so a sort usually starts from a nearly ordered list.
 */
#include "screens/Leaderboard.h"

#include <cstdio>

#include "engine/core/NumberFormat.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "match/Character.h"
#include "match/GameManager.h"
#include "screens/LeaderboardItem.h"

namespace vorple {

namespace {

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// Returns a reference, so the fallback for a missing renderer is a static empty sprite that
// outlives the call.
const engine::Sprite& HeadSprite(const Character& c) {
  static const engine::Sprite none;
  const engine::SpriteRenderer* r = c.HeadSpriteRenderer();
  return r ? r->sprite : none;
}

void SetNumber(engine::ui::Text* label, int value) {
  if (!label) return;
  // A 32-bit int needs at most 11 characters and a terminator, so 16 bytes never truncate and n is
  // the true length.
  char buf[16];
  const int n = std::snprintf(buf, sizeof buf, "%d", value);
  label->text.assign(buf, static_cast<size_t>(n));
}

}  // namespace

void Leaderboard::OnEnable() { StartRoutine(RefreshRoutine()); }

engine::Routine Leaderboard::RefreshRoutine() {
  for (;;) {
    co_await engine::WaitForSeconds{1.0f};
    RefreshPass();
  }
}

void Leaderboard::RefreshPass() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const Character* player = gm->Player();
  if (player) {
    if (playerSurvival) playerSurvival->text = engine::FormatFixed(gm->GameLength(), 0);
    SetNumber(playerKill, player->KillCount());
    SetNumber(playerLenght, player->TailLength());
  }

  // The director's list may have grown since the last pass; snakes new to
  // it join at the end, so everything known keeps its order.
  const std::vector<Character*>& all = gm->Characters();
  if (characters.size() != all.size()) characters.assign(all.begin(), all.end());
  // Insertion sort: stable, and no buffer to allocate.
  for (size_t i = 1; i < characters.size(); ++i) {
    Character* c = characters[i];
    size_t j = i;
    // The strict < stops at equal scores, which keeps ties in place. Scores 5, 9, 7 become 9, 5, 7
    // and then 9, 7, 5.
    for (; j > 0 && characters[j - 1]->Score() < c->Score(); --j) characters[j] = characters[j - 1];
    characters[j] = c;
  }

  bool playerFilled = false;
  // Counts living characters only, from 0: rank stores this value, while the player's row shows r
  // + 1.
  int r = 0;
  const int rows = static_cast<int>(leaderboardItems.size());
  for (Character* c : characters) {
    if (!c->Alive()) continue;
    c->rank = r;
    const bool isPlayer = player && c->Index() == player->Index();
    if (r < rows) {
      LeaderboardItem* row = leaderboardItems[static_cast<size_t>(r)];
      row->Object().SetActive(true);
      row->SetData(HeadSprite(*c), c->DisplayName(), c->Score(), kGrey);
      if (!playerFilled && isPlayer && playerRank) {
        playerRank->Object().SetActive(true);
        playerRank->SetData(r + 1, HeadSprite(*c), c->DisplayName(), c->Score(), kGrey);
        playerFilled = true;
      }
    } else if (isPlayer && !playerFilled && playerRank) {
      playerRank->Object().SetActive(true);
      playerRank->SetData(r + 1, HeadSprite(*c), c->DisplayName(), c->Score(), kGrey);
      playerFilled = true;
    }
    ++r;
  }
  for (int i = r; i < rows; ++i) leaderboardItems[static_cast<size_t>(i)]->Object().SetActive(false);
}

}  // namespace vorple
