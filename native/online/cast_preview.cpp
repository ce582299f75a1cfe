// The cast preview: asking the server once per spell, cell and board
// revision what a cast would do, its answer, and the French summary of
// each fighter's hit.
#include "internal/base/format.h"
#include "internal/base/strings.h"
#include "native/online/cells.h"
#include "native/online/combat_updates.h"
#include "native/online/session.h"

namespace online {

namespace {

constexpr size_t hitFields = 7;

// Identifies one question. Spell and cell are shifted by one so that a request for spell 0 on cell
// 0 differs from the default array, which stands for nothing asked.
std::array<int64_t, 3> request(int64_t spell, int64_t cell, int64_t revision) {
  return {fightSum(spell, 1), fightSum(cell, 1), revision};
}

// "10" for an even range, "8–12" otherwise.
std::string range(int64_t low, int64_t high) {
  if (low == high) return std::to_string(low);
  return base::Sprintf("%d–%d", low, high);
}

}  // namespace

std::string CastHit::Text() const {
  std::vector<std::string> pieces;
  // Only the upper bound decides whether a piece appears, so a range of 5 to 0 prints nothing.
  if (DamageMax > 0) pieces.push_back("-" + range(DamageMin, DamageMax) + " PV");
  if (HealMax > 0) pieces.push_back("+" + range(HealMin, HealMax) + " PV");
  if (AP > 0) pieces.push_back(base::Sprintf("-%d PA", AP));
  if (MP > 0) pieces.push_back(base::Sprintf("-%d PM", MP));
  std::string out;
  for (const std::string& p : pieces) out += (out.empty() ? "" : "  ") + p;
  return out;
}

void Combat::previewPacket(std::string_view text) {
  const auto parts = base::Split(text, '|');
  if (parts.size() < 2) return;
  CastPreview next;
  next.Spell = fightNumber(parts[0]);
  next.Cell = fightNumber(parts[1]);
  next.Revision = Revision;
  next.Ready = true;
  next.asked = Preview.asked;
  // The answer names no revision, so it is held against the last request. If that was asked at
  // revision 4 and the board is now at 5, the answer is stored with -1 and PreviewFor refuses it.
  if (next.asked != request(next.Spell, next.Cell, Revision)) next.Revision = -1;
  for (size_t k = 2; k < parts.size(); ++k) {
    const auto f = base::Split(parts[k], ';');
    if (f.size() < hitFields) continue;
    next.Hits.insert_or_assign(fightNumber(f[0]), CastHit{fightNumber(f[1]), fightNumber(f[2]), fightNumber(f[3]),
                                                          fightNumber(f[4]), fightNumber(f[5]), fightNumber(f[6])});
  }
  Preview = std::move(next);
}

// The pointer leads into Preview, whose contents the next answer replaces; Session::PreviewFor
// returns a copy instead.
const std::map<int64_t, CastHit>* Combat::PreviewFor(int64_t spell, int64_t cell) const {
  if (!Preview.Ready || Preview.Spell != spell || Preview.Cell != cell || Preview.Revision != Revision) return nullptr;
  return &Preview.Hits;
}

// Succeeds without sending when a preview makes no sense or was already asked, so callers may
// repeat it every frame.
base::Result<> Session::RequestCastPreview(int64_t spell, int64_t cell) {
  std::lock_guard lock(mu);
  if (loading || state.Err || !playing(state) || spell < 0 || cell < 0 || cell > MaxCell) return {};
  Combat& c = state.combat();
  const auto asked = request(spell, cell, c.Revision);
  if (c.Preview.asked == asked) return {};
  // Recorded before the write, so a failed send is not repeated for the same board state.
  c.Preview.asked = asked;
  return send(base::Sprintf("Gy%d|%d", spell, cell));
}

std::optional<PreviewHits> Session::PreviewFor(const State& s, int64_t spell, int64_t cell) {
  const PreviewHits* hits = s.combat().PreviewFor(spell, cell);
  if (!hits) return std::nullopt;
  return *hits;
}

}  // namespace online
