/*
 * Runs the scripted snake arena on Box2D in two ways: WorldArena steps a complete b2World, while
 * TreeArena integrates the bodies itself and uses only b2DynamicTree, one per layer. In both, a
 * frame moves the bodies, finds the pairs that begin to touch, takes the script's turns and pellet
 * placements, runs each snake's rays and overlaps, and only then reshapes tails and view edges.
 * Box2D supplies candidates, and the engine's geometry functions make the exact decision. Results
 * go through a shared recorder into a digest, so both must issue their queries in the same order
 * for the hashes to agree.
 */
#include "Box2DArena.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <vector>

#include "QueryCollector.h"
#include "engine/physics/Geometry2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace bench {
namespace {

// The square that bounds a circle query.
b2AABB BoxAround(Vec2 p, float r) {
  b2AABB box;
  box.lowerBound = {p.x - r, p.y - r};
  box.upperBound = {p.x + r, p.y + r};
  return box;
}

using engine::physics::ProxyKind;
using engine::physics::ShapeProxy;

b2Vec2 B(Vec2 v) { return {v.x, v.y}; }
Vec2 V(b2Vec2 v) { return {v.x, v.y}; }

std::array<Vec2, kRaysPerSnake> RayDirections() {
  std::array<Vec2, kRaysPerSnake> d{};
  // Unit vectors 45 degrees apart, starting at +x; k = 1 gives about (0.707, 0.707). The step is
  // fixed at a quarter of pi, so it is eight rays that make a full circle.
  for (int k = 0; k < kRaysPerSnake; ++k) d[k] = {std::cos(k * engine::kPi / 4), std::sin(k * engine::kPi / 4)};
  return d;
}

// Which layer a logical id is on, and whether its collider sits on a body.
struct IdMap {
  int snakes = 0, pellets = 0;
  // Reads the layer from the id ranges. With 30 snakes and 2000 pellets, 59 is odd and below 60,
  // so a tail; 60 to 2059 are pellets; 2060 and up are view edges.
  int Layer(int id) const {
    if (id < 2 * snakes) return id % 2 == 0 ? kHeadLayer : kTailLayer;
    return id < 2 * snakes + pellets ? kPelletLayer : kEdgeLayer;
  }
  // Halving drops the head/tail bit: 6 and 7 both give 3, so they belong to one snake. Both ids
  // must be below the pellet range, or neighbouring pellets would match as well.
  bool OwnTail(int a, int b) const { return a < 2 * snakes && b < 2 * snakes && a / 2 == b / 2; }
};

// With both ends equal this is a circle, which is how heads and pellets are described.
ShapeProxy Capsule(Vec2 a, Vec2 b, float r) {
  ShapeProxy s;
  s.p0 = a;
  s.p1 = b;
  s.radius = r;
  return s;
}
ShapeProxy Box(Vec2 centre, Vec2 size) {
  ShapeProxy s;
  s.kind = ProxyKind::Box;
  s.p0 = centre;
  // For a box, p1 holds the half extents rather than a second point, so moving a box must change
  // p0 alone.
  s.p1 = size * 0.5f;
  return s;
}

// The hashing and counting both references share.
struct Recorder {
  FrameHash hash;
  FrameDigest digest;
  std::vector<int> ids;
  // Closes one query: its result ids are counted, then hashed as a set. The hash runs on across
  // queries, so it depends on the order in which they are made.
  void Record(QueryCollector& c, int capacity) {
    digest.overflows += c.Finish(capacity, ids);
    digest.hits += static_cast<int>(ids.size());
    hash.AddSet(ids);
  }
};

// --- b2World -----------------------------------------------------------------

class WorldArena : public ArenaBackend, b2ContactFilter {
 public:
  explicit WorldArena(const ArenaConfig& config)
      : script_(config), map_{config.snakes, config.pellets}, collector_(script_.ColliderCount()) {
    // Sleeping on, as any Box2D game would leave it: resting pellets then
    // cost the step nothing.
    world_.SetAllowSleeping(true);
    // The world keeps this raw pointer and asks it about each new pair, so the filter is set
    // before any fixture exists and the arena must stay at one address.
    world_.SetContactFilter(this);
    int id = 0;
    for (const SnakeState& s : script_.Snakes()) {
      b2BodyDef hd;
      hd.type = b2_dynamicBody;
      hd.position = B(s.head);
      hd.fixedRotation = true;
      hd.allowSleep = false;
      hd.linearVelocity = B(s.Velocity());
      b2Body* head = world_.CreateBody(&hd);
      b2CircleShape circle;
      circle.m_radius = kHeadRadius;
      b2FixtureDef fd;
      fd.shape = &circle;
      fd.isSensor = true;
      // Ids are stored plus one, which keeps head 0 distinct from Box2D's default user data of
      // zero. Id() takes the one off again.
      fd.userData.pointer = static_cast<uintptr_t>(id++) + 1;
      head->CreateFixture(&fd);
      b2BodyDef td;
      // Braces evaluate left to right and the head has already taken its id, so the tail gets the
      // next one. The tail's body is static at the origin, so its segments' vertices are world
      // coordinates.
      Snake sn{head, world_.CreateBody(&td), id++, {}};
      sn.segments.reserve(64);
      Reshape(sn, s);
      snakes_.push_back(std::move(sn));
    }
    for (const Vec2 p : script_.PelletStart()) {
      b2BodyDef bd;
      bd.type = b2_dynamicBody;
      bd.position = B(p);
      bd.fixedRotation = true;
      bd.linearDamping = kPelletDrag;
      b2Body* b = world_.CreateBody(&bd);
      b2CircleShape circle;
      circle.m_radius = kPelletRadius;
      b2FixtureDef fd;
      fd.shape = &circle;
      fd.userData.pointer = static_cast<uintptr_t>(id++) + 1;
      b->CreateFixture(&fd);
      // Unit mass makes force and acceleration equal, as in TreeArena's integration. A push of 250
      // for one step adds 250 / 60, about 4.17, to the speed before drag.
      const b2MassData mass{1.0f, b2Vec2(0, 0), 1.0f};
      b->SetMassData(&mass);
      pellets_.push_back(b);
      pushed_.push_back(0);
    }
    for (int k = 0; k < 4; ++k) {
      b2BodyDef bd;
      // The box is centred on its body's origin, so moving the body later moves the edge without
      // touching the shape.
      bd.position = B(script_.Edges()[k].centre);
      edges_[k] = world_.CreateBody(&bd);
      b2PolygonShape box;
      box.SetAsBox(script_.Edges()[k].size.x * 0.5f, script_.Edges()[k].size.y * 0.5f);
      box.m_radius = 0.0f;  // Box2D rounds polygons by a skin; ours are exact
      b2FixtureDef fd;
      fd.shape = &box;
      fd.isSensor = true;
      fd.userData.pointer = static_cast<uintptr_t>(id++) + 1;
      edges_[k]->CreateFixture(&fd);
    }
    rec_.ids.reserve(64);
  }

  const char* Name() const override { return "box2d-world"; }

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    // Heads and view edges are the sensors, so this drops pellet against pellet and pellet against
    // tail: nothing ever pushes anything. The second test drops a snake's head against its own
    // tail.
    if (!a->IsSensor() && !b->IsSensor()) return false;
    return !map_.OwnTail(Id(a), Id(b));
  }

  FrameDigest Frame() override {
    rec_.hash.Begin();
    rec_.digest = {};
    // The engine's rest rule, applied before Box2D damps and moves: a pellet
    // coasting below the rest speed after this step's drag stops instead.
    for (size_t i = 0; i < pellets_.size(); ++i) {
      // A freshly placed pellet may be slow now but has a force waiting for this step; stopping it
      // would alter its launch.
      if (pushed_[i]) continue;
      // The same factor Box2D applies for linear damping: 1 / (1 + 1/60), about 0.984. Setting a
      // zero velocity does not wake a sleeping body, so resting pellets stay asleep.
      const Vec2 v = V(pellets_[i]->GetLinearVelocity()) * (1.0f / (1.0f + kDt * kPelletDrag));
      if (v.x * v.x + v.y * v.y < engine::kRestSpeed * engine::kRestSpeed) pellets_[i]->SetLinearVelocity({0.0f, 0.0f});
    }
    // Nothing touches solidly, so one velocity and one position iteration
    // do all there is to do.
    world_.Step(kDt, 1, 1);
    // Step has used up and cleared the forces, so the flags go too, before this frame's placements
    // set new ones.
    std::fill(pushed_.begin(), pushed_.end(), uint8_t{0});
    // Box2D evaluates its contacts before it integrates; its contact list
    // after the step holds every pair whose fat boxes meet at the new
    // positions, which the same exact test as the engine's then judges.
    enters_.Begin();
    // The list also holds pairs that are merely near each other, hence the exact test. All
    // segments of a tail share one id, so the same pair of ids can be reported several times in a
    // frame.
    for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext())
      if (engine::physics::ProxiesOverlap(ShapeOf(c->GetFixtureA()), ShapeOf(c->GetFixtureB())))
        enters_.Touching(Id(c->GetFixtureA()), Id(c->GetFixtureB()));
    rec_.digest.enters = enters_.Finish(rec_.hash);

    for (const PelletEvent& e : script_.Frame()) {
      b2Body* b = pellets_[e.pellet];
      // Moves the pellet but keeps its velocity; the force acts in the next step on top of that.
      // If a pellet is placed twice in one frame, the last position wins and both forces add up.
      b->SetTransform(B(e.position), 0.0f);
      b->ApplyForceToCenter(B(e.force), true);
      pushed_[e.pellet] = 1;
    }
    const auto& snakes = script_.Snakes();
    // Positions are not copied from the script: the bodies reach the same places by integrating
    // these velocities. A turn therefore has to be passed on here, before the next step.
    for (size_t i = 0; i < snakes.size(); ++i) snakes_[i].head->SetLinearVelocity(B(snakes[i].Velocity()));
    static const std::array<Vec2, kRaysPerSnake> rays = RayDirections();
    for (const SnakeState& s : snakes) {
      // The tails still have last frame's shape here, because Reshape runs after the queries.
      // Reshaping earlier would change what the rays and the sensing overlap find.
      for (const Vec2 d : rays) Ray(s.head, d);
      Overlap(s.LookAhead(), kEatRadius, 1u << kPelletLayer, kEatBuffer);
      Overlap(s.head, kSenseRadius, (1u << kTailLayer) | (1u << kHeadLayer), kSenseBuffer);
    }

    // Trims the tails behind the snakes reference and sets each trimmed count, which Reshape
    // needs, so it must come first.
    script_.LateFrame();
    for (size_t i = 0; i < snakes.size(); ++i) Reshape(snakes_[i], snakes[i]);
    for (int k = 0; k < 4; ++k) edges_[k]->SetTransform(B(script_.Edges()[k].centre), 0.0f);
    rec_.digest.hash = rec_.hash.Value();
    return rec_.digest;
  }

 private:
  struct Snake {
    b2Body* head;
    b2Body* tail;
    int tailId;
    std::vector<b2Fixture*> segments;
  };

  static int Id(b2Fixture* f) { return static_cast<int>(f->GetUserData().pointer) - 1; }

  ShapeProxy ShapeOf(b2Fixture* f) const {
    const b2Shape* shape = f->GetShape();
    switch (shape->GetType()) {
      case b2Shape::e_circle:
        // Rebuilds the engine's shape from the fixture so that both arenas judge contacts by the
        // same geometry. The body's position is the circle's centre because the shape has no
        // offset.
        return Capsule(V(f->GetBody()->GetPosition()), V(f->GetBody()->GetPosition()), shape->m_radius);
      case b2Shape::e_edge: {
        // The vertices are used without the body's transform, which holds only while the tail body
        // stays at the origin.
        const auto* e = static_cast<const b2EdgeShape*>(shape);
        return Capsule(V(e->m_vertex1), V(e->m_vertex2), e->m_radius);
      }
      default: {
        // Only view edges are polygons, so the id less the first edge id gives the index, 0 to 3,
        // of the script's box.
        const int k = Id(f) - script_.EdgeId(0);
        return Box(V(f->GetBody()->GetPosition()), script_.Edges()[k].size);
      }
    }
  }

  // Edits the tail's segments in place, as a Box2D game would: the trimmed
  // old end's fixtures become the new head end's, a segment whose ends moved
  // gets its new vertices, and one SetTransform of the tail body brings the
  // broadphase up to date (proxies that stayed inside their fat boxes stay
  // put). Fixtures are made or destroyed only when the count changes.
  void Reshape(Snake& sn, const SnakeState& s) {
    std::vector<b2Fixture*>& segs = sn.segments;
    const int drop = std::min(s.trimmed, static_cast<int>(segs.size()));
    // With segments A, B, C and one point trimmed, the order becomes B, C, A: A is free to serve
    // as the new head-end segment. When one corner is added as one is trimmed, the count stays the
    // same and no fixture is made or destroyed.
    std::rotate(segs.begin(), segs.begin() + drop, segs.end());
    const size_t want = s.points.size() - 1;
    while (segs.size() > want) {
      sn.tail->DestroyFixture(segs.back());
      segs.pop_back();
    }
    bool edited = false;
    for (size_t k = 0; k < want; ++k) {
      const b2Vec2 a = B(s.points[k]), b = B(s.points[k + 1]);
      if (k < segs.size()) {
        auto* e = static_cast<b2EdgeShape*>(segs[k]->GetShape());
        // An exact comparison is enough, since untouched points keep their bits. In a steady tail
        // only the segments at the two ends change, and the rest are skipped.
        if (e->m_vertex1 == a && e->m_vertex2 == b) continue;
        // CreateFixture cloned the shape, so the edit has to be made on the fixture's own copy.
        // The radius set at creation stays as it was.
        e->SetTwoSided(a, b);
        edited = true;
        continue;
      }
      b2EdgeShape edge;
      edge.SetTwoSided(a, b);
      edge.m_radius = kTailRadius;
      b2FixtureDef fd;
      fd.shape = &edge;
      fd.userData.pointer = static_cast<uintptr_t>(sn.tailId) + 1;
      segs.push_back(sn.tail->CreateFixture(&fd));
    }
    // Segments just created already have current proxies, so only edited vertices call for this
    // refresh.
    if (edited) sn.tail->SetTransform(sn.tail->GetPosition(), sn.tail->GetAngle());
  }

  void Overlap(Vec2 p, float r, uint32_t mask, int capacity) {
    struct Callback : b2QueryCallback {
      const WorldArena* self;
      Vec2 p;
      float r;
      uint32_t mask;
      bool ReportFixture(b2Fixture* f) override {
        const int id = Id(f);
        // The world has a single tree for all layers, so fixtures of other layers turn up here and
        // must be dropped before the exact test. Returning true goes on with the search.
        if (!(mask & (1u << self->map_.Layer(id)))) return true;
        const ShapeProxy s = self->ShapeOf(f);
        float key;
        // Nothing here leaves out the asking snake: its own head and tail are offered too, and a
        // tail once for every segment in reach.
        if (engine::physics::CircleMeetsProxy(s, p, r, key)) self->collector_.Offer(id, key);
        return true;
      }
    } cb;
    cb.self = this;
    cb.p = p;
    cb.r = r;
    cb.mask = mask;
    collector_.Begin();
    world_.QueryAABB(&cb, BoxAround(p, r));
    rec_.Record(collector_, capacity);
  }

  void Ray(Vec2 o, Vec2 d) {
    struct Callback {
      const WorldArena* self;
      const b2BroadPhase* bp;
      Vec2 o, d;
      // Called for each proxy whose fat box the ray meets. The ray goes straight to the
      // broadphase, so the exact hit comes from the engine's rounded capsule instead of Box2D's
      // edge test, which ignores the radius.
      float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        const auto* fp = static_cast<const b2FixtureProxy*>(bp->GetUserData(proxyId));
        const int id = Id(fp->fixture);
        if (self->map_.Layer(id) != kTailLayer) return input.maxFraction;
        engine::physics::RayHit hit;
        if (engine::physics::RayProxy(self->ShapeOf(fp->fixture), o, d, kRayLength, hit))
          self->collector_.Offer(id, hit.t);
        // Returning the fraction unchanged leaves the ray at full length, so every tail segment
        // along it is offered. Clipping at the first hit would lose candidates for the buffer of
        // two.
        return input.maxFraction;
      }
    } cb{this, &world_.GetContactManager().m_broadPhase, o, d};
    collector_.Begin();
    b2RayCastInput input;
    input.p1 = B(o);
    input.p2 = B(o + d * kRayLength);
    input.maxFraction = 1.0f;
    world_.GetContactManager().m_broadPhase.RayCast(&cb, input);
    rec_.Record(collector_, kRayBuffer);
  }

  // Must stay ahead of the collector, whose size the constructor takes from the script's collider
  // count; members are initialised in the order declared here.
  ArenaScript script_;
  IdMap map_;
  b2World world_{b2Vec2(0, 0)};
  std::vector<Snake> snakes_;
  std::vector<b2Body*> pellets_;
  std::vector<uint8_t> pushed_;  // a force is pending for the next step
  b2Body* edges_[4] = {};
  // Mutable because the query callbacks hold a const pointer to the arena and still offer results.
  mutable QueryCollector collector_;
  EnterTracker enters_;
  Recorder rec_;
};

// --- b2DynamicTree -----------------------------------------------------------

// One tree per layer, as the engine's grid keeps cells per layer: a query
// walks only the trees of the layers it asks for.
int TreeOf(int layer) {
  switch (layer) {
    case kTailLayer: return 0;
    case kHeadLayer: return 1;
    case kPelletLayer: return 2;
    default: return 3;
  }
}
// The reverse of TreeOf: entry k must name the layer that TreeOf maps to k, or overlap queries
// would search the wrong tree.
constexpr int kTreeLayers[4] = {kTailLayer, kHeadLayer, kPelletLayer, kEdgeLayer};

// Does the world's work by hand: each collider is an item in a flat array, found through the tree
// of its layer. The proxies carry item indices rather than pointers, so the array may grow without
// breaking them.
class TreeArena : public ArenaBackend {
 public:
  explicit TreeArena(const ArenaConfig& config)
      : script_(config), map_{config.snakes, config.pellets}, collector_(script_.ColliderCount()) {
    // Room for a head and 69 tail segments per snake, which spares reallocation while tails
    // change.
    items_.reserve(static_cast<size_t>(config.snakes) * 70 + config.pellets + 4);
    for (const SnakeState& s : script_.Snakes()) {
      heads_.push_back({s.head, s.Velocity(), Add(Capsule(s.head, s.head, kHeadRadius), Id(heads_.size() * 2), true)});
      Snake sn;
      // The head was pushed just above, so the size is already one higher: the first snake gets
      // head 0 and tail 1, the second 2 and 3.
      sn.tailId = static_cast<int>(heads_.size() * 2 - 1);
      sn.segments.reserve(64);
      tails_.push_back(std::move(sn));
      Reshape(tails_.back(), s);
    }
    for (const Vec2 p : script_.PelletStart())
      pellets_.push_back({p, {}, {}, Add(Capsule(p, p, kPelletRadius), script_.PelletId(static_cast<int>(pellets_.size())), true)});
    for (int k = 0; k < 4; ++k) edges_[k] = Add(Box(script_.Edges()[k].centre, script_.Edges()[k].size), script_.EdgeId(k), false);
    triggers_.reserve(heads_.size() + 4);
    // Heads and edges are never removed, so their item indices stay valid for the arena's life.
    // Tail segments come and go and could not be kept in a list like this.
    for (const Head& h : heads_) triggers_.push_back(h.item);
    for (int e : edges_) triggers_.push_back(e);
    rec_.ids.reserve(64);
  }

  const char* Name() const override { return "box2d-tree"; }

  FrameDigest Frame() override {
    rec_.hash.Begin();
    rec_.digest = {};
    // Integrate as the engine's world does.
    for (Pellet& p : pellets_) {
      // Force first, then drag, then the move with the new velocity, as Box2D does with unit mass.
      // Another order would drift away from the other arena.
      Vec2 v = p.velocity + p.force * (1.0f * kDt);
      v *= 1.0f / (1.0f + kDt * kPelletDrag);
      // The engine's rest rule for coasting bodies.
      if (p.force.x == 0.0f && p.force.y == 0.0f && v.x * v.x + v.y * v.y < engine::kRestSpeed * engine::kRestSpeed)
        v = {};
      p.force = {};
      p.velocity = v;
      // A resting pellet leaves its tree untouched, which is this arena's counterpart to sleeping.
      if (v.x != 0.0f || v.y != 0.0f) Move(p.item, p.position = p.position + v * kDt, v * kDt);
    }
    for (Head& h : heads_) Move(h.item, h.position = h.position + h.velocity * kDt, h.velocity * kDt);
    // Runs when all bodies have moved but before the script places pellets, so a pellet placed now
    // can first begin a touch in the next frame.
    FindEnters();

    for (const PelletEvent& e : script_.Frame()) {
      Pellet& p = pellets_[e.pellet];
      // Box2D stretches a proxy's box along the displacement it is given. A placement is a jump
      // and not travel, so zero is passed.
      Move(p.item, p.position = e.position, {});
      p.force += e.force;
    }
    const auto& snakes = script_.Snakes();
    for (size_t i = 0; i < snakes.size(); ++i) heads_[i].velocity = snakes[i].Velocity();
    static const std::array<Vec2, kRaysPerSnake> rays = RayDirections();
    for (const SnakeState& s : snakes) {
      for (const Vec2 d : rays) Ray(s.head, d);
      Overlap(s.LookAhead(), kEatRadius, 1u << kPelletLayer, kEatBuffer);
      Overlap(s.head, kSenseRadius, (1u << kTailLayer) | (1u << kHeadLayer), kSenseBuffer);
    }

    script_.LateFrame();
    for (size_t i = 0; i < snakes.size(); ++i) Reshape(tails_[i], snakes[i]);
    for (int k = 0; k < 4; ++k) {
      Item& it = items_[edges_[k]];
      // The shift is taken before the centre is overwritten. Move() is no use here, as it would
      // also write p1, the box's half extents.
      const Vec2 delta = script_.Edges()[k].centre - it.shape.p0;
      it.shape.p0 = script_.Edges()[k].centre;
      Update(edges_[k], delta);
    }
    rec_.digest.hash = rec_.hash.Value();
    return rec_.digest;
  }

 private:
  struct Item {
    ShapeProxy shape;
    int id;
    // True for heads and pellets, false for tail segments and view edges, which stand in for
    // Box2D's static bodies.
    bool body;
    int32 proxy;
    int tree;
  };
  struct Head {
    Vec2 position, velocity;
    int item;
  };
  struct Pellet {
    Vec2 position, velocity, force;
    int item;
  };
  struct Snake {
    int tailId = 0;
    std::vector<int> segments;  // items
  };

  static int Id(size_t v) { return static_cast<int>(v); }

  // Converts the shape's bounds; the margin is added by the tree itself in CreateProxy and
  // MoveProxy.
  static b2AABB Fat(const ShapeProxy& s) {
    const auto b = s.Bounds();
    b2AABB a;
    a.lowerBound = B(b.lo);
    a.upperBound = B(b.hi);
    return a;
  }

  int Add(const ShapeProxy& s, int id, bool body) {
    int index;
    if (!free_.empty()) {
      // Takes a freed slot first, so steady trimming and turning reuse the same few items.
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<int>(items_.size());
      items_.push_back({});
    }
    const int tree = TreeOf(map_.Layer(id));
    items_[index] = {s, id, body,
                     trees_[tree].CreateProxy(Fat(s), reinterpret_cast<void*>(static_cast<uintptr_t>(index))), tree};
    return index;
  }
  void Remove(int index) {
    trees_[items_[index].tree].DestroyProxy(items_[index].proxy);
    // The slot keeps its old contents until reused, but no query can reach it once its proxy is
    // gone. The proxy must be destroyed first, while the item still names it.
    free_.push_back(index);
  }
  void Update(int index, Vec2 displacement) {
    // The caller must have changed the shape already, since the new bounds are read from it. If
    // they still fit the fat box, the tree is usually left as it is.
    trees_[items_[index].tree].MoveProxy(items_[index].proxy, Fat(items_[index].shape), B(displacement));
  }
  void Move(int index, Vec2 centre, Vec2 displacement) {
    // Writes both ends, so it suits only circles: heads and pellets.
    items_[index].shape.p0 = items_[index].shape.p1 = centre;
    Update(index, displacement);
  }

  void Reshape(Snake& sn, const SnakeState& s) {
    std::vector<int>& segs = sn.segments;
    const int drop = std::min(s.trimmed, static_cast<int>(segs.size()));
    // Trimmed segments give up their proxies and slots before their indices are erased. WorldArena
    // recycles the fixture instead.
    for (int k = 0; k < drop; ++k) Remove(segs[k]);
    segs.erase(segs.begin(), segs.begin() + drop);
    const size_t want = s.points.size() - 1;
    while (segs.size() > want) {
      Remove(segs.back());
      segs.pop_back();
    }
    while (segs.size() < want) segs.push_back(-1);
    for (size_t k = 0; k < want; ++k) {
      const Vec2 a = s.points[k], b = s.points[k + 1];
      if (segs[k] < 0) {
        // Minus one marks a segment with no item yet. Add can take a slot freed above in the same
        // call.
        segs[k] = Add(Capsule(a, b, kTailRadius), sn.tailId, false);
        continue;
      }
      ShapeProxy& shape = items_[segs[k]].shape;
      if (shape.p0 == a && shape.p1 == b) continue;
      // The shift of the midpoint. A head-end segment that grows by 0.1 moves its middle by 0.05.
      const Vec2 delta = (a + b) * 0.5f - (shape.p0 + shape.p1) * 0.5f;
      shape.p0 = a;
      shape.p1 = b;
      Update(segs[k], delta);
    }
  }

  void FindEnters() {
    struct Callback {
      TreeArena* self;
      const Item* trigger;
      const b2DynamicTree* tree;
      bool QueryCallback(int32 proxyId) {
        const Item& other = self->items_[reinterpret_cast<uintptr_t>(tree->GetUserData(proxyId))];
        // The trigger lies in one of the trees itself, so its own query finds it.
        if (&other == trigger) return true;
        const bool otherTrigger = self->map_.Layer(other.id) == kHeadLayer || self->map_.Layer(other.id) == kEdgeLayer;
        // Two triggers find each other from both sides; only the query of the lower id counts. For
        // heads 4 and 10, the query for 10 skips 4.
        if (otherTrigger && other.id < trigger->id) return true;
        // View edges against tails or each other: Box2D makes no contact between two static
        // bodies, so these pairs are dropped here to match.
        if (!trigger->body && !other.body) return true;
        if (self->map_.OwnTail(trigger->id, other.id)) return true;
        if (engine::physics::ProxiesOverlap(trigger->shape, other.shape)) self->enters_.Touching(trigger->id, other.id);
        return true;
      }
    } cb{this, nullptr, nullptr};
    enters_.Begin();
    for (int t : triggers_) {
      cb.trigger = &items_[t];
      for (const b2DynamicTree& tree : trees_) {
        cb.tree = &tree;
        tree.Query(&cb, Fat(items_[t].shape));
      }
    }
    rec_.digest.enters = enters_.Finish(rec_.hash);
  }

  void Overlap(Vec2 p, float r, uint32_t mask, int capacity) {
    struct Callback {
      TreeArena* self;
      Vec2 p;
      float r;
      const b2DynamicTree* tree;
      bool QueryCallback(int32 proxyId) {
        const Item& it = self->items_[reinterpret_cast<uintptr_t>(tree->GetUserData(proxyId))];
        float key;
        if (engine::physics::CircleMeetsProxy(it.shape, p, r, key)) self->collector_.Offer(it.id, key);
        return true;
      }
    } cb{this, p, r, nullptr};
    collector_.Begin();
    for (int k = 0; k < 4; ++k) {
      // Layers outside the mask are skipped as whole trees, so the callback needs no layer test of
      // its own.
      if (!(mask & (1u << kTreeLayers[k]))) continue;
      cb.tree = &trees_[k];
      trees_[k].Query(&cb, BoxAround(p, r));
    }
    rec_.Record(collector_, capacity);
  }

  void Ray(Vec2 o, Vec2 d) {
    struct Callback {
      TreeArena* self;
      Vec2 o, d;
      float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        const Item& it = self->items_[reinterpret_cast<uintptr_t>(self->trees_[TreeOf(kTailLayer)].GetUserData(proxyId))];
        engine::physics::RayHit hit;
        if (engine::physics::RayProxy(it.shape, o, d, kRayLength, hit)) self->collector_.Offer(it.id, hit.t);
        // As in WorldArena, the ray is not clipped, so nearer hits cannot hide others from the
        // collector.
        return input.maxFraction;
      }
    } cb{this, o, d};
    collector_.Begin();
    b2RayCastInput input;
    input.p1 = B(o);
    input.p2 = B(o + d * kRayLength);
    input.maxFraction = 1.0f;
    trees_[TreeOf(kTailLayer)].RayCast(&cb, input);  // rays look for tails only
    rec_.Record(collector_, kRayBuffer);
  }

  ArenaScript script_;
  IdMap map_;
  b2DynamicTree trees_[4];  // by TreeOf(layer)
  std::vector<Item> items_;
  std::vector<int> free_;
  std::vector<Head> heads_;
  std::vector<Pellet> pellets_;
  std::vector<Snake> tails_;
  int edges_[4] = {};
  std::vector<int> triggers_;
  QueryCollector collector_;
  EnterTracker enters_;
  Recorder rec_;
};

}  // namespace

// The caller owns the arena. The config is copied into the script, so the caller's copy need not
// outlive this call.
std::unique_ptr<ArenaBackend> MakeBox2DWorldArena(const ArenaConfig& config) {
  return std::make_unique<WorldArena>(config);
}
std::unique_ptr<ArenaBackend> MakeBox2DTreeArena(const ArenaConfig& config) {
  return std::make_unique<TreeArena>(config);
}

}  // namespace bench
