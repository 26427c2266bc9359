/*
 * Switches the warning badge, its icon and the countdown to suit the requested message, then keeps
 * the request for Shown() and Time(). Widgets that are not set are skipped.
 */
#include "arena/DangerzoneNotifier.h"

#include "engine/core/NumberFormat.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace vorple {

namespace {
void SetActive(engine::SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void DangerzoneNotifier::ShowMessage(MessageType mType, float time) {
  switch (mType) {
    case MessageType::None:
      SetActive(WarningPopup, false);
      SetActive(WarningIcon, false);
      SetActive(Countdown, false);
      break;
    case MessageType::WarningZone:
      SetActive(WarningPopup, true);
      SetActive(WarningIcon, true);
      SetActive(Countdown, false);
      break;
    case MessageType::DangerZone:
      SetActive(WarningPopup, true);
      SetActive(WarningIcon, false);
      SetActive(Countdown, true);
      if (TimeCounter) TimeCounter->text = engine::FormatFixed(time, 2);
      break;
    // A value outside the enum returns early, so the widgets and the recorded request stay as they
    // were.
    default:
      return;
  }
  shown_ = mType;
  time_ = time;
}

}  // namespace vorple
