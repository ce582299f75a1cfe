// The fights around the player: the lobby window of the current map's
// fights with its eye button, the option icons of the placement phase, and
// the prompts to join a party member's fight.
#include <algorithm>

#include "native/fightui/fight_screen.h"
#include "native/ui/keys.h"

namespace fightui {

namespace {

// Key code of the F key, which toggles the window whether or not the map has fights.
constexpr int64_t keyF = 70;
// Six rows of 20 units run from -330 to -210, ending just above the details header at -207. More
// rows would draw over that header.
constexpr int64_t visibleRows = 6;

// False both for a fight that has started and for one that has left the list, so the caller can
// forget either kind with one test.
bool inPlacement(const online::State& st, int64_t id) {
  return std::ranges::any_of(st.lobby().Fights, [&](const online::ListedFight& f) { return f.ID == id && !f.Started; });
}

}  // namespace

// Builds at most one row per fight, in lobby order. The row carries the leader of the team to
// join, which may be a stranger, and the name of the ally found in that team.
std::vector<partyFight> partyFights(const online::State& st) {
  std::vector<partyFight> out;
  const online::Party& party = st.Party;
  if (party.Members.size() < 2 || st.combat().Active || st.combat().Inviter != 0) return out;
  for (const online::ListedFight& f : st.lobby().Fights) {
    // The limit counts fights before partyJoinRows drops the hidden ones. With five eligible
    // fights and the first hidden, three prompts remain and the fifth does not move up.
    if (out.size() >= 4) break;
    if (f.Started) continue;
    for (const online::ListedTeam& t : f.Teams) {
      if (!t.CanJoin(party)) continue;
      // Leader is tested beside Members because a team may be listed with its member list still
      // empty. The search follows party order, so the first party member found gives the row its
      // name.
      auto member = std::ranges::find_if(party.Members, [&](const online::PartyMember& m) {
        return m.ID != st.Self &&
               (m.ID == t.Leader ||
                std::ranges::any_of(t.Members, [&](const online::ListedMember& l) { return l.ID == m.ID; }));
      });
      if (member == party.Members.end()) continue;
      out.push_back({f.ID, t.Leader, member->Name});
      // Ends the search at the first team that fits. With allies on both sides, team 0 gets the
      // prompt.
      break;
    }
  }
  return out;
}

std::vector<partyFight> UI::partyJoinRows(const online::State& st) const {
  std::vector<partyFight> rows = partyFights(st);
  std::erase_if(rows, [&](const partyFight& p) { return hiddenFights.contains(p.Fight); });
  return rows;
}

// Each row counts for its full pitch of 52, though its panel is 46 high, so the gaps between
// prompts are hit too. Two rows cover y from -367 to -263.
bool UI::partyJoinHit(const canvas& c, const online::State& st) const {
  const size_t rows = partyJoinRows(st).size();
  return rows > 0 && c.hit(8, -367, 190, 52 * double(rows));
}

void UI::partyJoin(Requests& r, const canvas& c, const online::State& st) {
  // Pruning comes before the rows are built, so hiddenFights keeps no ids of fights that have
  // started or gone. A forgotten id that shows up in placement again gets its prompt back.
  std::erase_if(hiddenFights, [&](int64_t id) { return !inPlacement(st, id); });
  const std::vector<partyFight> rows = partyJoinRows(st);
  for (size_t i = 0; i < rows.size(); ++i) {
    const double y = -367 + 52 * double(i);
    c.rect(palette::brown, 8, y, 190, 46);
    c.rect(palette::cream, 10, y + 2, 186, 42);
    c.text(rows[i].Ally + " est en combat", palette::darkBrown, 14, y + 4, 160);
    if (c.button("X", 178, y + 3, 16)) {
      hiddenFights.insert(rows[i].Fight);
      // The rows were copied before the insert and are now out of date. Stopping here leaves the
      // later prompts undrawn for this frame; the next one draws them moved up.
      return;
    }
    if (c.button("Rejoindre", 48, y + 20, 110)) {
      if (r.sends) report(r.fights.JoinFight(rows[i].Fight, rows[i].Leader));
      return;
    }
  }
}

void UI::lobby(Requests& r, const canvas& c, const online::State& st) {
  const online::Lobby& l = st.lobby();
  const bool fights = hasFights(st);
  // Without listed fights the eye is neither drawn nor clickable, which leaves the key as the way
  // in.
  const bool onEye = fights && c.hit(487, 59, 25, 25);
  if (fights) {
    c.rect(palette::cream, 487, 59, 25, 25);
    c.pic(tile("Eye2"), 489, 63, 21, 16);
    if (onEye) c.tip("Combats en cours", 487.15, 39.05);
  }
  if (c.in().Pressed.Has(keyF) || (onEye && c.in().Clicked)) {
    // Either direction of the toggle also clears the selection and the scroll. Only opening asks
    // for the list, and the window itself is first drawn in the next frame.
    browser = {!browser.open, 0, 0};
    if (browser.open && r.sends) report(r.fights.ListFights());
    return;
  }
  if (!browser.open) return;
  // The accepted area is 350 high, down to -27, while the brown panel ends at -52. The difference
  // is the strip of buttons below the panel, whose clicks would otherwise close the window.
  if (c.in().Pressed.Has(ui::key::Escape) || (c.in().Clicked && !c.hit(220, -377, 322, 350))) {
    browser = {};
    return;
  }
  c.rect(palette::brown, 220, -377, 322, 325);
  c.rect(palette::cream, 223, -352, 316, 296);
  c.text("Combats en cours", palette::white, 229, -373, 242);
  // Both buttons are called before either result is tested. Inside one || expression, a click on
  // the first would leave the second undrawn for that frame.
  const bool x = c.button("X", 518, -376, 21);
  const bool close = c.button("Fermer", 422, -52, 100);
  if (x || close) {
    browser = {};
    return;
  }
  if (c.button("Actualiser", 224, -52, 85) && r.sends) {
    report(r.fights.ListFights());
    browser.selected = 0;
  }
  c.rect(palette::darkBrown, 223, -352, 316, 22);
  c.text("Combattants", palette::cream, 229, -350, 128);
  c.text("État", palette::cream, 395, -350, 128);
  if (l.Fights.empty()) c.text("Aucun combat sur cette carte.", palette::brown, 245, -312, 265);
  const int64_t count = int64_t(l.Fights.size());
  // The outer max must come last: with four fights, count - visibleRows is -2 and the result has
  // to be 0. With nine fights the limit is 3, so first 2 and wheel -5 give 7, cut to 3.
  browser.first = std::max<int64_t>(0, std::min(browser.first - c.in().Wheel, count - visibleRows));
  for (int64_t i = browser.first; i < std::min(count, browser.first + visibleRows); ++i) {
    const online::ListedFight& f = l.Fights[size_t(i)];
    const double y = -330 + 20 * double(i - browser.first);
    const bool hover = c.hit(223, y, 316, 20);
    if (hover && c.in().Clicked) {
      // The selection is a fight id, not a row index, so it stays on its fight when the list
      // scrolls or changes. It is set before the colour is chosen, so the row turns lime at once.
      browser.selected = f.ID;
      if (r.sends) report(r.fights.FightDetails(f.ID));
    }
    // Selection outranks hover, and hover outranks the stripes. The stripes follow the index in
    // the whole list, so a fight keeps its shade while scrolling.
    const view::Colour bg = browser.selected == f.ID ? palette::lime
                            : hover                  ? palette::white
                            : i % 2 == 0             ? palette::cream
                                                     : palette::sand;
    c.rect(bg, 223, y, 316, 20);
    c.rect(palette::brick, 230, y + 5, 10, 10);
    c.text(std::to_string(f.Teams[0].Count) + "   contre", palette::darkBrown, 246, y + 1, 60);
    c.rect(palette::steelBlue, 302, y + 5, 10, 10);
    c.text(std::to_string(f.Teams[1].Count), palette::darkBrown, 318, y + 1, 50);
    c.text(f.Started ? "En cours" : "Placement", palette::darkBrown, 395, y + 1, 136);
  }
  c.rect(palette::brown, 223, -207, 316, 22);
  c.text(l.Error.empty() ? "Combattants" : l.Error, palette::white, 228, -205, 300);
  // An id of 0 means nothing is selected. An id that has left the list ends in the same hint,
  // since the lookup then gives null.
  const online::ListedFight* f = browser.selected != 0 ? l.find(browser.selected) : nullptr;
  if (!f) {
    c.text("Sélectionnez un combat.", palette::darkBrown, 232, -159, 294);
    return;
  }
  for (int j = 0; j < 2; ++j) {
    const online::ListedTeam& t = f->Teams[size_t(j)];
    const double x0 = 223 + 159 * j;
    c.rect(palette::sand, x0, -185, 157, 20);
    c.rect(j == 0 ? palette::brick : palette::steelBlue, x0 + 10, -180, 10, 10);
    int64_t sum = 0;
    // The sum runs over all members, though at most eight are listed below: ten members of level
    // 10 show "Niveau 100".
    for (const online::ListedMember& m : t.Members) sum = online::fightSum(sum, m.Level);
    c.text("Niveau " + std::to_string(sum), palette::darkBrown, x0 + 25, -184, 118);
    // Names are 13 units apart, so the eighth starts at -76, the last to fit above the panel's
    // lower edge at -56.
    for (size_t k = 0; k < t.Members.size() && k < 8; ++k) {
      c.text(t.Members[k].Name, palette::darkBrown, x0 + 7, -167 + 13 * double(k), 115);
      c.text(std::to_string(t.Members[k].Level), palette::darkBrown, x0 + 127, -167 + 13 * double(k), 29);
    }
  }
  const int64_t id = f->ID;
  if (f->Started) {
    // One team that blocks spectators is enough to close the whole fight to them.
    if (f->Teams[0].BlockSpectators || f->Teams[1].BlockSpectators) {
      c.text("Accès fermé", palette::cream, 315, -50, 103);
    } else if (c.button("Observer", 312, -52, 100) && r.sends) {
      report(r.fights.WatchFight(id));
    }
    return;
  }
  // Each team keeps its own place: when team 0 cannot be joined, team 1's button stays at 365. The
  // leader's id in the request tells which side is meant.
  for (int k = 0; k < 2; ++k) {
    const online::ListedTeam& t = f->Teams[size_t(k)];
    if (!t.CanJoin(st.Party)) continue;
    c.rect(k == 0 ? palette::brick : palette::steelBlue, 312 + 53 * k, -52, 51, 25);
    if (c.button("Entrer", 312 + 53 * k, -52, 51) && r.sends) report(r.fights.JoinFight(id, t.Leader));
  }
}

bool UI::partyLockShown(const online::State& st) const { return st.Party.Members.size() >= 2; }

void UI::options(Requests& r, const canvas& c, const online::State& st) {
  // x places the picture; hx, hy, hw and hh are the area that reacts, slightly larger than the
  // picture for three of the icons. The areas do not overlap, so at most one icon is hovered.
  struct icon {
    view::TileRef art;
    double x, hx, hy, hw, hh;
    const char* option;
    const char* tipText;
    bool shown;
  };
  const icon icons[] = {
      {partyLock.Tile(st.combat().PartyOnly), 642, 642, -57, 15, 15, "party",
       "Interdire aux joueurs de rejoindre le combat excepté ceux de mon groupe", partyLockShown(st)},
      {tile("UI_FightOptionBlockJoinerUp"), 662, 661, -58, 18, 18, "lock", "Verrouiller le combat", true},
      {tile("UI_FightOptionNeedHelpUp"), 682, 681, -58, 18, 18, "help", "Demander de l'aide", true},
      {tile("UI_FightOptionBlockSpectatorUp"), 702, 701, -58, 18, 18, "spectators", "Mode spectateur", true},
  };
  const icon* tipOf = nullptr;
  for (const icon& i : icons) {
    // Skipped before the hit test, so a hidden icon leaves no invisible spot that shows a tip or
    // sends a request.
    if (!i.shown) continue;
    c.pic(i.art, i.x, -57, 15, 15);
    if (!c.hit(i.hx, i.hy, i.hw, i.hh)) continue;
    tipOf = &i;
    if (c.in().Clicked && r.sends) report(r.fight.FightOption(i.option));
  }
  // Drawn after the loop so that no later icon covers the tooltip.
  if (tipOf) c.tip(tipOf->tipText, tipOf->x, -77);
}

}  // namespace fightui
