// The game's side of the banner: its art in each atlas rebuild, and its
// drawing with the windows that sit on it, in their fixed order. The input
// cascade is hud_input.cpp.
#include "cmd/native/game.h"
#include "cmd/native/session_requests.h"
#include "internal/base/log.h"
#include "native/hud/chat_prompt.h"
#include "native/hud/layout.h"
#include "native/online/contacts.h"

namespace {

constexpr int64_t effectInvitation = 696;

bool playerTrade(const online::NPC& n) { return n.Actor > 0 && (n.TradeInvite || n.PlayerTrade); }

}  // namespace

bool game::tradeOpened(const online::NPC& before) {
  const online::NPC& now = state.npc();
  // The checks are exclusive, in this order. The NPC windows' own resets
  // join here as those windows are built.
  bool opened = false;
  if (now.Auction.Open) {
    opened = !before.Auction.Open || before.Auction.Actor != now.Auction.Actor ||
             before.Auction.Selling != now.Auction.Selling;
  }
  if (!opened && now.Coop.Invite) {
    opened = !before.Coop.Invite || before.Coop.Peer != now.Coop.Peer || before.Coop.Incoming != now.Coop.Incoming;
  }
  if (!opened && now.Coop.Open) {
    opened = !before.Coop.Open || before.Coop.Peer != now.Coop.Peer || before.Coop.Skill != now.Coop.Skill;
  }
  if (!opened && now.CrafterList.Open) opened = !before.CrafterList.Open;
  if (!opened && now.Craft.Open) opened = !before.Craft.Open;
  if (opened) ui.typing = false;
  if (!opened && !(playerTrade(now) && !playerTrade(before))) return false;

  station.reset();
  ui.panel.Close();
  ui.popup.Open = false;
  ui.quantity = {};
  atlasMap.Open = false;
  social.Open = false;
  duelID = 0;
  scenery = {};
  aim = {};
  if (now.Incoming || (now.Coop.Invite && now.Coop.Incoming)) play(effectInvitation);
  return true;
}

void game::updateReveal(bool, const window::Input&) {}

base::Result<> game::addStaticHUD(view::Batch& b) {
  top.Prepare(b, opt.cache);
  party.Prepare(b, opt.cache);
  fight.Skins = &top.kit;
  TRY(ui.PrepareStatic(b, opt.cache));
  TRY(ui.panel.PrepareStatic(b, opt.cache, cat));
  TRY(fight.PrepareStatic(b, opt.cache));
  return npc.PrepareStatic(b, opt.cache);
}

base::Result<> game::addHUD(view::Batch& b) {
  int64_t gfx = 0;
  if (auto it = state.Actors.find(state.Self); it != state.Actors.end()) gfx = it->second.GFX;
  ui.PrepareDynamic(b, opt.cache, gfx, looks.selfSkin(state).colors, state);
  // Fighter art that cannot be made is left out; it never fails a build.
  (void)fight.PrepareFighters(b, opt.cache, state);
  panelRequests = std::make_unique<sessionRequests>(session.get());
  ui.panel.Session = session ? panelRequests.get() : nullptr;
  ui.panel.GroundAt = [this](double px, double py) { return groundDropAt(px, py); };
  ui.panel.ChooseBoost = [this](int64_t stat, int64_t limit) { chooseBoost(stat, limit); };
  // The compass and the world map do without art they cannot use; the
  // build goes on.
  TRY(social.Prepare(b, opt.cache));
  atlasMap.PrepareCompass(b, opt.cache);
  atlasMap.Prepare(b, opt.cache, cat, state);
  (void)atlasMap.PrepareMiniMap(b, opt.cache, state);
  ui.panel.MarkQuest = [this](int64_t map, int64_t x, int64_t y) { atlasMap.MarkQuest(map, x, y); };
  TRY(ui.panel.PrepareCharacter(b, opt.cache, state));
  // The NPC windows hand items to the recipe panel's hook, set by the chat.
  npc.InsertRecipe = [this](const std::vector<online::Item>& items) {
    if (ui.panel.InsertRecipe) ui.panel.InsertRecipe(items);
  };
  return npc.PrepareDynamic(b, opt.cache, cat, state);
}

void game::chooseBoost(int64_t stat, int64_t limit) {
  prev.Clicked = false;
  const hud::Units at = hud::UnitsOf(ui.placement(), double(prev.X), double(prev.Y));
  ui.quantity.Ask(
      limit,
      [this, stat, limit](int64_t n) {
        const ui::Frame f = screenFrame();
        if (!session || ui.panel.Kind != "stats" || fightFactsOf(state).started || npc.Wants(f).Any() ||
            state.Portail.Open || n < 1) {
          return;
        }
        if (std::min(state.Boost, limit) < n) return;
        if (auto r = session->BoostStatPoints(stat, n); !r) message = r.error().Message();
      },
      {at.U, at.O + 427});
}

void game::drawActorMenu() {
  auto it = state.Actors.find(duelID);
  if (it == state.Actors.end()) return;
  const std::vector<hud::ActorAction> rows =
      hud::actorActions(state, it->second, objects.Skills.empty() ? nullptr : &objects);
  hud::ActorMenu m;
  m.open(duelID, duelX, duelY);
  const window::Input& in = owner.Raw();
  m.draw(batch, ui.z, rows, m.bounds(batch, rows, ui.z, double(in.Width), ui.y), double(in.X), double(in.Y));
}

void game::whisper(const std::string& name) {
  // The name goes inside a chat command: one with a blank or a separator
  // would change the recipient or the command.
  if (!online::validContactName(name)) {
    message = "Nom de personnage invalide";
    return;
  }
  ui.draft = hud::chatReply(ui.draft, name);
  ui.typing = true;
}

void game::drawHUD(base::Time) {
  sessionRequests r(session.get());
  ui::Frame f = screenFrame();
  const online::Actor* self = nullptr;
  if (auto it = state.Actors.find(state.Self); it != state.Actors.end()) self = &it->second;
  const hud::BannerView v{.message = message,
                          .online = bool(session),
                          .chat = {.timestamp = menu.general.Timestamp,
                                   .disableFilter = menu.general.DisableFilter,
                                   .disableTalkingItems = menu.general.DisableTalkingItems},
                          .fighting = fightFactsOf(state).active,
                          .mapInfos = true,
                          .ghost = self && self->SoulReleased};
  apply(ui.Frame(f, r, v));
  if (ui.gestures.wide.open && ui.panel.Kind.empty()) {
    const hud::QuickLayout l{
        .at = ui.placement(), .barSize = menu.general.barSlots(), .wide = &ui.gestures.wide, .live = true};
    const hud::Units at = hud::UnitsOf(ui.placement(), double(f.In.X), double(f.In.Y));
    const std::string_view tip = hud::drawWide(batch, l, fight.ItemBar, ui.gestures.wide.grab, at.U, at.O);
    if (!tip.empty()) tooltip({std::string(tip)}, double(f.In.X), double(f.In.Y) - 8);
  }
  if (state.Portail.Open) return;
  // The character windows but the chat-item viewer, which comes after the others.
  if (ui.panel.Kind.empty() || ui.panel.Kind == "chatItem") return;
  owner.Take(&ui.panel, ui.panel.Wants(f));
  apply(ui.panel.Frame(f, r));
  if (const online::Item t = ui.panel.TakeTarget(); t.ID > 0 && !fightFactsOf(state).active) aim = t;
}

void game::drawTopControls() {
  const window::Input& in = owner.Raw();
  const bool inGame = bool(session);
  top.Draw(batch, hud::TopControlAt(in, inGame, menu.captured || audioUI.captured), in, false, inGame);
}

void game::drawCircleMenu() {}

void game::drawItemDialog() {}

void game::drawParty() {
  const window::Input& in = owner.Raw();
  const hud::PartyContext c{.state = state, .available = partyAvailable(), .typing = ui.typing, .batch = &batch};
  const hud::Units at = hud::UnitsOf(ui.placement(), double(in.X), double(in.Y));
  // A layer above that holds the pointer leaves the column nothing to hover.
  const bool pointer = owner.Pointer(&party);
  party.Draw(batch, ui.placement(), c, pointer ? at.U : -999, pointer ? at.O + 427 : -999, double(in.Width));
}
