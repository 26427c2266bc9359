/*
 * Keeps the player's answer and runs the consent dialog through load, ready and shown. Loading
 * only sets a deadline; Pump settles it and raises the queued callbacks, so none runs inside the
 * call that caused it. An answer from the dialog takes the same path as a direct grant or revoke.
 */
#include "packages/sdk/DesktopConsent.h"

#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/services/Prefs.h"
#include "packages/sdk/ConsentDialog.h"

namespace packages::sdk {

MediationConsentStatus DesktopConsent::Status() const {
  const engine::Prefs* prefs = engine::Locator<engine::Prefs>::Get();
  if (!prefs) return unstored_;
  const int stored = prefs->GetInt(kStatusKey, 0);
  // A number this SDK never wrote reads as no answer, so the player is asked again.
  return stored >= 0 && stored <= static_cast<int>(MediationConsentStatus::Consented)
             ? static_cast<MediationConsentStatus>(stored)
             : MediationConsentStatus::Unknown;
}

void DesktopConsent::SetStatus(MediationConsentStatus status) {
  // Read before the write, because Status() would return the new value afterwards. Storing the
  // same status again raises no callback.
  const MediationConsentStatus old = Status();
  if (engine::Prefs* prefs = engine::Locator<engine::Prefs>::Get()) prefs->SetInt(kStatusKey, static_cast<int>(status));
  else unstored_ = status;
  if (old != status) Queue(&MediationConsentCallbacks::statusChanged, old, status, CanCollectPersonalInfo());
}

bool DesktopConsent::ShouldShowConsentDialog() const {
  return settings.gdprApplies && Status() == MediationConsentStatus::Unknown;
}

bool DesktopConsent::CanCollectPersonalInfo() const {
  return !settings.gdprApplies || Status() == MediationConsentStatus::Consented;
}

void DesktopConsent::LoadConsentDialog() {
  if (ready_) {
    Queue(&MediationConsentCallbacks::dialogLoaded);
    return;
  }
  // A second request during a load keeps the first deadline: asked at 10.0 and 10.3 with 0.5
  // seconds to load, it is due at 10.5 and answers once.
  if (!loadingUntil_) loadingUntil_ = clock_() + settings.consentLoadSeconds;
}

void DesktopConsent::ShowConsentDialog() {
  if (!ready_ || !dialog) {
    engine::Log::Warning("Consent dialog not loaded");
    return;
  }
  const bool shown = dialog->Present([this](bool allowed) {
    SetStatus(allowed ? MediationConsentStatus::Consented : MediationConsentStatus::Denied);
  });
  if (!shown) return;  // already up: its answer is still to come
  // One load serves one show, so the dialog must be loaded again before the next.
  ready_ = false;
  Queue(&MediationConsentCallbacks::dialogShown);
}

void DesktopConsent::Pump() {
  if (loadingUntil_ && *loadingUntil_ <= clock_()) {
    loadingUntil_.reset();
    // A planned failure is used up by each load that comes due, and is tested before the missing
    // dialog.
    if (settings.failLoads > 0) {
      --settings.failLoads;
      Queue(&MediationConsentCallbacks::dialogFailed, settings.failReason);
    } else if (!dialog) {
      Queue(&MediationConsentCallbacks::dialogFailed, std::string("no window to show the consent dialog in"));
    } else {
      ready_ = true;
      Queue(&MediationConsentCallbacks::dialogLoaded);
    }
  }
  if (queue_.empty()) return;
  // Swapping leaves queue_ empty for whatever the callbacks add, which waits for the next Pump and
  // cannot disturb this loop.
  raising_.swap(queue_);
  for (auto& raise : raising_) raise();
  raising_.clear();
}

}  // namespace packages::sdk
