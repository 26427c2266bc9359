// Rich-text markup, one parser for world labels and UI texts: colour tags in
// every accepted form, style tags, markup that stays as typed, bounded
// nesting, and world labels laying coloured pieces side by side.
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
constexpr Color kBase{1, 1, 1, 0.5f};
constexpr Color kRed{1, 0, 0, 0.5f};  // the tag's colour keeps the label's alpha
}  // namespace

TEST(RichText, ColourTagsInEveryAcceptedForm) {
  struct Case { const char* text; const char* plain; std::vector<std::pair<std::string, Color>> runs; };
  const Case cases[] = {
      {"plain", "plain", {{"plain", kBase}}},
      {"a <color=red>b</color> c", "a b c", {{"a ", kBase}, {"b", kRed}, {" c", kBase}}},
      {"<color=\"red\">n</color>", "n", {{"n", kRed}}},
      {"\"<color=\"red\">Nick</color>\"", "\"Nick\"", {{"\"", kBase}, {"Nick", kRed}, {"\"", kBase}}},
      {"<color=#FF0000>x</color>", "x", {{"x", kRed}}},
      {"<color=#f00>x</color>", "x", {{"x", kRed}}},
      {"<color=#ff000080>x</color>", "x", {{"x", Color{1, 0, 0, 0.5f * 128.0f / 255.0f}}}},
      {"<#ff0000>x</color>", "x", {{"x", kRed}}},
      {"<COLOR=RED>x</COLOR>", "x", {{"x", kRed}}},
      {"<color=#f00>open", "open", {{"open", kRed}}},
      {"<color=red>a<color=#00ff00>b</color>c</color>", "abc",
       {{"a", kRed}, {"b", Color{0, 1, 0, 0.5f}}, {"c", kRed}}},
  };
  for (const auto& c : cases) {
    RichText rt;
    ParseRichText(c.text, kBase, rt);
    EXPECT_EQ(rt.plain, c.plain) << c.text;
    ASSERT_EQ(rt.runs.size(), c.runs.size()) << c.text;
    for (size_t i = 0; i < c.runs.size(); ++i) {
      EXPECT_EQ(rt.RunText(rt.runs[i]), c.runs[i].first) << c.text << " run " << i;
      EXPECT_NEAR(rt.runs[i].color.r, c.runs[i].second.r, 1e-6f) << c.text << " run " << i;
      EXPECT_NEAR(rt.runs[i].color.g, c.runs[i].second.g, 1e-6f) << c.text << " run " << i;
      EXPECT_NEAR(rt.runs[i].color.a, c.runs[i].second.a, 1e-6f) << c.text << " run " << i;
    }
  }
}

TEST(RichText, MalformedMarkupStaysAsTyped) {
  const char* cases[] = {
      "a < b",           // a lone '<'
      "<color=nope>x",   // unknown colour
      "<color=#12345>x", // five hex digits
      "<blink>x</blink>",
      "x</color>",       // closing what was never opened
      "<color=red",      // never closed
      "<3 you",
  };
  for (const char* c : cases) EXPECT_EQ(StripRichText(c), c) << c;
}

TEST(RichText, StyleTagsAreTakenOutAndRecorded) {
  RichText rt;
  ParseRichText("<b>big</b> <size=48>news</size> <i>now</i>", Color::White(), rt);
  EXPECT_EQ(rt.plain, "big news now");
  ASSERT_GE(rt.runs.size(), 5u);
  EXPECT_TRUE(rt.runs[0].bold);
  EXPECT_EQ(rt.runs[2].size, 48.0f);
  EXPECT_TRUE(rt.runs.back().italic);
  EXPECT_FALSE(rt.runs[1].bold);
}

TEST(RichText, DeepNestingIsBoundedNotGrown) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "<b>";
  text += "x";
  RichText rt;
  ParseRichText(text, Color::White(), rt);
  EXPECT_EQ(rt.plain.back(), 'x');
  EXPECT_GT(rt.plain.size(), 1u) << "tags beyond the nesting bound show as text";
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
