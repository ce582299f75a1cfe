// The windows of the world screen outside the HUD's input cascade, drawn
// once a frame after the HUD: at most one of the exclusive windows (actor
// menu, travel window, world map, contacts, NPC layer) by a fixed
// priority, else the fight screen with its companions.
#include "cmd/native/game.h"

namespace {

// The input of a window that must not react: no click, right button or
// keys, and the pointer far away.
window::Input blind(window::Input in) {
  in.Clicked = false;
  in.Right = false;
  in.Pressed.Clear();
  in.X = in.Y = -10000;
  return in;
}

}  // namespace

void game::drawWindows(bool panelOrPopup) {
  const window::Input& in = prev;
  online::Session* s = session.get();
  drawScenery();
  if (duelID != 0) {
    drawActorMenu();
    return;
  }
  const bool travel = atlasMap.TravelOpen(state);
  if (travel || atlasMap.Open) {
    if (travel) {
      atlasMap.DrawTravel(batch, cat, s, in, state);
    } else {
      atlasMap.Draw(batch, cat, in, state);
    }
    if (!atlasMap.Message.empty()) message = std::move(atlasMap.Message);
    atlasMap.Message.clear();
    return;
  }
  auto takeWhisper = [this](std::string& name) {
    if (name.empty()) return;
    std::string to = std::move(name);
    name.clear();
    whisper(to);
  };
  if (social.Open) {
    social.Draw(batch, s, in, state);
    takeWhisper(social.Whisper);
    return;
  }
  const online::Actor* self = nullptr;
  if (auto it = state.Actors.find(state.Self); it != state.Actors.end()) self = &it->second;
  if (npc.menu != 0 || state.npc().Active() || (self && self->Tomb && npc.soulAnswered != state.SoulRevision)) {
    window::Input npcIn = in;
    if (ui.panel.Kind == "chatItem") {
      npcIn = window::Input{};
      npcIn.Width = in.Width;
      npcIn.Height = in.Height;
      npcIn.X = npcIn.Y = -999;
    } else if (ui.infoCaptured) {
      npcIn.Pressed.Clear();
      npcIn.Text.clear();
    }
    npc.Draw(batch, cat, s, npcIn, state);
    takeWhisper(npc.Whisper);
    return;
  }

  const fightFacts f = fightFactsOf(state);
  const stage at = ui.placement();
  const bool panelOpen = !ui.panel.Kind.empty();
  if (!panelOrPopup && !panelOpen && !ui.popup.Open && !ui.typing && !fight.ConfirmingLeave() && ui.infos.ID != 0) {
    if (auto it = state.combat().Fighters.find(ui.infos.ID); it != state.combat().Fighters.end()) {
      auto [name, level] = FighterIdentity(cat, it->second);
      ui.panel.DrawPlayerInfos(ui.infos, batch, ui.buffs, name, level, at, in, it->second);
    }
  }
  const bool held = panelOrPopup || panelOpen || ui.popup.Open || ui.typing || ui.infoCaptured || ui.circle.menu;
  const window::Input fightIn = held ? blind(in) : in;
  fight.CustomEndTurn = bindings.codes[bindEndTurn] != 0 ? bindings.name(bindEndTurn) : "";
  fight.Draw(batch, cat, s, at, fightIn, state);
  if (fight.Selected >= 0 && f.started) {
    const std::string refusal = castRefusal(fight.Selected, state);
    if (!refusal.empty()) {
      fight.Selected = -1;
      if (in.Clicked || ShortcutSlot(in) >= 0) message = refusal;
    }
  }
  castPreview();
  if (target != 0 && f.started && fight.Selected < 0) fight.DrawFighter(batch, cat, target, at, state);
  if (!fight.Message.empty()) message = std::move(fight.Message);
  fight.Message.clear();
  if (!ui.panel.Message.empty()) message = std::move(ui.panel.Message);
  ui.panel.Message.clear();
}
