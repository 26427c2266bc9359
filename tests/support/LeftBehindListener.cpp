// Fails any test that leaves process-wide state behind: a located service
// still provided, a scene still alive, a handler on a static event. What it
// finds is cleared, so the tests after it start clean.
#include <gtest/gtest.h>

#include "engine/core/LeftBehind.h"

namespace {

class LeftBehindListener : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo& /*test*/) override {
    for (const std::string& line : engine::LeftBehind::Report()) ADD_FAILURE() << "left behind by this test: " << line;
    engine::LeftBehind::ClearAll();
  }
};

const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new LeftBehindListener);
  return true;
}();

}  // namespace
