// Every number in the shipped data files, set to an extreme, either plays or
// is refused at start-up naming the file and a field, and never crashes,
// hangs or eats the machine: the real binary runs a short bot match for each.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/RunBinary.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::RunResult;
using testing_support::RunVorple;

#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kFrames = "120";
#else
constexpr const char* kFrames = "600";
#endif

json Shipped(const std::string& file) {
  std::ifstream in(std::string(VORPLE_SOURCE_DIR) + "/assets/scene/" + file);
  return json::parse(in);
}

// A numeric leaf: where it is in the file and the name messages give it.
struct Leaf {
  json::json_pointer where;
  std::string name;
};

void Leaves(const json& node, const json::json_pointer& where, const std::string& name, std::vector<Leaf>& out) {
  if (node.is_number()) {
    out.push_back({where, name});
  } else if (node.is_object()) {
    for (const auto& [key, value] : node.items())
      Leaves(value, where / key, name.empty() ? key : name + "." + key, out);
  } else if (node.is_array() && !node.empty()) {
    // One row of a table stands for all; a point is one field.
    Leaves(node[0], where / 0, node[0].is_number() ? name : name + "[0]", out);
  }
}

struct Outcome {
  std::string what;
  RunResult result;
};

Outcome RunWith(const fs::path& dir, const std::string& file, const json& data, const std::string& what) {
  // The shipped assets, with one file changed.
  fs::copy(std::string(VORPLE_SOURCE_DIR) + "/assets", dir, fs::copy_options::recursive);
  std::ofstream(dir / "scene" / file, std::ios::trunc) << data.dump();
  // The limit only tells a hang (the values that hung ran for good) from a
  // slow machine; a short match takes well under a second here.
  return {what, RunVorple({"--headless", "--bot", "--frames", kFrames, "--seed", "1"},
                          {.env = {{"VORPLE_ASSETS", dir.string()}}, .timeLimit = std::chrono::seconds(60)})};
}

TEST(DataFileLimits, EveryNumberAtAnExtremePlaysOrIsRefusedNamingFileAndField) {
  const json extremes[] = {2147483647, 1e5, 3e38, 1e-45, 0, -1};
  struct Case {
    std::string file, field, what;
    json data;
  };
  std::vector<Case> cases;
  // Every data file the game reads at start-up.
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(std::string(VORPLE_SOURCE_DIR) + "/assets/scene"))
    if (e.path().extension() == ".json") files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 2u);
  for (const std::string& file : files) {
    const json shipped = Shipped(file);
    std::vector<Leaf> leaves;
    Leaves(shipped, json::json_pointer(), "", leaves);
    for (const Leaf& leaf : leaves)
      for (const json& extreme : extremes) {
        json data = shipped;
        data[leaf.where] = extreme;
        cases.push_back({file, leaf.name, file + " " + leaf.name + "=" + extreme.dump(), data});
      }
  }
  testing_support::ScratchDir scratch;
  constexpr size_t kAtOnce = 8;
  for (size_t first = 0; first < cases.size(); first += kAtOnce) {
    std::vector<std::future<Outcome>> runs;
    for (size_t i = first; i < std::min(cases.size(), first + kAtOnce); ++i)
      runs.push_back(std::async(std::launch::async, RunWith, scratch / std::to_string(i), cases[i].file,
                                cases[i].data, cases[i].what));
    for (size_t i = 0; i < runs.size(); ++i) {
      const Case& c = cases[first + i];
      const Outcome run = runs[i].get();
      const std::string out = run.result.Output();
      EXPECT_FALSE(run.result.timedOut) << c.what;
      EXPECT_TRUE(run.result.code == 0 || run.result.code == 2)
          << c.what << " exit " << run.result.code << "\n" << out.substr(0, 400);
      if (run.result.code == 2) {
        EXPECT_NE(out.find(c.file + ": field '"), std::string::npos) << c.what << ": " << out;
        // The tuning and steering rules are per field; the catalogue also
        // has rules joining fields, whose refusal names the one that breaks.
        if (c.file == "values.json" || c.file == "steering.json") {
          EXPECT_NE(out.find("'" + c.field + "'"), std::string::npos) << c.what << ": " << out;
        }
      }
    }
  }
}

}  // namespace
