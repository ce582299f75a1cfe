// The emote slots.
#include "internal/emotes/emotes.h"

#include <array>

#include "internal/base/unicode.h"

namespace emotes {

namespace {

// The index is the emote id, so the empty entries must stay: they keep "rest" at 19 and "champ" at
// 21.
constexpr std::array<Entry, Slots> table = {{
    {},
    {"S'asseoir", "sit"},
    {"Faire un signe de la main", "bye"},
    {"Applaudir", "appl"},
    {"Se mettre en colère", "mad"},
    {"Montrer sa peur", "fear"},
    {"Montrer son arme", "weap"},
    {"Jouer de la flûte", "pipo"},
    {"Lacher les gaz", "oups"},
    {"Saluer", "hi"},
    {"Faire un bisou", "kiss"},
    {"Pierre", "pfc1"},
    {"Feuille", "pfc2"},
    {"Ciseaux", "pfc3"},
    {"Croiser les bras", "cross"},
    {"Montrer du doigt", "point"},
    {". . . . . ", "crow"},
    {},
    {},
    {"S'allonger", "rest"},
    {},
    {"Champion", "champ"},
}};

}  // namespace

uint32_t Bit(int64_t id) {
  // Must precede the shift, which is undefined for a negative count or one of 32 and more.
  if (id < 1 || id >= Slots) return 0;
  uint32_t bit = uint32_t(1) << (id - 1);
  // Drops the gaps within the range: id 17 gives 0x10000, which KnownMask lacks.
  return (bit & KnownMask) ? bit : 0;
}

// A nonzero bit also proves that id is a valid index.
Entry Lookup(int64_t id) { return Bit(id) ? table[size_t(id)] : Entry{}; }

int Command(std::string_view word) {
  for (int id = 0; id < Slots; ++id) {
    // Empty slots are skipped, so an empty word matches none.
    if (!table[size_t(id)].Command.empty() && base::EqualFold(table[size_t(id)].Command, word)) return id;
  }
  return 0;
}

}  // namespace emotes
