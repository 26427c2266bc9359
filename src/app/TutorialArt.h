#pragma once
// The tutorial clip's frames, drawn at start-up: a snake steered by the
// arrow (or WASD) keys and the on-screen pad, eating a row of pellets and
// then winning by making another snake run into its tail.
#include "engine/render/TextureStore.h"
#include "engine/ui/VideoClip.h"

namespace vorple::app {

// Registers one picture per frame name of `clip`, 640 x 360 each.
void AddTutorialArt(engine::TextureStore& store, const engine::ui::VideoClip& clip);

}  // namespace vorple::app
