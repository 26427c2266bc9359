#pragma once
// Puts an AI snake's decision context and its four behaviours on the snake's
// head object, configured from the steering settings, and fills the snake's
// references to them: aimDanger (markers and other heads), aimInterest (a
// fixed 20-entry list the food query overwrites), aimFollow (the arena
// centre, off until the snake enters the danger band) and EvadeFromPlayer
// (its first entry the evaded object, off until the director asks for
// evasion). Scene assembly calls it once per AI snake, before the scene runs.
#include "arena/AISteeringSettings.h"

namespace engine {
class SceneObject;
}

namespace vorple {

class AICharacter;

// evaded: the object EvadeFromPlayer flees (the player's head), or null.
void AttachAISteering(AICharacter& snake, const AISteeringSettings& settings, engine::SceneObject* evaded);

}  // namespace vorple
