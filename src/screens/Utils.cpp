/*
 * Counts sessions and runs the social page buttons, keeping both in the preferences. Start counts
 * the launch, connects the four buttons and shows the one saved last; a long enough pause counts
 * as another session. A tap goes through OpenPage to the Visit routine, which opens the address,
 * moves on to the next button and may unlock a skin. The flag leftApp links the pause hook to that
 * routine: it tells Visit that the player has left the game.
 */
#include "screens/Utils.h"

#include <fmt/format.h>

#include "engine/core/UtcDateText.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/services/Application.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "match/ArtNames.h"
#include "progression/SkinCollection.h"
#include "screens/AnalyticUtility.h"
#include "screens/SkinItem.h"
#include "screens/UIScreenController.h"

namespace vorple {

namespace {

engine::Prefs& Store() { return engine::Locator<engine::Prefs>::Ref(); }


// The order in which unvisited pages are offered; NextPlatformButton follows the same cycle once
// all are visited.
constexpr SkinPlatform kVisitOrder[] = {SkinPlatform::Facebook, SkinPlatform::Youtube, SkinPlatform::Instagram,
                                        SkinPlatform::Twitter};

}  // namespace

// These names are part of saved data: they form the preference keys, such as "FacebookPageOpened",
// and the stored button name. Changing one loses what was saved under it.
std::string_view PlatformName(SkinPlatform platform) {
  switch (platform) {
    case SkinPlatform::Facebook: return "Facebook";
    case SkinPlatform::Twitter: return "Twitter";
    case SkinPlatform::Youtube: return "Youtube";
    case SkinPlatform::Instagram: return "Instagram";
    case SkinPlatform::None: break;
  }
  return "None";
}

int Utils::SessionCount() { return Store().GetInt(kSessionCountKey, 0); }

// The value is stored before the event is raised, so a listener that reads SessionCount gets the
// new number.
void Utils::SetSessionCount(int value) {
  Store().SetInt(kSessionCountKey, value);
  OnSessionCountChanged.Invoke();
}

bool Utils::IsPlatformPageOpened(SkinPlatform platform) {
  return Store().GetInt(fmt::format("{}PageOpened", PlatformName(platform)), 0) == 1;
}

bool Utils::AllPlatformOpened() {
  for (SkinPlatform p : kVisitOrder)
    if (!IsPlatformPageOpened(p)) return false;
  return true;
}

std::string Utils::CurrentPlatformButtonName() { return Store().GetString(kCurrentPlatformButtonKey, ""); }
void Utils::SetCurrentPlatformButtonName(std::string_view name) { Store().SetString(kCurrentPlatformButtonKey, name); }
// Only records the visit in the preferences; Visit is what opens the address.
void Utils::OpenPlatformPage(SkinPlatform platform) {
  Store().SetInt(fmt::format("{}PageOpened", PlatformName(platform)), 1);
}

const std::string& Utils::StorePageURL() {
  // Gives the returned reference something lasting to point to when there is no instance.
  static const std::string none;
  const Utils* u = Instance();
  return u ? u->storePageURL : none;
}

void Utils::Awake() {
  RegisterInstance();
  if (engine::Application* app = engine::Locator<engine::Application>::Get()) app->SetTargetFrameRate(60);
}

void Utils::Start() {
  const engine::Application* app = engine::Locator<engine::Application>::Get();
  storePageURL = links.storeDetailsURL + std::string(app ? app->Identifier() : std::string_view("io.vorple.game"));
  started = true;
  // A launch counts as a session in itself, so a stored 4 becomes 5 here.
  SetSessionCount(SessionCount() + 1);
  const struct {
    engine::ui::Button* button;
    void (Utils::*open)();
  } handlers[] = {{facebookButton, &Utils::OpenFacebookPage},
                  {twitterButton, &Utils::OpenTwitterPage},
                  {youtubeButton, &Utils::OpenYoutubePage},
                  {instagramButton, &Utils::OpenInstagramPage}};
  // Buttons that were not built are skipped. The handler is copied into the lambda because the
  // table is local to Start.
  for (const auto& h : handlers)
    if (h.button) h.button->onClick.AddListener([this, open = h.open] { (this->*open)(); });
  const std::string current = CurrentPlatformButtonName();
  // Nothing saved yet means Facebook; a name that matches none of the others falls back to
  // Twitter.
  engine::ui::Button* shown = twitterButton;
  if (current == "Facebook" || current.empty()) shown = facebookButton;
  else if (current == "Youtube") shown = youtubeButton;
  else if (current == "Instagram") shown = instagramButton;
  ShowOnly(shown);
}

// Leaving notes the time and sets leftApp for a visit in progress. Coming back counts a new
// session if the time away reached kNewSessionPauseSeconds; exactly that long is enough. A resume
// is ignored before Start has run or without a pause before it.
void Utils::OnApplicationPause(bool paused) {
  if (paused) {
    pauseTime = engine::CurrentUtc();
    paused_ = true;
    leftApp = true;
    return;
  }
  if (!started || !paused_) return;
  paused_ = false;
  const std::chrono::duration<double> away = engine::CurrentUtc() - pauseTime;
  if (away.count() >= kNewSessionPauseSeconds) SetSessionCount(SessionCount() + 1);
}

engine::ui::Button* Utils::ButtonOf(SkinPlatform platform) const {
  switch (platform) {
    case SkinPlatform::Facebook: return facebookButton;
    case SkinPlatform::Twitter: return twitterButton;
    case SkinPlatform::Youtube: return youtubeButton;
    case SkinPlatform::Instagram: return instagramButton;
    case SkinPlatform::None: break;
  }
  return nullptr;
}

SkinItem* Utils::SkinItemOf(SkinPlatform platform) const {
  switch (platform) {
    case SkinPlatform::Facebook: return facebookSkinItem;
    case SkinPlatform::Twitter: return twitterSkinItem;
    case SkinPlatform::Youtube: return youtubeSkinItem;
    case SkinPlatform::Instagram: return instagramSkinItem;
    case SkinPlatform::None: break;
  }
  return nullptr;
}

// Hides all four first, since they share one place in the menu. A null button leaves them all
// hidden.
void Utils::ShowOnly(engine::ui::Button* button) {
  for (engine::ui::Button* b : {facebookButton, twitterButton, youtubeButton, instagramButton})
    if (b) b->Object().SetActive(false);
  if (button) button->Object().SetActive(true);
  currentPlatformButton = button;
}

void Utils::OpenPage(SkinPlatform platform) {
  // One visit per platform at a time: a second tap while opening_ is set does nothing, so the page
  // is not opened twice.
  if (platform == SkinPlatform::None || opening_[Slot(platform)]) return;
  const UIScreenController* ui = UIScreenController::Instance();
  const UIScreenType screen = ui ? ui->CurrentScreenType() : UIScreenType::None;
  const std::string_view name = PlatformName(platform);
  // Taps are reported from the menu and the skins screen; from another screen the page still
  // opens, without an event.
  if (screen == UIScreenType::Menu) {
    AnalyticUtility::SendEvent(fmt::format("UI_Button_MainMenu_{}", name));
    AnalyticUtility::LogUI_ButtonEvent("MainMenu", name);
  } else if (screen == UIScreenType::Skins) {
    AnalyticUtility::SendEvent(fmt::format("UI_Button_SkinScreen_{}", name));
    AnalyticUtility::LogUI_ButtonEvent("SkinScreen", name);
  }
  StartRoutine(Visit(platform));
}

// Tries the app address first and falls back to the web page if the player seems not to have left.
// The visit is recorded at the start, so NextPlatformButton already counts this platform as
// opened.
engine::Routine Utils::Visit(SkinPlatform platform) {
  const int slot = Slot(platform);
  opening_[slot] = true;
  OpenPlatformPage(platform);
  // Cleared before the address is opened, so that a pause from earlier is not taken for this
  // visit.
  leftApp = false;
  const SocialLinks& l = links;
  const std::string* app = &l.facebookAppURL;
  const std::string* page = &l.facebookPageURL;
  if (platform == SkinPlatform::Twitter) app = &l.twitterAppURL, page = &l.twitterPageURL;
  if (platform == SkinPlatform::Youtube) app = &l.youtubeAppURL, page = &l.youtubePageURL;
  if (platform == SkinPlatform::Instagram) app = &l.instagramAppURL, page = &l.instagramPageURL;
  engine::Application* application = engine::Locator<engine::Application>::Get();
  // A browser window does not pause the game: an opened app address is
  // taken as the player having gone there.
  if (application && application->OpenURL(*app)) leftApp = true;
  // When OpenURL did not report success, this wait gives OnApplicationPause the time to set
  // leftApp; without it the web page would open as well.
  co_await engine::WaitForSeconds{kAppOpenWait};
  if (!leftApp) {
    if (application) application->OpenURL(*page);
    co_await engine::WaitForSeconds{kAfterOpenWait};
  } else {
    leftApp = false;
  }
  NextPlatformButton();
  opening_[slot] = false;
  SkinItem* item = SkinItemOf(platform);
  // A skin that is already open ends the visit here, so a repeated visit does not bring up the
  // congratulations again.
  if (item && !item->GetSkinObject().Opened()) {
    co_await engine::WaitForSeconds{kAfterOpenWait};
    if (SkinCollection* skins = SkinCollection::Instance()) skins->OpenSkinItem(item);
    if (UIScreenController* ui = UIScreenController::Instance()) ui->OpenCongrats();
  }
}

// While some page is unvisited, the first such one in kVisitOrder is next: with Facebook and
// Instagram opened, that is Youtube. Once all are visited the buttons rotate from Facebook to
// Youtube, Instagram, Twitter and back to Facebook. The choice is saved so that Start shows it
// again at the next launch.
void Utils::NextPlatformButton() {
  SkinPlatform next = SkinPlatform::Facebook;
  if (AllPlatformOpened()) {
    const std::string current = CurrentPlatformButtonName();
    if (current == "Facebook") next = SkinPlatform::Youtube;
    else if (current == "Youtube") next = SkinPlatform::Instagram;
    else if (current == "Instagram") next = SkinPlatform::Twitter;
  } else {
    for (SkinPlatform p : kVisitOrder)
      if (!IsPlatformPageOpened(p)) {
        next = p;
        break;
      }
  }
  SetCurrentPlatformButtonName(PlatformName(next));
  ShowOnly(ButtonOf(next));
  SetUserSocialProperty();
}

// The letters come in the fixed order F, T, Y, I, whatever the order of the visits: Youtube and
// then Facebook give "FY", and no visits give an empty text.
void Utils::SetUserSocialProperty() {
  std::string letters;
  if (AllPlatformOpened()) {
    letters = "FTYI";
  } else {
    const struct {
      SkinPlatform platform;
      char letter;
    } order[] = {{SkinPlatform::Facebook, 'F'},
                 {SkinPlatform::Twitter, 'T'},
                 {SkinPlatform::Youtube, 'Y'},
                 {SkinPlatform::Instagram, 'I'}};
    for (const auto& o : order)
      if (IsPlatformPageOpened(o.platform)) letters.push_back(o.letter);
  }
  socialProperty = letters;
  AnalyticUtility::SetSocialProperty(socialProperty);
}

// Fills the button pointers of utils, so it has to run before Utils::Start, which adds the
// handlers and shows one button. All four are created inactive at the same position.
void BuildSocialButtons(engine::Scene& scene, engine::SceneObject& menu, Utils& utils) {
  namespace ui = engine::ui;
  engine::Sprite plain;
  plain.texture = art::kPlain;
  const struct {
    const char* name;
    const char* label;
    engine::Color color;
    engine::ui::Button** out;
  } networks[] = {{"FacebookButton", "Visit us: Facebook", {0.23f, 0.35f, 0.6f, 1}, &utils.facebookButton},
                  {"TwitterButton", "Visit us: Twitter", {0.11f, 0.63f, 0.95f, 1}, &utils.twitterButton},
                  {"YoutubeButton", "Visit us: YouTube", {0.8f, 0.1f, 0.1f, 1}, &utils.youtubeButton},
                  {"InstagramButton", "Visit us: Instagram", {0.72f, 0.25f, 0.62f, 1}, &utils.instagramButton}};
  for (const auto& n : networks) {
    *n.out = &ui::CreateButton(scene, n.name, &menu, ui::RectLayout::At({1, 1}, {-40, -240}, {420, 90}), plain, n.label, 36);
    (*n.out)->Object().GetComponent<ui::Image>()->color = n.color;
    (*n.out)->Object().SetActive(false);
  }
}

}  // namespace vorple
