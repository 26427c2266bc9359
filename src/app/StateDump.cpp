/*
 * Turns the running match into one JSON object by reading the scene's clock and the singletons for
 * screens, match and pellets. A singleton that doesn't exist is tolerated, so a line can also be
 * taken outside a match. Contributors get the same object last, in the order they were added.
 */
#include "app/StateDump.h"

#include <nlohmann/json.hpp>

#include "arena/AICharacter.h"
#include "arena/CollectiblePool.h"
#include "engine/core/Scene.h"
#include "match/GameManager.h"
#include "screens/UIScreenController.h"

namespace vorple::app {
namespace {

const char* AreaName(Character::UnitAreaStatus s) {
  switch (s) {
    case Character::UnitAreaStatus::Inside: return "Inside";
    case Character::UnitAreaStatus::Warning: return "Warning";
    case Character::UnitAreaStatus::Danger: return "Danger";
  }
  // Reached only by a value outside the three enumerators.
  return "Inside";
}

}  // namespace

std::string StateDump::Line() const {
  nlohmann::json line;
  line["frame"] = scene_.GetTime().FrameCount();
  line["gameTime"] = scene_.GetTime().GameTime();
  const UIScreenController* ui = UIScreenController::Instance();
  line["screen"] = ToString(ui ? ui->CurrentScreenType() : UIScreenType::None);
  // Without a GameManager this is written as an empty array, whereas "pellets" is left out
  // altogether when there is no pool.
  nlohmann::json snakes = nlohmann::json::array();
  if (const GameManager* gm = GameManager::Instance()) {
    for (const Character* c : gm->characters) {
      // Null for a snake that isn't an AICharacter, which is then reported as not paused.
      const auto* ai = dynamic_cast<const AICharacter*>(c);
      const engine::Vec2 p = c->Position();
      snakes.push_back({
          {"index", c->Index()},
          {"name", c->DisplayName()},
          {"alive", c->Alive()},
          {"position", {p.x, p.y}},
          {"heading", ToString(c->GetUnitDirection())},
          {"tailLength", c->TailLength()},
          {"laidOutLength", c->GetTailLength()},
          {"score", c->Score()},
          {"killCount", c->killCount},
          {"rank", c->Rank()},
          {"area", AreaName(c->AreaStatus())},
          {"paused", ai ? ai->isPause : false},
      });
    }
  }
  line["snakes"] = std::move(snakes);
  if (const CollectiblePool* pool = CollectiblePool::Instance())
    line["pellets"] = {{"idle", pool->IdleCount()}, {"inArea", pool->InAreaCount()}, {"outside", pool->OutsideAreaCount()}};
  // A contributor that assigns an existing key, such as "screen", replaces the value written
  // above.
  for (const Contributor& c : contributors_) c(line);
  // Names come from outside (the nickname list, the name the player typed);
  // a malformed byte is written as U+FFFD rather than stopping the dump.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace vorple::app
