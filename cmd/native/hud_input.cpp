// The HUD's input cascade: each frame it asks the interface's layers of the
// table below, from the most modal dialog down to the banner's buttons and
// keys, whether they take the frame's input; the first that does ends the
// walk, and the record it names holds the input for the windows drawn after.
#include "cmd/native/hud_input.h"

#include <cmath>
#include <span>

#include "cmd/native/actor_popup.h"
#include "cmd/native/banner_circle.h"
#include "cmd/native/chat_line.h"
#include "cmd/native/display_settings.h"
#include "cmd/native/hud_cascade.h"
#include "cmd/native/hud_host.h"
#include "cmd/native/hud_screen.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/item_dialogs.h"
#include "cmd/native/menu_host.h"
#include "cmd/native/quick_bar_game.h"
#include "cmd/native/server_dialog.h"
#include "native/online/requests.h"
#include "native/hud/chat_prompt.h"
#include "native/hud/layout.h"

namespace {

constexpr int64_t effectTab = 626;
constexpr int64_t effectSit = 627;
constexpr int64_t effectInvitation = 696;

void actorMenuInput(cascadeGame& g, const window::Input& in) {
  online::AllRequests& sets = online::RequestSets(g.session.get());
  const actorPopup::taken t =
      g.actorMenu.take(g.session ? &sets : nullptr, g.state, g.objects, g.batch, g.ui.z, g.ui.y, in);
  if (!t.out.message.empty()) g.message = t.out.message;
  if (!t.out.whisper.empty()) g.chat.whisper(t.out.whisper);
  if (t.out.talk && t.actor) {
    npcui::Requests windows{sets, sets, sets, sets, sets, sets, sets, sets, sets, sets};
    if (auto res = g.npc.Open(g.session ? &windows : nullptr, *t.actor); !res) g.message = res.error().Message();
  }
}
bool within(double v, double from, double to) { return from <= v && v < to; }

// The shortcut keys in the order they are examined, with their windows.
struct shortcut {
  int64_t key;
  const char* kind;
};
constexpr shortcut shortcuts[] = {
    {window::key::C, "stats"}, {window::key::I, "items"},  {window::key::S, "spells"},
    {window::key::M, "map"},   {window::key::Q, "quests"},
};

// --- the layers, in the cascade's order ---

// The records that hold the input once their layer took it.
const void* bannerRecord(const cascadeGame& g) { return &g.ui; }
const void* menuRecord(const cascadeGame& g) { return &g.menu; }
const void* partyRecord(const cascadeGame& g) { return &g.ui.party; }
const void* mapRecord(const cascadeGame& g) { return &g.atlasMap; }
const void* quantityRecord(const cascadeGame& g) { return &g.ui.quantity; }
const void* sceneryRecord(const cascadeGame& g) { return &g.scenery; }
const void* circleRecord(const cascadeGame& g) { return &g.ui.circle; }
const void* panelRecord(const cascadeGame& g) { return &g.ui.panel; }
const void* infosRecord(const cascadeGame& g) { return &g.ui.infos; }
const void* fightRecord(const cascadeGame& g) { return &g.fight; }
const void* socialRecord(const cascadeGame& g) { return &g.social; }

hudAnswer answer(bool taken) { return taken ? hudAnswer::taken : hudAnswer::pass; }

// The modal dialogs.
base::Result<hudAnswer> serverNotice(cascadeGame& g, hudCascade&, const window::Input& in) {
  return answer(serverDialogInput(g.ui.serverDialog, g.state.Dialog, g.batch, in));
}
base::Result<hudAnswer> levelDialog(cascadeGame& g, hudCascade&, const window::Input& in) {
  return answer(g.dialogs.levelInput(in));
}
base::Result<hudAnswer> itemDialog(cascadeGame& g, hudCascade&, const window::Input&) {
  if (!g.dialogs.capture()) return hudAnswer::pass;
  g.ui.typing = false;
  return hudAnswer::taken;
}
bool overlayUp(cascadeGame& g, const hudCascade&) { return g.ui.panel.ItemOverlayOpen(); }
base::Result<hudAnswer> stopTyping(cascadeGame& g, hudCascade&, const window::Input&) {
  g.ui.typing = false;
  return hudAnswer::taken;
}
bool questDialogUp(cascadeGame& g, const hudCascade&) { return g.ui.panel.QuestDialogOpen(); }
base::Result<hudAnswer> hold(cascadeGame&, hudCascade&, const window::Input&) { return hudAnswer::taken; }

// The menus and the sound panel, whose input the menu layer runs.
base::Result<hudAnswer> mainMenu(cascadeGame& g, hudCascade&, const window::Input&) {
  return answer(g.menuInput.wants());
}

bool online(cascadeGame& g, const hudCascade&) { return g.session != nullptr; }
// The party list; what it asks goes to the chat, the world map, the status
// line and the display preferences.
base::Result<hudAnswer> partyList(cascadeGame& g, hudCascade&, const window::Input& in) {
  online::AllRequests& r = online::RequestSets(g.session.get());
  const hud::PartyOutcome out = g.ui.party.take(r, partyScreen(g.hudView), in);
  if (!out.message.empty()) g.message = out.message;
  if (out.ring) g.play(effectInvitation);
  if (out.stopTyping) g.ui.typing = false;
  if (out.openMap) {
    g.ui.panel.Close();
    g.atlasMap.Open = true;
  }
  if (!out.whisper.empty()) g.chat.whisper(out.whisper);
  if (out.lockChanged) {
    r.SetFightGroupAutoLock(g.ui.party.autoLock);
    g.display.sync();
  }
  return answer(out.taken);
}

// A waypoint menu holds the frame's input: the world below sees none.
bool travelUp(cascadeGame& g, const hudCascade&) { return g.atlasMap.TravelOpen(g.state); }
base::Result<hudAnswer> travel(cascadeGame& g, hudCascade&, const window::Input&) {
  g.ui.quantity = {};
  return hudAnswer::taken;
}

// The quantity popup, kept only while what it asks for still holds.
bool quantityUp(cascadeGame& g, const hudCascade&) { return g.ui.quantity.Open(); }
base::Result<hudAnswer> quantity(cascadeGame& g, hudCascade& c, const window::Input&) {
  const bool keep = !c.npcActive && ((g.ui.panel.Kind == "items" && !c.ff.active) ||
                                     (g.ui.panel.Kind == "stats" && !c.ff.started && g.state.Boost > 0));
  if (!keep) g.ui.quantity = {};
  return hudAnswer::taken;
}

// The heart's press is noted under the modal layers; it takes nothing.
base::Result<hudAnswer> heartPress(cascadeGame& g, hudCascade& c, const window::Input& in) {
  c.heartReleased = g.ui.heartPressed && !in.Left;
  if (!in.Left) g.ui.heartPressed = false;
  return hudAnswer::pass;
}

// An aimed item: a double click on its own shortcut uses it, a click on
// the banner, Escape, the right button or a fight drop it, and a click on
// the map is the world's, which uses the item there.
bool aimUp(cascadeGame& g, const hudCascade&) { return g.aim.ID != 0; }
base::Result<hudAnswer> aimedItem(cascadeGame& g, hudCascade& c, const window::Input& in) {
  const bool onBanner = c.o >= 0 || wideOver(g.quickBar, c.u, c.o);
  if (in.Clicked && onBanner && c.inviter == 0 && g.aim.ID == g.ui.quick.lastID && g.fight.ItemBar &&
      quickDouble(g.quickBar, c.now, c.u, c.o)) {
    g.aim = {};
    return hudAnswer::taken;
  }
  if (c.escape || in.Right || c.ff.active || g.state.npc().Active() || c.inviter != 0 || (onBanner && in.Clicked)) {
    g.aim = {};
    g.ui.quick = {};
    return hudAnswer::taken;
  }
  return c.o >= 0 ? hudAnswer::taken : hudAnswer::world;
}

// The menus over the map and the exchange windows. The skill menu under
// the pointer keeps the click from the map.
bool sceneryUp(cascadeGame& g, const hudCascade&) { return g.world && g.scenery.Wants(g.host.screenFrame()).Pointer; }
bool actorMenuUp(cascadeGame& g, const hudCascade&) { return g.actorMenu.actor != 0; }
base::Result<hudAnswer> actorMenu(cascadeGame& g, hudCascade&, const window::Input& in) {
  actorMenuInput(g, in);
  return hudAnswer::taken;
}
bool circleMenuUp(cascadeGame& g, const hudCascade&) { return g.ui.circle.menu; }
base::Result<hudAnswer> circleMenu(cascadeGame& g, hudCascade&, const window::Input& in) {
  g.circle.menuInput(in);
  return hudAnswer::taken;
}
bool contactsUp(cascadeGame& g, const hudCascade&) { return g.social.Open; }
// Over an exchange window the chat stays usable.
bool exchangeUp(cascadeGame&, const hudCascade& c) { return c.npcActive; }
base::Result<hudAnswer> exchangeChat(cascadeGame& g, hudCascade& c, const window::Input& in) {
  g.chat.tradeInput(c.u, c.o, in);
  return hudAnswer::taken;
}

// The world map: only M and its close button act.
bool worldMapUp(cascadeGame& g, const hudCascade&) { return g.atlasMap.Open; }
base::Result<hudAnswer> worldMap(cascadeGame& g, hudCascade& c, const window::Input& in) {
  if (in.Pressed.Has(window::key::M) || (in.Clicked && within(c.u, 591, 620) && within(c.o, 10, 40))) {
    g.atlasMap.Open = false;
  }
  return hudAnswer::taken;
}

// The inventory's search box.
bool searchUp(cascadeGame& g, const hudCascade&) { return g.ui.panel.Searching() || g.ui.panel.Kind == "items"; }
base::Result<hudAnswer> search(cascadeGame& g, hudCascade&, const window::Input& in) {
  if (!g.ui.panel.Searching() && !(in.Keys.Has(window::key::Control) && in.Pressed.Has(window::key::F))) {
    return hudAnswer::pass;
  }
  g.ui.typing = false;
  return hudAnswer::taken;
}

// The quick-bar gestures, while no popup, leave question or invitation
// stands in their way.
bool gesturesUp(cascadeGame& g, const hudCascade& c) {
  return !g.ui.popup.Open && !g.fight.ConfirmingLeave() && c.inviter == 0;
}
base::Result<hudAnswer> gestures(cascadeGame& g, hudCascade& c, const window::Input& in) {
  c.gesturesRan = true;
  return answer(quickGesture(g.quickBar, c.now, c.u, c.o, in));
}

// The player information window, then the fight screen's windows, while
// nothing of the banner is in use.
bool bannerIdle(cascadeGame& g, const hudCascade&) {
  return !g.ui.typing && g.ui.panel.Kind.empty() && !g.ui.popup.Open;
}
base::Result<hudAnswer> playerInfos(cascadeGame& g, hudCascade& c, const window::Input& in) {
  return answer(!g.fight.ConfirmingLeave() && g.ui.infos.Capture(c.stage, in, g.state.combat()));
}
base::Result<hudAnswer> fightWindows(cascadeGame& g, hudCascade& c, const window::Input& in) {
  const ui::Stage& s = c.stage;
  if (!g.fight.Captures(s.X, s.Y, s.Z, in, g.state)) return hudAnswer::pass;
  g.ui.timelineID = g.fight.TimelineTarget(s.X, s.Y, s.Z, in, g.state.combat());
  return hudAnswer::taken;
}

// The banner's header buttons: sit, chat size, emote popup.
base::Result<hudAnswer> headerButtons(cascadeGame& g, hudCascade& c, const window::Input& in) {
  const bool header = g.ui.panel.Kind.empty() || c.o >= 0;
  if (!in.Clicked || !within(c.d, 5, 19) || !header) return hudAnswer::pass;
  if (within(c.u, 41, 61) && !c.ff.active && !g.ui.popup.Open) {
    if (g.session) {
      g.play(effectSit);
      if (auto res = online::RequestSets(g.session.get()).UseEmote(1); !res) g.message = res.error().Message();
    } else {
      g.message = "Hors ligne";
    }
    return hudAnswer::taken;
  }
  if (within(c.u, 0, 19) && !g.ui.popup.Open) {
    g.ui.chat.resize(!g.ui.chat.expanded);
    return hudAnswer::taken;
  }
  if (within(c.u, 19, 39)) {
    g.ui.popup.Open = !g.ui.popup.Open;
    g.ui.panel.Close();
    g.ui.typing = false;
    return hudAnswer::taken;
  }
  return hudAnswer::pass;
}

// The emote popup takes every other click; it holds what it wants.
bool popupUp(cascadeGame& g, const hudCascade&) { return g.ui.popup.Open; }
base::Result<hudAnswer> popup(cascadeGame& g, hudCascade&, const window::Input&) {
  g.owner.Take(&g.ui.popup, g.ui.popup.Wants(g.host.screenFrame()));
  return hudAnswer::taken;
}

// An open character window holds the pointer above the banner, but typed
// keys reach the chat; Escape is its own.
bool panelUp(cascadeGame& g, const hudCascade&) { return !g.ui.panel.Kind.empty(); }
base::Result<hudAnswer> characterWindow(cascadeGame& g, hudCascade& c, const window::Input& in) {
  if (c.o < 0 && !(g.ui.typing && !in.Clicked && in.Wheel == 0)) {
    // The keys stay the prompt's while it is typed in.
    if (g.ui.typing) g.owner.Take(&g.ui, ui::KeysOnly);
    return hudAnswer::taken;
  }
  return answer(!g.ui.typing && c.escape);
}

// Escape stops typing, else opens the menu.
bool escapeUp(cascadeGame&, const hudCascade& c) { return c.escape; }
base::Result<hudAnswer> escape(cascadeGame& g, hudCascade&, const window::Input&) {
  if (g.ui.typing) {
    g.ui.typing = false;
    g.ui.draft.clear();
    g.ui.chat.draftItems.clear();
    // The keys that ended the typing are no window's.
    g.owner.Take(&g.ui, ui::KeysOnly);
  } else if (!g.menu.open) {
    g.menu.open = true;
    g.menu.page = 0;
    // The Escape that opened the menu is not its own to close it with.
    g.owner.Take(&g.ui, ui::KeysOnly);
    g.owner.Take(&g.menu, ui::Everything);
  }
  return hudAnswer::taken;
}

// Mute toggles, the chat log, the heart, the circle.
base::Result<hudAnswer> mute(cascadeGame& g, hudCascade& c, const window::Input& in) {
  if (!in.Clicked) return hudAnswer::pass;
  const int m = hud::MuteAt(c.u, c.d);
  if (m < 0) return hudAnswer::pass;
  g.ui.muted[size_t(m)] = !g.ui.muted[size_t(m)];
  return hudAnswer::taken;
}
base::Result<hudAnswer> chatLog(cascadeGame& g, hudCascade& c, const window::Input& in) {
  return answer(g.chat.scrollInput(c.u, c.o, in));
}
base::Result<hudAnswer> heart(cascadeGame& g, hudCascade& c, const window::Input& in) {
  if (!(in.Clicked || c.heartReleased) || !g.ui.HeartHit(g.batch, c.u, c.o, g.state.MaxHP)) return hudAnswer::pass;
  g.ui.heartPressed = in.Left;
  if (!in.Left) g.ui.heartMode = (g.ui.heartMode + 1) % 3;
  return hudAnswer::taken;
}
base::Result<hudAnswer> circle(cascadeGame& g, hudCascade& c, const window::Input& in) {
  if (!in.Right || g.prev.Right || !g.circle.hit(c.u, c.o)) return hudAnswer::pass;
  g.ui.circle.menu = true;
  g.ui.circle.menuX = double(in.X);
  g.ui.circle.menuY = double(in.Y);
  g.ui.typing = false;
  // The menu that opened holds the rest of the frame.
  g.owner.Take(&g.ui.circle, ui::Everything);
  return hudAnswer::taken;
}

// Typing on the prompt line: a click there starts it, one elsewhere ends
// it; Enter sends the draft, or starts typing.
// The frame's typing, clicks and Enter are taken in the order they came.
base::Result<hudAnswer> prompt(cascadeGame& g, hudCascade& c, const window::Input& in) {
  const bool wasTyping = g.ui.typing;
  const bool enter = hud::typeDraft(g.ui.draft, g.ui.typing, within(c.u, 0, 356) && c.o >= 108, in);
  if (wasTyping || g.ui.typing) g.chat.trimDraft();
  if (!g.ui.typing) return hudAnswer::pass;
  if (enter) g.chat.send();
  return hudAnswer::taken;
}
base::Result<hudAnswer> enter(cascadeGame& g, hudCascade&, const window::Input& in) {
  if (!in.Pressed.Has(window::key::Enter)) return hudAnswer::pass;
  g.ui.typing = true;
  return hudAnswer::taken;
}

// The quick bar, the chat size keys, the shortcut keys.
base::Result<hudAnswer> quickBar(cascadeGame& g, hudCascade& c, const window::Input& in) {
  return answer(quickInput(g.quickBar, c.now, c.u, c.o, in));
}
base::Result<hudAnswer> chatSizeKeys(cascadeGame& g, hudCascade&, const window::Input& in) {
  if (!in.Pressed.Has(window::key::Add) && !in.Pressed.Has(window::key::Subtract)) return hudAnswer::pass;
  g.ui.chat.resize(in.Pressed.Has(window::key::Add));
  return hudAnswer::taken;
}
base::Result<hudAnswer> shortcutKeys(cascadeGame& g, hudCascade&, const window::Input& in) {
  for (const shortcut& k : shortcuts) {
    if (!in.Pressed.Has(k.key)) continue;
    if (k.key == window::key::M) {
      g.ui.panel.Close();
      g.atlasMap.Open = true;
    } else {
      g.ui.panel.Kind = k.kind;
    }
    return hudAnswer::taken;
  }
  if (!in.Pressed.Has(window::key::J)) return hudAnswer::pass;
  g.ui.panel.ToggleJobs();
  return hudAnswer::taken;
}

// Over the raised chat log, else above the banner: the world's.
base::Result<hudAnswer> raisedChat(cascadeGame& g, hudCascade& c, const window::Input&) {
  return answer(g.ui.chat.expanded && within(c.u, 0, 354) && c.d >= 5 && c.o < 0);
}
base::Result<hudAnswer> aboveBanner(cascadeGame&, hudCascade& c, const window::Input&) {
  return c.o < 0 ? hudAnswer::world : hudAnswer::pass;
}

// The banner's tabs and areas take what is left.
base::Result<hudAnswer> tabs(cascadeGame& g, hudCascade& c, const window::Input& in) {
  g.ui.tab = hud::TabAt(c.u, c.o);
  if (in.Clicked && g.ui.tab >= 0) {
    g.play(effectTab);
    const hud::Tab& t = hud::Tabs[size_t(g.ui.tab)];
    if (g.ui.tab == hud::TabMap || g.ui.tab == hud::TabFriends) {
      g.ui.panel.Close();
      g.atlasMap.Open = g.ui.tab == hud::TabMap;
      if (g.ui.tab == hud::TabFriends) {
        g.social.Show();
        g.ui.typing = false;
        g.ui.popup.Open = false;
      } else {
        g.social.close();
      }
      return hudAnswer::taken;
    }
    if (t.kind.empty() || g.ui.panel.Kind == t.kind) {
      g.ui.panel.Close();
    } else {
      g.ui.panel.Kind = t.kind;
    }
    if (t.kind.empty()) g.message = std::string(t.label) + " : indisponible";
  }
  if (in.Clicked && within(c.u, 380, 455) && c.o < 110) g.ui.panel.Kind = "stats";
  if (!c.ff.active && in.Clicked && within(c.u, 484, 716) && c.o >= 56 && c.o <= 116) g.ui.panel.Kind = "spells";
  return hudAnswer::taken;
}

constexpr hudLayer layers[] = {
    {.name = "server notice",
     .input = serverNotice,
     .holder = bannerRecord,
     .holds = ui::Everything,
     .endsHeartPress = true},
    {.name = "level dialog",
     .input = levelDialog,
     .holder = bannerRecord,
     .holds = ui::Everything,
     .endsHeartPress = true},
    {.name = "item dialog",
     .input = itemDialog,
     .holder = quantityRecord,
     .holds = ui::Everything,
     .endsHeartPress = true},
    {.name = "chat item overlay",
     .up = overlayUp,
     .input = stopTyping,
     .holder = panelRecord,
     .holds = ui::Everything,
     .endsHeartPress = true},
    {.name = "quest dialog", .up = questDialogUp, .input = hold, .holder = panelRecord, .holds = ui::Everything},
    {.name = "menu", .input = mainMenu, .holder = menuRecord, .holds = ui::Everything},
    {.name = "party", .up = online, .input = partyList, .holder = partyRecord, .holds = ui::Everything},
    {.name = "travel",
     .up = travelUp,
     .input = travel,
     .holder = mapRecord,
     .holds = ui::Everything,
     .endsHeartPress = true},
    {.name = "quantity popup", .up = quantityUp, .input = quantity, .holder = quantityRecord, .holds = ui::Everything},
    {.name = "heart press", .input = heartPress},
    {.name = "aimed item", .up = aimUp, .input = aimedItem},
    {.name = "scenery menu", .up = sceneryUp, .input = hold, .holder = sceneryRecord, .holds = ui::Everything},
    {.name = "actor menu", .up = actorMenuUp, .input = actorMenu},
    {.name = "circle menu", .up = circleMenuUp, .input = circleMenu, .holder = circleRecord, .holds = ui::Everything},
    {.name = "contacts", .up = contactsUp, .input = hold, .holder = socialRecord, .holds = ui::Everything},
    {.name = "exchange", .up = exchangeUp, .input = exchangeChat},
    {.name = "world map", .up = worldMapUp, .input = worldMap, .holder = mapRecord, .holds = ui::Everything},
    {.name = "inventory search", .up = searchUp, .input = search, .holder = panelRecord, .holds = ui::Everything},
    {.name = "quick gestures", .up = gesturesUp, .input = gestures},
    {.name = "player infos", .up = bannerIdle, .input = playerInfos, .holder = infosRecord, .holds = ui::Everything},
    {.name = "fight windows", .up = bannerIdle, .input = fightWindows, .holder = fightRecord, .holds = ui::Everything},
    {.name = "header buttons", .input = headerButtons},
    {.name = "emote popup", .up = popupUp, .input = popup},
    {.name = "character window",
     .up = panelUp,
     .input = characterWindow,
     .holder = panelRecord,
     .holds = ui::Everything},
    {.name = "escape", .up = escapeUp, .input = escape},
    {.name = "mute", .input = mute},
    {.name = "chat log", .input = chatLog},
    {.name = "heart", .input = heart},
    {.name = "circle", .input = circle},
    {.name = "prompt", .input = prompt, .holder = bannerRecord, .holds = ui::KeysOnly},
    {.name = "enter", .input = enter, .holder = bannerRecord, .holds = ui::KeysOnly},
    {.name = "quick bar", .input = quickBar},
    {.name = "chat size keys", .input = chatSizeKeys},
    {.name = "shortcut keys", .input = shortcutKeys},
    {.name = "raised chat", .input = raisedChat},
    {.name = "above the banner", .input = aboveBanner},
    {.name = "tabs", .input = tabs},
};

}  // namespace

std::span<const hudLayer> hudLayers() { return layers; }

base::Result<hudTake> cascadeInput(cascadeGame& g, const window::Input& in) {
  hudCascade c{.now = g.clock->Now(),
               .ff = world::fightFactsOf(g.state),
               .inviter = g.state.combat().Inviter,
               .stage = ui::StageFor(in.Width, in.Height)};
  // The frame's reset and the stage's layout.
  g.ui.timelineID = 0;
  if (!c.ff.active) g.ui.infos = {};
  g.ui.x = c.stage.X;
  g.ui.y = c.stage.Y;
  g.ui.z = c.stage.Z;
  g.ui.tab = -1;
  const hud::Units at = hud::UnitsOf(c.stage, double(in.X), double(in.Y));
  c.u = at.U;
  c.o = at.O;
  c.d = at.O + g.ui.chat.extra();
  c.escape = in.Pressed.Has(window::key::Escape);
  c.npcActive = g.npc.Wants(g.host.screenFrame()).Any();

  // Unless the quick gestures ran, a panel drag of a spell or consumable
  // heading for the bar is dropped, whichever layer takes the frame.
  struct dropDrag {
    cascadeGame& g;
    const bool& ran;
    ~dropDrag() {
      if (!ran) g.ui.panel.CancelShortcutDrag();
    }
  } const drop{g, c.gesturesRan};

  for (const hudLayer& l : layers) {
    if (l.up && !l.up(g, c)) continue;
    TRY_ASSIGN(const hudAnswer a, l.input(g, c, in));
    if (a == hudAnswer::pass) continue;
    if (l.holder) g.owner.Take(l.holder(g), l.holds);
    if (l.endsHeartPress) g.ui.heartPressed = false;
    return hudTake{&l, a == hudAnswer::taken};
  }
  return hudTake{};
}
