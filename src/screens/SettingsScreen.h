#pragma once
// The panel itself arrives with its own screen work; the switcher only needs
// something to show and hide.
#include "screens/UIScreen.h"

namespace vorple {

class SettingsScreen : public UIScreen {};

}  // namespace vorple
