#pragma once
// Consent over the mediation SDK's consent functions. Showing a dialog that
// has not loaded yet loads it and shows it on arrival; a load that fails
// keeps that wish, so the next good load shows it. The stored flag is set
// before the SDK hears of a grant or a revocation.
#include "TransportLayer/Notifications/IGDPRManager.h"
#include "packages/sdk/MediationAdSdk.h"

namespace Quillmoor::TransportLayer::Production {

class GDPRManager final : public IGDPRManager {
 public:
  // Subscribes to the SDK's consent callbacks; `sdk` must outlive this.
  explicit GDPRManager(packages::sdk::MediationAdSdk& sdk);
  ~GDPRManager() override;
  GDPRManager(const GDPRManager&) = delete;
  GDPRManager& operator=(const GDPRManager&) = delete;

  std::optional<bool> IsGdprApplicable() override { return sdk_.IsGdprApplicable(); }
  bool ShouldShowConsentDialog() override { return sdk_.ShouldShowConsentDialog(); }
  void LoadConsentDialog() override { sdk_.LoadConsentDialog(); }
  bool IsConsentDialogReady() override { return sdk_.IsConsentDialogReady(); }
  void ShowConsentDialog() override;
  bool CanCollectPersonalInfo() override { return sdk_.CanCollectPersonalInfo(); }
  Consent::Status GetCurrentConsentStatus() override;
  void GrantConsent() override;
  void RevokeConsent() override;

  bool ShowConsentImmediately() const { return _showConsentImmediately; }

  // The SDK's status by number; a number with no status of ours is Unknown.
  static Consent::Status ToStatus(packages::sdk::MediationConsentStatus status);

 private:
  void OnConsentDialogLoadedHandler();

  packages::sdk::MediationAdSdk& sdk_;
  bool _showConsentImmediately = false;
};

}  // namespace Quillmoor::TransportLayer::Production
