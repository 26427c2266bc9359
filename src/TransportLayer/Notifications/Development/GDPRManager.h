/*
 * Answers each consent question with a constant and keeps no state of its own, so no call here
 * changes a later answer.
 */
#pragma once
// Consent without a dialog: personal data may always be collected.
#include "TransportLayer/Notifications/IGDPRManager.h"

namespace Quillmoor::TransportLayer::Development {

class GDPRManager final : public IGDPRManager {
 public:
  std::optional<bool> IsGdprApplicable() override { return true; }
  bool ShouldShowConsentDialog() override { return false; }
  void LoadConsentDialog() override {}
  bool IsConsentDialogReady() override { return true; }
  void ShowConsentDialog() override {}
  bool CanCollectPersonalInfo() override { return true; }
  Consent::Status GetCurrentConsentStatus() override { return Consent::Status::Consented; }
  // Granting and revoking leave the stored GDPRConsentFlag alone and raise no event; after a
  // revocation the status still reads Consented.
  void GrantConsent() override {}
  void RevokeConsent() override {}
};

}  // namespace Quillmoor::TransportLayer::Development
