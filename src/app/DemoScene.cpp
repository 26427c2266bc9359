/*
 * Fills a scene with a mock match: a tiled arena with tinted bands and outlines, scattered pellets
 * and a number of snakes, seen by one camera. The builder lays each snake's tail out point by
 * point and hands the line, head and label to a component, which then moves them every frame if
 * wandering is on. Tail points sit one fixed step apart, and both the layout and the movement rely
 * on that. The layout draws its random numbers from the given seed, while the wandering uses the
 * component's own source.
 */
#include "app/DemoScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/Art.h"
#include "engine/core/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

namespace vorple::app {

using engine::Color;
using engine::Vec2;

namespace {

constexpr float kStep = 0.22f;       // distance between tail points
constexpr float kTailWidth = 1.0f;
constexpr float kSpeed = 5.0f;       // world units a second
// Higher orders draw on top. Snakes use 2 * s and 2 * s + 1, so they stay below the labels up to
// snake 499, whose head has order 999.
constexpr int kFloorOrder = -100, kBandOrder = -90, kEdgeOrder = -80, kPelletOrder = -50, kLabelOrder = 1000;

const char* const kNames[] = {"You", "Mamba", "Noodle", "Zigzag", "Sir Hiss", "Pretzel",
                              "Viper", "Slinky", "Boa", "Twister", "Kaa", "Ribbon"};

// Up, right, down, left: adding 1 or 3 modulo 4 is a quarter turn, adding 2 is the opposite way.
const Vec2 kDirections[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

// A snake of the demo: its head end moves on the grid, turning now and then
// and away from the arena's edge; the tail follows point by point.
class DemoSnake : public engine::Component {
 public:
  engine::LineRenderer* tail = nullptr;
  engine::SceneObject* head = nullptr;
  engine::SceneObject* label = nullptr;
  float limit = 30.0f;
  bool wander = true;
  int direction = 1;

  void Update() override {
    if (!wander) return;
    travelled_ += kSpeed * GetTime().DeltaTime();
    // Distance is saved up and spent in whole steps, so speed does not depend on the frame rate. A
    // frame of 0.1 s adds 0.5 units: two steps of 0.22, with 0.06 carried over.
    while (travelled_ >= kStep) {
      travelled_ -= kStep;
      Advance();
    }
    Place();
  }

  // Moves the head one grid step; the points shift down the tail.
  void Advance() {
    auto& random = GetRandom();
    const Vec2 at = tail->GetPosition(0);
    // Counts grid steps, not seconds, until the next random turn.
    if (--untilTurn_ <= 0) {
      direction = (direction + (random.Range(0, 2) == 0 ? 1 : 3)) % 4;
      untilTurn_ = random.Range(6, 26);
    }
    const Vec2 next = at + kDirections[direction] * kStep;
    // The axis on which the head lies farther out decides the way back. With a limit of 30, a head
    // at (5, 29.9) going up would reach 30.12; y is the larger, so the direction becomes 2, down.
    if (std::abs(next.x) > limit || std::abs(next.y) > limit) {
      // Turn towards the centre.
      direction = std::abs(at.x) > std::abs(at.y) ? (at.x > 0 ? 3 : 1) : (at.y > 0 ? 2 : 0);
    }
    // Runs from the tail's end to the front so that each point takes its neighbour's old place;
    // the other way round would copy the head's point into all of them.
    for (int i = tail->PositionCount() - 1; i > 0; --i) tail->SetPosition(i, tail->GetPosition(i - 1));
    tail->SetPosition(0, at + kDirections[direction] * kStep);
  }

  // The head sprite and the name follow the first point.
  void Place() {
    // Needs at least two points, one step apart, since their difference gives the heading.
    const Vec2 p0 = tail->GetPosition(0);
    const Vec2 p1 = tail->GetPosition(1);
    const Vec2 d = (p0 - p1).Normalized();
    head->SetPosition(p0 + d * 0.12f);
    // Heading right gives 0 degrees and heading up gives 90.
    head->transform.localRotation = std::atan2(d.y, d.x) * engine::kRad2Deg;
    // The label is null when the scene was built without names.
    if (label) label->SetPosition(p0 + Vec2{0, 1.2f});
  }

 private:
  float travelled_ = 0.0f;
  int untilTurn_ = 8;
};

engine::SpriteRenderer& AddSprite(engine::Scene& scene, const char* name, std::string texture, Vec2 at, Vec2 size,
                                  int order, Color color = Color::White()) {
  auto& o = scene.CreateObject(name);
  o.SetPosition(at);
  auto& s = o.AddComponent<engine::SpriteRenderer>();
  s.sprite.texture = std::move(texture);
  s.sprite.size = size;
  s.sortingOrder = order;
  s.color = color;
  return s;
}

void AddSquare(engine::Scene& scene, float half, float width, Color color, int order) {
  auto& line = scene.CreateObject("edge").AddComponent<engine::LineRenderer>();
  line.useWorldSpace = true;
  line.startWidth = line.endWidth = width;
  line.startColor = line.endColor = color;
  line.sortingOrder = order;
  // The fifth point repeats the first, which closes the outline.
  const Vec2 corners[] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}, {-half, -half}, {half, -half}};
  line.SetPositions(std::span<const Vec2>(corners, 5));
}

// A band between two squares, as four overlay rectangles.
void AddBand(engine::Scene& scene, float inner, float outer, Color color) {
  // For inner 10 and outer 14, the top and bottom strips are 28 by 4 and centred at 12, corners
  // included. The side strips are 4 by 20 and fit between them, so the translucent colour is never
  // laid twice.
  const float w = outer - inner, mid = (inner + outer) * 0.5f;
  AddSprite(scene, "band", std::string(art::kPlain), {0, mid}, {2 * outer, w}, kBandOrder, color);
  AddSprite(scene, "band", std::string(art::kPlain), {0, -mid}, {2 * outer, w}, kBandOrder, color);
  AddSprite(scene, "band", std::string(art::kPlain), {mid, 0}, {w, 2 * inner}, kBandOrder, color);
  AddSprite(scene, "band", std::string(art::kPlain), {-mid, 0}, {w, 2 * inner}, kBandOrder, color);
}

}  // namespace

// The scene owns the returned camera. Every draw comes from one sequence, so adding or moving a
// random call changes the layout of all that follows it.
engine::Camera& BuildDemoScene(engine::Scene& scene, const DemoOptions& o, uint64_t seed) {
  engine::Random random(seed);
  auto& camera = scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
  camera.orthographicSize = 11.0f;
  camera.backgroundColor = {0.03f, 0.035f, 0.06f, 1.0f};

  // Floor: hexagon tiles over the whole playfield, bands tinted over them.
  const float outer = o.arenaHalf + o.warningBand + o.dangerBand;
  const float tileW = art::kArenaTileWorld, tileH = art::kArenaTileWorld * art::ArenaTileAspect();
  // Tiles are not cut at the border: with outer 10 and a tile 6 wide, columns start at -10, -4, 2
  // and 8, and the last one reaches 14.
  for (float y = -outer; y < outer; y += tileH)
    for (float x = -outer; x < outer; x += tileW)
      // A hair larger than the grid, so rounding never opens a seam.
      AddSprite(scene, "floor", std::string(art::kArenaSafe), {x + tileW * 0.5f, y + tileH * 0.5f},
                {tileW * 1.01f, tileH * 1.01f}, kFloorOrder);
  AddBand(scene, o.arenaHalf, o.arenaHalf + o.warningBand, {1.0f, 0.68f, 0.1f, 0.22f});
  AddBand(scene, o.arenaHalf + o.warningBand, outer, {1.0f, 0.12f, 0.2f, 0.3f});
  AddSquare(scene, o.arenaHalf, 0.9f, {0.43f, 0.9f, 1.0f, 0.12f}, kEdgeOrder);  // glow
  AddSquare(scene, o.arenaHalf, 0.16f, {0.6f, 0.95f, 1.0f, 0.9f}, kEdgeOrder + 1);
  AddSquare(scene, o.arenaHalf + o.warningBand, 0.12f, {1.0f, 0.75f, 0.2f, 0.8f}, kEdgeOrder + 1);
  AddSquare(scene, outer, 0.5f, {1.0f, 0.2f, 0.25f, 0.9f}, kEdgeOrder + 1);

  // A positive spread gathers pellets and snakes near the centre but never beyond one unit inside
  // the arena: half 30 and spread 40 give 29. Zero or less uses that whole area.
  const float placeHalf = o.spread > 0.0f ? std::min(o.spread, o.arenaHalf - 1) : o.arenaHalf - 1;
  for (int i = 0; i < o.pellets; ++i) {
    const int colour = random.Range(0, art::kPelletColors);
    const float size = random.Range(0.7f, 1.05f);
    AddSprite(scene, "pellet", art::PelletName(colour),
              {random.Range(-placeHalf, placeHalf), random.Range(-placeHalf, placeHalf)}, {size, size}, kPelletOrder);
  }

  const auto& skins = DefaultSkins();
  for (int s = 0; s < o.snakes; ++s) {
    // Skins repeat when there are more snakes than looks.
    const int skin = s % static_cast<int>(skins.size());
    auto& body = scene.CreateObject(fmt::format("snake {}", s));
    auto& snake = body.AddComponent<DemoSnake>();
    auto& tail = body.AddComponent<engine::LineRenderer>();
    tail.useWorldSpace = true;
    tail.texture = art::TailName(skin);
    tail.startWidth = kTailWidth;
    tail.endWidth = kTailWidth * 0.55f;
    tail.sortingOrder = 2 * s;
    tail.outline = 0.09f;
    // Snake 0 gets exactly the requested length. The others lose up to about half of it but keep
    // at least 12 points, even when fewer were asked for.
    const int points = s == 0 ? o.tailPoints : std::max(12, o.tailPoints - random.Range(0, o.tailPoints / 2 + 1));
    tail.SetPositionCount(points);
    auto& head = AddSprite(scene, "head", art::HeadName(skin), {}, {kTailWidth * art::kHeadPerTailWidth,
                                                                   kTailWidth * art::kHeadPerTailWidth}, 2 * s + 1);
    snake.tail = &tail;
    snake.head = &head.Object();
    snake.limit = o.arenaHalf - 0.5f;
    snake.wander = o.wander;
    if (o.labels) {
      auto& label = scene.CreateObject("name").AddComponent<engine::TextLabel>();
      // The first snake is "You"; names start over after the twelfth.
      label.text = kNames[s % std::size(kNames)];
      label.fontSize = 0.55f;
      label.color = {1, 1, 1, 0.9f};
      label.sortingOrder = kLabelOrder;
      snake.label = &label.Object();
    }
    // Lay the body out by walking the grid backwards from the head.
    Vec2 p{random.Range(-placeHalf, placeHalf), random.Range(-placeHalf, placeHalf)};
    // The random place above is drawn for snake 0 as well and then replaced.
    if (s == 0) p = o.playerStart;
    int dir = random.Range(0, 4);
    // Stored before the walk below starts changing dir, because the component needs the heading at
    // the head, not at the tail's end.
    snake.direction = dir;
    int run = random.Range(4, 14);
    for (int i = 0; i < points; ++i) {
      tail.SetPosition(i, p);
      // dir is the way the snake travels, so the points go down the opposite way: a snake heading
      // right is laid out to the left.
      const Vec2 back = kDirections[(dir + 2) % 4];
      Vec2 next = p + back * kStep;
      // Turns after a random run or when the next point would leave the placing area; next is then
      // worked out again from the same p, so the spacing stays one step.
      if (--run <= 0 || std::abs(next.x) > placeHalf || std::abs(next.y) > placeHalf) {
        dir = (dir + (random.Range(0, 2) == 0 ? 1 : 3)) % 4;
        run = random.Range(5, 18);
        next = p + kDirections[(dir + 2) % 4] * kStep;
      }
      p = next;
    }
    // Needed even for a still scene: Update returns at once when wandering is off, and the head
    // and label would never reach the body.
    snake.Place();
  }
  camera.Object().SetPosition(o.playerStart + Vec2{0, 1});
  return camera;
}

}  // namespace vorple::app
