// The game's side of the HUD: the input cascade, which asks each layer of
// the interface in its order (topmost first) what it takes of the input,
// and the banner's hooks that the world frame calls in its fixed order.
#include "cmd/native/game.h"
#include "cmd/native/session_requests.h"

base::Result<bool> game::input(const window::Input& in) {
  const ui::Stage s = ui::StageFor(in.Width, in.Height);
  ui.x = s.X;
  ui.y = s.Y;
  ui.z = s.Z;
  ui.timelineID = 0;
  ui.infoCaptured = false;
  const ui::Frame f = screenFrame();
  // A server notice takes the whole frame before anything else.
  if (serverDialogInput(in)) {
    owner.Take(&ui, ui::Everything);
    return true;
  }
  // The menu layer runs the sound panel's input itself.
  TRY_ASSIGN(const bool menuTook, menuInput(owner.For(&menu)));
  if (menuTook) {
    owner.Take(&menu, ui::Everything);
    return true;
  }
  owner.Take(&party, party.Wants(f));
  owner.Take(&ui, ui.Wants(f));
  if (scenery.open && sceneryInput(in)) return true;
  return false;
}

bool game::tradeOpened(const online::NPC&) { return false; }

void game::updateReveal(bool, const window::Input&) {}

base::Result<> game::addStaticHUD(view::Batch& b) {
  TRY(ui.panel.PrepareStatic(b, opt.cache, cat));
  return npc.PrepareStatic(b, opt.cache);
}

base::Result<> game::addHUD(view::Batch& b) {
  // Icons are counted as staged even without art, so that a missing icon
  // does not ask for a new atlas every frame.
  for (const auto& [cell, item] : state.GroundItems) ui.items.insert(item);
  for (const online::Item& item : state.Items) ui.items.insert(item.Template);
  for (const online::Spell& sp : state.Spells) ui.spells.insert(sp.ID);
  panelRequests = std::make_unique<sessionRequests>(session.get());
  ui.panel.Session = session ? panelRequests.get() : nullptr;
  ui.panel.GroundAt = [this](double px, double py) { return groundDropAt(px, py); };
  TRY(ui.panel.PrepareCharacter(b, opt.cache, state));
  // The NPC windows hand items to the recipe panel's hook, set by the chat.
  npc.InsertRecipe = [this](const std::vector<online::Item>& items) {
    if (ui.panel.InsertRecipe) ui.panel.InsertRecipe(items);
  };
  return npc.PrepareDynamic(b, opt.cache, cat, state);
}

void game::drawActorMenu() {}

void game::whisper(const std::string&) {}

void game::drawHUD(base::Time) {
  sessionRequests r(session.get());
  ui::Frame f = screenFrame();
  apply(ui.Frame(f, r, message));
  // The character windows but the chat-item viewer, which comes after the others.
  if (ui.panel.Kind.empty() || ui.panel.Kind == "chatItem") return;
  owner.Take(&ui.panel, ui.panel.Wants(f));
  apply(ui.panel.Frame(f, r));
  ui.panel.TakeTarget();
}

void game::drawCircleMenu() {}

void game::drawItemDialog() {}

void game::drawParty() {}
