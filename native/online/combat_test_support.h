// Tests only: fighter entries as the fight's actor list carries them, and
// a session fixture in a joined fight.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "native/online/session_test_support.h"

namespace online {

// A fighter entry of n fields: the seven the map-actor reader needs, fillers,
// then life, action and movement points, seven resistances and the team.
inline std::string fighterEntry(int64_t id, int64_t cell, int64_t kind, int64_t hp, int64_t team, size_t n = 0,
                                std::vector<std::string> middle = {}) {
  if (n == 0) n = kind > 0 ? 25 : 21;
  std::vector<std::string> f = {"+" + std::to_string(cell), "1",     "0", std::to_string(id), "F" + std::to_string(id),
                                std::to_string(kind),       "30^100"};
  for (auto& m : middle) f.push_back(m);
  while (f.size() < n - 11) f.push_back("0");
  f.push_back(std::to_string(hp));
  f.push_back("6");
  f.push_back("3");
  for (int k = 1; k <= 7; ++k) f.push_back(std::to_string(k * 10));
  f.push_back(std::to_string(team));
  std::string out;
  for (size_t k = 0; k < f.size(); ++k) out += (k ? ";" : "") + f[k];
  return out;
}

inline const std::string join = "GJK2|0|1|0|30000|4";

// A session in a fight, for a test fixture or one case of a table.
class fightFixture : public sessionFixture {
 public:
  // A joined fight with the own fighter on cell 100 and a monster on 200.
  void joined() {
    onMap(7411, 100);
    ASSERT_TRUE(apply(join));
    ASSERT_TRUE(apply("GM|" + fighterEntry(self, 100, 3, 50, 0) + "|" + fighterEntry(-1, 200, -2, 40, 1)));
  }
  // joined, then the first turn, the player's.
  void ownTurn() {
    joined();
    ASSERT_TRUE(apply("GTS7|30000"));
  }
  const Combat& c() { return live().combat(); }
  Combat& mutableCombat() { return live().combat(); }
  const Fighter& fighter(int64_t id) { return c().Fighters.at(id); }
  // The texts of the chat log's lines, oldest first.
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (const Message& m : live().Messages) out.push_back(m.Text);
    return out;
  }
};

class Fight : public testing::Test, public fightFixture {};

}  // namespace online
