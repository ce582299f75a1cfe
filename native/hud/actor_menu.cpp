// The actor menu's rows, placement, input and drawing.
#include "native/hud/actor_menu.h"

#include <algorithm>
#include <cmath>

#include "internal/markets/markets.h"
#include "native/hud/party.h"
#include "native/ui/popups.h"

namespace hud {

// The derived ID is negative: a market whose NPC is 3 expects actor -304. Map, ID, template and
// cell must all agree, so another NPC on a market map gets no auction rows.
bool auctionNPC(const online::State& s, const online::Actor& a) {
  if (a.Kind != online::KindNPC) return false;
  const auto [m, ok] = markets::Lookup(s.Map);
  return ok && a.ID == -100 * m.NPC - 4 && a.Template == m.Template && a.Cell == m.Cell;
}

// An empty list means no menu: input clears the actor on it and draw paints nothing. Labels double
// as keys, since input picks most requests by comparing their text, so a label changed here must
// change there too.
std::vector<ActorAction> actorActions(const online::State& s, const online::Actor& a,
                                      const interactive::Catalog* skills) {
  if (s.combat().Active || s.npc().Active() || s.LoadingMap) return {};
  // Must run before the test for non-positive IDs below, which would otherwise drop these
  // negative-ID actors.
  if (auctionNPC(s, a))
    return {
        {.label = "Parler", .npcAction = 3}, {.label = "Vendre", .npcAction = 5}, {.label = "Acheter", .npcAction = 6}};
  if (a.ID == s.Self && a.ID != 0) {
    if (!a.Tomb) return {};
    return {{.label = a.Name, .title = true}, {.label = "Liberer son âme"}};
  }
  if (a.ID <= 0) return {};
  std::vector<ActorAction> rows{{.label = a.Name, .title = true}, {.label = "Message privé"}};
  if (canInvite(s, a.ID)) rows.push_back({.label = "Inviter dans mon groupe"});
  if (!a.Tomb && !a.SoulReleased) {
    rows.push_back({.label = "Echange"});
    rows.push_back({.label = "Défier"});
  }
  if (!skills) return rows;
  auto craft = [&](const std::vector<int64_t>& ids, const char* prefix, bool artisan) {
    for (int64_t id : ids) {
      auto it = skills->Skills.find(id);
      if (it == skills->Skills.end()) continue;
      rows.push_back({.label = prefix + it->second.Name, .skill = id, .artisan = artisan});
    }
  };
  // The target's own crafts take precedence; the player's are offered, with artisan set, only when
  // the target lists none.
  if (!a.CraftSkills.empty()) {
    craft(a.CraftSkills, "Demander à ", false);
  } else if (auto self = s.Actors.find(s.Self); self != s.Actors.end()) {
    craft(self->second.CraftSkills, "Inviter à ", true);
  }
  return rows;
}

PopupBox popupBounds(double px, double py, size_t n, double m, double z, double windowWidth, double bannerTop) {
  PopupBox b;
  b.width = (0.625 * m + 12) * z;
  b.row = 18 * z;
  // The outer max wins, so a menu too large for the space keeps its left and top edges visible.
  // With z 1, m 100 and a window 800 wide, the width is 74.5 and a pointer at 790 gives x 723.5.
  b.x = std::max(2 * z, std::min(px + 2 * z, windowWidth - b.width - 2 * z));
  b.y = std::max(2 * z, std::min(py + 2 * z, bannerTop - double(n) * b.row - 2 * z));
  return b;
}

PopupBox ActorMenu::bounds(const view::Batch& b, const std::vector<ActorAction>& rows, double z, double windowWidth,
                           double bannerTop) const {
  double m = 0;
  for (const ActorAction& r : rows) m = std::max(m, b.Width(r.label));
  return popupBounds(px, py, rows.size(), m, z, windowWidth, bannerTop);
}

// A press arms a row and a later release runs it. The box must come from the same rows, as the row
// index is computed from its height alone.
ActorMenu::Outcome ActorMenu::input(ActorRequests* r, const online::Actor* a, const std::vector<ActorAction>& rows,
                                    PopupBox box, const window::Input& in) {
  Outcome out;
  if (!a || rows.empty() || in.Right || in.Pressed.Has(window::key::Escape) || !r) {
    actor = 0;
    return out;
  }
  if (!in.Clicked && !(!in.Left && !pressed.label.empty())) return out;
  // Both members are cleared before the hit test, so each return below closes the menu unless the
  // press branch restores them.
  const ActorAction before = pressed;
  const int64_t id = actor;
  actor = 0;
  pressed = {};
  const double x = double(in.X), y = double(in.Y);
  if (box.row <= 0 || x < box.x || x >= box.x + box.width || y < box.y) return out;
  // With rows 18 high, a pointer 40 below the top gives index 2. The check above rules out a
  // negative index and a zero divisor.
  const double i = std::floor((y - box.y) / box.row);
  if (i >= double(rows.size()) || rows[size_t(i)].title) return out;
  const ActorAction& row = rows[size_t(i)];
  if (in.Clicked && in.Left) {
    // The row runs on release, when the pointer is still on it.
    actor = id;
    pressed = row;
    return out;
  }
  // Releasing on another row runs nothing. With no armed row, a click whose button is already up
  // runs at once.
  if (!before.label.empty() && before != row) return out;

  base::Result<> res;
  if (row.label == "Liberer son âme") {
    res = r->npc.ReleaseSoul();
  } else if (row.npcAction == 3) {
    out.talk = true;
  } else if (row.npcAction == 5 || row.npcAction == 6) {
    res = r->market.OpenAuction(a->ID, row.npcAction == 5);
  } else if (row.label == "Message privé") {
    out.whisper = a->Name;
  } else if (row.label == "Echange") {
    res = r->trade.InviteTrade(a->ID);
  } else if (row.label == "Défier") {
    res = r->fight.Challenge(a->ID);
  } else if (row.label == "Inviter dans mon groupe") {
    res = r->party.InviteParty(a->Name);
  } else if (row.skill > 0) {
    res = r->coop.InviteCoop(a->ID, row.skill, row.artisan);
  }
  if (!res) out.message = res.error().Message();
  return out;
}

// Title rows are skipped but still counted, and hover uses the same half-open edges as input, so
// the highlighted row is the one a click hits.
void ActorMenu::draw(view::Batch& b, double z, const std::vector<ActorAction>& rows, PopupBox box, double x,
                     double y) const {
  if (rows.empty()) return;
  const double h = box.row;
  ui::popupTitle(b, z, rows.front().title ? rows.front().label : std::string(),
                 {box.x, box.y, box.width, double(rows.size()) * h});
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].title) continue;
    const double top = box.y + double(i) * h;
    const bool hovered = x >= box.x && x < box.x + box.width && y >= top && y < top + h;
    ui::popupRow(b, z, rows[i].label, true, hovered, {box.x, top, box.width, h});
  }
}

}  // namespace hud
