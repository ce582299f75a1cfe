// The texts over the map and the reveal keys.
#include "cmd/native/overhead_labels.h"

#include "native/world/fight_facts.h"
#include "native/online/requests.h"
#include "cmd/native/map_scene.h"
#include "cmd/native/world_camera.h"
#include "native/emote/emote.h"
#include "native/hud/hud.h"
#include "native/hud/reveal.h"
#include "native/social/contacts.h"

namespace {

// The chat channel whose muting hides the speech balloons.
constexpr size_t generalChannel = 1;
// These are positions in the key bindings, not key codes; updateReveal looks up the key that each
// one currently holds.
constexpr int bindRevealResources = 24;
constexpr int bindRevealMonsters = 25;

// The aura of the screen options and the emote popup's smileys.
class labelArt final : public hud::OverheadArt {
 public:
  // Keeps a reference to the labels and one fixed time, so it must not outlive the overhead call
  // that creates it.
  labelArt(const overheadLabels& g, base::Time now) : g_(g), now_(now) {}
  void Aura(view::Batch& b, const online::Actor& a, double x, double y) override {
    menus::DrawAura(b, g_.menu.screen, g_.looks.creatures, world::fightFactsOf(g_.state).active, a.Aura, x, y,
                    g_.camera.scale, now_);
  }
  void Bubble(view::Batch& b, int64_t smiley, double x, double y, double scale) override {
    g_.popup.Bubble(b, smiley, x, y, scale);
  }

 private:
  const overheadLabels& g_;
  base::Time now_;
};

}  // namespace

// The interface scale falls back to 1 while the banner's z is still 0 or less; otherwise label
// sizes and offsets multiplied by it would collapse.
hud::MapPlace overheadLabels::mapPlace() const { return {camera.scale, ui.z > 0 ? ui.z : 1, double(prev.Width), ui.y}; }

// Draws what hangs over one actor at (px, py). An id no longer among the actors is skipped, so a
// caller may pass one that has just left.
void overheadLabels::overhead(int64_t actor, base::Time now, double px, double py) {
  auto it = state.Actors.find(actor);
  if (it == state.Actors.end()) return;
  const online::Actor& a = it->second;
  bool hidden = false;
  // The contact check is made only when there is both speech and a contact list. It builds a chat
  // line from the actor's name, so that balloons follow the same hiding rule as the chat.
  if (!a.Speech.empty() && !state.Contacts.empty()) {
    online::Message line;
    line.Name = a.Name;
    line.Channel = '*';  // one char: g++ 12 warns falsely (-Wrestrict) on a literal here
    hidden = social::Hidden(state.Contacts, line);
  }
  const hud::SpeechOptions o{.generalMuted = ui.muted[generalChannel],
                             .hidden = hidden,
                             .filter = !menu.general.DisableFilter,
                             .talkingItems = !menu.general.DisableTalkingItems};
  labelArt art(*this, now);
  hud::drawOverhead(batch, speeches, art, a, now, px, py, mapPlace(), o);
}

void overheadLabels::itemFound(base::Time now, double px, double py) {
  const online::ItemFound& found = state.ItemFound;
  // A quantity below 1 means there is no find to show.
  if (found.Quantity < 1) return;
  hud::drawItemFound(batch, found, ui.panel.ShortcutTile(found.Template), now, px, py, camera.scale);
}

// Labels the figure under the pointer, if there is one and it has lines to show. The box is
// measured first, since the buffs are placed from its edges, and the label itself is drawn last.
void overheadLabels::actorLabel(base::Time now) {
  const bool fighting = world::fightFactsOf(state).active;
  const world::figure* f = hud::hoveredFigure(scene.visible, target, hover, fighting);
  if (!f) return;
  online::AllRequests& r = online::RequestSets(session.get());
  const hud::HoverContext c{.state = state,
                            .cat = cat,
                            .panel = ui.panel,
                            .requests = session ? &r : nullptr,
                            .hideSpriteInfos = menu.general.HideSpriteInfos,
                            .monstersRevealed = reveal.monsters};
  const hud::HoverLabel label = hud::hoverLabel(c, *f);
  if (label.lines.empty()) return;
  const view::TileRef tile = looks.actorTile(actors(), now, *f);
  const hud::MapPlace p = mapPlace();
  const hud::LabelBox box = hud::labelBox(batch, label.lines, f->at, hud::spriteHeight(tile.get(), f->sy), p);
  if (label.fighter && !label.fighter->Buffs.empty()) {
    double by = box.top - 3 * p.z;
    // Buffs normally sit 3 units above the box, but move below it when that comes within 20 units
    // of the top. With z = 1, top 15 and height 30, 12 is too high, so they go to 15 + 30 + 22 =
    // 67.
    if (by < 20 * p.z) by = box.top + box.height + 22 * p.z;
    ui.buffs.Draw(batch, label.fighter->Buffs, box.left + box.width / 2, by, p.z);
  }
  hud::drawLabel(batch, label.lines, label.colour, box, p.z);
}

// Shows all monster groups' labels while the reveal key's flag is set, outside fights only.
void overheadLabels::groupLabels(base::Time now) {
  if (!reveal.monsters || world::fightFactsOf(state).active) return;
  online::AllRequests& r = online::RequestSets(session.get());
  // The actor scene is built once and shared by the height callback for every group; the callback
  // refers to it, so it has to live until the draw call returns.
  const world::actorScene figures = actors();
  hud::drawGroupLabels(
      batch, scene.visible, state, cat, session ? &r : nullptr,
      [&](const world::figure& f) { return hud::spriteHeight(looks.actorTile(figures, now, f).get(), f.sy); },
      mapPlace());
}

void overheadLabels::resourceMarkers() {
  // The world is tested before it is dereferenced below, as none may be loaded yet.
  if (!reveal.resources || !scene.world) return;
  hud::drawResourceMarkers(batch, *scene.world, hud::resourceCells(scene.sprites, scene.objects), state.DepletedWells,
                           {camera.x, camera.y, camera.scale});
}

// Replaces both reveal flags from this frame's input, so nothing stays revealed from an earlier
// one. The labels and markers above only read the flags, and so show the result of the latest
// call. Input already consumed, typing, an open menu, a panel search and a fight are handed over
// as blocks.
void overheadLabels::updateReveal(bool consumed, const window::Input& in) {
  const hud::RevealBlocks blocks{.consumed = consumed,
                                 .typing = ui.typing,
                                 .menu = menu.open,
                                 .searching = ui.panel.Searching(),
                                 .fighting = world::fightFactsOf(state).active};
  reveal = hud::revealFor(in, blocks, bindings.code(bindRevealResources), bindings.code(bindRevealMonsters));
}
