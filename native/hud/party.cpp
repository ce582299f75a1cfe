// The party column's rules and input; its drawing is party_draw.cpp.
#include "native/hud/party.h"

#include <algorithm>
#include <cmath>

#include "internal/base/unicode.h"
#include "internal/base/utf8.h"

namespace hud {

namespace {

// Turns a frame's pointer and key input into party requests or into wishes for the game, handed
// back in a PartyOutcome. Party::input is a cascade whose order decides who gets the frame:
// invitation, other windows, naming dialog, actions menu, then the column itself. Both dialogs go
// through dialogInput; a menu click goes through row, actions and action. The members come from a
// snapshot that is only read here, while Party keeps what must last between frames. partyRows sets
// one row order for hit tests, menu and drawing, so all three agree on which member a row shows.
constexpr double rowTop = 82;
// Rows are 22 high on a pitch of 30, so 8 units between two rows belong to no member: row 0 covers
// 82 to 104, row 1 covers 112 to 134.
constexpr double rowPitch = 30;
constexpr double rowHeight = 22;
constexpr double menuLeft = 557;
constexpr double columnLeft = 713;
constexpr size_t nameLimit = 20;

bool leads(const online::State& s) { return !s.Party.Members.empty() && s.Party.Members.front().ID == s.Self; }

// The draft with a frame's typing applied in the order it came, up to an
// Enter: each run of text, each Backspace removing the last rune, the draft
// cut to the name's length in runes.
void typeName(std::string& draft, const window::Input& in) {
  window::Walk(in, [&](const window::Step& st) {
    if (st.kind == window::Event::Key && st.key == window::key::Enter) return false;
    if (st.kind == window::Event::Typed) draft += st.text;
    if (st.kind == window::Event::Key && st.key == window::key::Backspace && !draft.empty()) {
      // The draft is not empty here, and removing at least one byte makes every Backspace progress
      // even if the decoder reports size 0.
      draft.resize(draft.size() - std::max<size_t>(1, base::DecodeLastRune(draft, draft.size()).size));
    }
    // The length is cut after each step, not once at the end. With 20 runes in the draft, typing
    // "ab" and then Backspace gives 20 and then 19; a single cut at the end would leave 20.
    size_t runes = 0;
    for (size_t at = 0; at < draft.size();) {
      if (runes == nameLimit) {
        // at stands on the start of the 21st rune, so the cut never splits a character.
        draft.resize(at);
        break;
      }
      at += std::max<size_t>(1, base::DecodeRune(draft, at).size);
      ++runes;
    }
    return true;
  });
}

}  // namespace

PartyRows partyRows(const online::Party& p) {
  // An insertion into the rows kept, highest initiative first and after
  // the equal ones, so that the party list's order holds among equals; a
  // member below a full column's last row has no place.
  PartyRows rows;
  const size_t limit = rows.index.size();
  for (size_t i = 0; i < p.Members.size(); ++i) {
    const int64_t ini = p.Members[i].Initiative;
    // Initiatives 5, 9, 5 give the rows 0, then 1 0, then 1 0 2: the strict comparison stops the
    // last member behind the equal one before it.
    size_t at = rows.count;
    while (at > 0 && p.Members[rows.index[at - 1]].Initiative < ini) --at;
    if (at == limit) continue;
    // While there is room the shift starts at the free slot after the last row. In a full column
    // it starts at the last slot, whose member, the lowest, is overwritten.
    const size_t last = std::min(rows.count, limit - 1);
    for (size_t k = last; k > at; --k) rows.index[k] = rows.index[k - 1];
    rows.index[at] = i;
    rows.count = std::min(rows.count + 1, limit);
  }
  return rows;
}

bool canInvite(const online::State& s, int64_t id) {
  const online::Party& p = s.Party;
  if (!p.Inviter.empty() || p.Members.size() >= online::MaxPartyMembers) return false;
  // leads is false for an empty party, so emptiness is tested first; otherwise a player without a
  // party could invite nobody.
  if (!p.Members.empty() && !leads(s)) return false;
  if (id == s.Self && id != 0) return false;
  return std::none_of(p.Members.begin(), p.Members.end(),
                      [&](const online::PartyMember& m) { return id != 0 && m.ID == id; });
}

std::vector<std::string> partyTotals(const std::vector<online::PartyMember>& members) {
  int64_t level = 0, prospecting = 0;
  bool all = true;
  for (const online::PartyMember& m : members) {
    level += m.Level;
    prospecting += m.Prospecting;
    // One member with initiative 0 or less is enough to withhold the prospecting line.
    all = all && m.Initiative > 0;
  }
  std::vector<std::string> lines{"Informations", "Niveau total : " + std::to_string(level)};
  if (all) lines.push_back("Prospection totale : " + std::to_string(prospecting));
  return lines;
}

std::pair<int64_t, int64_t> partyLife(const online::State& s, const online::PartyMember& m) {
  if (s.combat().Active) {
    // A member who is not among the fighters, or whose fighter has no maximum, falls through to
    // the values known outside the fight.
    if (auto it = s.combat().Fighters.find(m.ID); it != s.combat().Fighters.end() && it->second.MaxHP > 0) {
      return {it->second.HP, it->second.MaxHP};
    }
  }
  if (m.ID == s.Self && s.MaxHP >= 1) return {s.HP, s.MaxHP};
  return {m.HP, m.MaxHP};
}

// A single button covers 322 to 422; two cover 254 to 354 and 393 to 493. dialogInput and Draw
// both use this, so the clickable boxes are the drawn ones.
double partyButton(size_t i, size_t n) { return n == 1 ? 322 : 254 + 139 * double(i); }

bool Party::incoming(std::string_view name) const { return !from.empty() && !to.empty() && base::EqualFold(to, name); }

// dialogInput works with the positions, not the texts: of two buttons the first agrees, and the
// last one always refuses or cancels, which is also what Escape picks.
std::vector<std::string_view> Party::dialogButtons(std::string_view name) const {
  if (from.empty()) return {"Inviter", "Annuler"};
  if (incoming(name)) return {"Oui", "Non"};
  return {"Annuler"};
}

// At y 115, (115 - 82) / 30 rounds down to row 1, which covers 112 to 134, so it is hit; y 108
// gives row 0, which ended at 104, so the result is null. The pointer leads into p and is valid
// only as long as p's member list.
const online::PartyMember* Party::memberAt(const online::Party& p, double x, double y) const {
  if (folded || x < columnLeft || x >= 739 || y < rowTop) return nullptr;
  const double r = std::floor((y - rowTop) / rowPitch);
  const PartyRows rows = partyRows(p);
  if (r >= double(rows.count) || y >= rowTop + rowPitch * r + rowHeight) return nullptr;
  return &p.Members[rows.index[size_t(r)]];
}

// The first 17 units are the title with the member's name. With menuY 82, y 99 gives row 0 and y
// 120 gives row 1. There is no lower bound, so callers must compare the result with the number of
// labels.
int Party::row(double x, double y) const {
  if (x < menuLeft || x >= columnLeft || y < menuY + 17) return -1;
  return int(std::floor((y - menuY) / 17)) - 1;
}

std::pair<PartyLabels, const online::PartyMember*> Party::actions(const online::State& s) const {
  const online::PartyMember* m = nullptr;
  // Only the rows shown can carry the menu.
  const PartyRows rows = partyRows(s.Party);
  for (size_t i = 0; i < rows.count; ++i) {
    if (selected != 0 && s.Party.Members[rows.index[i]].ID == selected) m = &s.Party.Members[rows.index[i]];
  }
  // A selected member who has left the rows yields no labels, and input takes that as the sign to
  // close the menu.
  if (!m) return {{}, nullptr};
  const bool lead = leads(s);
  const bool followed = s.Party.Following == m->ID;
  PartyLabels labels;
  labels.push_back("Localiser le groupe");
  if (m->ID == s.Self) {
    labels.push_back("Quitter le groupe");
    if (lead) labels.push_back(followed ? "Arrêtez tous de me suivre" : "Suivez moi tous");
    if (canInvite(s, 0)) labels.push_back("Inviter au groupe");
    return {labels, m};
  }
  labels.push_back("Message privé");
  labels.push_back(followed ? "Ne plus suivre" : "Suivre le déplacement");
  // For a leader this branch brings the list to five labels, all that PartyLabels has room for; a
  // sixth needs a larger array there.
  if (lead) {
    labels.push_back(followed ? "Arrêtez tous de le suivre" : "Suivez-le tous");
    labels.push_back("Exclure du groupe");
  }
  return {labels, m};
}

// The label text is the key, so each string must stay identical to the one in actions. A label
// that matches nothing succeeds without doing anything.
base::Result<> Party::action(PartyServer& server, PartyOutcome& out, const online::State&, std::string_view label,
                             int64_t id, const std::string& name) {
  if (label == "Localiser le groupe") {
    auto r = server.RefreshParty();
    if (r) out.openMap = true;
    return r;
  }
  if (label == "Quitter le groupe") return server.LeaveParty();
  if (label == "Suivez moi tous" || label == "Suivez-le tous") return server.FollowPartyAll(id, false);
  if (label == "Arrêtez tous de me suivre" || label == "Arrêtez tous de le suivre") {
    return server.FollowPartyAll(id, true);
  }
  if (label == "Inviter au groupe") {
    naming = true;
    return {};
  }
  if (label == "Message privé") {
    out.whisper = name;
    return {};
  }
  if (label == "Suivre le déplacement") return server.FollowParty(id);
  if (label == "Ne plus suivre") return server.FollowParty(0);
  if (label == "Exclure du groupe") return server.KickParty(id);
  return {};
}

double Party::ignoreLink(const PartyContext& c) const {
  const double w = c.batch ? c.batch->Width("Ignorer " + from + " pour cette session") : 0;
  // The same scale and limit as the drawn text: the invitation box leaves it 340 - 20 = 320 units.
  // A width of 400 gives 250, a width of 600 is held at 320.
  return std::min(320.0, 0.625 * w);
}

PartyOutcome Party::input(PartyServer& server, const PartyContext& c, double x, double y, const window::Input& in) {
  const online::State& s = c.state;
  PartyOutcome out;
  out.taken = true;
  // 1. A new or withdrawn invitation.
  if (s.Party.Inviter != from || s.Party.Invitee != to) {
    // Keeping a copy makes this step run once per change. The frame's own input is dropped, so a
    // click made as the dialog appears cannot hit its buttons.
    from = s.Party.Inviter;
    to = s.Party.Invitee;
    answered = false;
    notice.clear();
    selected = 0;
    // incoming reads from and to, so they must be set first; a withdrawn invitation leaves from
    // empty and does not ring.
    out.ring = incoming(s.Name);
    return out;
  }
  // 2. The invitation's dialog holds everything.
  if (!from.empty()) {
    dialogInput(server, c, x, y, in);
    return out;
  }
  // 3. Another window holds the screen.
  if (!c.available) {
    selected = 0;
    naming = false;
    out.taken = false;
    return out;
  }
  // 4. The naming dialog, closed as soon as nobody could be invited.
  if (naming) {
    if (canInvite(s, 0)) {
      dialogInput(server, c, x, y, in);
    } else {
      naming = false;
    }
    return out;
  }
  // 5. The actions menu.
  if (selected != 0) {
    auto [labels, m] = actions(s);
    if (labels.empty() || in.Pressed.Has(window::key::Escape) || in.Right) {
      selected = 0;
      return out;
    }
    if (!in.Clicked) return out;
    const int i = row(x, y);
    // Any click closes the menu, on a label or beside it. The labels and the member were fetched
    // above because actions depends on selected.
    selected = 0;
    if (i >= 0 && size_t(i) < labels.size()) {
      // The member record lives in the snapshot, which outlives this call.
      if (auto r = action(server, out, s, labels[size_t(i)], m->ID, m->Name); !r) out.message = r.error().Message();
    }
    return out;
  }
  // 6. P opens the naming dialog.
  const bool modifiers =
      in.Keys.Has(window::key::Control) || in.Keys.Has(window::key::Alt) || in.Keys.Has(window::key::Shift);
  // This comes before the empty-party step, so that a player without a party can start one.
  if (in.Pressed.Has(window::key::P) && !c.typing && !modifiers && canInvite(s, 0)) {
    naming = true;
    notice.clear();
    return out;
  }
  // 7. No party, no column.
  if (s.Party.Members.empty()) {
    folded = false;
    out.taken = false;
    return out;
  }
  // 8. The lock, the fold button, the totals icon and the rows.
  if (x >= 713 && x < 728 && y >= 41 && y < 56) {
    if (in.Clicked) {
      autoLock = !autoLock;
      out.lockChanged = true;
    }
  } else if (x >= 732 && x < 742 && y >= 46 && y < 56) {
    if (in.Clicked) folded = !folded;
  } else if (folded || !(x >= 713 && x < 739 && y >= 60 && y < 74)) {
    const online::PartyMember* m = memberAt(s.Party, x, y);
    if (!m) {
      out.taken = false;
      return out;
    }
    if (in.Clicked) {
      selected = m->ID;
      // Snaps to the top of the clicked row: y 130 gives 82 + 30 * 1 = 112.
      menuY = rowTop + rowPitch * std::floor((y - rowTop) / rowPitch);
      out.stopTyping = true;
    }
  }
  // 9. Only a click, the right button or the wheel is the column's.
  out.taken = in.Clicked || in.Right || in.Wheel != 0;
  return out;
}

void Party::dialogInput(PartyServer& server, const PartyContext& c, double x, double y, const window::Input& in) {
  // After an answer the dialog is deaf until input sees the inviter or invitee change and clears
  // the flag.
  if (answered) return;
  const online::State& s = c.state;
  const std::vector<std::string_view> buttons = dialogButtons(s.Name);
  const int n = int(buttons.size());
  const bool toMe = incoming(s.Name);
  const bool enter = in.Pressed.Has(window::key::Enter);
  // -1 is no choice, 0 and 1 are buttons, and 2 is the ignore link, free because there are never
  // more than two buttons.
  int chosen = -1;
  if (in.Clicked) {
    for (int i = 0; i < n; ++i) {
      const double bx = partyButton(size_t(i), size_t(n));
      if (x >= bx && x < bx + 100 && y >= 245 && y < 263) chosen = i;
    }
    const double p = toMe ? ignoreLink(c) : 0;
    if (toMe && x >= 371 - p / 2 && x <= 371 + p / 2 && y >= 273 && y < 287) chosen = 2;
  } else if (enter && toMe && !c.typing && !naming) {
    chosen = c.available ? 0 : -1;
  }
  if (in.Pressed.Has(window::key::Escape)) chosen = n - 1;

  if (!from.empty()) {
    if (chosen < 0) return;
    // The player's own invitation has a single button, so position 0 with n 1 goes to
    // DeclineParty, as does "Non" at position 1.
    base::Result<> r = chosen == 2             ? server.IgnoreParty(from)
                       : chosen == 0 && n == 2 ? server.AcceptParty()
                                               : server.DeclineParty();
    if (!r) {
      notice = r.error().Message();
      return;
    }
    answered = true;
    notice = "...";
    return;
  }

  if (chosen != 1) {
    // Typing is applied before the test for Enter, so letters and Enter arriving in one frame are
    // sent together.
    typeName(draft, in);
    if (chosen == -1 && !enter) return;
    const std::string name(base::TrimSpace(draft));
    if (name.empty() || base::EqualFold(name, s.Name)) {
      notice = "Nom de personnage invalide";
      return;
    }
    for (const online::PartyMember& m : s.Party.Members) {
      if (base::EqualFold(m.Name, name)) {
        notice = "Déjà dans le groupe";
        return;
      }
    }
    if (auto r = server.InviteParty(name); !r) {
      notice = r.error().Message();
      return;
    }
  }
  // Reached by cancelling or by a request that went through; each refusal above returns early and
  // keeps the draft for correction.
  naming = false;
  draft.clear();
  notice.clear();
}

}  // namespace hud
