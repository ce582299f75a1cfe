// Decoding of one spell-level text of the dumps and the balance data.
#include <limits>

#include "internal/base/strings.h"
#include "native/board/attack.h"
#include "native/board/text.h"

namespace board {

namespace {

constexpr size_t levelFields = 20;

bool flag(std::string_view text) { return text == "true"; }

// The states of a ";"-separated list; only ids above 0 count.
std::vector<int64_t> states(std::string_view text) {
  std::vector<int64_t> out;
  for (std::string_view part : base::Split(text, ';')) {
    if (int64_t id = number(part); id > 0) out.push_back(id);
  }
  return out;
}

// The flags that the effects of a level set. An effect counts only with
// at least six parts and a sixth part of 0.
void effectFlags(std::string_view effects, attack& a) {
  for (std::string_view effect : base::Split(effects, ';')) {
    auto parts = splitN(effect, ',', 7);
    if (parts.size() < 6 || number(parts[5]) != 0) continue;
    std::string_view id = parts[0];
    if (id == "51" || id == "185") {
      a.effectFree = true;
    } else if (id == "180" || id == "181" || id == "780") {
      a.summon = true;
      a.effectFree = true;
    } else if (id == "400") {
      a.trap = true;
    }
  }
  a.free = a.free || a.effectFree;
}

}  // namespace

std::optional<attack> decode(std::string_view text) {
  auto f = base::Split(text, '|');
  if (f.size() != levelFields || f[0].empty()) return std::nullopt;
  attack a;
  a.cost = number(f[2]);
  a.near = number(f[3]);
  a.far = number(f[4]);
  a.line = flag(f[7]);
  a.los = flag(f[8]);
  a.free = flag(f[9]);
  a.boost = flag(f[10]);
  a.limit = number(f[12]);
  a.perTarget = number(f[13]);
  a.delay = number(f[14]);
  a.areas = zones(f[15], std::numeric_limits<size_t>::max());
  a.required = states(f[16]);
  a.forbidden = states(f[17]);
  a.level = number(f[18]);
  effectFlags(f[0], a);
  return a;
}

}  // namespace board
