// The fight HUD: which fight window a frame shows, its controls and
// dialogs, the requests they send, and what the screen takes of the input.
#include "native/fightui/fight_screen.h"

#include <algorithm>
#include <string>

#include "internal/base/format.h"
#include "native/board/availability.h"
#include "native/ui/keys.h"

namespace fightui {

namespace {

constexpr int64_t keyF = 70;

// Both noFight and Captures gate the lobby on this test, so the input claimed matches what is
// drawn.
bool ownActor(const online::State& st) { return st.Self != 0 && st.Actors.contains(st.Self); }

}  // namespace

// From normal the cycle runs 1, 0, 2, 1; a value above 2 falls back to 1.
SceneryMode SceneryMode::Next() const {
  switch (Value) {
    case 0: return {2};
    case 1: return {0};
    case 2: return {1};
    default: return {1};
  }
}

std::string_view SceneryMode::SceneryTip() const {
  if (Value == 1) return "Décor : normal";
  if (Value == 2) return "Décor : mode tactique";
  return "Décor : transparent";
}

Requests& NoRequests() {
  // The null set holds nothing, so one serves every screen.
  static online::Offline offline;
  // The set keeps references to offline, so offline must be a static too and be constructed first.
  static Requests none{offline, offline, false};
  return none;
}

void UI::report(const base::Result<>& r) { Message = r ? "" : r.error().Message(); }

// An unknown name and art that is not there both give a null tile; spellSlots relies on that to
// choose its fallback.
view::TileRef UI::tile(std::string_view name) const {
  auto it = art.find(name);
  return it != art.end() ? it->second : nullptr;
}

ui::Want UI::Wants(const ui::Frame& f) const {
  return Captures(f.At.X, f.At.Y, f.At.Z, f.In, f.State) ? ui::Everything : ui::Want{};
}

// Draw runs first because it may change Selected and Message. The message is then handed over once
// and cleared, so an error reaches the outcome of a single frame.
ui::Outcome UI::Frame(ui::Frame& f, Requests& r) {
  const window::Input in = f.Input(this);
  Draw(f.Batch, f.Cat, r, f.At.X, f.At.Y, f.At.Z, in, f.State, f.Now, f.Pointer(this));
  ui::Outcome out;
  out.Status = std::move(Message);
  Message.clear();
  if (Selected < 0 || !f.State.combat().Started) return out;
  std::string refusal = board::Availability(Rules ? *Rules : board::NoRules(), Selected, f.State).Reason;
  if (refusal.empty()) return out;
  Selected = -1;
  // A request error of the same frame takes precedence over the refusal. Without a click or slot
  // key the spell is dropped silently, for instance when it becomes unavailable by itself.
  if (out.Status.empty() && (in.Clicked || ShortcutSlot(in) >= 0)) out.Status = std::move(refusal);
  return out;
}

void UI::Draw(view::Batch& b, const catalog::Catalog& cat, Requests& r, double ox, double oy, double s,
              const window::Input& in, const online::State& st, base::Time now, bool pointer) {
  if (s <= 0) return;
  const canvas c = coords(b, in, ox, oy, s, &texts, pointer);
  if (st.combat().Active) {
    activeFight(c, cat, r, st, now);
  } else {
    noFight(c, cat, r, st);
  }
}

void UI::activeFight(const canvas& c, const catalog::Catalog& cat, Requests& r, const online::State& st,
                     base::Time now) {
  const online::Combat& f = st.combat();
  const window::Input& in = c.in();
  // Closes the lobby and forgets the closed result, so that the next fight's result shows even if
  // its text is the same.
  browser = {};
  dismissed.clear();
  const bool escape = in.Pressed.Has(ui::key::Escape);
  // With a spell selected, Escape only deselects it. Otherwise it opens the dialog and returns at
  // once: leaveDialog reads the same key as cancel and would close it in this very frame.
  if (escape && Selected < 0 && !leaving) {
    leaving = true;
    return;
  }
  if (f.Turn != turn || in.Right || escape) Selected = -1;
  turn = f.Turn;
  // The dialog replaces the whole HUD, so no other control is drawn or can be clicked while it is
  // open.
  if (leaving) {
    leaveDialog(c, r, f);
    return;
  }
  const bool giveUp = c.hit(392, 90, 50, 18);
  // The dialog starts on the next frame, so this click cannot also press one of its buttons.
  if (giveUp && in.Clicked) leaving = true;
  c.pic(tile(giveUp ? "ButtonGiveUpDown" : "ButtonGiveUpUp"), 392, 90, 50, 18);
  if (giveUp) c.tip("Quitter", 395.3, 73.5);
  sceneryToggle(c);
  const hudart::ChronoState timer = chrono.Update(f.Deadline, now);
  const double elapsed = timer.running ? timer.fraction : 0;
  if (f.Started) {
    if (auto own = f.Fighters.find(st.Self); own != f.Fighters.end()) {
      c.pic(tile("PointsViewerAP"), 359.25, 7.4, 31.45, 33.65);
      points(c, own->second.AP, palette::apBlue, 376.25, 26.6);
      c.pic(tile("PointsViewerMP"), 438.3, 7.65, 33.4, 34.4);
      points(c, own->second.MP, palette::mpGreen, 457.25, 27.6);
    }
    bool endTurnTip = false;
    // The selection is cleared on every such frame, so a spell cannot be chosen ahead of one's own
    // turn.
    if (f.Turn != st.Self || f.Spectator) {
      Selected = -1;
    } else {
      const bool byKey = endTurnKey(in, CustomEndTurn);
      const bool triggered = c.hit(463, 94, 42, 24) || byKey;
      // The key acts without a click. The selection is dropped even when the request fails; report
      // keeps the error.
      if (triggered && (in.Clicked || byKey) && r.sends) {
        report(r.fight.EndTurn());
        Selected = -1;
      }
      c.pic(tile(triggered ? "ButtonNextTurnDown" : "ButtonNextTurnUp"), 462.5, 93.85, 42, 24);
      endTurnTip = triggered;
      spellSlots(c, st);
    }
    if (!HideTimeline) timeline(cat, elapsed, c, f);
    timelineToggle(c, f);
    // Held back until the timeline is drawn, so that the tip enters the batch after it. Its text
    // is rebuilt only when the key name changes; the test for an empty text covers the first use,
    // when both names may be empty.
    if (endTurnTip) {
      if (endTurnTipText.empty() || endTurnKeyName != CustomEndTurn) {
        endTurnKeyName = CustomEndTurn;
        endTurnTipText = "Fin du tour (" + (CustomEndTurn.empty() ? std::string("Ctrl + Fin") : CustomEndTurn) + ")";
      }
      c.tip(endTurnTipText, 463, 74.3);
    }
  } else if (!f.Spectator) {
    options(r, c, st);
    c.pic(tile(f.Ready ? "UI_ChallengeMenu" : "ChallengeUnchecked"), 545, -35.35, 200.5, 30.65);
    c.label("Prêt", palette::white, false, 0, 561.6, -30.15, 79, 11);
    c.label("Abandonner", palette::white, false, 0, 649.6, -30.15, 96, 11);
    // Asks for the opposite of the present state without changing it here; the picture follows
    // f.Ready.
    if (in.Clicked && c.hit(558, -32, 80, 23) && r.sends) report(r.fight.Ready(!f.Ready));
    if (in.Clicked && c.hit(647, -32, 95, 23)) leaving = true;
  }
  challenges(cat, r, c, f, now);
}

void UI::leaveDialog(const canvas& c, Requests& r, const online::Combat& f) {
  c.rect(palette::brown, 226, -253, 290, 80);
  c.text(f.Spectator ? "Quitter le mode spectateur ?" : "Voulez-vous quitter le combat ?", palette::cream, 242, -243,
         256);
  // Both buttons are called before either answer is used, since the call also draws: testing the
  // second one in the else branch would leave it out on the frame of the first one's click.
  const bool quit = c.button("Quitter", 243, -210, 110);
  const bool cancel = c.button("Annuler", 385, -210, 110);
  if (quit) {
    if (r.sends) report(r.fight.LeaveFight());
    leaving = false;
  } else if (cancel || c.in().Pressed.Has(ui::key::Escape)) {
    leaving = false;
  }
}

void UI::spellSlots(const canvas& c, const online::State& st) {
  if (ItemBar) {
    Selected = -1;
    return;
  }
  // This is -1 on any frame with a click, so a key and a click cannot choose two slots at once.
  const int k = ShortcutSlot(c.in());
  // Slot 0 is the weapon and needs no entry in Spells; slots 1 to 14 are skipped when no spell
  // sits there.
  for (int i = 0; i < 15; ++i) {
    int64_t spell = 0;
    if (i > 0) {
      auto it = std::ranges::find_if(st.Spells, [&](const online::Spell& sp) { return sp.Slot == i; });
      if (it == st.Spells.end()) continue;
      spell = it->ID;
    }
    const view::Point p = SlotPosition(i);
    // Choosing the selected spell again deselects it.
    if (k == i || (c.in().Clicked && c.hit(p.X, p.Y, 25, 25))) Selected = Selected == spell ? -1 : spell;
    if (Selected != spell) continue;
    if (const view::TileRef h = tile("Highlight")) {
      c.pic(h, p.X, p.Y, 25, 25);
    } else {
      // Without the picture, four bars 2 units thick frame the box, starting 1 unit outside it.
      c.rect(palette::lime, p.X - 1, p.Y - 1, 27, 2);
      c.rect(palette::lime, p.X - 1, p.Y + 24, 27, 2);
      c.rect(palette::lime, p.X - 1, p.Y, 2, 25);
      c.rect(palette::lime, p.X + 24, p.Y, 2, 25);
    }
  }
}

// Resets what belongs to a fight, then shows one thing by priority: a duel prompt, an undismissed
// result, or the lobby. Captures must keep the same order.
void UI::noFight(const canvas& c, const catalog::Catalog& cat, Requests& r, const online::State& st) {
  const online::Combat& f = st.combat();
  challengePanel = {};
  Selected = -1;
  turn = 0;
  leaving = false;
  if (f.Inviter != 0) {
    c.rect(palette::brown, 219, -253, 304, 81);
    c.rect(palette::cream, 222, -250, 298, 75);
    if (f.Inviter == st.Self) {
      c.text("En attente de votre adversaire...", palette::darkBrown, 233, -242, 270);
      if (c.button("Annuler", 316, -210, 110) && r.sends) report(r.fight.AnswerDuel(false));
      return;
    }
    // An inviter who is not among the actors is shown with an empty name; the prompt can still be
    // answered.
    auto it = st.Actors.find(f.Inviter);
    c.text((it != st.Actors.end() ? it->second.Name : std::string()) + " vous défie !", palette::darkBrown, 233, -242,
           270);
    const bool accept = c.button("Accepter", 243, -210, 110);
    const bool refuse = c.button("Refuser", 385, -210, 110);
    if ((accept || refuse) && r.sends) report(r.fight.AnswerDuel(accept));
    return;
  }
  if (!f.Result.empty() && f.Result != dismissed) {
    results(c, f, &cat);
    return;
  }
  if (!ownActor(st)) return;
  if (!browser.open) partyJoin(r, c, st);
  lobby(r, c, st);
}

// Repeats the boxes that the drawing methods test. A control moved there must be moved here too,
// or its click is no longer claimed for this screen. Dialogs claim the input before the scale is
// looked at.
bool UI::Captures(double ox, double oy, double s, const window::Input& in, const online::State& st) const {
  const online::Combat& f = st.combat();
  if (f.Inviter != 0 || leaving) return true;
  if (!f.Active && !f.Result.empty() && f.Result != dismissed) return true;
  if (s <= 0) return false;
  // Only hit tests: the canvas has no batch.
  canvas c;
  c.k.input = &in;
  c.k.at = {ox, oy, s};
  c.k.in = ui::kit::StagePointer(in, c.k.at);
  if (f.Active) {
    if (c.hit(392, 90, 50, 18) || c.hit(721, -58, 18, 18)) return true;
    // A right click is claimed only while it has a spell to deselect.
    if (challengesCapture(c, f) || in.Pressed.Has(ui::key::Escape) || (Selected >= 0 && in.Right)) return true;
    // The party-lock icon lies left of the option icons' area: claimed
    // while it shows, so that its click does not also place the character.
    if (!f.Started) {
      return c.hit(545, -36, 200, 32) || c.hit(660, -60, 60, 21) || (partyLockShown(st) && c.hit(642, -57, 15, 15));
    }
    // The timeline grows leftwards from x = 742: a width of 68 claims x from 674 to 742, and a
    // hidden one leaves a box of no width.
    const double t = HideTimeline ? 0 : timelineWidth(f);
    if ((!ItemBar && c.hit(461, 53, 255, 65)) || c.hit(463, 94, 42, 24) || c.hit(742 - t, -67, t, 70)) return true;
    return timelineToggleHit(c, f);
  }
  if (browser.open) return true;
  if (!ownActor(st)) return false;
  if (in.Pressed.Has(keyF)) return true;
  if (hasFights(st) && c.hit(487, 59, 25, 25)) return true;
  return partyJoinHit(c, st);
}

void UI::points(const canvas& c, int64_t value, view::Colour colour, double x, double y) const {
  const std::string digits = std::to_string(value);
  // The numerals are drawn straight into the batch, so the point and the size are converted from
  // frame units here. When Centered returns false, the digits are drawn as plain text instead.
  const view::Point at = c.k.placed({x + 0.15, y - 9.2});
  if (numerals.Centered(*c.k.batch, digits, colour.R, colour.G, colour.B, colour.A, at.X, at.Y, 15 * c.k.at.Scale)) {
    return;
  }
  c.text(digits, colour, x - 0.395 * c.width(digits), y - 9, 24);
}

void UI::sceneryToggle(const canvas& c) {
  const bool hover = c.hit(721, -58, 18, 18);
  // Done before the icon and the tip are chosen, so both show the new mode in the frame of the
  // click.
  if (hover && c.in().Clicked) Scenery = Scenery.Next();
  if (Scenery.Value == 2) {
    tacticalIcon(c, 722, -55.5, 15);
  } else {
    const uint8_t t = Scenery.Value == 1 ? 255 : 120;
    c.tinted(tile("Eye2"), {t, t, t, t}, 722, -55.2, 15, 11.4);
  }
  if (hover) c.tip(Scenery.SceneryTip(), 722, -77);
}

void tacticalIcon(const canvas& c, double x, double y, double q) {
  const double a = x + q / 2, h = 0.8 * q;
  // Maps grid steps 0 to 2 onto a diamond q wide and 0.8 q high. For q = 15, (0, 0) is the top
  // corner, (2, 0) lies 7.5 right and 6 down, and (2, 2) is 12 below the top.
  auto grid = [&](double u, double v) { return view::Point{a + (u - v) * q / 4, y + (u + v) * h / 4}; };
  // The first corner is repeated at the end so that four segments close the outline.
  const view::Point corners[5] = {
      {a - q / 2, y + h / 2}, {a, y}, {a + q / 2, y + h / 2}, {a, y + h}, {a - q / 2, y + h / 2}};
  for (int i = 0; i < 4; ++i) {
    c.line({20, 17, 12, 255}, corners[i].X, corners[i].Y, corners[i + 1].X, corners[i + 1].Y, 2);
  }
  for (int j = 0; j < 2; ++j) {
    for (int k = 0; k < 2; ++k) {
      const view::Colour col = j == k ? view::Colour{171, 159, 113, 255} : view::Colour{98, 90, 64, 255};
      c.fill(col, grid(j, k + 1), grid(j, k), grid(j + 1, k), grid(j + 1, k + 1));
    }
  }
}

void UI::pointer(const canvas& c) const { c.pic(tile("TimelinePointer"), -2, -14.65, 34, pointerCropped ? 24 : 51.65); }

// Either is enough: a count without a list, or a list while the count is 0.
bool hasFights(const online::State& st) { return st.lobby().Count >= 1 || !st.lobby().Fights.empty(); }

int ShortcutSlot(const window::Input& in) {
  if (in.Keys.Has(ui::key::Shift) || in.Keys.Has(ui::key::Alt) || in.Pressed.Has(ui::key::Enter) ||
      in.Pressed.Has(ui::key::Escape) || in.Right || in.Clicked) {
    return -1;
  }
  const bool ctrl = in.Keys.Has(ui::key::Control);
  if (!ctrl && in.Pressed.Has(ui::key::Quote)) return 0;
  for (int k = 1; k <= 7; ++k) {
    // Ctrl selects the second row: Ctrl with 3 gives slot 10. The lowest digit wins when several
    // are pressed.
    if (in.Pressed.Has('0' + k)) return ctrl ? 7 + k : k;
  }
  return -1;
}

view::Point SlotPosition(int slot) {
  if (slot <= 0) return {487.1, 59};
  // Two rows of seven, by integer division: slot 9 is column 1 of row 1, at (546.35, 88.5).
  return {518.35 + 28 * ((slot - 1) % 7), 59.5 + 29 * ((slot - 1) / 7)};
}

// Boxes exclude their right and bottom edges, and the gaps between them belong to no slot: x = 545
// lies between slot 1, ending at 543.35, and slot 2, starting at 546.35.
int SlotAt(double x, double y) {
  for (int i = 0; i < 15; ++i) {
    const view::Point p = SlotPosition(i);
    if (x >= p.X && x < p.X + 25 && y >= p.Y && y < p.Y + 25) return i;
  }
  return -1;
}

bool endTurnKey(const window::Input& in, const std::string& custom) {
  // The equality covers both cases: with no custom name Ctrl must be held, with one it must not.
  // The name itself is not compared with the input; the key tested is End either way.
  return in.Pressed.Has(ui::key::End) && in.Keys.Has(ui::key::Control) == custom.empty() &&
         !in.Keys.Has(ui::key::Shift) && !in.Keys.Has(ui::key::Alt) && !in.Pressed.Has(ui::key::Escape) &&
         !in.Pressed.Has(ui::key::Enter);
}

}  // namespace fightui
