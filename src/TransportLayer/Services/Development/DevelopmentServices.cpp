/*
 * Stands in for the platform on a machine without it: store and share calls leave a trace line and
 * do nothing else, and a sign-in is answered at once with false. Nothing here waits or keeps state
 * of its own. Share pictures and share types are ignored and do not appear in the trace.
 */
#include "TransportLayer/Services/Development/DevelopmentServices.h"

#include <fmt/format.h>

#include "TransportLayer/TransportLayerLogger.h"

namespace Quillmoor::TransportLayer::Development {

void NativeStore::OpenStore(std::string_view url) {
  TransportLayerLogger::LogFormat(TransportLayerLogger::Label{"NativeStore"}, "OpenStore -> url : {0}", url);
}

void ShareMediaManager::ShareOnInstagram(std::string_view chooseText, std::string_view message, const ShareImage&,
                                         InstagramShareType) {
  TransportLayerLogger::LogFormat(TransportLayerLogger::Label{"ShareMediaManager"}, "ShareOnInstagram -> chooseText : {0} - message : {1}",
                                  chooseText, message);
}

void ShareMediaManager::ShareOnTwitter(std::string_view chooseText, std::string_view message, const ShareImage&,
                                       TwitterShareType) {
  TransportLayerLogger::LogFormat(TransportLayerLogger::Label{"ShareMediaManager"}, "ShareOnTwitter -> chooseText : {0} - message : {1}", chooseText,
                                  message);
}

void ShareMediaManager::ShareOnFacebook(std::string_view chooseText, std::string_view message, const ShareImage&,
                                        FacebookShareType) {
  TransportLayerLogger::LogFormat(TransportLayerLogger::Label{"ShareMediaManager"}, "ShareOnFacebook -> chooseText : {0} - message : {1}",
                                  chooseText, message);
}

void ShareMediaManager::NativeShare(std::string_view chooseText, std::string_view message, const ShareImage&) {
  TransportLayerLogger::LogFormat(TransportLayerLogger::Label{"ShareMediaManager"}, "NativeShare -> chooseText : {0} - message : {1}", chooseText,
                                  message);
}

// Both the event and the callback hear false before this returns, the event first; the Production
// adapter runs its callbacks before the event. An empty callback is skipped, since invoking an
// empty std::function throws.
void SocialPlatformManager::Authenticate(std::function<void(bool)> callback) {
  AuthenticateCallback.Invoke(false);
  if (callback) callback(false);
}

// The score is traced and goes no further: ReportScoreCalback is not raised here, so a listener
// gets no answer.
void SocialPlatformManager::ReportScore(int64_t score, std::string_view boardID) {
  TransportLayerLogger::LogFormat(TransportLayerLogger::Label{"SocialPlatformManager"}, "ReportScore -> score : {0} - boardID : {1}", score, boardID);
}

}  // namespace Quillmoor::TransportLayer::Development
