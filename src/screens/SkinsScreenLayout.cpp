/*
 * Builds the object tree of the skins screen in code and hands the resulting pointers to the
 * components that use them. BuildSkinsScreen runs the parts in drawing order: backdrop, frames,
 * tabs with their tiles, detail panel, popups and the focus frame on top. A small Builder wraps
 * the UI factory so that each part is a list of rectangles, textures and colours. The builders
 * leave panels, marks and popups in their starting state; SkinItem, SkinSelector and SkinsScreen
 * switch them afterwards.
 */
#include "screens/SkinsScreenLayout.h"

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFactory.h"
#include "match/ArtNames.h"
#include "progression/SkinCollection.h"
#include "progression/SkinStoreManager.h"
#include "screens/RewardedSkinPopup.h"
#include "screens/SkinItem.h"
#include "screens/SkinSelector.h"
#include "screens/SkinsScreen.h"
#include "screens/TrySkinPopup.h"

namespace vorple {
namespace {

using engine::Color;
using engine::FromHex;
using engine::SceneObject;
using engine::Sprite;
using engine::Vec2;
using engine::ui::RectLayout;
using engine::ui::TextAnchor;
namespace ui = engine::ui;
namespace N = SkinArtNames;

// Grid and panel geometry, canvas units from the top left.
constexpr int kColumns = 6;
// Tiles repeat every 148 + 14 = 162 units, and a row of six is 6 * 148 + 5 * 14 = 958 wide.
constexpr float kTile = 148.0f, kGap = 14.0f;
// With that row width the grid ends at x = 1108, which leaves room for its frame before the detail
// panel starts at 1180. A wider tile or another column has to be checked against this.
constexpr Vec2 kGridAt{150.0f, 190.0f};
constexpr Vec2 kPanelAt{1180.0f, 60.0f}, kPanelSize{680.0f, 960.0f};

const Color kBackdrop = FromHex(0x0b0f1d);
const Color kPanel = FromHex(0x161c33);
const Color kTileColour = FromHex(0x222a48);
const Color kGreen = FromHex(0x22c55e);
const Color kPurple = FromHex(0x7c3aed);
const Color kOrange = FromHex(0xf97316);

// The sprite carries just a texture name; its other fields keep their defaults.
Sprite Named(const char* texture) { return Sprite{.texture = texture}; }

// Takes a position measured down from the parent's top left corner and flips y, because the layout
// counts upwards: {20, 30} becomes an offset of {20, -30}. Both anchors and the pivot sit in that
// corner.
RectLayout TopLeft(Vec2 at, Vec2 size) { return {{0, 1}, {0, 1}, {0, 1}, {at.x, -at.y}, size}; }

// Short forms of the factory calls used below, all working on one scene. It holds a reference to
// that scene, so it must not outlive it; the objects it creates belong to the scene, not to the
// builder.
class Builder {
 public:
  explicit Builder(engine::Scene& scene) : scene_(scene) {}
  engine::Scene& GetScene() const { return scene_; }

  SceneObject& Rect(const char* name, SceneObject* parent, const RectLayout& layout) {
    return ui::CreateRect(scene_, name, parent, layout).Object();
  }
  // Images ignore the pointer unless asked, so pictures laid over a button or tile do not take its
  // taps. A null texture gives an empty sprite, for pictures that are assigned later.
  ui::Image& Img(const char* name, SceneObject* parent, const RectLayout& layout, const char* texture, Color colour,
                 bool hits = false) {
    ui::Image& i = ui::CreateImage(scene_, name, parent, layout, texture ? Named(texture) : Sprite{}, colour);
    i.raycastTarget = hits;
    return i;
  }
  ui::Text& Label(const char* name, SceneObject* parent, const RectLayout& layout, std::string text, float size,
                  Color colour = Color::White(), TextAnchor align = TextAnchor::MiddleCenter) {
    return ui::CreateText(scene_, name, parent, layout, std::move(text), size, align, colour);
  }
  ui::Button& Btn(const char* name, SceneObject* parent, const RectLayout& layout, Color colour, std::string label = {},
                  float size = 56.0f) {
    // Square-ish buttons take the rounded square; wide ones the pill.
    const char* shape = layout.size.x > layout.size.y * 1.6f ? N::Pill : N::Rounded;
    // The shape was chosen from layout.size: 420 by 120 passes 120 * 1.6 = 192 and becomes a pill,
    // while 320 by 320 stays below 512 and is rounded. This needs a layout with a fixed size,
    // since a stretched one holds offsets there.
    ui::Button& b = ui::CreateButton(scene_, name, parent, layout, Named(shape), std::move(label), size);
    b.targetGraphic->color = colour;
    return b;
  }
  // A rectangle's outline of four bars; the bars are returned for painting.
  void Frame(SceneObject* parent, Vec2 at, Vec2 size, float width, Color colour, std::vector<ui::Image*>* out) {
    // The lower and right bars are pulled in by their own width so that the outline stays within
    // the given size. For a top at 178, a height of 820 and a width of 5, the lower bar starts at
    // 993.
    const RectLayout bars[4] = {TopLeft(at, {size.x, width}), TopLeft({at.x, at.y + size.y - width}, {size.x, width}),
                                TopLeft(at, {width, size.y}), TopLeft({at.x + size.x - width, at.y}, {width, size.y})};
    for (const RectLayout& l : bars) {
      ui::Image& bar = Img("Line", parent, l, art::kPlain.data(), colour);
      if (out) out->push_back(&bar);
    }
  }
  // An outline that follows its parent's rectangle.
  SceneObject& Outline(const char* name, SceneObject* parent, float inset, float width, Color colour) {
    // The inset moves the outline relative to the parent's edges, and a negative one places it
    // outside them.
    SceneObject& o = Rect(name, parent, RectLayout::Fill(inset));
    // Each bar is stretched along its side by its anchors and has a fixed thickness across it, so
    // a resized parent needs no new layout.
    Img("Top", &o, {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, width}}, art::kPlain.data(), colour);
    Img("Bottom", &o, {{0, 0}, {1, 0}, {0.5f, 0}, {}, {0, width}}, art::kPlain.data(), colour);
    Img("Left", &o, {{0, 0}, {0, 1}, {0, 0.5f}, {}, {width, 0}}, art::kPlain.data(), colour);
    Img("Right", &o, {{1, 0}, {1, 1}, {1, 0.5f}, {}, {width, 0}}, art::kPlain.data(), colour);
    return o;
  }
  SceneObject& Dim(SceneObject* parent) {
    // Modal: the dim catches every pointer that misses the popup.
    return Img("Dim", parent, RectLayout::Fill(), art::kPlain.data(), Color{0, 0, 0, 0.72f}, true).Object();
  }

 private:
  engine::Scene& scene_;
};

// Creates one tile as a button with its component and marks, and fills in the references that the
// component reads. Initialize is not called here; until it runs, the head picture is empty and the
// lock is visible.
SkinItem& BuildTile(Builder& b, SceneObject* page, const SkinTile& tile, int position, Color pageColour) {
  const int col = position % kColumns, row = position / kColumns;
  // Position 8 falls in column 2, row 1, so the tile lands at 150 + 2 * 162 = 474 across and 190 +
  // 162 = 352 down.
  const Vec2 at{kGridAt.x + static_cast<float>(col) * (kTile + kGap), kGridAt.y + static_cast<float>(row) * (kTile + kGap)};
  ui::Button& button = b.Btn(fmt::format("Tile{}", tile.itemIndex).c_str(), page, TopLeft(at, {kTile, kTile}), kTileColour);
  SceneObject& o = button.Object();
  SkinItem* item = nullptr;
  if (tile.IsSet()) {
    // A set gets the derived component in place of the plain one, and its range has to be in place
    // before Initialize walks it.
    auto& set = o.AddComponent<MultipleSkinItem>();
    set.startSkinIndex = tile.start;
    set.endSkinIndex = tile.end;
    item = &set;
  } else {
    item = &o.AddComponent<SkinItem>();
  }
  item->itemIndex = tile.itemIndex;
  item->skinIndex = tile.skinIndex;
  item->button = &button;
  item->itemImage = &b.Img("Head", &o, RectLayout::Fill(12), nullptr, Color::White());
  item->itemImage->preserveAspect = true;
  if (tile.IsSet()) {
    // Colour sets carry a mark of three dots: more looks inside.
    SceneObject& dots = b.Rect("SetMark", &o, RectLayout::At({0.5f, 0}, {0, 8}, {48, 12}));
    for (int k = 0; k < 3; ++k)
      b.Img("Dot", &dots, RectLayout::At({0, 0.5f}, {static_cast<float>(k) * 18.0f, 0}, {12, 12}), N::Rounded, pageColour);
  }
  // Added after the head so that it covers it. It ignores the pointer, so a locked tile can still
  // be tapped and shown in the detail panel.
  item->lockPanel = &b.Img("Lock", &o, RectLayout::Fill(), N::Rounded, Color{0.02f, 0.03f, 0.08f, 0.62f}).Object();
  item->lockIcon = &b.Img("LockIcon", item->lockPanel, RectLayout::At({1, 0}, {-4, 4}, {64, 64}), N::Lock, Color::White());
  // Over the lock, so the tile shown in the panel is marked even when locked.
  item->hoverPanel = &b.Outline("Hover", &o, 5, 4, Color{1, 1, 1, 0.85f});
  // The two outlines use different insets, 5 inwards and 2 outwards, so both can be seen on one
  // tile.
  item->selectedPanel = &b.Outline("Selected", &o, -2, 6, kGreen);
  item->hoverPanel->SetActive(false);
  item->selectedPanel->SetActive(false);
  return *item;
}

// Creates a tab and a tile container for each page and records them in the collection. The
// containers lie on top of one another in the same area, so page switching is a matter of
// visibility, not of rebuilding.
void BuildTabs(Builder& b, SceneObject* screen, SceneObject* grid, SkinCollection& collection,
               const std::vector<SkinPageData>& pages) {
  SceneObject& tabs = b.Rect("Tabs", screen, RectLayout::Fill());
  collection.pageToggleGroup = &tabs.AddComponent<ui::ToggleGroup>();
  // Old entries would hold pointers to earlier objects, so the list starts empty.
  collection.skinPages.clear();
  collection.skinPages.reserve(pages.size());
  for (size_t i = 0; i < pages.size(); ++i) {
    const SkinPageData& data = pages[i];
    SkinPage page;
    page.pageType = data.type;
    page.isNew = data.isNew;
    page.pageColor = data.color;

    // Tabs are 300 wide and start every 316 units, which leaves 16 between them. Unlike most
    // images here, this one must catch the pointer, since the toggle sits on it.
    ui::Image& bg = b.Img("Tab", &tabs, TopLeft({kGridAt.x + static_cast<float>(i) * 316.0f, 70.0f}, {300, 96}),
                          N::Pill, kTileColour, true);
    auto& toggle = bg.Object().AddComponent<ui::Toggle>();
    toggle.targetGraphic = &bg;
    ui::Image& on = b.Img("On", &bg.Object(), RectLayout::Fill(), N::Pill, data.color.WithAlpha(0.45f));
    // This tinted overlay is the toggle's mark for being on; the background below keeps its own
    // colour.
    toggle.graphic = &on;
    page.toggle = &toggle;
    page.pageNameText = &b.Label("Name", &bg.Object(), RectLayout::Fill(), "", 48);
    SceneObject& flag = b.Img("New", &bg.Object(), RectLayout::At({1, 1}, {14, 18}, {96, 44}), N::Pill,
                              FromHex(0xef4444)).Object();
    b.Label("Text", &flag, RectLayout::Fill(), "NEW", 30);
    // The flag starts hidden even on a new page; isNew carries the information separately.
    flag.SetActive(false);
    page.newFlagImage = &flag;

    SceneObject& container = b.Rect(fmt::format("Page{}", i).c_str(), grid, RectLayout::Fill());
    page.skinContainer = &container;
    auto& group = container.AddComponent<ui::CanvasGroup>();
    // A page starts invisible and deaf to the pointer, though its objects remain active. Without
    // the last two settings, a hidden page lying above another would take its taps.
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
    page.skinGroup = &group;
    for (size_t t = 0; t < data.tiles.size(); ++t)
      BuildTile(b, &container, data.tiles[t], static_cast<int>(t), data.color);
    // The page holds pointers to scene objects, not the objects themselves, so moving it into the
    // list leaves them valid.
    collection.skinPages.push_back(std::move(page));
  }
}

// Builds the detail panel and returns its selector through the reference. The upper part, with
// name, head and tail, stays in place; the lower part holds one panel for each mode, all in the
// same area.
void BuildDetail(Builder& b, SceneObject* screen, SkinSelector*& out) {
  SceneObject& panel = b.Img("Detail", screen, TopLeft(kPanelAt, kPanelSize), art::kPlain.data(), kPanel).Object();
  auto& s = panel.AddComponent<SkinSelector>();
  out = &s;
  s.skinName = &b.Label("SkinName", &panel, TopLeft({20, 30}, {640, 90}), "", 64);
  // The colour is fully transparent, so the button itself is not seen. The head and lock are its
  // children, which makes the picture the place to press for the centre action.
  s.actionButton = &b.Btn("Action", &panel, TopLeft({180, 120}, {320, 320}), Color{1, 1, 1, 0});
  s.skinHead = &b.Img("Head", &s.actionButton->Object(), RectLayout::Fill(), nullptr, Color::White());
  s.skinHead->preserveAspect = true;
  s.lockPanel = &b.Img("Lock", &s.actionButton->Object(), RectLayout::Fill(), N::Rounded, Color{0, 0, 0, 0.45f}).Object();
  s.lockImage = &b.Img("LockIcon", s.lockPanel, RectLayout::At({1, 0}, {10, -10}, {130, 130}), N::Lock, Color::White());
  s.skinTail = &b.Img("Tail", &panel, TopLeft({60, 455}, {560, 70}), nullptr, Color::White());

  // The area starts 30 above the panel's bottom edge and is 330 high, so it reaches 600 down from
  // the top of the 960 high panel. The tail ends at 525, which leaves a strip free between them.
  const RectLayout area{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 30}, {640, 330}};
  // Mode panels start hidden; SkinSelector::ShowItem later shows the one that applies.
  auto modePanel = [&](const char* name) -> SceneObject& {
    SceneObject& o = b.Rect(name, &panel, area);
    o.SetActive(false);
    return o;
  };

  s.selectItemPanel = &modePanel("SelectItemPanel");
  s.selectItemButton = &b.Btn("Select", s.selectItemPanel, RectLayout::At({0.5f, 0.5f}, {0, 0}, {420, 120}), kGreen, "Select");

  s.selectedItemPanel = &modePanel("SelectedItemPanel");
  b.Label("Selected", s.selectedItemPanel, RectLayout::Fill(), "Selected", 64, kGreen);

  s.chooseColorPanel = &modePanel("ChooseColorPanel");
  s.colorSelectorPanel = &b.Rect("ColorSelector", s.chooseColorPanel, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 120}});
  s.chooseColorPrevButton = &b.Btn("Prev", s.colorSelectorPanel, RectLayout::At({0, 0.5f}, {20, 0}, {120, 120}), kTileColour, "<", 72);
  s.chooseColorNextButton = &b.Btn("Next", s.colorSelectorPanel, RectLayout::At({1, 0.5f}, {-20, 0}, {120, 120}), kTileColour, ">", 72);
  b.Label("Colours", s.colorSelectorPanel, RectLayout::At({0.5f, 0.5f}, {0, 0}, {340, 100}), "Colours", 48,
          FromHex(0xaab4d4));
  s.selectChooseColorButton = &b.Btn("Select", s.chooseColorPanel, RectLayout::At({0.5f, 0}, {0, 30}, {420, 120}), kGreen, "Select");
  // Shares its rectangle with the select button above, so a change to one position belongs in the
  // other too.
  s.chooseColorSelected = &b.Label("Selected", s.chooseColorPanel, RectLayout::At({0.5f, 0}, {0, 30}, {420, 120}),
                                   "Selected", 64, kGreen);

  s.platformPanel = &modePanel("PlatformPanel");
  s.platformText = &b.Label("PlatformText", s.platformPanel, TopLeft({0, 20}, {640, 90}), "", 52);
  // The Facebook picture is a starting value; ShowItem replaces it with the picture of the skin's
  // platform. The factory is called directly because Btn would choose its own shape and tint it.
  s.platformButton = &ui::CreateButton(b.GetScene(), "PlatformButton", s.platformPanel,
                                       RectLayout::At({0.5f, 0}, {0, 40}, {500, 150}), Named(N::FacebookButton));
  s.platformButtonText = &b.Label("Label", &s.platformButton->Object(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {55, 4}, {-130, 0}},
                                  "", 72);

  s.watchAdPanel = &modePanel("WatchAdPanel");
  s.watchAdButton = &b.Btn("Watch", s.watchAdPanel, RectLayout::At({0.5f, 0.5f}, {0, 40}, {560, 140}), kPurple);
  s.watchButtonIcon = &b.Img("Icon", &s.watchAdButton->Object(), RectLayout::At({0, 0.5f}, {24, 0}, {84, 84}), art::kIconVideo.data(),
                             Color::White());
  // The offset of 55 and the 130 taken off the width leave space for the icon: in the 560 wide
  // button the label runs from 120 to 550, while the icon ends at 108.
  s.watchAdLabel = &b.Label("Label", &s.watchAdButton->Object(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {55, 0}, {-130, 0}}, "", 50);
  s.watchAdRemaining = &b.Label("Remaining", s.watchAdPanel, RectLayout::At({0.5f, 0}, {0, 10}, {600, 70}), " ", 44);

  s.tryPanel = &modePanel("TryPanel");
  s.tryButton = &b.Btn("Try", s.tryPanel, RectLayout::At({0.5f, 1}, {0, -10}, {420, 120}), kOrange);
  s.tryButtonIcon = &b.Img("Icon", &s.tryButton->Object(), RectLayout::At({0, 0.5f}, {24, 0}, {80, 80}), art::kIconVideo.data(),
                           Color::White());
  b.Label("Label", &s.tryButton->Object(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {45, 0}, {-100, 0}}, "Try it", 56);
  // Anchored to the top edge and raised by 55, its own height, the progress text sits just above
  // the mode area, in the strip below the tail.
  s.tryConditionRemaining = &b.Label("Remaining", s.tryPanel, RectLayout::At({0.5f, 1}, {0, 55}, {600, 55}), " ", 44,
                                     FromHex(0xfde68a));
  // These numbers must match the online branch of SkinSelector::SetTryStatus. It skips the layout
  // while the button already agrees with the network, so on a first showing online the values set
  // here are the ones used.
  s.tryCondition = &b.Label("Condition", s.tryPanel, RectLayout::At({0.5f, 0}, {0, 15}, {1200, 80}), "", 46);
  // Built as with a network (button shown, condition at the bottom); each
  // shown tile corrects it.
}

// Builds the offer to unlock a skin by watching videos. Its component is placed on the root that
// also holds the dim, so switching that one object shows or hides everything.
RewardedSkinPopup& BuildRewardedPopup(Builder& b, SceneObject* screen) {
  SceneObject& root = b.Rect("RewardedSkinPopup", screen, RectLayout::Fill());
  b.Dim(&root);
  SceneObject& box = b.Img("Box", &root, RectLayout::At({0.5f, 0.5f}, {0, 0}, {960, 680}), art::kPlain.data(), kPanel, true).Object();
  auto& p = root.AddComponent<RewardedSkinPopup>();
  b.Label("Title", &box, TopLeft({40, 30}, {780, 80}), "Watch videos to unlock", 56, Color::White(), TextAnchor::MiddleLeft);
  p.skinHead = &b.Img("Head", &box, TopLeft({120, 130}, {240, 240}), nullptr, Color::White());
  p.skinHead->preserveAspect = true;
  p.skinTail = &b.Img("Tail", &box, TopLeft({400, 215}, {440, 70}), nullptr, Color::White());
  p.ConditionRemaining = &b.Label("Progress", &box, TopLeft({40, 390}, {880, 70}), "", 56, FromHex(0xfde68a));
  p.NoVideoMessage = &b.Label("NoVideo", &box, TopLeft({40, 470}, {880, 150}),
                              "No video right now.\nPlease come back later!", 46, FromHex(0xaab4d4)).Object();
  p.CountdownMessage = &b.Rect("CountdownMessage", &box, TopLeft({40, 470}, {880, 170}));
  b.Label("Caption", p.CountdownMessage, TopLeft({0, 0}, {880, 70}), "Next video in", 44, FromHex(0xaab4d4));
  p.Countdown = &b.Label("Countdown", p.CountdownMessage, TopLeft({0, 70}, {880, 90}), "", 72);
  p.WatchAdButton = &b.Btn("Watch", &box, RectLayout::At({0.5f, 0}, {0, 50}, {460, 130}), kPurple);
  p.watchButtonIcon = &b.Img("Icon", &p.WatchAdButton->Object(), RectLayout::At({0, 0.5f}, {24, 0}, {84, 84}), art::kIconVideo.data(),
                             Color::White());
  b.Label("Label", &p.WatchAdButton->Object(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-110, 0}}, "Watch", 60);
  p.CloseButton = &ui::CreateButton(root.GetScene(), "Close", &box, RectLayout::At({1, 1}, {-24, -24}, {90, 90}),
                                    Named(art::kIconClose.data()));
  // These three overlap in the lower part of the box, so they all start hidden and the right one
  // has to be switched on.
  for (SceneObject* o : {p.NoVideoMessage, p.CountdownMessage, &p.WatchAdButton->Object()}) o->SetActive(false);
  // SkinsScreen::HandleKeys treats an active popup as the owner of the keys, so a popup left
  // active here would take them from the screen at once.
  root.SetActive(false);
  return p;
}

// Builds the popup with a wheel that spins to one of two results, a free try or a try after a
// video. Both outcomes are prepared here as animation states, and playing one of them moves the
// wheel and reveals its text.
TrySkinPopup& BuildTryPopup(Builder& b, SceneObject* screen) {
  SceneObject& root = b.Rect("TrySkinPopup", screen, RectLayout::Fill());
  b.Dim(&root);
  SceneObject& box = b.Img("Box", &root, RectLayout::At({0.5f, 0.5f}, {0, 0}, {760, 700}), art::kPlain.data(), kPanel, true).Object();
  auto& p = root.AddComponent<TrySkinPopup>();
  b.Label("Title", &box, TopLeft({30, 30}, {700, 80}), "Try it for one match", 56);
  ui::Image& wheel = b.Img("Wheel", &box, RectLayout::At({0.5f, 0.5f}, {0, 10}, {340, 340}), N::Wheel, Color::White());
  // The pointer is a sibling of the wheel, not its child, so it stays still while the wheel turns.
  // The wheel's top is at 10 + 170 = 180 and the pointer is centred at 185, across the rim.
  b.Img("Pointer", &box, RectLayout::At({0.5f, 0.5f}, {0, 185}, {56, 56}), N::WheelPointer, FromHex(0xfde68a));
  ui::Text& free = b.Label("Free", &box, RectLayout::At({0.5f, 0}, {0, 50}, {700, 90}), "Free try!", 64, kGreen);
  ui::Text& ad = b.Label("Ad", &box, RectLayout::At({0.5f, 0}, {0, 50}, {700, 90}), "Watch a video to play", 52,
                         FromHex(0xc4b5fd));
  // Both texts share one place and start transparent; each clip fades in its own.
  free.color.a = ad.color.a = 0.0f;
  auto& anim = root.AddComponent<ui::Animator>();
  p.SpinAnim = &anim;
  // Makes a clip for one result from its text and number of turns. The tweens refer to the wheel
  // and text components directly, so these must live as long as the animator that holds the clip.
  auto clip = [&](ui::Text& reveal, float turns) {
    ui::AnimationClip c{TrySkinPopup::kSpinSeconds};
    c.Tween([&wheel](float r) { wheel.rotation = r; }, 0.0f, -360.0f * turns, ui::Ease::OutQuad, 0.0f, 0.8f);
    // The fade begins at 0.8, where the rotation ends, so the result is not given away while the
    // wheel still turns.
    c.Tween([&reveal](float a) { reveal.color.a = a; }, 0.0f, 1.0f, ui::Ease::Linear, 0.8f, 0.9f);
    return c;
  };
  // Six full turns end at -2160 degrees, the angle the wheel began with. The other clip makes half
  // a turn more, -2340, and so stops on the opposite side.
  anim.AddState(TrySkinKeys::SpinFree, clip(free, 6.0f));
  anim.AddState(TrySkinKeys::SpinAd, clip(ad, 6.5f));
  root.SetActive(false);
  return p;
}

}  // namespace

// The order of the calls is also the order of drawing, so a new part has to be put at the right
// depth. The selector must exist before the popups are linked to it.
void BuildSkinsScreen(engine::Scene& scene, SkinsScreen& screen, SkinCollection& collection,
                      const std::vector<SkinPageData>& pages) {
  Builder b(scene);
  SceneObject* root = &screen.Object();
  // Catches the pointer, so presses that miss the controls do not reach what lies behind the
  // screen.
  b.Img("Backdrop", root, RectLayout::Fill(), art::kPlain.data(), kBackdrop, true);
  // The frames take the first page's colour until a page is selected and SkinsScreen::Paint
  // recolours them; without pages they are white.
  const Color first = pages.empty() ? Color::White() : pages.front().color;
  // Leaves a margin of 12 around six columns and five rows: 958 + 24 = 982 wide and 5 * 148 + 4 *
  // 14 + 24 = 820 high. The height is fixed at five rows, so a page with more than 30 tiles would
  // run past it.
  b.Frame(root, {kGridAt.x - 12, kGridAt.y - 12},
          {kColumns * kTile + (kColumns - 1) * kGap + 24, 5 * kTile + 4 * kGap + 24}, 5, first, &screen.lines);
  // Adds its four bars to the same list as the grid's frame, so both change colour together.
  b.Frame(root, {kPanelAt.x - 10, kPanelAt.y - 10}, {kPanelSize.x + 20, kPanelSize.y + 20}, 5, first, &screen.lines);

  SceneObject& grid = b.Rect("SkinContainer", root, RectLayout::Fill());
  screen.skinContainer = &grid;
  collection.skinContainer = &grid;
  BuildTabs(b, root, &grid, collection, pages);
  BuildDetail(b, root, screen.selector);
  screen.closeButton = &ui::CreateButton(scene, "Close", root, TopLeft({30, 40}, {100, 100}), Named(art::kIconClose.data()));

  screen.rewardedSkinPopup = &BuildRewardedPopup(b, root);
  screen.trySkinPopup = &BuildTryPopup(b, root);
  screen.selector->rewardedSkinPopup = screen.rewardedSkinPopup;
  screen.selector->trySkinPopup = screen.trySkinPopup;

  // Built last so that it is drawn over the popups too, and hidden until the key focus needs it.
  SceneObject& focus = b.Outline("FocusFrame", root, 0, 6, FromHex(0xfde047));
  focus.SetActive(false);
  screen.focusFrame = &focus;
}

}  // namespace vorple
