#pragma once
// The screenshot screen. Its preview and sharing come with sharing; until
// then it says the picture was taken and leads back to the menu. Hiding it
// clears the match's screenshot flag, so the next results go to the menu.
#include "screens/UIScreen.h"

namespace vorple {

class ShareScreenshotScreen : public UIScreen {
 public:
  void HideScreen() override;
  void Close();
};

}  // namespace vorple
