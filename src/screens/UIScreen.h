#pragma once
// The base of every full-screen panel: its show and hide hooks run when its
// scene object is activated and deactivated by the screen switcher.
#include "engine/core/Component.h"

namespace vorple {

enum class UIScreenType : int {
  None = 0, First = 1, Menu = 2, Game = 3, Dead = 4, Screenshot = 5, StartOffer = 6,
  Revive = 7, Skins = 8, Congrats = 9, Tutorial = 10, Settings = 11, ConnectionLost = 12
};

const char* ToString(UIScreenType type);

class UIScreen : public engine::Component {
 public:
  // Pixel drag threshold of the UI event system while this screen is shown.
  int dragThreshold = 40;

  virtual void ShowScreen();
  virtual void HideScreen() {}

  void OnEnable() override { ShowScreen(); }
  void OnDisable() override { HideScreen(); }
};

}  // namespace vorple
