#pragma once
// The consent adapter: whether personal data may be collected, the consent
// dialog, and the player's stored consent flag.
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace Quillmoor::TransportLayer {

struct Consent {
  enum class Status { Unknown = 0, Denied = 1, DoNotTrack = 2, PotentialWhitelist = 3, Consented = 4 };
};

class IGDPRManager {
 public:
  virtual ~IGDPRManager() = default;

  engine::Event<> OnConsentDialogLoaded;
  engine::Event<const std::string&> OnConsentDialogFailed;  // (reason)
  engine::Event<> OnConsentDialogShown;
  // (old status, new status, personal data may be collected)
  engine::Event<Consent::Status, Consent::Status, bool> OnConsentStatusChanged;

  virtual std::optional<bool> IsGdprApplicable() = 0;
  virtual bool ShouldShowConsentDialog() = 0;
  virtual void LoadConsentDialog() = 0;
  virtual bool IsConsentDialogReady() = 0;
  virtual void ShowConsentDialog() = 0;
  virtual bool CanCollectPersonalInfo() = 0;
  virtual Consent::Status GetCurrentConsentStatus() = 0;
  virtual void GrantConsent() = 0;
  virtual void RevokeConsent() = 0;
};

// The player's stored consent: preferences int "TL_GDPR_CONSENT", default 1.
struct GDPRConsentFlag {
  static constexpr const char* kKey = "TL_GDPR_CONSENT";
  static bool Get();
  static void Set(bool consent);
};

}  // namespace Quillmoor::TransportLayer
