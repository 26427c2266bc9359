/*
 * Checks what the UI renderer hands on for drawing: image quads, tints, text runs and their order.
 * A test builds objects in the scene held by Drawn, runs a frame, calls Render and reads the
 * vertices, commands and texts from the draw list. Drawing coordinates run down from the top of
 * the screen while layout runs up from the bottom, so expected y values are flipped. A fixed text
 * measure keeps text positions free of any real font.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMeasure.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

using namespace engine;
using namespace engine::ui;
using uitest::UiScene;

namespace {

struct Drawn {
  UiScene ui;
  FixedTextMeasure measure{0.5f, 1.0f};  // each letter half its height wide; lines 1 height apart
  UiRenderer renderer;
  DrawList list;
  // Clears the list first, so counts describe a single render. The screen size applies to this
  // call only; the next call without one is back at 1920x1080.
  void Render(Vec2 screen = {1920, 1080}) {
    list.Clear();
    renderer.Render(ui.scene, screen, measure, list);
  }
  // The four vertices of the i-th quad.
  const DrawVertex* Quad(size_t i) const { return &list.Vertices()[i * 4]; }
};

}  // namespace

TEST(UiRenderer, ImagesLandWhereTheLayoutPutsThemWithYFlipped) {
  Drawn d;
  auto& back = d.ui.Box("back", 0, 0, 100, 50);
  back.GetComponent<Image>()->sprite.texture = "panel";
  auto& front = d.ui.Box("front", 10, 10, 20, 20);
  front.GetComponent<Image>()->color = {1, 0, 0, 1};
  d.ui.Frame();
  d.Render();
  ASSERT_EQ(d.list.Vertices().size(), 8u);
  const DrawVertex* q = d.Quad(0);
  // 1080 - 50 = 1030 for the upper edge; the lower edge lies on the screen's bottom at 1080.
  EXPECT_EQ(q[0].position, (Vec2{0, 1030})) << "top left: 50 units up from the bottom";
  EXPECT_EQ(q[2].position, (Vec2{100, 1080}));
  EXPECT_EQ(d.list.TextureName(d.list.Commands()[0].texture), "panel");
  EXPECT_EQ(d.Quad(1)[0].color, (Color32{255, 0, 0, 255})) << "the later sibling is drawn after (on top)";

  d.Render({3840, 2160});  // the window doubled: so does everything
  EXPECT_EQ(d.Quad(0)[2].position, (Vec2{200, 2160}));

  // The image now spans x from -100 to 0 and just touches the screen's edge, which does not count
  // as visible.
  back.GetComponent<RectTransform>()->anchoredPosition = {-100, 0};  // slid out to the left
  d.Render();
  EXPECT_EQ(d.list.Vertices().size(), 4u) << "only the visible image is handed on";
}

TEST(UiRenderer, GroupsFadeAndHideAndControlsTintTheirGraphic) {
  Drawn d;
  auto& panel = d.ui.Box("panel", 0, 0, 400, 400, nullptr, false);
  auto& group = panel.AddComponent<CanvasGroup>();
  group.alpha = 0.5f;
  auto& bo = d.ui.Box("button", 0, 0, 100, 100, &panel);
  auto& button = bo.AddComponent<Button>();
  button.targetGraphic = bo.GetComponent<Image>();
  button.colors.pressed = {0.5f, 0.5f, 0.5f, 1.0f};
  d.ui.Frame();
  d.Render();
  ASSERT_EQ(d.list.Vertices().size(), 4u);
  // 0.5 * 255 = 127.5, rounded up to 128. The panel has no image, so the single quad is the
  // button's.
  EXPECT_EQ(d.Quad(0)[0].color, (Color32{255, 255, 255, 128}));

  d.ui.input.PointerDown(0, {50, 50});
  // The press has to pass through a frame before the button changes state; the group's alpha below
  // is picked up by Render without one.
  d.ui.Frame();
  d.Render();
  EXPECT_EQ(d.Quad(0)[0].color, (Color32{128, 128, 128, 128})) << "pressed tint times the group's alpha";

  group.alpha = 0.0f;
  d.Render();
  EXPECT_TRUE(d.list.Empty()) << "a fully faded group draws nothing";
  // Alpha is restored first, so the empty list that follows is due to the inactive panel and not
  // to the fade.
  group.alpha = 1.0f;
  panel.SetActive(false);
  d.Render();
  EXPECT_TRUE(d.list.Empty());
}

TEST(UiRenderer, RichTextLinesBecomeOneRunPerColourAligned) {
  Drawn d;
  auto& o = d.ui.Box("label", 0, 0, 400, 100, nullptr, false);
  auto& text = o.AddComponent<Text>();
  text.fontSize = 20;
  text.alignment = TextAnchor::UpperCenter;
  text.text = "ab<color=red>cd</color>\nxy";
  d.ui.Frame();
  d.Render();
  const auto texts = d.list.Texts();
  // Two runs for the first line, split where the colour changes, and one for the second. The tags
  // themselves take up no width.
  ASSERT_EQ(texts.size(), 3u);
  // Line one "abcd" is 4 letters x 10 px = 40 wide, centred in 400: starts at 180.
  EXPECT_EQ(texts[0].text, "ab");
  EXPECT_FLOAT_EQ(texts[0].position.x, 180.0f);
  EXPECT_FLOAT_EQ(texts[0].position.y, 980.0f) << "top of the box: 100 units up from the bottom";
  EXPECT_EQ(texts[1].text, "cd");
  // 180 plus two letters of 10 px: a run starts where the one before it ends.
  EXPECT_FLOAT_EQ(texts[1].position.x, 200.0f);
  EXPECT_EQ(texts[1].color, (Color32{255, 0, 0, 255}));
  EXPECT_EQ(texts[2].text, "xy");
  // The second line is centred by its own width: (400 - 20) / 2 = 190.
  EXPECT_FLOAT_EQ(texts[2].position.x, 190.0f);
  EXPECT_FLOAT_EQ(texts[2].position.y, 1000.0f) << "the second line one line height lower";
}

// Both boxes cover the same area, so sibling order alone decides which is drawn last and which the
// raycast returns. The two must agree, or a press would reach a control hidden behind another.
TEST(UiRenderer, SiblingOrderIsDrawOrderAndHitOrder) {
  Drawn d;
  auto& a = d.ui.Box("a", 0, 0, 100, 100);
  auto& b = d.ui.Box("b", 0, 0, 100, 100);
  a.GetComponent<Image>()->color = {1, 0, 0, 1};
  b.GetComponent<Image>()->color = {0, 0, 1, 1};
  d.ui.Frame();
  EXPECT_EQ(d.ui.events->Raycast({50, 50}), &b);
  a.SetAsLastSibling();  // a carousel brings its centred button to the front
  d.Render();
  EXPECT_EQ(d.Quad(1)[0].color, (Color32{255, 0, 0, 255})) << "a is drawn last now";
  EXPECT_EQ(d.ui.events->Raycast({50, 50}), &a);
  // A negative index is clamped to 0, which sends a to the back again.
  a.SetSiblingIndex(-5);
  EXPECT_EQ(a.SiblingIndex(), 0);
  EXPECT_EQ(d.ui.events->Raycast({50, 50}), &b);
}

TEST(UiRenderer, WrappedRichTextKeepsItsColoursAcrossLines) {
  Drawn d;
  auto& o = d.ui.Box("label", 0, 0, 50, 100, nullptr, false);
  auto& text = o.AddComponent<Text>();
  text.fontSize = 20;  // 10 px a letter: five letters a line
  text.alignment = TextAnchor::UpperLeft;
  text.wrap = true;
  text.text = "aa <color=red>bb cc</color> dd";
  d.ui.Frame();
  d.Render();
  // Each run is flattened to its text, a "(red)" mark and its y, so one comparison covers the
  // split, the colour and the line.
  std::vector<std::string> pieces;
  for (const auto& t : d.list.Texts())
    pieces.push_back(std::string(t.text) + (t.color == Color32{255, 0, 0, 255} ? "(red)" : "") + "@" +
                     std::to_string(static_cast<int>(t.position.y)));
  // Lines "aa bb" and "cc dd"; the red span crosses the break.
  const std::vector<std::string> want = {"aa @980", "bb(red)@980", "cc(red)@1000", " dd@1000"};
  EXPECT_EQ(pieces, want) << ::testing::PrintToString(pieces);
}
