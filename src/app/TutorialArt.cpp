/*
 * Draws the tutorial clip one picture at a time, each computed from its frame number alone, with
 * no state carried over. PlayerPath and Heading turn the frame number into a position and a
 * direction, and Frame builds the scene, the snakes, the lit key and the pad from them. Their
 * turning points, frames 20 and 30, have to stay in step.
 */
#include "app/TutorialArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Image.h"

namespace vorple::app {

using engine::Color;
using engine::FromHex;
using engine::Image;
using engine::Vec2;

namespace {

constexpr int kWidth = 640, kHeight = 360;
constexpr float kSegment = 14.0f;

// The player's path: right along the pellet row, then up and left, so the
// other snake, coming down, meets the tail.
Vec2 PlayerPath(float t) {  // t in frames
  // Moves 12 pixels a frame, and the legs join without a jump: frame 20 gives (360, 220) on both
  // sides of the turn, frame 30 gives (360, 100).
  if (t < 20) return {120 + 12.0f * t, 220};
  if (t < 30) return {360, 220 - 12.0f * (t - 20)};
  return {360 - 12.0f * (t - 30), 100};
}

enum class Arrow { None, Up, Down, Left, Right };

Arrow Heading(float t) { return t < 20 ? Arrow::Right : t < 30 ? Arrow::Up : Arrow::Left; }

void Key(Image& img, Vec2 at, Arrow arrow, bool lit) {
  img.FillRoundedRect({at.x, at.y, 34, 34}, 6, lit ? FromHex(0xffd23f) : FromHex(0x2a3558));
  const Vec2 c{at.x + 17, at.y + 17};
  const Color ink = lit ? FromHex(0x1a2138) : FromHex(0xe5e7eb);
  switch (arrow) {
    case Arrow::Up: img.FillTriangle({c.x, c.y - 9}, {c.x - 8, c.y + 6}, {c.x + 8, c.y + 6}, ink); break;
    case Arrow::Down: img.FillTriangle({c.x, c.y + 9}, {c.x - 8, c.y - 6}, {c.x + 8, c.y - 6}, ink); break;
    case Arrow::Left: img.FillTriangle({c.x - 9, c.y}, {c.x + 6, c.y - 8}, {c.x + 6, c.y + 8}, ink); break;
    case Arrow::Right: img.FillTriangle({c.x + 9, c.y}, {c.x - 6, c.y - 8}, {c.x - 6, c.y + 8}, ink); break;
    case Arrow::None: break;
  }
}

void Snake(Image& img, const std::vector<Vec2>& body, Color colour) {
  // Runs from the tail tip to the head so that the front is painted on top. The body needs at
  // least one point, because front() is read below.
  for (size_t i = body.size(); i-- > 1;) img.FillCapsule(body[i], body[i - 1], 8, colour);
  img.FillCircle(body.front(), 11, colour);
  img.FillCircle(body.front() + Vec2{3, -4}, 3.5f, Color::White());
  img.FillCircle(body.front() + Vec2{3, 4}, 3.5f, Color::White());
}

Image Frame(int f) {
  Image img(kWidth, kHeight);
  img.Fill(FromHex(0x1a2138));
  for (int x = 0; x < kWidth; x += 40) img.FillRoundedRect({static_cast<float>(x), 0, 1, kHeight}, 0, FromHex(0x1f2843));
  for (int y = 0; y < kHeight; y += 40) img.FillRoundedRect({0, static_cast<float>(y), kWidth, 1}, 0, FromHex(0x1f2843));

  const float t = static_cast<float>(f);
  // Pellets along the row, gone once the head has passed them.
  const Color pellets[] = {FromHex(0xff5d73), FromHex(0xffd23f), FromHex(0x6ee7ff), FromHex(0x7cff6b)};
  for (int k = 0; k < 8; ++k) {
    // Pellets stand at x 160 to 342. One disappears when the head comes within 6 pixels: the first
    // is still drawn at frame 2 (head at 144) and gone at frame 3 (156).
    const float x = 160 + 26.0f * static_cast<float>(k);
    if (PlayerPath(t).x < x - 6 || t >= 20) {
      if (t < 20) img.FillCircle({x, 220}, 6, pellets[k % 4]);
    }
  }
  // The player, longer with every pellet eaten.
  const int eaten = std::clamp(static_cast<int>((std::min(t, 19.0f) * 12.0f + 120 - 160) / 26.0f) + 1, 0, 8);
  std::vector<Vec2> body;
  // Each point is where the head was 14/12 of a frame earlier per step, so the tail bends at the
  // same corners. At frame 30 point 3 uses time 26.5 and lies at (360, 142), 42 pixels behind the
  // head. Times before the start are held at 0.
  for (int s = 0; s < 6 + eaten; ++s) body.push_back(PlayerPath(std::max(0.0f, t - s * kSegment / 12.0f)));
  Snake(img, body, FromHex(0x4ade80));

  // The other snake comes down into the player's tail and bursts.
  if (f < 40) {
    std::vector<Vec2> other;
    // The head falls 6 pixels a frame from y 40 and stops at 178 in frame 23, with the body
    // straight above it.
    for (int s = 0; s < 7; ++s) other.push_back({300, std::min(40.0f + 6.0f * t, 178.0f) - s * kSegment});
    Snake(img, other, FromHex(0xf87171));
  } else {
    const float r = 10.0f + 4.0f * static_cast<float>(f - 40);
    for (int k = 0; k < 10; ++k) {
      // 0.628 is about a tenth of a full turn in radians, which spaces the ten dots evenly.
      const float a = 0.628f * static_cast<float>(k);
      img.FillCircle({300 + r * std::cos(a), 170 + r * std::sin(a)}, 5, FromHex(0xff9f43));
    }
  }

  // The keys, lit by the heading, and the on-screen pad with its knob.
  const Arrow h = Heading(t);
  Key(img, {520, 270}, Arrow::Up, h == Arrow::Up);
  Key(img, {482, 308}, Arrow::Left, h == Arrow::Left);
  Key(img, {520, 308}, Arrow::Down, h == Arrow::Down);
  Key(img, {558, 308}, Arrow::Right, h == Arrow::Right);
  img.FillRing({70, 290}, 44, 4, FromHex(0xe5e7eb));
  // Left is the fallback, which is enough because Heading returns just Right, Up or Left.
  const Vec2 knob = h == Arrow::Right ? Vec2{24, 0} : h == Arrow::Up ? Vec2{0, -24} : Vec2{-24, 0};
  img.FillCircle(Vec2{70, 290} + knob, 16, FromHex(0x6ee7ff));
  return img;
}

}  // namespace

void AddTutorialArt(engine::TextureStore& store, const engine::ui::VideoClip& clip) {
  for (long f = 0; f < clip.FrameCount(); ++f) store.Add(clip.frames[static_cast<size_t>(f)], Frame(static_cast<int>(f)));
}

}  // namespace vorple::app
