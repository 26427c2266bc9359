// Colour tags: the forms the texts use, nesting, and text that only looks
// like a tag staying as typed. World labels lay tagged pieces side by side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RichText.h"
#include "engine/render/TextLabel.h"
#include "engine/render/WorldRenderer.h"

using namespace engine;

namespace {
std::string Describe(std::string_view text) {
  std::vector<RichSpan> spans;
  ParseRichText(text, Color::White(), spans);
  std::string out;
  for (const auto& s : spans) {
    const Color32 c = Color32::From(s.color);
    out += "[" + std::string(s.text) + "|" + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
           std::to_string(c.b) + "," + std::to_string(c.a) + "]";
  }
  return out;
}
}  // namespace

TEST(RichText, TagsAndPlainText) {
  struct Case {
    const char* text;
    const char* spans;
  } cases[] = {
      {"plain", "[plain|255,255,255,255]"},
      {"<color=#ff0000>red</color> rest", "[red|255,0,0,255][ rest|255,255,255,255]"},
      {"<color=\"#00ff0080\">half</color>", "[half|0,255,0,128]"},
      {"<color=yellow>a<color=#00f>b</color>c</color>d",
       "[a|255,255,0,255][b|0,0,255,255][c|255,255,0,255][d|255,255,255,255]"},
      {"x < y > z", "[x < y > z|255,255,255,255]"},
      {"<color=nope>kept</color>", "[<color=nope>kept</color>|255,255,255,255]"},
      {"<b>bold?</b>", "[<b>bold?</b>|255,255,255,255]"},
      {"<color=#f00>open", "[open|255,0,0,255]"},
      {"</color>stray", "[</color>stray|255,255,255,255]"},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(c.text), c.spans) << c.text;
}

TEST(RichText, WorldLabelPiecesSitSideBySideCentred) {
  Scene scene;
  auto& camera = scene.CreateObject("camera").AddComponent<Camera>();
  camera.pixelWidth = 200;
  camera.pixelHeight = 200;
  camera.orthographicSize = 5;  // 20 px a unit
  auto& label = scene.CreateObject("label").AddComponent<TextLabel>();
  label.text = "ab<color=red>cd</color>";
  label.fontSize = 1.0f;  // 20 px: 10 px a glyph with the fixed measure
  label.outline = Color{0, 0, 0, 0};  // the layout only
  DrawList list;
  WorldRenderer renderer;
  renderer.Render(scene, camera, list);
  ASSERT_EQ(list.Texts().size(), 2u);
  EXPECT_EQ(list.Texts()[0].text, "ab");
  EXPECT_FLOAT_EQ(list.Texts()[0].position.x, 80.0f);  // 40 px wide in all, centred on 100
  EXPECT_EQ(list.Texts()[1].text, "cd");
  EXPECT_FLOAT_EQ(list.Texts()[1].position.x, 100.0f);
  EXPECT_EQ(list.Texts()[1].color, (Color32{255, 0, 0, 255}));
}
