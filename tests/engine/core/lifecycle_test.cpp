/*
 * Pins the order in which a scene calls its components back, and what creating, switching off,
 * disabling and destroying objects does to that order. Probe components write each callback into a
 * Journal; a test assembles objects, runs whole frames with Scene::Step, and compares the lines or
 * their positions. Other tests cover component look-up, world transforms and the one-per-scene
 * rule that Director shows. Because teardown still calls the components, whatever they write to
 * must be declared before the scene and so outlive it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"

using namespace engine;

namespace {

// Records every callback as "<name>.<callback>".
struct Journal {
  std::vector<std::string> lines;
  void Add(const std::string& s) { lines.push_back(s); }
  // Finds the first occurrence only. -1 means never recorded and is below every real index, so a
  // check for presence compares with 0.
  int IndexOf(const std::string& s) const {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == s) return static_cast<int>(i);
    return -1;
  }
  int CountOf(const std::string& s) const {
    int n = 0;
    for (const auto& l : lines) n += l == s;
    return n;
  }
};

// Writes each callback down before it runs the test's hook, so lines that a hook causes come after
// the callback's own. The journal is held by reference and must outlive the component, whose
// OnDisable and OnDestroy write to it during teardown.
class Probe : public Component {
 public:
  Probe(Journal& j, std::string n) : journal(j), name(std::move(n)) {}
  void Awake() override { journal.Add(name + ".Awake"); if (onAwake) onAwake(); }
  void OnEnable() override { journal.Add(name + ".OnEnable"); }
  void Start() override { journal.Add(name + ".Start"); if (onStart) onStart(); }
  void Update() override { journal.Add(name + ".Update"); if (onUpdate) onUpdate(); }
  void LateUpdate() override { journal.Add(name + ".LateUpdate"); }
  void OnDisable() override { journal.Add(name + ".OnDisable"); }
  void OnDestroy() override { journal.Add(name + ".OnDestroy"); }
  void OnApplicationPause(bool p) override { journal.Add(name + (p ? ".Pause" : ".Resume")); }
  Journal& journal;
  std::string name;
  std::function<void()> onAwake, onStart, onUpdate;
};

// Overrides no Update, so it stays off the scene's update list.
class NoUpdate : public Component {};
class Shape : public Component {};
// Derives from Shape so that a look-up for the base kind can be answered by a derived component.
class Round : public Shape {};

}  // namespace

// The first Step runs Awake for both objects before either gets Start, so a Start may rely on what
// another object's Awake has set up.
TEST(Lifecycle, CreationStepsAllRunBeforeAnyFirstFrameStep) {
  Journal j;  // outlives the scene, whose teardown still reports
  Scene scene;
  auto& a = scene.CreateObject("a");
  a.AddComponent<Probe>(j, "a");
  auto& b = scene.CreateObject("b");
  b.AddComponent<Probe>(j, "b");
  EXPECT_TRUE(j.lines.empty()) << "nothing runs during assembly";
  scene.Step(0.016f);
  EXPECT_LT(j.IndexOf("b.Awake"), j.IndexOf("a.Start"));
  EXPECT_LT(j.IndexOf("a.Awake"), j.IndexOf("a.OnEnable"));
  EXPECT_LT(j.IndexOf("a.Start"), j.IndexOf("a.Update"));
  EXPECT_LT(j.IndexOf("a.Update"), j.IndexOf("a.LateUpdate"));
}

TEST(Lifecycle, ObjectCreatedDuringPlayIsCreatedAtOnceAndStartsBeforeItsFirstUpdate) {
  Journal j;  // outlives the scene, whose teardown still reports
  Scene scene;
  auto& spawner = scene.CreateObject("spawner").AddComponent<Probe>(j, "spawner");
  spawner.onUpdate = [&] {
    // The first Step is frame 1, so the object is made in the second frame, in the middle of the
    // updates.
    if (scene.GetTime().FrameCount() != 2) return;
    scene.CreateObject("late").AddComponent<Probe>(j, "late");
    j.Add("created");
  };
  scene.Step(0.016f);
  scene.Step(0.016f);
  // The lines late.Awake, late.OnEnable and created stand next to each other, so created is two
  // past Awake; both callbacks ran before AddComponent returned.
  EXPECT_EQ(j.IndexOf("late.Awake") + 2, j.IndexOf("created")) << "Awake then OnEnable at once";
  EXPECT_EQ(j.CountOf("late.Update"), 0) << "no Update in the frame it was made";
  scene.Step(0.016f);
  EXPECT_LT(j.IndexOf("late.Start"), j.IndexOf("late.Update"));
  EXPECT_EQ(j.CountOf("late.Start"), 1);
}

TEST(Lifecycle, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
  Journal j;  // outlives the scene, whose teardown still reports
  Scene scene;
  auto& o = scene.CreateObject("o");
  o.AddComponent<Probe>(j, "o");
  // Switched off before the first frame, so not even Awake has run. Switching on runs Awake and
  // OnEnable inside SetActive, while Start waits for the next frame.
  o.SetActive(false);
  scene.Step(0.016f);
  EXPECT_EQ(j.IndexOf("o.Awake"), -1);
  o.SetActive(true);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"o.Awake", "o.OnEnable"}));
  scene.Step(0.016f);
  EXPECT_EQ(j.CountOf("o.Start"), 1);
  EXPECT_EQ(j.CountOf("o.Update"), 1);
}

TEST(Lifecycle, DeactivationRunsOnDisableDownTheActiveHierarchyOnly) {
  Journal j;  // outlives the scene, whose teardown still reports
  Scene scene;
  auto& root = scene.CreateObject("root");
  root.AddComponent<Probe>(j, "root");
  auto& child = scene.CreateObject("child", &root);
  child.AddComponent<Probe>(j, "child");
  auto& off = scene.CreateObject("off", &root);
  off.AddComponent<Probe>(j, "off");
  off.SetActive(false);
  scene.Step(0.016f);
  j.lines.clear();
  root.SetActive(false);
  // The object named off has its own flag down, so it gets no callback either way. The child keeps
  // its own flag up while its parent is inactive, and that is what brings it back with root.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"root.OnDisable", "child.OnDisable"}));
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  j.lines.clear();
  scene.Step(0.016f);
  EXPECT_TRUE(j.lines.empty()) << "inactive objects get no updates";
  root.SetActive(true);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"root.OnEnable", "child.OnEnable"}));
}

TEST(Lifecycle, DisabledComponentSkipsUpdatesAndStartWaitsForEnable) {
  Journal j;  // outlives the scene, whose teardown still reports
  Scene scene;
  auto& p = scene.CreateObject("o").AddComponent<Probe>(j, "p");
  // Awake depends on the object being active, not on the component being enabled, so it still runs
  // while OnEnable and Start are held back.
  p.SetEnabled(false);
  scene.Step(0.016f);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"p.Awake"}));
  p.SetEnabled(true);
  scene.Step(0.016f);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheFrameEnd) {
  Journal j;  // outlives the scene, whose teardown still reports
  Scene scene;
  auto& victim = scene.CreateObject("victim");
  victim.AddComponent<Probe>(j, "victim");
  scene.CreateObject("child", &victim).AddComponent<Probe>(j, "child");
  auto& killer = scene.CreateObject("killer").AddComponent<Probe>(j, "killer");
  scene.Step(0.016f);
  // Destroy is called during Update, but the victim must stay whole until after LateUpdate. The
  // done flag keeps later frames from calling through victim, a reference that is dead once this
  // frame has ended.
  killer.onUpdate = [&, done = false]() mutable {
    if (!done) victim.Destroy();
    done = true;
  };
  j.lines.clear();
  scene.Step(0.016f);
  EXPECT_EQ(scene.Find("victim"), nullptr);
  // Only killer remains, as the child goes with its parent.
  EXPECT_EQ(scene.Objects().size(), 1u);
  EXPECT_GE(j.IndexOf("child.OnDestroy"), 0);
  EXPECT_LT(j.IndexOf("killer.LateUpdate"), j.IndexOf("victim.OnDisable"));
  EXPECT_LT(j.IndexOf("victim.OnDisable"), j.IndexOf("victim.OnDestroy"));
  j.lines.clear();
  scene.Step(0.016f);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"killer.Update", "killer.LateUpdate"}));
}

// Look-ups are asked again and again of the same object; each answer must
// still be the first live component of the kind after the object changes.
TEST(Lifecycle, GetComponentAnswersFollowAddedAndDestroyedComponents) {
  Scene scene;
  auto& o = scene.CreateObject("o");
  o.AddComponent<NoUpdate>();
  EXPECT_EQ(o.GetComponent<Shape>(), nullptr);
  EXPECT_EQ(o.GetComponent<Shape>(), nullptr) << "asked twice";
  Round& round = o.AddComponent<Round>();
  EXPECT_EQ(o.GetComponent<Shape>(), &round) << "a missing kind added later is found";
  EXPECT_EQ(o.GetComponent<Round>(), &round);
  EXPECT_EQ(o.GetComponent<NoUpdate>(), o.Components()[0].get());
  o.AddComponent<Shape>();
  EXPECT_EQ(o.GetComponent<Shape>(), &round) << "the first of the kind, not the newest";
  scene.Step(0.016f);
  // Destroy removes the object only at the frame end, so o can still be asked here, but look-ups
  // must already answer null.
  o.Destroy();
  EXPECT_EQ(o.GetComponent<Shape>(), nullptr) << "a destroyed object's components are not found";
  EXPECT_EQ(o.GetComponent<Round>(), nullptr);
}

TEST(Lifecycle, UpdatesAreOptIn) {
  Journal j;  // outlives the scene, whose teardown still reports
  Scene scene;
  for (int i = 0; i < 10; ++i) scene.CreateObject("quiet").AddComponent<NoUpdate>();
  scene.CreateObject("loud").AddComponent<Probe>(j, "loud");
  EXPECT_EQ(scene.UpdateListSize(), 1u);
}

TEST(Lifecycle, ApplicationPauseReachesEveryActiveComponent) {
  Journal j;  // outlives the scene, whose teardown still reports
  Scene scene;
  scene.CreateObject("a").AddComponent<Probe>(j, "a");
  auto& b = scene.CreateObject("b");
  b.AddComponent<Probe>(j, "b");
  scene.Step(0.016f);
  b.SetActive(false);
  j.lines.clear();
  scene.BroadcastApplicationPause(true);
  scene.BroadcastApplicationPause(false);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Pause", "a.Resume"}));
}

TEST(Lifecycle, WorldTransformFollowsParents) {
  Scene scene;
  auto& parent = scene.CreateObject("parent");
  parent.transform.localPosition = {10, 0};
  parent.transform.localScale = {2, 2};
  parent.transform.localRotation = 90;
  auto& child = scene.CreateObject("child", &parent);
  child.transform.localPosition = {1, 0};
  // Local (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2), then moved by the parent's
  // (10, 0) to (10, 2).
  EXPECT_NEAR(child.Position().x, 10.0f, 1e-5f);
  EXPECT_NEAR(child.Position().y, 2.0f, 1e-5f);
  // Setting a world position works backwards through the parent: the offset (-10, 0) turned back
  // is (0, 10), and halved it is local (0, 5).
  child.SetPosition({0, 0});
  EXPECT_NEAR(child.Position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(child.Position().y, 0.0f, 1e-4f);
  // Passing true keeps the world position; without a parent, local and world are the same.
  child.SetParent(nullptr, true);
  EXPECT_NEAR(child.transform.localPosition.x, 0.0f, 1e-4f);
}

namespace {
class Director : public SceneSingleton<Director> {
 public:
  explicit Director(bool& registeredOut) : registered(registeredOut) {}
  void Awake() override { registered = RegisterInstance(); }
  bool& registered;  // outside the component: the refused copy is destroyed
  int starts = 0;
  void Start() override { ++starts; }
};
}  // namespace

TEST(Singleton, SecondCopyDestroysItsOwnObjectAndRegistrationClearsOnDestroy) {
  {
    // Each flag starts at the opposite of the expected result, so the checks pass only if Awake
    // has written both.
    bool firstRegistered = false, secondRegistered = true;
    Scene scene;
    auto& first = scene.CreateObject("first").AddComponent<Director>(firstRegistered);
    scene.CreateObject("second").AddComponent<Director>(secondRegistered);
    scene.Step(0.016f);
    EXPECT_TRUE(firstRegistered);
    EXPECT_FALSE(secondRegistered);
    EXPECT_EQ(first.starts, 1);
    EXPECT_EQ(Director::Instance(), &first);
    EXPECT_EQ(scene.Find("second"), nullptr);
    scene.Find("first")->Destroy();
    scene.Step(0.016f);
    EXPECT_EQ(Director::Instance(), nullptr);
  }
  bool againRegistered = false;
  Scene fresh;
  fresh.CreateObject("again").AddComponent<Director>(againRegistered);
  fresh.Step(0.016f);
  EXPECT_TRUE(againRegistered);
}

namespace {
// Creates objects (enough to move the scene's storage) from its OnDisable.
class SpawnsOnDisable : public Component {
 public:
  // A refused CreateObject still returns an object to call on, so the AddComponent that follows is
  // refused and logged in its turn.
  void OnDisable() override {
    for (int i = 0; i < 64; ++i) GetScene().CreateObject("late").AddComponent<NoUpdate>();
  }
};
}  // namespace

TEST(Lifecycle, CreatingObjectsWhileTheSceneTearsDownIsRefusedWithAMessage) {
  // Both are declared outside the block, since the teardown under test happens at its closing
  // brace and still writes to them.
  CaptureSink log;
  Journal j;
  {
    Scene scene;
    scene.CreateObject("spawner").AddComponent<SpawnsOnDisable>();
    scene.CreateObject("after").AddComponent<Probe>(j, "after");
    scene.Step(0.016f);
  }
  // Every component that came before and after the spawner was still told.
  EXPECT_EQ(j.CountOf("after.OnDisable"), 1);
  EXPECT_EQ(j.CountOf("after.OnDestroy"), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "CreateObject(\"late\") refused while the scene is torn down"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "AddComponent on \"late\" refused while the scene is torn down"));
}

TEST(Singleton, TwoScenesEachHaveTheirOwnInstance) {
  bool aRegistered = false, bRegistered = false;
  Scene a;
  auto& first = a.CreateObject("director").AddComponent<Director>(aRegistered);
  Scene b;
  auto& second = b.CreateObject("director").AddComponent<Director>(bRegistered);
  a.Step(0.016f);
  EXPECT_EQ(Director::Instance(), &first) << "the scene stepped last is the one looked in";
  b.Step(0.016f);
  EXPECT_TRUE(aRegistered);
  EXPECT_TRUE(bRegistered) << "a director in another scene is no second copy";
  EXPECT_EQ(Director::Instance(), &second);
  EXPECT_EQ(Director::Instance(a), &first);
  EXPECT_EQ(Director::Instance(b), &second);
  EXPECT_EQ(second.starts, 1);
}

TEST(SingletonDeathTest, RefNamesTheMissingTypeAndWhatToAdd) {
  // The block runs in a child process, which must die with an error text that matches the pattern;
  // the test process itself goes on.
  EXPECT_DEATH(
      {
        Scene scene;
        scene.Step(0.016f);
        Director::Ref();
      },
      "no Director in the scene: add an object with a Director component");
}
