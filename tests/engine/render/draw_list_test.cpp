// The draw list batches by texture and clip, keeps text bytes stable while it
// grows, and wraps text the way the backends and the UI both lay it out.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/TextMeasure.h"

using namespace engine;

TEST(DrawList, SameTextureAndClipShareOneCommand) {
  DrawList list;
  const Vec2 q[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 100; ++i) list.AddQuad("pellet", q, {0, 0, 1, 1}, {});
  ASSERT_EQ(list.Commands().size(), 1u);
  EXPECT_EQ(list.Commands()[0].indexCount, 600u);
  EXPECT_EQ(list.TriangleCount(), 200u);
  EXPECT_EQ(list.Indices()[6], 4u);  // second quad indexes its own vertices

  list.AddQuad("head", q, {0, 0, 1, 1}, {});
  list.PushClip({0, 0, 10, 10});
  list.AddQuad("head", q, {0, 0, 1, 1}, {});
  list.PopClip();
  list.AddRect({0, 0, 2, 2}, {});
  ASSERT_EQ(list.Commands().size(), 4u);
  EXPECT_EQ(list.TextureName(list.Commands()[1].texture), "head");
  EXPECT_EQ(list.Commands()[2].clip, 0);
  EXPECT_EQ(list.Commands()[3].texture, DrawList::kNoTexture);
}

TEST(TextureId, NamesOfAnyLengthInternOnceAndBatchByTheirId) {
  const std::string longName(300, 'x');
  const TextureId a("a"), b(longName), again(std::string("a"));
  EXPECT_EQ(a, again);
  EXPECT_FALSE(a == b);
  EXPECT_EQ(b.Name(), longName);
  EXPECT_TRUE(TextureId("").Empty());
  EXPECT_TRUE(TextureId().Empty());
  EXPECT_EQ(a, "a");  // compares by name without interning it again

  DrawList list;
  const Vec2 q[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  list.AddQuad(a, q, {0, 0, 1, 1}, {});
  list.AddQuad(again, q, {0, 0, 1, 1}, {});
  list.AddQuad(b, q, {0, 0, 1, 1}, {});
  ASSERT_EQ(list.Commands().size(), 2u);
  EXPECT_EQ(list.Commands()[0].texture, a.Get());
  EXPECT_EQ(DrawList::TextureName(list.Commands()[1].texture), longName);
}

TEST(TextureId, ThreadsInterningTheSameNamesAgree) {
  std::vector<TextureId> seen[4];
  std::vector<std::thread> threads;
  for (auto& out : seen)
    threads.emplace_back([&out] {
      for (int i = 0; i < 200; ++i) out.push_back(TextureId("threaded_" + std::to_string(i)));
    });
  for (auto& t : threads) t.join();
  for (const auto& out : seen) EXPECT_EQ(out, seen[0]);
  EXPECT_EQ(seen[0][7].Name(), "threaded_7");
}

TEST(DrawList, NestedClipsIntersect) {
  DrawList list;
  list.PushClip({0, 0, 100, 100});
  list.PushClip({50, 60, 100, 100});
  list.AddRect({0, 0, 1, 1}, {});
  const Rect clip = list.Clips()[static_cast<size_t>(list.Commands()[0].clip)];
  EXPECT_EQ(clip, (Rect{50, 60, 50, 40}));
}

TEST(DrawList, TextViewsSurviveGrowthAndClearKeepsNames) {
  DrawList list;
  std::vector<std::string> texts;
  for (int i = 0; i < 2000; ++i) {
    texts.push_back("label number " + std::to_string(i));
    list.AddText(texts.back(), {0, 0}, 16, {});
  }
  list.AddText(std::string(20000, 'x'), {0, 0}, 16, {});  // longer than a page
  ASSERT_EQ(list.Texts().size(), 2001u);
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(list.Texts()[i].text, texts[i]);
  EXPECT_EQ(list.Texts()[2000].text.size(), 20000u);
  list.AddText("", {0, 0}, 16, {});  // nothing to draw: no command
  EXPECT_EQ(list.Commands().size(), 2001u);

  // Ids are interned for the whole process, so the slot is the id's, not 0.
  const TextureId tail("tail");
  list.Reserve(tail, 3, 3);
  list.Clear();
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(DrawList::TextureName(tail.Get()), "tail");
}

TEST(TextMeasure, FixedAdvanceCountsCodePoints) {
  FixedTextMeasure m(0.5f, 1.25f);
  EXPECT_FLOAT_EQ(m.Width("abcd", 20), 40.0f);
  EXPECT_FLOAT_EQ(m.Width("\xC3\xA9t\xC3\xA9", 20), 30.0f);  // two-byte code points count once
  EXPECT_FLOAT_EQ(m.LineHeight(20), 25.0f);
}

TEST(TextMeasure, LinesBreakAtNewlinesAndWrapAtTheBox) {
  FixedTextMeasure m(0.5f);  // 5 px a glyph at height 10
  struct Case {
    const char* text;
    float box;
    std::vector<std::string> lines;
  } cases[] = {
      {"one two three", 0, {"one two three"}},
      {"one\ntwo", 0, {"one", "two"}},
      {"one two three", 40, {"one two", "three"}},  // "one two" = 35 px
      {"one two three", 20, {"one", "two", "three"}},
      {"extraordinary a", 20, {"extraordinary", "a"}},  // too wide alone: its own line
      {"a\n\nb", 100, {"a", "", "b"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got;
    ForEachLine(m, c.text, 10, c.box, [&](std::string_view l) { got.emplace_back(l); });
    EXPECT_EQ(got, c.lines) << c.text << " box " << c.box;
  }
}
