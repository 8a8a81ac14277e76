// The include edges between game/'s folders: each one is in the allowed list, and the
// list itself runs one way (no folder reaches back up to one that includes it).
// The fight's leaf headers carry shared state and names only, so anyone may include them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each folder (or top-level file) of game/ with the folders it may include, lower first.
const std::map<std::string, std::set<std::string>> kAllowed = {
    {"shared", {}},
    {"save", {}},
    {"settings", {}},
    {"rounds", {"save"}},
    {"assets", {"rounds"}},
    {"show", {"settings", "shared"}},
    {"cameras", {"assets", "rounds", "shared"}},
    {"fight", {"assets", "cameras", "rounds", "save", "settings", "shared"}},
    {"hits", {"assets", "fight", "rounds"}},
    {"audio", {"cameras", "fight", "rounds", "shared", "show"}},
    {"campaign", {"assets", "fight"}},
    {"menus", {"campaign", "rounds", "save", "settings", "shared"}},
    {"replay", {"rounds", "save", "settings", "shared"}},
    {"training", {"assets", "fight", "menus", "rounds", "save", "shared"}},
    {"versus", {"assets", "fight", "rounds", "save", "shared", "show"}},
    {"scenes", {"assets", "audio", "cameras", "campaign", "fight", "hits", "menus", "replay", "rounds", "settings",
                "shared", "show", "training", "versus"}},
    {"game", {"replay", "scenes", "settings", "training", "versus"}},
};

// Shared state and names, no components: includable from any folder.
const std::set<std::string> kLeaves = {"game/fight/fight_state.h", "game/fight/update_order.h",
                                       "game/fight/round_tiers.h", "game/assets/tags.h"};

// "game/fight/x.cpp" -> "fight"; "game/rounds.h" -> "rounds".
std::string folder_of(const std::string& path) {
  const fs::path p = fs::path(path).lexically_relative("game");
  auto first = p.begin();
  if (std::next(first) == p.end()) return p.stem().string();
  return first->string();
}

bool reaches(const std::string& from, const std::string& to, std::set<std::string>& seen) {
  if (from == to) return true;
  if (!seen.insert(from).second) return false;
  const auto it = kAllowed.find(from);
  if (it == kAllowed.end()) return false;
  for (const std::string& next : it->second)
    if (reaches(next, to, seen)) return true;
  return false;
}

TEST(IncludeEdges, TheAllowedListRunsOneWay) {
  for (const auto& [from, tos] : kAllowed)
    for (const std::string& to : tos) {
      std::set<std::string> seen;
      EXPECT_FALSE(reaches(to, from, seen)) << from << " -> " << to << " has a way back";
    }
}

TEST(IncludeEdges, EveryIncludeInGameIsAnAllowedEdge) {
  const fs::path root = RINGBOTS_SOURCE_DIR;
  const std::regex include(R"re(^\s*#\s*include\s+"(game/[^"]+)")re");
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root / "game")) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string path = entry.path().lexically_relative(root).generic_string();
    if (path.rfind("game/assets/sound/", 0) == 0) continue;  // the build-time synthesizer, its own tool
    ++files;
    const std::string from = folder_of(path);
    ASSERT_TRUE(kAllowed.count(from)) << path << ": folder " << from << " is not in the list";
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, m, include)) continue;
      const std::string target = m[1];
      const std::string to = folder_of(target);
      if (to == from || kLeaves.count(target)) continue;
      EXPECT_TRUE(kAllowed.at(from).count(to)) << path << " includes " << target << " (" << from << " -> " << to << ")";
    }
  }
  EXPECT_GT(files, 0) << "no sources under " << root;
}

}  // namespace
