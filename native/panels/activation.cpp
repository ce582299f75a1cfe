// Item activation (taking off, putting on, using after a question), the
// viewer's action row, and the consumables: their target mode, whether they
// are used directly or on a target, and their buttons.
#include <array>

#include "internal/base/parse.h"
#include "native/panels/inventory.h"
#include "native/panels/items.h"

namespace panels {
namespace {

std::string useQuestion(std::string_view name) {
  std::string q = "Utiliser ";
  q += name;
  q += " ?";
  return q;
}

// Nothing is sent yet: the request waits in pending with the question. The id is copied because
// the item may be gone by the time the answer comes.
void askUse(Panel& p, const online::Item& item, std::string_view name) {
  const int64_t id = item.ID;
  p.pending = {useQuestion(name), [id](Requests& r) { return r.character.UseItem(id); }};
}

}  // namespace

// The mode is empty unless the effects agree on one: all 110 gives "player", all 654 gives "cell",
// and a mix, another number or no effects gives none. The numbers are written in hex in the text,
// so 110 is read from "6e".
std::string TargetMode(const online::Item& item) {
  std::string_view mode;
  bool none = false;
  eachEffect(item.Effects, [&](std::string_view piece) {
    const effectParts e = splitEffect(piece);
    std::array<uint64_t, 4> v{};
    for (size_t k = 0; k < 4; ++k) {
      // A missing part fails like an unreadable one; the parts after the first need only be
      // readable.
      auto n = k < e.n ? base::ParseHexUint(e.part[k], 31) : base::Result<uint64_t>(base::Fail("missing"));
      if (!n) {
        none = true;
        return false;
      }
      v[k] = *n;
    }
    if (v[0] == 110 && mode != "cell") {
      mode = "player";
    } else if (v[0] == 654 && mode != "player") {
      mode = "cell";
    } else {
      none = true;
    }
    return !none;
  });
  return none ? std::string() : std::string(mode);
}

// Returns direct use and use on a target. Bit 1 allows the first, bit 2 the second, and an entry
// in targetFlags replaces the default. The mode still limits both: flags 3 with mode "cell" give
// {false, true}, flags 2 without a mode give {false, false}.
std::pair<bool, bool> usable(const Panel& p, const online::Item& item) {
  const std::string mode = TargetMode(item);
  uint8_t flags = mode.empty() ? 1 : 3;
  if (p.targetFlags) {
    if (auto it = p.targetFlags->find(item.Template); it != p.targetFlags->end()) flags = it->second;
  }
  return {(flags & 1) != 0 && mode != "cell", (flags & 2) != 0 && !mode.empty()};
}

void activate(Panel& p, Requests& r, const online::Item& item, std::string_view name, const online::State& s) {
  if (!p.Session) return;
  const int64_t super = superTypeOf(item.Template);
  if (super != 6) {
    if (item.Slot >= 0) {
      send(p, r.character.MoveItem(item.ID, -1, 1));
    } else if (!superTypeSlots(super).empty()) {
      send(p, r.character.MoveItem(item.ID, targetSlot(super, s.Items), 1));
    }
    return;
  }
  if (usable(p, item).first) askUse(p, item, name);
}

void itemAction(Panel& p, Requests& r, const online::Item& item, std::string_view name, const canvas& c) {
  if (!p.Session) return;
  if (superTypeOf(item.Template) == 6) {
    consumable(p, r, item, name, c);
    return;
  }
  if (item.Slot < 0) return;
  if (c.button("Retirer", 192, 364, 118, 28)) send(p, r.character.MoveItem(item.ID, -1, 1));
}

void consumable(Panel& p, Requests& r, const online::Item& item, std::string_view name, const canvas& c) {
  const auto [use, target] = usable(p, item);
  // Takes off the whole stack, where other items move one piece.
  if (item.Slot >= 0 && c.button("Retirer", 14, 364, 78, 28)) send(p, r.character.MoveItem(item.ID, -1, item.Quantity));
  if (target && c.button("Cibler", use ? 96 : 192, 364, 91, 28)) {
    // Copied before Close, since item may refer to something the panel drops, and stored after it
    // so that closing cannot clear it.
    const online::Item chosen = item;
    p.Close();
    p.targetItem = chosen;
    return;
  }
  if (use && c.button("Utiliser", 192, 364, 118, 28)) askUse(p, item, name);
  // Reached when the table allows a target but the effects give no mode.
  if (!use && !target && p.targetFlags) {
    if (auto it = p.targetFlags->find(item.Template); it != p.targetFlags->end() && (it->second & 2) != 0) {
      c.write({10, false, 0, palette::darkRed}, "Effet ciblé indisponible", 102, 370, 220);
    }
  }
}

}  // namespace panels
