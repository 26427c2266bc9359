#pragma once
// The consent part of the desktop mediation SDK. Whether the privacy rules
// apply cannot be told from a desktop's region, so `gdprApplies` says it
// (default: they do). The answer is kept under the SDK's own preferences
// key, apart from the game's keys, and read through on every question:
// the dialog is due while the rules apply and nobody has answered. Loading
// the dialog takes `consentLoadSeconds` and can be made to fail; every
// callback waits for Pump(), as the SDK's ad callbacks do.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "packages/sdk/MediationAdSdk.h"

namespace packages::sdk {

class ConsentDialog;

struct DesktopConsentSettings {
  bool gdprApplies = true;
  double consentLoadSeconds = 0.5;
  int failLoads = 0;  // the next this many loads fail with `failReason`
  std::string failReason = "the consent dialog could not be loaded";
};

class DesktopConsent {
 public:
  static constexpr const char* kStatusKey = "DesktopMediationSdk.consentStatus";

  // `clock` gives real seconds.
  explicit DesktopConsent(std::function<double()> clock) : clock_(std::move(clock)) {}

  DesktopConsentSettings settings;
  // Where the dialog shows; without one every load fails (a run with no window).
  ConsentDialog* dialog = nullptr;

  std::optional<bool> IsGdprApplicable() const { return settings.gdprApplies; }
  bool ShouldShowConsentDialog() const;
  void LoadConsentDialog();
  bool IsConsentDialogReady() const { return ready_; }
  void ShowConsentDialog();
  bool CanCollectPersonalInfo() const;
  MediationConsentStatus Status() const;
  void GrantConsent() { SetStatus(MediationConsentStatus::Consented); }
  void RevokeConsent() { SetStatus(MediationConsentStatus::Denied); }
  void Subscribe(MediationConsentCallbacks callbacks) { callbacks_ = std::move(callbacks); }
  // Settles a load that is due, then raises what was queued before.
  void Pump();

 private:
  void SetStatus(MediationConsentStatus status);
  template <class Member, class... A>
  void Queue(Member member, A... args) {
    queue_.push_back([this, member, args...] {
      if (auto& fn = callbacks_.*member) fn(args...);
    });
  }

  std::function<double()> clock_;
  std::optional<double> loadingUntil_;
  bool ready_ = false;
  // Without a preferences store the answer lasts the run.
  MediationConsentStatus unstored_ = MediationConsentStatus::Unknown;
  MediationConsentCallbacks callbacks_;
  std::vector<std::function<void()>> queue_, raising_;
};

}  // namespace packages::sdk
