/*
 * Builds the match screen's UI tree in code and returns pointers to the parts other code needs.
 * BuildMatchHud works from back to front: touch surface, pads, boost button, hint, then the
 * notices, ranking and minimap, since later siblings lie over earlier ones. The helpers create
 * objects, attach components and fill in their public fields by hand; those for the notices and
 * the ranking also record their component in the hud passed to them. Pads, popups and rows with
 * nothing to show yet start inactive.
 */
#include "screens/MatchHud.h"

#include <string>

#include "match/ArtNames.h"
#include "arena/DangerzoneNotifier.h"
#include "arena/Notifier.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "match/BoostButton.h"
#include "match/ControllerInfoPanelScript.h"
#include "match/DynamicJoystickDPad.h"
#include "match/JoystickDPad.h"
#include "packages/input/SwipeDetector.h"
#include "packages/input/TouchPad.h"
#include "screens/GameScreen.h"
#include "screens/Leaderboard.h"
#include "screens/LeaderboardItem.h"
#include "screens/MinimapView.h"

namespace vorple {

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;

namespace {

constexpr float kPad = 300.0f;     // d-pad diameter, canvas units
constexpr float kMargin = 70.0f;   // d-pad distance from the screen's corner
const Color kClear{1, 1, 1, 0};    // catches pointers, draws nothing
const Color kPanel{0.04f, 0.05f, 0.09f, 0.82f};

// Sets only the texture name; the sprite's other fields keep their defaults.
engine::Sprite Picture(std::string_view name) {
  engine::Sprite s;
  s.texture = name;
  return s;
}

// A pad on its holder; the holder is what the layouts place.
JoystickDPad& AddPad(engine::Scene& scene, engine::SceneObject& parent, const char* name, DPadPosition position,
                     const ui::RectLayout& holderLayout, ui::RectTransform& canvas) {
  // The image fills the holder, so moving, sizing or hiding the holder does the same to the pad.
  // The pad keeps a pointer to it in parentRect, which the dynamic layout below uses to hide the
  // pad.
  ui::RectTransform& holder = ui::CreateRect(scene, std::string(name) + "Holder", &parent, holderLayout);
  ui::Image& image = ui::CreateImage(scene, name, &holder.Object(), ui::RectLayout::Fill(), Picture(art::kDpadBase));
  auto& pad = image.Object().AddComponent<JoystickDPad>();
  pad.canvas = &canvas;
  pad.image = &image;
  // The same base picture the image starts with, so the pad looks unpressed from the first frame.
  pad.defaultSprite = Picture(art::kDpadBase);
  pad.upSprite = Picture(art::kDpadPressed);
  pad.rectTransform = image.Object().GetComponent<ui::RectTransform>();
  pad.parentRect = &holder;
  pad.dpadPosition = position;
  return pad;
}

// Labels start empty: the component that holds the returned pointer writes the text later.
ui::Text& AddLabel(engine::Scene& scene, engine::SceneObject& parent, const char* name, const ui::RectLayout& layout,
                   float size, ui::TextAnchor align = ui::TextAnchor::MiddleCenter) {
  return ui::CreateText(scene, name, &parent, layout, "", size, align);
}

// Builds the kill notice as one panel with two alternative contents, a single line or two lines
// beside a strip of pictures. Both are wired into the Notifier as separate objects so that they
// can be switched independently. The CanvasGroup fades everything under the root at once, and the
// animator's two clips drive that fade.
void BuildNotifier(engine::Scene& scene, engine::SceneObject& parent, MatchHud& hud) {
  // The resting offset of -36 is repeated as the end of the show clip below. The clip writes the
  // position outright, so change both together or the panel will settle somewhere else.
  ui::RectTransform& root =
      ui::CreateRect(scene, "Notifier", &parent, ui::RectLayout::At({0.5f, 1.0f}, {0, -36}, {860, 150}));
  engine::SceneObject& o = root.Object();
  auto& group = o.AddComponent<ui::CanvasGroup>();
  // The panel lies over the touch surface; blocking raycasts here would swallow steering drags
  // that pass under it, even while it is faded out.
  group.blocksRaycasts = false;
  ui::Image& back = ui::CreateImage(scene, "Panel", &o, ui::RectLayout::Fill(), Picture(art::kPlain), kPanel);
  back.raycastTarget = false;

  auto& n = o.AddComponent<Notifier>();
  // One line.
  ui::RectTransform& single = ui::CreateRect(scene, "SingleMessage", &o, ui::RectLayout::Fill(16));
  n.singleMessage = &single.Object();
  n.singleMessageText = &AddLabel(scene, single.Object(), "Text", ui::RectLayout::Fill(), 44);
  // Two lines, beside the picture strip.
  ui::RectTransform& multiple =
      ui::CreateRect(scene, "MultipleMessage", &o, {{0.34f, 0}, {1, 1}, {0.5f, 0.5f}, {-10, 0}, {-20, -20}});
  n.multipleMessage = &multiple.Object();
  n.firstMessageText = &AddLabel(scene, multiple.Object(), "First", {{0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {}, {}}, 40,
                                 ui::TextAnchor::MiddleLeft);
  n.secondMessageText = &AddLabel(scene, multiple.Object(), "Second", {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {}, {}}, 46,
                                  ui::TextAnchor::MiddleLeft);
  // The two snakes and the kind of death between them.
  ui::RectTransform& strip = ui::CreateRect(scene, "ActionArea", &o, {{0, 0}, {0.34f, 1}, {0.5f, 0.5f}, {}, {}});
  // The strip takes the left 34% of the panel, and the two-line text starts where it ends. Inside
  // it the pictures sit at 20%, 50% and 80% of the width.
  n.actionArea = &strip.Object();
  n.firstSkinImage = &ui::CreateImage(scene, "FirstSkin", &strip.Object(), ui::RectLayout::At({0.2f, 0.5f}, {}, {96, 96}));
  n.actionImage = &ui::CreateImage(scene, "Action", &strip.Object(), ui::RectLayout::At({0.5f, 0.5f}, {}, {60, 60}));
  n.secondSkinImage =
      &ui::CreateImage(scene, "SecondSkin", &strip.Object(), ui::RectLayout::At({0.8f, 0.5f}, {}, {96, 96}));
  for (ui::Image* image : {n.firstSkinImage, n.actionImage, n.secondSkinImage}) {
    image->raycastTarget = false;
    image->preserveAspect = true;
  }
  n.smashSprite = Picture(art::kIconStar);
  n.crashSprite = Picture(art::kIconClose);

  // Slides down and fades in; fades out.
  auto& animator = o.AddComponent<ui::Animator>();
  ui::AnimationClip show(0.25f);
  // The lambdas capture by reference, but group and root refer to scene components rather than
  // locals, so they stay valid after this function returns for as long as those components exist.
  show.Tween([&group](float a) { group.alpha = a; }, 0.0f, 1.0f);
  // Moves from 40 units above the top anchor to 36 below it, 76 units in all; OutBack runs
  // slightly past the end before settling.
  show.Tween([&root](Vec2 p) { root.anchoredPosition = p; }, Vec2{0, 40}, Vec2{0, -36}, ui::Ease::OutBack);
  animator.AddState(std::string(Notifier::kShow), std::move(show));
  ui::AnimationClip hide(0.3f);
  // Only the alpha changes here. The panel keeps its place while fading, and the next show starts
  // again from its own first position.
  hide.Tween([&group](float a) { group.alpha = a; }, 1.0f, 0.0f);
  animator.AddState(std::string(Notifier::kHide), std::move(hide));
  // Starting the hide clip at its end, not its beginning, makes the panel invisible at once.
  // Without this it would sit on screen at full alpha until the first notice. The states must have
  // been added before this call.
  animator.Play(Notifier::kHide, 0, 1.0f);
  n.animator = &animator;
  hud.notifier = &n;
}

void BuildZoneNotice(engine::Scene& scene, engine::SceneObject& parent, MatchHud& hud) {
  // The component goes on the parent and not on the popup, so that switching the popup off does
  // not switch off the code that controls it.
  auto& zone = parent.AddComponent<DangerzoneNotifier>();
  ui::RectTransform& popup =
      ui::CreateRect(scene, "WarningPopup", &parent, ui::RectLayout::At({0.5f, 0.5f}, {0, 250}, {620, 130}));
  ui::Image& back =
      ui::CreateImage(scene, "Panel", &popup.Object(), ui::RectLayout::Fill(), Picture(art::kPlain), {0.55f, 0.05f, 0.04f, 0.7f});
  back.raycastTarget = false;
  // The icon and the countdown fill the same area of the popup with the same inset of 8, so their
  // texts would overlap if both were shown together.
  ui::RectTransform& icon = ui::CreateRect(scene, "WarningIcon", &popup.Object(), ui::RectLayout::Fill(8));
  ui::CreateText(scene, "Text", &icon.Object(), ui::RectLayout::Fill(), "WARNING!\nTURN BACK TO THE ARENA", 40);
  ui::RectTransform& countdown = ui::CreateRect(scene, "Countdown", &popup.Object(), ui::RectLayout::Fill(8));
  ui::CreateText(scene, "Label", &countdown.Object(), {{0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {}, {}}, "DANGER ZONE", 34,
                 ui::TextAnchor::MiddleCenter, {1, 0.85f, 0.3f, 1});
  // The counter takes the lower half, under the caption in the upper half, and starts empty.
  zone.TimeCounter =
      &ui::CreateText(scene, "TimeCounter", &countdown.Object(), {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {}, {}}, "", 56);
  zone.WarningPopup = &popup.Object();
  zone.WarningIcon = &icon.Object();
  zone.Countdown = &countdown.Object();
  popup.Object().SetActive(false);
  hud.zone = &zone;
}

constexpr int kRankingRows = 5;
constexpr float kRowHeight = 46.0f, kRowWidth = 480.0f;  // room for a 16-letter name beside a score

// Builds one row hanging from the parent's top edge, with y as a negative offset downwards. At the
// 480 width the index covers 6 to 70, the skin 72 to 108, the name 116 to 360 (480 - 236 = 244
// wide) and the score 382 to 472. The name and score are anchored to the row's edges, so a wider
// panel gives the extra room to the name.
LeaderboardItem& AddRankingRow(engine::Scene& scene, engine::SceneObject& parent, const std::string& name, float y) {
  ui::RectTransform& rect = ui::CreateRect(scene, name, &parent, {{0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {0, kRowHeight}});
  engine::SceneObject& o = rect.Object();
  auto& row = o.AddComponent<LeaderboardItem>();
  row.lineImage = &ui::CreateImage(scene, "Line", &o, {{0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 2}}, Picture(art::kPlain));
  row.indexText = &AddLabel(scene, o, "Index", {{0, 0}, {0, 1}, {0, 0.5f}, {6, 0}, {64, 0}}, 30, ui::TextAnchor::MiddleLeft);
  row.skinImage = &ui::CreateImage(scene, "Skin", &o, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {72, 0}, {36, 36}});
  row.skinImage->preserveAspect = true;
  row.nameText = &AddLabel(scene, o, "Name", {{0, 0}, {1, 1}, {0, 0.5f}, {116, 0}, {-236, 0}}, 24, ui::TextAnchor::MiddleLeft);
  row.scoreText = &AddLabel(scene, o, "Score", {{1, 0}, {1, 1}, {1, 0.5f}, {-8, 0}, {90, 0}}, 28, ui::TextAnchor::MiddleRight);
  for (ui::Image* image : {row.lineImage, row.skinImage}) image->raycastTarget = false;
  return row;
}

void BuildRanking(engine::Scene& scene, engine::SceneObject& parent, MatchHud& hud) {
  // Six rows of 46 make 276, plus two gaps of 8 and 70 for the stats: 362. The last row ends 292
  // below the top, exactly where the stats begin (362 - 70), so a change to one of these numbers
  // must be carried to the others.
  const float height = kRowHeight * (kRankingRows + 1) + 16 + 70;
  ui::RectTransform& root =
      ui::CreateRect(scene, "Leaderboard", &parent, ui::RectLayout::At({1, 1}, {-24, -24}, {kRowWidth, height}));
  engine::SceneObject& o = root.Object();
  ui::Image& back = ui::CreateImage(scene, "Panel", &o, ui::RectLayout::Fill(), Picture(art::kPlain), kPanel);
  back.raycastTarget = false;
  auto& board = o.AddComponent<Leaderboard>();
  for (int i = 0; i < kRankingRows; ++i) {
    // Rows start 8 below the top and step down by 46: -8, -54, -100, -146, -192.
    LeaderboardItem& row = AddRankingRow(scene, o, "Row" + std::to_string(i), -8 - kRowHeight * i);
    row.indexText->text = "#" + std::to_string(i + 1);  // a row's place never changes
    // The order of insertion is the order of places: the ranking pass fills item 0 with the
    // leader.
    board.leaderboardItems.push_back(&row);
  }
  // This row gets no fixed label because the player's place changes; the ranking pass writes its
  // number with the other SetData overload. It sits 8 units below the last ranked row.
  board.playerRank = &AddRankingRow(scene, o, "PlayerRank", -16 - kRowHeight * kRankingRows);
  // Until the first pass has a snake for them, rows would show a blank
  // picture and no name: they show up as they are filled.
  for (LeaderboardItem* row : board.leaderboardItems) row->Object().SetActive(false);
  board.playerRank->Object().SetActive(false);
  // The player's stats under the rows: time, kills, length.
  ui::RectTransform& stats = ui::CreateRect(scene, "PlayerStats", &o, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {0, 66}});
  // Each cell holds the address of a pointer field in board, so the loop can create a label and
  // store it in the right field without a branch for each stat.
  const struct {
    const char* name;
    const char* caption;
    ui::Text** value;
  } cells[] = {{"Survival", "TIME (s)", &board.playerSurvival},
               {"Kills", "KILLS", &board.playerKill},
               {"Length", "LENGTH", &board.playerLenght}};
  for (int i = 0; i < 3; ++i) {
    // Thirds of the width: cell 1 runs from 0.333 to 0.667.
    const float x0 = i / 3.0f, x1 = (i + 1) / 3.0f;
    ui::Text& caption = ui::CreateText(scene, std::string(cells[i].name) + "Caption", &stats.Object(),
                                       {{x0, 0.55f}, {x1, 1}, {0.5f, 0.5f}, {}, {}}, cells[i].caption, 18,
                                       ui::TextAnchor::MiddleCenter, {0.7f, 0.74f, 0.82f, 1});
    caption.raycastTarget = false;
    *cells[i].value = &AddLabel(scene, stats.Object(), cells[i].name, {{x0, 0}, {x1, 0.6f}, {0.5f, 0.5f}, {}, {}}, 28);
  }
  hud.leaderboard = &board;
}

}  // namespace

MatchHud BuildMatchHud(engine::Scene& scene, engine::SceneObject& canvasObject, GameScreen& screen) {
  MatchHud hud;
  engine::SceneObject& root = screen.Object();
  // The canvas object must carry a RectTransform: the result is dereferenced without a check, and
  // the pads keep a pointer to it.
  ui::RectTransform& canvas = *canvasObject.GetComponent<ui::RectTransform>();

  // Bottom of the stack: a drag anywhere else steers like a touch pad, and a
  // quick one is also a swipe.
  ui::Image& surface = ui::CreateImage(scene, "TouchPad", &root, ui::RectLayout::Fill(), {}, kClear);
  hud.touchPad = &surface.Object().AddComponent<packages::TouchPad>();
  hud.swipe = &surface.Object().AddComponent<packages::SwipeDetector>();
  // The detector shares the object with the touch pad, so both work from presses on the same
  // image.
  hud.swipe->surface = &surface.Object();

  // The layout where the pad appears under the thumb: its surface covers the
  // screen above the touch pad, so a press there places the pad instead.
  ui::Image& dynamicSurface = ui::CreateImage(scene, "DpadDynamic", &root, ui::RectLayout::Fill(), {}, kClear);
  auto& dynamic = dynamicSurface.Object().AddComponent<DynamicJoystickDPad>();
  // Anchored to the bottom-left corner with a central pivot, so the holder's position is the pad's
  // centre measured from that corner. The 400, 300 here is only where it starts.
  hud.dpadDynamic = &AddPad(scene, dynamicSurface.Object(), "Dpad", DPadPosition::Dynamic,
                            {{0, 0}, {0, 0}, {0.5f, 0.5f}, {400, 300}, {kPad, kPad}}, canvas);
  dynamic.dpad = hud.dpadDynamic;
  // Hides the holder and not the surface, so once the layout is switched on the surface can take a
  // press while the pad itself is still unseen.
  hud.dpadDynamic->parentRect->Object().SetActive(false);
  // Slots are fixed as 0 left, 1 right, 2 dynamic and 3 boost. They are filled out of order
  // because the dynamic surface has to be created first to lie beneath the rest.
  hud.controlGroups[2] = &dynamicSurface.Object().AddComponent<ui::CanvasGroup>();
  dynamicSurface.Object().SetActive(false);

  // A plain rect with no image of its own: it gives the layout one object to switch and fade,
  // while presses beside the pad still reach the surface below.
  ui::RectTransform& left = ui::CreateRect(scene, "DpadLeft", &root, ui::RectLayout::Fill());
  hud.dpadLeft = &AddPad(scene, left.Object(), "Dpad", DPadPosition::Left,
                         {{0, 0}, {0, 0}, {0, 0}, {kMargin, kMargin}, {kPad, kPad}}, canvas);
  hud.controlGroups[0] = &left.Object().AddComponent<ui::CanvasGroup>();
  left.Object().SetActive(false);
  ui::RectTransform& right = ui::CreateRect(scene, "DpadRight", &root, ui::RectLayout::Fill());
  // Mirrors the left pad: the pivot is the bottom-right corner, so the margin is negative in x to
  // move the pad inwards. Each pad covers 70 to 370 units from its side and from the bottom.
  hud.dpadRight = &AddPad(scene, right.Object(), "Dpad", DPadPosition::Right,
                          {{1, 0}, {1, 0}, {1, 0}, {-kMargin, kMargin}, {kPad, kPad}}, canvas);
  hud.controlGroups[1] = &right.Object().AddComponent<ui::CanvasGroup>();
  right.Object().SetActive(false);
  // All three layouts are inactive at this point; the screen receives the objects themselves, so
  // it can switch on the one to use.
  screen.dpadLeft = &left.Object();
  screen.dpadRight = &right.Object();
  screen.dpadDynamic = &dynamicSurface.Object();

  // Held to boost; at the bottom between the corner pads, clear of both.
  ui::Image& boost = ui::CreateImage(scene, "BoostButton", &root, ui::RectLayout::At({0.5f, 0}, {560, 110}, {170, 170}),
                                     Picture(art::kDpadKnob), {1.0f, 0.75f, 0.3f, 0.85f});
  ui::CreateText(scene, "Label", &boost.Object(), ui::RectLayout::Fill(), "BOOST", 34, ui::TextAnchor::MiddleCenter,
                 {0.15f, 0.08f, 0.0f, 1});
  boost.Object().AddComponent<BoostButton>();
  // Faded with the pads through the last slot, but unlike them the button starts active.
  hud.controlGroups[3] = &boost.Object().AddComponent<ui::CanvasGroup>();

  // The first-heading hint, on a backing of its own: the UI is drawn over
  // the arena, but bright pellets and bodies behind bare letters break them up.
  ui::Image& hintPanel = ui::CreateImage(scene, "ControllerInfoPanel", &root,
                                         ui::RectLayout::At({0.5f, 0.5f}, {0, -190}, {820, 190}), Picture(art::kPlain),
                                         {0.02f, 0.03f, 0.09f, 0.78f});
  hintPanel.raycastTarget = false;
  hintPanel.Object().SetActive(false);
  // Created after its panel so that the letters are drawn over it. The two are siblings, which
  // means each has to be shown and hidden separately.
  ui::Text& hint = ui::CreateText(scene, "ControllerInfo", &root, ui::RectLayout::At({0.5f, 0.5f}, {0, -190}, {1400, 180}),
                                  "", 62, ui::TextAnchor::MiddleCenter, {1, 1, 1, 1});
  hint.Object().SetActive(false);
  // Sits on the screen's root because the text and the panel it controls both start inactive.
  auto& hintScript = root.AddComponent<ControllerInfoPanelScript>();
  hintScript.InfoText = &hint;
  hintScript.Panel = &hintPanel.Object();

  // Built after the controls so that they appear on top of them. The minimap is the only one of
  // the four that leaves nothing in hud.
  BuildNotifier(scene, root, hud);
  BuildZoneNotice(scene, root, hud);
  BuildRanking(scene, root, hud);
  BuildMinimap(scene, root);
  // The struct holds plain pointers into the scene and owns nothing; they are valid only while
  // those objects exist.
  return hud;
}

}  // namespace vorple
