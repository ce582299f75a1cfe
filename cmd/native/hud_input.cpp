// The HUD's input cascade: each frame it asks the interface's layers, from
// the most modal dialog down to the banner's buttons and keys, whether they
// take the frame's input; the first that does ends the walk. The layers of
// the circle, the actor menu, the chat log, the exchange chat,
// the quick bar and the item and level dialogs take nothing yet.
#include <cmath>

#include "cmd/native/game.h"
#include "cmd/native/session_requests.h"
#include "native/hud/chat_prompt.h"
#include "native/hud/layout.h"

namespace {

constexpr int64_t effectTab = 626;
constexpr int64_t effectSit = 627;
constexpr int64_t effectInvitation = 696;

// The layers still to come: each takes nothing.
bool jobLevelInput(game&, const window::Input&) { return false; }
bool captureItemDialog(game&) { return false; }
// The quick bar's cells on this frame's stage; the extended bar is hit only
// while no character window is open.
hud::QuickLayout quickLayout(const game& g) {
  const hud::WideBar& w = g.ui.gestures.wide;
  return {.at = g.ui.placement(),
          .barSize = g.menu.general.barSlots(),
          .wide = &w,
          .live = w.open && g.ui.panel.Kind.empty()};
}
bool wideOver(const game& g, double u, double o) { return quickLayout(g).over(u, o); }
bool modified(const window::Input& in) {
  return in.Keys.Has(window::key::Shift) || in.Keys.Has(window::key::Control) || in.Keys.Has(window::key::Alt);
}
bool quickDouble(game&, base::Time, double, double) { return false; }
// The actor menu as the game record holds it.
hud::ActorMenu actorMenuOf(const game& g) {
  hud::ActorMenu m;
  m.open(g.duelID, g.duelX, g.duelY);
  m.pressed = g.actorPress;
  return m;
}

void actorMenuInput(game& g, const window::Input& in) {
  hud::ActorMenu m = actorMenuOf(g);
  auto it = g.state.Actors.find(g.duelID);
  const online::Actor* a = it == g.state.Actors.end() ? nullptr : &it->second;
  const std::vector<hud::ActorAction> rows =
      a ? hud::actorActions(g.state, *a, g.objects.Skills.empty() ? nullptr : &g.objects) : std::vector<hud::ActorAction>{};
  sessionRequests r(g.session.get());
  const hud::ActorMenu::Outcome out =
      m.input(g.session ? &r : nullptr, a, rows, m.bounds(g.batch, rows, g.ui.z, double(in.Width), g.ui.y), in);
  g.duelID = m.actor;
  g.actorPress = m.pressed;
  if (!out.message.empty()) g.message = out.message;
  if (!out.whisper.empty()) g.whisper(out.whisper);
  if (out.talk && a) {
    if (auto res = g.npc.Open(g.session ? &r : nullptr, *a); !res) g.message = res.error().Message();
  }
}
bool circleMenuInput(game&, const window::Input&) { return false; }
bool quickGesture(game& g, base::Time now, double u, double o, const window::Input& in) {
  sessionRequests r(g.session.get());
  const hud::QuickContext c{.state = g.state,
                            .layout = quickLayout(g),
                            .frames = g.framesDrawn,
                            .itemTab = g.fight.ItemBar,
                            .selected = g.fight.Selected,
                            .mover = g.session ? &r : nullptr};
  const hud::QuickOutcome out = g.ui.gestures.gesture(c, now, u, o, in);
  if (!out.message.empty()) g.message = out.message;
  if (out.pointer) g.ui.infoCaptured = true;
  if (out.stopTyping) g.ui.typing = false;
  if (out.resetQuick) g.ui.quick = {};
  return out.taken;
}
bool circleHit(const game&, double, double) { return false; }
// The tab key, the tabs, B and clicks on the extended bar. The item keys
// and clicks wait for the inventory's shortcut actions.
bool quickInput(game& g, base::Time, double u, double o, const window::Input& in) {
  constexpr int64_t tabKey = 226;
  const bool key = in.Pressed.Has(tabKey) && !modified(in);
  const int tab = hud::quickTab(u, o);
  if ((in.Clicked && tab >= 0) || key) {
    g.fight.ItemBar = in.Clicked && tab >= 0 && !key ? tab == 1 : !g.fight.ItemBar;
    g.fight.Selected = -1;
    g.ui.quick = {};
    return true;
  }
  if (in.Pressed.Has(window::key::B) && !modified(in)) {
    g.ui.gestures.wide.open = !g.ui.gestures.wide.open;
    g.ui.gestures.wide.grab = false;
    g.menu.general.MovableBar = g.ui.gestures.wide.open;
    g.syncDisplay();
    return true;
  }
  if (in.Clicked && wideOver(g, u, o)) {
    g.ui.infoCaptured = true;
    return true;
  }
  return false;
}

bool within(double v, double from, double to) { return from <= v && v < to; }

// The shortcut keys in the order they are examined, with their windows.
struct shortcut {
  int64_t key;
  const char* kind;
};
constexpr shortcut shortcuts[] = {
    {window::key::C, "stats"}, {window::key::I, "items"}, {window::key::S, "spells"},
    {window::key::M, "map"},   {window::key::Q, "quests"},
};

}  // namespace

base::Result<bool> game::input(const window::Input& in) {
  const base::Time now = clock->Now();
  const fightFacts ff = fightFactsOf(state);
  const bool fighting = ff.active;
  const int64_t inviter = state.combat().Inviter;

  // 0. Frame reset and layout.
  ui.timelineID = 0;
  ui.infoCaptured = false;
  if (!fighting) ui.infos = {};
  const ui::Stage s = ui::StageFor(in.Width, in.Height);
  ui.x = s.X;
  ui.y = s.Y;
  ui.z = s.Z;
  ui.tab = -1;
  ui.took = -1;
  party.captured = false;
  const hud::Units at = hud::UnitsOf(s, double(in.X), double(in.Y));
  const double u = at.U, o = at.O, d = o + ui.chat.extra();
  const window::KeySet& pressed = in.Pressed;
  const bool escape = pressed.Has(window::key::Escape);
  const ui::Frame f = screenFrame();

  auto took = [this](int step, bool heart = false) {
    ui.took = step;
    if (heart) ui.heartPressed = false;
    return true;
  };

  // 1-5. The modal dialogs.
  if (serverDialogInput(in)) {
    owner.Take(&ui, ui::Everything);
    return took(1, true);
  }
  if (jobLevelInput(*this, in)) return took(2, true);
  if (captureItemDialog(*this)) {
    ui.typing = false;
    return took(3, true);
  }
  if (ui.panel.ItemOverlayOpen()) {
    ui.typing = false;
    return took(4, true);
  }
  if (ui.panel.QuestDialogOpen()) return took(5);

  // 6. The menus and the sound panel, whose input the menu layer runs.
  TRY_ASSIGN(const bool menuTook, menuInput(owner.For(&menu)));
  if (menuTook) {
    owner.Take(&menu, ui::Everything);
    return took(6);
  }

  // 7. The party list.
  if (session && partyInput(u, o + 427, in)) {
    party.captured = true;
    owner.Take(&party, ui::Everything);
    return took(7);
  }

  // 8. A waypoint window.
  if (atlasMap.TravelOpen(state)) {
    // A waypoint menu holds the frame's input: the world below sees none.
    owner.Take(&atlasMap, ui::Everything);
    ui.quantity = {};
    return took(8, true);
  }

  // 9. The quantity popup, kept only while what it asks for still holds.
  const bool npcActive = npc.Wants(f).Any();
  if (ui.quantity.Open()) {
    const bool keep = !npcActive && ((ui.panel.Kind == "items" && !fighting) ||
                                     (ui.panel.Kind == "stats" && !ff.started && state.Boost > 0));
    if (!keep) ui.quantity = {};
    return took(9);
  }

  // 10. The heart's press.
  const bool heartReleased = ui.heartPressed && !in.Left;
  if (!in.Left) ui.heartPressed = false;

  // 11. An aimed item.
  if (aim.ID != 0) {
    const bool onBanner = o >= 0 || wideOver(*this, u, o);
    if (in.Clicked && onBanner && inviter == 0 && aim.ID == ui.quick.lastID && fight.ItemBar &&
        quickDouble(*this, now, u, o)) {
      aim = {};
      return took(11);
    }
    if (escape || in.Right || fighting || state.npc().Active() || inviter != 0 || (onBanner && in.Clicked)) {
      aim = {};
      ui.quick = {};
      return took(11);
    }
    ui.took = 11;
    return o >= 0;
  }

  // 12-15. The menus over the map and the exchange windows.
  // The skill menu under the pointer keeps the click from the map.
  if (world && owner.Take(&scenery, scenery.Wants(f)).Pointer) return took(12);
  if (duelID != 0) {
    actorMenuInput(*this, in);
    return took(13);
  }
  if (ui.circle.menu) {
    circleMenuInput(*this, in);
    return took(14);
  }
  if (npcActive || social.Open) {
    if (social.Open) owner.Take(&social, ui::Everything);
    if (!social.Open) tradeChatInput(u, o, in);
    return took(15);
  }

  // 16. The world map: only M and its close button act.
  if (atlasMap.Open) {
    // The open map holds the frame's input: the world below sees none.
    owner.Take(&atlasMap, ui::Everything);
    if (pressed.Has(window::key::M) || (in.Clicked && within(u, 591, 620) && within(o, 10, 40))) {
      atlasMap.Open = false;
    }
    return took(16);
  }

  // 17. The inventory's search box.
  if (ui.panel.Searching() ||
      (ui.panel.Kind == "items" && in.Keys.Has(window::key::Control) && pressed.Has(window::key::F))) {
    ui.typing = false;
    return took(17);
  }

  // 18. Quick-bar gestures.
  if (!ui.popup.Open && !fight.ConfirmingLeave() && inviter == 0 && quickGesture(*this, now, u, o, in)) {
    return took(18);
  }

  // 20. The banner's header buttons: sit, chat size, emote popup.
  const bool panelOpen = !ui.panel.Kind.empty();
  const bool header = !panelOpen || o >= 0;
  if (in.Clicked && within(d, 5, 19) && header) {
    if (within(u, 41, 61) && !fighting && !ui.popup.Open) {
      if (session) {
        play(effectSit);
        sessionRequests r(session.get());
        if (auto res = r.UseEmote(1); !res) message = res.error().Message();
      } else {
        message = "Hors ligne";
      }
      return took(20);
    }
    if (within(u, 0, 19) && !ui.popup.Open) {
      ui.chat.resize(!ui.chat.expanded);
      return took(20);
    }
    if (within(u, 19, 39)) {
      ui.popup.Open = !ui.popup.Open;
      ui.panel.Close();
      ui.typing = false;
      return took(20);
    }
  }

  // 21-22. The emote popup and an open character window.
  if (ui.popup.Open) return took(21);
  if (panelOpen) {
    if (o < 0 && !(ui.typing && !in.Clicked && in.Wheel == 0)) return took(22);
    if (!ui.typing && escape) return took(22);
  }

  // 23. Escape stops typing, else opens the menu.
  if (escape) {
    if (ui.typing) {
      ui.typing = false;
      ui.draft.clear();
      ui.infoCaptured = true;
    } else if (!menu.open) {
      menu.open = true;
      menu.page = 0;
      menu.captured = true;
    }
    return took(23);
  }

  // 24-27. Mute toggles, the chat log, the heart, the circle.
  if (in.Clicked) {
    if (const int m = hud::MuteAt(u, d); m >= 0) {
      ui.muted[size_t(m)] = !ui.muted[size_t(m)];
      return took(24);
    }
  }
  if (chatScrollInput(u, o, in)) return took(25);
  if ((in.Clicked || heartReleased) && ui.HeartHit(batch, u, o, state.MaxHP)) {
    ui.heartPressed = in.Left;
    if (!in.Left) ui.heartMode = (ui.heartMode + 1) % 3;
    return took(26);
  }
  if (in.Right && !prev.Right && circleHit(*this, u, o)) {
    ui.circle.menu = true;
    ui.circle.menuX = double(in.X);
    ui.circle.menuY = double(in.Y);
    ui.typing = false;
    return took(27);
  }

  // 28-29. Typing on the prompt line.
  if (in.Clicked) ui.typing = within(u, 0, 356) && o >= 108;
  if (ui.typing) {
    ui.draft = hud::chatTyped(ui.draft, in.Text, pressed);
    if (pressed.Has(window::key::Enter)) sendDraft();
    return took(28);
  }
  if (pressed.Has(window::key::Enter)) {
    ui.typing = true;
    return took(29);
  }

  // 30-32. The quick bar, the chat size keys, the shortcut keys.
  if (quickInput(*this, now, u, o, in)) return took(30);
  if (pressed.Has(window::key::Add) || pressed.Has(window::key::Subtract)) {
    ui.chat.resize(pressed.Has(window::key::Add));
    return took(31);
  }
  for (const shortcut& k : shortcuts) {
    if (!pressed.Has(k.key)) continue;
    if (k.key == window::key::M) {
      ui.panel.Close();
      atlasMap.Open = true;
    } else {
      ui.panel.Kind = k.kind;
    }
    return took(32);
  }
  if (pressed.Has(window::key::J)) {
    ui.panel.ToggleJobs();
    return took(32);
  }

  // 33-34. Over the raised chat log, else above the banner: the world's.
  if (ui.chat.expanded && within(u, 0, 354) && d >= 5 && o < 0) return took(33);
  if (o < 0) return false;

  // 35-38. The banner's tabs and areas.
  ui.tab = hud::TabAt(u, o);
  if (in.Clicked && ui.tab >= 0) {
    play(effectTab);
    const hud::Tab& t = hud::Tabs[size_t(ui.tab)];
    if (ui.tab == hud::TabMap || ui.tab == hud::TabFriends) {
      ui.panel.Close();
      atlasMap.Open = ui.tab == hud::TabMap;
      social.Open = ui.tab == hud::TabFriends;
      if (social.Open) {
        ui.typing = false;
        ui.popup.Open = false;
      }
      return took(35);
    }
    if (t.kind.empty() || ui.panel.Kind == t.kind) {
      ui.panel.Close();
    } else {
      ui.panel.Kind = t.kind;
    }
    if (t.kind.empty()) message = std::string(t.label) + " : indisponible";
  }
  if (in.Clicked && within(u, 380, 455) && o < 110) ui.panel.Kind = "stats";
  if (!fighting && in.Clicked && within(u, 484, 716) && o >= 56 && o <= 116) ui.panel.Kind = "spells";
  return took(38);
}

bool game::partyAvailable() {
  const ui::Frame f = screenFrame();
  return !atlasMap.Open && !atlasMap.TravelOpen(state) && !social.Open && !npc.Wants(f).Any() &&
         !ui.quantity.Open() && ui.panel.Kind.empty() && !ui.popup.Open && !scenery.scenery.open && duelID == 0 &&
         aim.ID == 0 && !fight.ConfirmingLeave() && state.combat().Inviter == 0;
}

bool game::partyInput(double x, double y, const window::Input& in) {
  sessionRequests r(session.get());
  const hud::PartyContext c{.state = state, .available = partyAvailable(), .typing = ui.typing, .batch = &batch};
  const hud::PartyOutcome out = party.input(r, c, x, y, in);
  if (!out.message.empty()) message = out.message;
  if (out.ring) play(effectInvitation);
  if (out.stopTyping) ui.typing = false;
  if (out.openMap) {
    ui.panel.Close();
    atlasMap.Open = true;
  }
  if (!out.whisper.empty()) whisper(out.whisper);
  if (out.lockChanged) {
    r.SetFightGroupAutoLock(party.autoLock);
    syncDisplay();
  }
  return out.taken;
}

bool game::chatScrollInput(double u, double o, const window::Input& in) {
  hud::ChatPrompt::Outcome typed = ui.chat.prompt.input(ui.draft, ui.typing, u, o, in, !state.Party.Members.empty(),
                                                        [this] { return hud::chatNames(state); });
  if (!typed.message.empty()) message = typed.message;
  if (typed.consumed) return true;
  if (!ui.chat.onBar(u, o, in) && in.Clicked) {
    if (ui.chat.itemAt(u, o)) {
      ui.typing = false;
      ui.chat.dragging = false;
      return true;
    }
    if (auto [name, row] = ui.chat.linkAt(u, o, state.Name); row >= 0) {
      whisper(name);
      ui.chat.dragging = false;
      return true;
    }
  }
  return ui.chat.scrollInput(u, o, in);
}

void game::tradeChatInput(double u, double o, const window::Input& in) {
  const online::NPC& n = state.npc();
  const bool onPrompt = within(u, 0, 356) && o >= 108;
  const bool trade = n.Actor > 0 && (n.TradeInvite || n.PlayerTrade);
  const bool exchange = n.Craft.Open || n.CrafterList.Open || n.Coop.Open || n.Auction.Open;
  if (!trade && !(exchange && (ui.typing || (in.Clicked && onPrompt)))) return;
  const bool wasTyping = ui.typing;
  if (ui.typing || in.Pressed.Has(window::key::Enter)) ui.infoCaptured = true;
  if (chatScrollInput(u, o, in)) return;
  if (in.Clicked) ui.typing = onPrompt;
  if (!wasTyping) {
    if (in.Pressed.Has(window::key::Enter)) ui.typing = true;
    return;
  }
  if (!ui.typing) return;
  if (in.Pressed.Has(window::key::Escape)) {
    ui.draft.clear();
    ui.typing = false;
    return;
  }
  ui.draft = hud::chatTyped(ui.draft, in.Text, in.Pressed);
  if (in.Pressed.Has(window::key::Enter)) sendDraft();
}

window::Input game::panelInput(double o) const {
  window::Input in = prev;
  if (ui.typing || ui.infoCaptured) {
    in.Pressed.Clear();
    in.Text.clear();
  }
  auto blank = [&] {
    window::Input b;
    b.Width = in.Width;
    b.Height = in.Height;
    b.X = b.Y = -999;
    in = std::move(b);
  };
  if (ui.quantity.Open() || ui.itemDialog.yes || ui.itemDialog.cancelled) blank();
  if (o >= 0 && !ui.panel.ItemOverlayOpen()) in.Clicked = false;
  if (ui.circle.menu) blank();
  return in;
}

void game::sendDraft() {
  const bool blank = ui.draft.find_first_not_of(" \t") == std::string::npos;
  if (!blank) {
    if (session) {
      sessionRequests r(session.get());
      if (auto res = r.Say(ui.draft); !res) {
        message = res.error().Message();
        return;
      }
    } else {
      message = "Hors ligne";
    }
  }
  ui.typing = false;
  ui.draft.clear();
  ui.chat.scroll = 0;
}
