// What a test leaves behind is named, and clearing it leaves nothing: a
// provided service, a handler on a static event, a live scene with its
// singletons.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/LeftBehind.h"
#include "engine/core/Locator.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"

namespace {

struct Oven {};
engine::StaticEvent<int> gOnBaked{"Oven::OnBaked"};

class Baker : public engine::SceneSingleton<Baker> {
 public:
  void Awake() override { RegisterInstance(); }
};

bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(LeftBehind, NamesWhatIsLeftAndClearsIt) {
  Oven oven;
  engine::Locator<Oven>::Provide(&oven);
  gOnBaked.AddListener([](int) {});
  auto scene = std::make_unique<engine::Scene>();
  scene->CreateObject("baker").AddComponent<Baker>();
  scene->Step(0.016f);

  const std::vector<std::string> lines = engine::LeftBehind::Report();
  EXPECT_TRUE(Mentions(lines, "service Oven still provided"));
  EXPECT_TRUE(Mentions(lines, "1 handler(s) still on Oven::OnBaked"));
  EXPECT_TRUE(Mentions(lines, "1 scene(s) still alive with singletons Baker"));

  scene.reset();
  engine::LeftBehind::ClearAll();
  EXPECT_TRUE(engine::LeftBehind::Report().empty());
  EXPECT_FALSE(engine::Locator<Oven>::Has());
  EXPECT_FALSE(gOnBaked.HasListeners());
}
