/*
 * Decides when the NPC layer claims input, and opens its action menu for actors of the NPC kind
 * only.
 */
#include "native/npcui/npc_layer.h"

#include "native/npcui/widget_kit.h"

namespace npcui {
namespace {

constexpr int64_t npcKind = -4;

}  // namespace

ui::Want Layer::Wants(const ui::Frame& f) const {
  const online::State& s = f.State;
  auto self = s.Actors.find(s.Self);
  // Answering covers one revision only: once SoulRevision differs from soulAnswered, the question
  // is up again.
  const bool soul = self != s.Actors.end() && self->second.Tomb && soulAnswered != s.SoulRevision;
  return menu != 0 || s.npc().Active() || soul ? ui::Everything : ui::Want{};
}

base::Result<> Layer::Open(const online::Actor& a) {
  if (a.Kind != npcKind) return base::Fail("PNJ inaccessible");
  menu = a.ID;
  return {};
}

ui::Outcome Layer::Frame(ui::Frame&, Requests&) {
  return {};
}


}  // namespace npcui
