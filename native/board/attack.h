// The attack rules: what every spell rank, weapon and class's bare-hand
// attack costs, how far it reaches, how often it may be cast, the states it
// needs or forbids and the areas it hits. Load fills the module's tables
// once at start-up from the SQL dumps and the balance data; afterwards they
// are only read. lookup answers the rule of a spell for the own character
// now, with the server's spell ranks and the character's boosts applied.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "internal/base/error.h"
#include "native/balance/balance.h"
#include "native/board/zone.h"
#include "native/online/items.h"
#include "native/online/state.h"

namespace board {

struct attack {
  // Casts per turn, casts on one fighter per turn; 0 is no limit.
  int64_t limit = 0;
  int64_t perTarget = 0;
  // Turns between two casts.
  int64_t delay = 0;
  // Fight states the caster must have, and must not have.
  std::vector<int64_t> required;
  std::vector<int64_t> forbidden;
  // Action points.
  int64_t cost = 0;
  // Board distances of the target cell.
  int64_t near = 0, far = 0;
  // Character level needed.
  int64_t level = 0;
  // The target shares a diagonal coordinate with the caster.
  bool line = false;
  bool los = false;
  // The target cell holds no fighter.
  bool free = false;
  // The far range grows with the range bonus.
  bool boost = false;
  bool summon = false;
  bool trap = false;
  // An effect needs a free cell: free stays set whatever a server rank says.
  bool effectFree = false;
  std::vector<zone> areas;

  friend bool operator==(const attack&, const attack&) = default;
};

struct rules {
  // (spell id, rank 1 to 6) to its rule.
  std::map<std::pair<int64_t, int64_t>, attack> spells;
  // Item template to its weapon rule.
  std::map<int64_t, attack> weapons;
  // Class to its attack without a weapon.
  std::map<int64_t, attack> classes;

  // Adds the rules found in one dump file.
  base::Result<> read(const std::filesystem::path& path);
  // The rule of a spell for the own character, and whether it is known;
  // spell 0 is the weapon in slot 1, else the class attack.
  std::pair<attack, bool> lookup(int64_t spell, const online::State& s) const;
};

// The rule of a spell-level text ("|"-separated, 20 fields); nothing when
// it has another field count or no effects.
std::optional<attack> decode(std::string_view text);

// The values of a row after " VALUES (", split the lenient way of this
// reader: outside quotes every "," and ")" ends a value, which is trimmed of
// white space and then of single quotes.
std::vector<std::string> fields(std::string_view text);

// Reads the three dumps under <root>/sql/donnees/ and adds the balance
// ranks over them; the tables come back unpublished.
base::Result<rules> load(const std::filesystem::path& root, const balance::Overlay& overlay);

// Reads the tables with the built-in balance data, for the game record to
// hold and pass to the board's readers.
base::Result<rules> Load(const std::filesystem::path& root);

// Tables without a rule, for a reader whose owner has loaded none.
const rules& NoRules();

// Whether an equipped item fixes the delay of the spell at zero.
bool fixedZeroDelay(const std::vector<online::Item>& items, int64_t spell);

}  // namespace board
