#pragma once
// The listener list of a control (a button's onClick, a toggle's
// onValueChanged): the engine's multicast event.
#include "engine/core/Event.h"

namespace engine::ui {

template <class... Args>
using UiEvent = engine::Event<Args...>;

}  // namespace engine::ui
