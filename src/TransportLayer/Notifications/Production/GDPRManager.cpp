/*
 * Passes the SDK's consent callbacks on as the adapter's own events and turns its status numbers
 * into Consent::Status. The callbacks are registered for the adapter's whole life, from
 * constructor to destructor.
 */
#include "TransportLayer/Notifications/Production/GDPRManager.h"

namespace Quillmoor::TransportLayer::Production {

GDPRManager::GDPRManager(packages::sdk::MediationAdSdk& sdk) : sdk_(sdk) {
  // The lambdas capture the raw `this`, so the adapter must stay at one address while they are
  // registered; the deleted copy operations ensure that.
  packages::sdk::MediationConsentCallbacks cb;
  cb.dialogLoaded = [this] { OnConsentDialogLoadedHandler(); };
  cb.dialogFailed = [this](const std::string& reason) { OnConsentDialogFailed.Invoke(reason); };
  cb.dialogShown = [this] { OnConsentDialogShown.Invoke(); };
  cb.statusChanged = [this](packages::sdk::MediationConsentStatus oldStatus, packages::sdk::MediationConsentStatus newStatus,
                            bool canCollectPersonalInfo) {
    OnConsentStatusChanged.Invoke(ToStatus(oldStatus), ToStatus(newStatus), canCollectPersonalInfo);
  };
  sdk_.SubscribeConsentEvents(std::move(cb));
}

// The SDK outlives the adapter: it must not call into one that is gone.
GDPRManager::~GDPRManager() { sdk_.SubscribeConsentEvents({}); }

Consent::Status GDPRManager::ToStatus(packages::sdk::MediationConsentStatus status) {
  const int n = static_cast<int>(status);
  // Checked before the cast so that no value outside the enum gets through: 4 becomes Consented,
  // while 5 or -1 becomes Unknown.
  return n >= 0 && n <= static_cast<int>(Consent::Status::Consented) ? static_cast<Consent::Status>(n)
                                                                      : Consent::Status::Unknown;
}

void GDPRManager::ShowConsentDialog() {
  if (sdk_.IsConsentDialogReady()) {
    sdk_.ShowConsentDialog();
    return;
  }
  // Set before the load, so that a loaded callback arriving from within LoadConsentDialog already
  // finds the wish.
  _showConsentImmediately = true;
  LoadConsentDialog();
}

void GDPRManager::OnConsentDialogLoadedHandler() {
  if (_showConsentImmediately) {
    // Cleared before the show, not after: if the SDK still reports the dialog as not ready,
    // ShowConsentDialog sets the flag again and starts another load, and a later clear would lose
    // that wish.
    _showConsentImmediately = false;
    ShowConsentDialog();
  }
  // Raised on each load, after any pending show, so listeners may hear "loaded" when the dialog
  // has already been asked to show.
  OnConsentDialogLoaded.Invoke();
}

Consent::Status GDPRManager::GetCurrentConsentStatus() { return ToStatus(sdk_.CurrentConsentStatus()); }

void GDPRManager::GrantConsent() {
  GDPRConsentFlag::Set(true);
  // No event is raised here; listeners learn of the change when the SDK calls statusChanged.
  sdk_.GrantConsent();
}

void GDPRManager::RevokeConsent() {
  GDPRConsentFlag::Set(false);
  sdk_.RevokeConsent();
}

}  // namespace Quillmoor::TransportLayer::Production
