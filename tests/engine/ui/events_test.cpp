/*
 * Drives the UI event system with fed pointer input and checks which handlers hear what, in which
 * order. A test builds boxes in a UiScene, attaches handler components that append strings to a
 * shared Journal, queues moves, presses and releases on ui.input, and lets ui.Frame() deliver
 * them. Expectations then compare the whole journal where order matters, or count single entries
 * where it does not. Events queued before the same frame are still handled one after another,
 * which several tests rely on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"

using namespace engine;
using namespace engine::ui;
using uitest::UiScene;

namespace {

using Journal = std::vector<std::string>;

// Hears every pointer event and writes "<object>.<event>[#pointer]".
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  explicit Recorder(Journal& j, bool drags = true) : journal(j), takesDrags(drags) {}
  void OnPointerEnter(PointerEventData& e) override { Add("Enter", e); }
  void OnPointerExit(PointerEventData& e) override { Add("Exit", e); }
  void OnPointerDown(PointerEventData& e) override { Add("Down", e); }
  void OnPointerUp(PointerEventData& e) override { Add("Up", e); }
  void OnPointerClick(PointerEventData& e) override { Add("Click", e); }
  void OnBeginDrag(PointerEventData& e) override { Add("BeginDrag", e); }
  // Keeps the delta of the latest drag event, overwriting the one before, so a test must read it
  // before feeding the next move.
  void OnDrag(PointerEventData& e) override { Add("Drag", e); lastDelta = e.delta; }
  void OnEndDrag(PointerEventData& e) override { Add("EndDrag", e); }
  // The mouse gets no suffix and other pointers get their id, so the same press is "button.Down"
  // from the mouse and "button.Down#3" from pointer 3.
  void Add(const char* what, PointerEventData& e) {
    journal.push_back(Object().Name() + "." + what + (e.pointerId == kMousePointerId ? "" : "#" + std::to_string(e.pointerId)));
  }
  Journal& journal;
  bool takesDrags;
  Vec2 lastDelta;
};

// A clickable that is not a drag handler (a button inside a scroll strip).
class ClickOnly : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  // Entries carry no pointer id here, unlike Recorder's: pointer 1 released on "button" is written
  // as "button.Up". Expectations have to be spelled to match the component that writes them.
  explicit ClickOnly(Journal& j) : journal(j) {}
  void OnPointerDown(PointerEventData&) override { journal.push_back(Object().Name() + ".Down"); }
  void OnPointerUp(PointerEventData&) override { journal.push_back(Object().Name() + ".Up"); }
  void OnPointerClick(PointerEventData&) override { journal.push_back(Object().Name() + ".Click"); }
  Journal& journal;
};

// Matches whole entries, so "button.Click" does not count "button.Click#1". An expectation of zero
// also passes on a misspelt name; check the suffix when adding one.
int Count(const Journal& j, const std::string& s) { return static_cast<int>(std::count(j.begin(), j.end(), s)); }

}  // namespace

// Child positions count from the panel's corner: the panel spans x 100 to 500 and y 100 to 300, a
// spans x 100 to 200 and b x 300 to 400, both y 100 to 200.
TEST(EventRouting, EnterAndExitComeInPairsAlongTheHoveredChain) {
  UiScene ui;
  Journal j;
  auto& panel = ui.Box("panel", 100, 100, 400, 200);
  panel.AddComponent<Recorder>(j);
  ui.Box("a", 0, 0, 100, 100, &panel).AddComponent<Recorder>(j);
  ui.Box("b", 200, 0, 100, 100, &panel).AddComponent<Recorder>(j);
  ui.Frame();

  // Outside, into a, across to b, onto bare panel, and outside again. The fourth point, (250,
  // 250), lies in the panel but in neither child, so it yields b.Exit alone and panel.Exit waits
  // for the last move.
  const Vec2 path[] = {{50, 50}, {150, 150}, {350, 150}, {250, 250}, {50, 50}};
  for (Vec2 p : path) {
    ui.input.PointerMove(kMousePointerId, p);
    ui.Frame();
  }
  const Journal want = {"a.Enter", "panel.Enter",  // into a: the deepest object first, then its parent
                        "a.Exit", "b.Enter",       // a to b inside the panel: the panel is not left
                        "b.Exit", "panel.Exit"};
  EXPECT_EQ(j, want);
  // States the pairing rule apart from the exact order, so a failure names the object whose enters
  // and exits do not balance.
  for (const char* o : {"panel", "a", "b"})
    EXPECT_EQ(Count(j, std::string(o) + ".Enter"), Count(j, std::string(o) + ".Exit")) << o;
}

// No move comes before the press, so Enter has to be produced by the press itself. Exit follows
// Click because a lifted finger no longer hovers over anything.
TEST(EventRouting, TapShorterThanAFrameStillClicksAndTouchesLeaveOnRelease) {
  UiScene ui;
  Journal j;
  ui.Box("button", 0, 0, 100, 100).AddComponent<Recorder>(j);
  ui.Frame();
  ui.Tap(3, {50, 50});  // down and up fed before one frame
  const Journal want = {"button.Enter#3", "button.Down#3", "button.Up#3", "button.Click#3", "button.Exit#3"};
  EXPECT_EQ(j, want);
}

TEST(EventRouting, ReleaseAwayFromThePressedObjectDoesNotClick) {
  UiScene ui;
  Journal j;
  ui.Box("a", 0, 0, 100, 100).AddComponent<Recorder>(j);
  ui.Box("b", 500, 0, 100, 100).AddComponent<Recorder>(j);
  ui.Frame();
  // The pointer travels 500 px, which would pass an ordinary threshold. Raising it far above that
  // leaves the change of object as the one reason for the missing click.
  ui.events->pixelDragThreshold = 10000;  // no drag in this test
  ui.input.PointerDown(1, {50, 50});
  ui.input.PointerMove(1, {550, 50});
  ui.input.PointerUp(1, {550, 50});
  ui.Frame();
  // Counts cannot be negative, so a sum of zero means that neither the pressed object nor the one
  // under the release was clicked.
  EXPECT_EQ(Count(j, "a.Click#1") + Count(j, "b.Click#1"), 0);
  EXPECT_EQ(Count(j, "a.Up#1"), 1) << "the pressed object hears the release wherever it happens";
}

TEST(EventRouting, DragBeginsAtThePixelThreshold) {
  struct Case { int threshold; float move; bool drags; };
  // The threshold is inclusive: 40 px at threshold 40 drags and 39 px does not. 9.9 px against 10
  // shows that the distance is not rounded up, and threshold 0 drags on a 1 px move.
  const Case cases[] = {{40, 39.0f, false}, {40, 40.0f, true}, {0, 1.0f, true}, {10, 9.9f, false}};
  for (const auto& c : cases) {
    // A new scene and journal for each case, so the counts below start from zero and no press is
    // carried over.
    UiScene ui;
    Journal j;
    ui.Box("strip", 0, 0, 1000, 100).AddComponent<Recorder>(j);
    ui.Frame();
    ui.events->pixelDragThreshold = c.threshold;
    ui.input.PointerDown(1, {100, 50});
    ui.Frame();
    ui.input.PointerMove(1, {100 + c.move, 50});
    ui.Frame();
    // The move that reaches the threshold brings both BeginDrag and the first Drag, so a single
    // move gives one of each.
    EXPECT_EQ(Count(j, "strip.BeginDrag#1"), c.drags ? 1 : 0) << "threshold " << c.threshold << " move " << c.move;
    EXPECT_EQ(Count(j, "strip.Drag#1"), c.drags ? 1 : 0);
    ui.input.PointerUp(1, {100 + c.move, 50});
    ui.Frame();
    EXPECT_EQ(Count(j, "strip.EndDrag#1"), c.drags ? 1 : 0);
    EXPECT_EQ(Count(j, "strip.Click#1"), 1) << "the strip handles both, so its own click survives the drag";
  }
}

// The button has no drag handler, so a drag that starts on it goes to its parent, the strip. The
// press, however, belongs to the button until the threshold is reached.
TEST(EventRouting, DraggingTheStripCancelsTheButtonPressedInsideIt) {
  UiScene ui;
  Journal j;
  auto& strip = ui.Box("strip", 0, 0, 1000, 200);
  auto& rec = strip.AddComponent<Recorder>(j);
  ui.Box("button", 100, 50, 100, 100, &strip).AddComponent<ClickOnly>(j);
  ui.Frame();
  ui.events->pixelDragThreshold = 40;
  ui.input.PointerDown(1, {150, 100});
  ui.Frame();
  ui.input.PointerMove(1, {120, 100});  // 30 px: still a press
  ui.Frame();
  EXPECT_EQ(Count(j, "strip.BeginDrag#1"), 0);
  // This step is only 20 px long, less than the threshold of 40. The drag begins because distance
  // is measured from the press at x = 150, not from the previous move.
  ui.input.PointerMove(1, {100, 100});  // 50 px from the press
  ui.Frame();
  EXPECT_EQ(Count(j, "strip.BeginDrag#1"), 1);
  EXPECT_EQ(Count(j, "button.Up"), 1) << "the drag took the press away from the button";
  // 100 - 120 = -20: the step from the previous move, not the -50 travelled since the press.
  EXPECT_NEAR(rec.lastDelta.x, -20.0f, 1e-4f) << "a drag reports the movement of its own event";
  // Back over the button before the release, where a press still held by the button would end in a
  // click.
  ui.input.PointerMove(1, {150, 100});
  ui.input.PointerUp(1, {150, 100});
  ui.Frame();
  EXPECT_EQ(Count(j, "button.Click"), 0);
  EXPECT_EQ(Count(j, "button.Up"), 1) << "no second release";
  EXPECT_EQ(Count(j, "strip.EndDrag#1"), 1);
}

TEST(EventRouting, SecondPointerOnAControlOwnedByTheFirstIsIgnored) {
  UiScene ui;
  Journal j;
  ui.Box("button", 0, 0, 200, 200).AddComponent<Recorder>(j);
  ui.Frame();
  ui.events->pixelDragThreshold = 10;
  ui.input.PointerDown(1, {50, 50});
  ui.Frame();
  ui.input.PointerDown(2, {150, 150});
  // About 57 px of travel against a threshold of 10, ending inside the button. Neither distance
  // nor position can explain the missing drag and click, which leaves the first pointer's
  // ownership.
  ui.input.PointerMove(2, {190, 190});
  ui.input.PointerUp(2, {190, 190});
  ui.Frame();
  EXPECT_EQ(Count(j, "button.Down#2"), 0);
  EXPECT_EQ(Count(j, "button.BeginDrag#2"), 0);
  EXPECT_EQ(Count(j, "button.Click#2"), 0);
  EXPECT_EQ(Count(j, "button.Enter#2"), 1) << "hover still pairs up for the second finger";
  EXPECT_EQ(Count(j, "button.Exit#2"), 1);

  ui.input.PointerUp(1, {50, 50});
  ui.Frame();
  EXPECT_EQ(Count(j, "button.Click#1"), 1) << "the owner's press is untouched";

  // The release of pointer 1 ended its ownership, so the same control now accepts a full press and
  // click from pointer 2.
  ui.Tap(2, {150, 150});  // free again: the second finger may have it now
  EXPECT_EQ(Count(j, "button.Click#2"), 1);
}

TEST(EventRouting, RaycastTakesTheTopmostGraphicAndCanvasGroupsCanLetItThrough) {
  UiScene ui;
  Journal j;
  auto& button = ui.Box("button", 0, 0, 200, 200);
  auto& b = button.AddComponent<Button>();
  int clicks = 0;
  b.onClick.AddListener([&] { ++clicks; });
  auto& overlay = ui.Box("overlay", 0, 0, 400, 400);  // a later sibling: drawn on top
  overlay.AddComponent<Recorder>(j);
  auto& group = overlay.AddComponent<CanvasGroup>();
  ui.Frame();

  // (100, 100) lies inside both boxes, so the taps in this test differ by the state of the groups
  // and the overlay, not by position.
  ui.Tap(1, {100, 100});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Count(j, "overlay.Click#1"), 1) << "the overlay covers the button";

  group.blocksRaycasts = false;
  ui.Tap(1, {100, 100});
  EXPECT_EQ(clicks, 1) << "a group that does not block raycasts lets the press through";

  // The overlay blocks again but is inactive, so it plays no part below and the button's own group
  // alone decides whether the tap clicks.
  group.blocksRaycasts = true;
  overlay.SetActive(false);
  auto& menuGroup = button.AddComponent<CanvasGroup>();
  menuGroup.interactable = false;
  ui.Tap(1, {100, 100});
  EXPECT_EQ(clicks, 1) << "a non-interactable group silences its buttons";
  menuGroup.interactable = true;
  ui.Tap(1, {100, 100});
  EXPECT_EQ(clicks, 2);
}

TEST(EventRouting, HigherSortingCanvasWinsAndHiddenObjectsAreLetGo) {
  UiScene ui;
  Journal j;
  auto& top = ui.scene.CreateObject("TopCanvas");
  AddRectTransform(top);
  auto& topCanvas = top.AddComponent<Canvas>();
  // The popup's canvas is created before the "under" box, so creation order would favour "under".
  // The sorting order has to override it.
  topCanvas.sortingOrder = 10;
  auto& popup = ui.Box("popup", 0, 0, 300, 300, &top);
  popup.AddComponent<Recorder>(j);
  ui.Box("under", 0, 0, 300, 300).AddComponent<Recorder>(j);  // on the default canvas, created later
  ui.Frame();

  ui.input.PointerMove(kMousePointerId, {100, 100});
  ui.Frame();
  EXPECT_EQ(Count(j, "popup.Enter"), 1) << ::testing::PrintToString(j);
  EXPECT_EQ(Count(j, "under.Enter"), 0);

  // Destroy the hovered popup: the event system must let it go without
  // touching it again, and the pointer now finds what lies beneath.
  popup.Destroy();
  // The frame runs with the popup gone and before any new input. After this the test goes by names
  // in the journal and does not use the popup reference again.
  ui.Frame();
  ui.input.PointerMove(kMousePointerId, {120, 100});
  ui.Frame();
  EXPECT_EQ(Count(j, "under.Enter"), 1);
  EXPECT_EQ(Count(j, "popup.Exit"), 0) << "a destroyed object hears nothing";
}

namespace {

// A d-pad in miniature: takes a free pointer that enters it, and its drags.
class Pad : public Component, public IPointerEnterHandler, public IPointerExitHandler, public IDragHandler, public IEndDragHandler {
 public:
  explicit Pad(Journal& j) : journal(j) {}
  // Claims the pointer only if the pad is free and the pointer is down. A second finger entering
  // an owned pad returns here and leaves the owner as it was.
  void OnPointerEnter(PointerEventData& e) override {
    if (owner != -1 || !e.pressed) return;  // a hovering mouse does not steer
    owner = e.pointerId;
    // Names the pad as this pointer's drag target, so the drags of a press that began on another
    // object are delivered here.
    e.pointerDrag = &Object();
    journal.push_back("pad.Take#" + std::to_string(e.pointerId));
  }
  void OnPointerExit(PointerEventData& e) override {
    // During a drag the pointer may leave the pad without losing it; OnEndDrag frees it then. This
    // path serves an owner that leaves before any drag has begun.
    if (e.pointerId == owner && !e.dragging) Free("exit");
  }
  void OnDrag(PointerEventData& e) override {
    if (e.pointerId == owner) journal.push_back("pad.Drag#" + std::to_string(e.pointerId));
  }
  void OnEndDrag(PointerEventData& e) override {
    if (e.pointerId == owner) Free("end");
  }
  // Does not check who is asking: callers compare the pointer id with owner first. The reason goes
  // into the journal so a test can tell the two ways of release apart.
  void Free(const char* why) {
    journal.push_back(std::string("pad.Free.") + why);
    owner = -1;
  }
  Journal& journal;
  // -1 means free. Exit, drag and end compare a pointer's id with this value alone, so it must not
  // be the id of a real pointer.
  int owner = -1;
};

}  // namespace

TEST(EventRouting, AHandlerCanTakeThePointersDragWhenItIsEntered) {
  UiScene ui;
  Journal j;
  ui.Box("area", 0, 0, 1000, 1000).AddComponent<ClickOnly>(j);  // the screen behind the pad
  ui.Box("pad", 600, 600, 200, 200).AddComponent<Pad>(j);
  ui.Frame();
  ui.events->pixelDragThreshold = 40;
  ui.input.PointerMove(kMousePointerId, {700, 700});  // hovering over the pad takes nothing
  ui.input.PointerMove(kMousePointerId, {10, 10});
  ui.input.PointerDown(1, {100, 100});  // pressed on the area...
  ui.Frame();
  // Far beyond the 40 px threshold, so this one move enters the pad, takes the press from the area
  // and delivers the first drag.
  ui.input.PointerMove(1, {700, 700});  // ...and slid onto the pad
  ui.Frame();
  ui.input.PointerDown(2, {650, 650});  // a second finger on the owned pad
  ui.input.PointerMove(2, {750, 750});
  ui.Frame();
  ui.input.PointerUp(2, {750, 750});
  ui.input.PointerUp(1, {710, 700});
  ui.Frame();
  // The area hears Up but no Click, since the drag took its press. Pointer 2 leaves no entry,
  // because the pad compares ids in each handler, and "end" shows that the pad was freed by the
  // end of the drag and not by an exit.
  const Journal want = {"area.Down", "pad.Take#1", "area.Up", "pad.Drag#1", "pad.Free.end"};
  EXPECT_EQ(j, want) << ::testing::PrintToString(j);
}
