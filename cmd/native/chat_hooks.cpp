// The chat's operations of the game record: the draft's item links (the
// character panel's paste hooks, the trimming, the draft as sent), the
// whisper that readdresses the draft, sending, the chat log's layer of the
// input cascade, the chat while an exchange window holds the screen, and
// the hooks that reset the exchange windows as they open.
#include "cmd/native/game.h"
#include "cmd/native/hud_steps.h"
#include "cmd/native/session_requests.h"
#include "native/hud/chat_draft.h"
#include "native/hud/chat_prompt.h"
#include "native/online/contacts.h"

namespace {

constexpr int64_t effectInvitation = 696;

bool playerTrade(const online::NPC& n) { return n.Actor > 0 && (n.TradeInvite || n.PlayerTrade); }
bool within(double v, double from, double to) { return from <= v && v < to; }

}  // namespace

hud::ChatOptions chatLayoutOptions(game& g) {
  const menus::GeneralOptions& o = g.menu.general;
  const hud::ChatOptions now{.hideEffects = g.menu.screen.HideChatEffects,
                             .timestamp = o.Timestamp,
                             .disableFilter = o.DisableFilter,
                             .disableTalkingItems = o.DisableTalkingItems};
  if (now != g.ui.chatShown) g.ui.chat.status.clear();
  g.ui.chatShown = now;
  return now;
}

void game::installChatHooks() {
  ui.panel.InsertChatItem = [this](const online::Item& item) { insertChatItem(item); };
  ui.panel.InsertRecipe = [this](const std::vector<online::Item>& items) { appendChatLinks(items); };
}

void game::trimDraftItems() { hud::trimDraftItems(ui.chat.draftItems, ui.draft, cat); }

void game::appendChatLinks(const std::vector<online::Item>& items) {
  const hud::Pasted p = hud::appendChatLinks(ui.draft, ui.chat.draftItems, items, cat);
  if (!p.message.empty()) message = p.message;
  if (!p.done) return;
  ui.typing = true;
  ui.chat.prompt.restart();
}

void game::insertChatItem(const online::Item& item) { appendChatLinks({item}); }

std::pair<std::string, std::vector<online::Item>> game::itemDraft() {
  return hud::itemDraft(ui.draft, ui.chat.draftItems, cat);
}

base::Result<> game::sayChatDraft() {
  auto [text, items] = itemDraft();
  return requestSets(session.get()).SayWithLinks(text, items);
}

void game::whisper(const std::string& name) {
  // The name goes inside a chat command: one with a blank or a separator
  // would change the recipient or the command.
  if (!online::validContactName(name)) {
    message = "Nom de personnage invalide";
    return;
  }
  hud::whisperDraft(ui.draft, ui.chat.draftItems, name, cat);
  ui.typing = true;
  ui.chat.prompt.restart();
}

void game::sendDraft() {
  const bool blank = ui.draft.find_first_not_of(" \t") == std::string::npos;
  if (!blank) {
    if (session) {
      // A refused line stays as it is, links and typing included, for a
      // correction.
      if (auto res = sayChatDraft(); !res) {
        message = res.error().Message();
        return;
      }
    } else {
      message = "Hors ligne";
    }
  }
  ui.typing = false;
  ui.draft.clear();
  ui.chat.draftItems.clear();
  ui.chat.scroll = 0;
}

bool game::chatLinkInput(double u, double o, const window::Input& in) {
  if (!in.Clicked) return false;
  if (const hud::ChatItemHit* hit = ui.chat.itemAt(u, o)) {
    ui.panel.InspectChatItem(hit->item);
    ui.typing = false;
    return true;
  }
  if (auto [name, row] = ui.chat.linkAt(u, o, state.Name); row >= 0) {
    whisper(name);
    return true;
  }
  return false;
}

bool game::chatScrollInput(double u, double o, const window::Input& in) {
  trimDraftItems();
  hud::ChatPrompt::Outcome typed = ui.chat.prompt.input(ui.draft, ui.typing, u, o, in, !state.Party.Members.empty(),
                                                        [this] { return hud::chatNames(state); });
  if (!typed.message.empty()) message = typed.message;
  if (typed.consumed) return true;
  if (!ui.chat.onBar(u, o, in) && chatLinkInput(u, o, in)) {
    ui.chat.dragging = false;
    return true;
  }
  return ui.chat.scrollInput(u, o, in);
}

void game::tradeChatInput(double u, double o, const window::Input& in) {
  const online::NPC& n = state.npc();
  const bool onPrompt = within(u, 0, 356) && o >= 108;
  const bool exchange = n.Craft.Open || n.CrafterList.Open || n.Coop.Open || n.Auction.Open;
  if (npc.Asking()) return;
  if (!playerTrade(n) && !(exchange && (ui.typing || (in.Clicked && onPrompt)))) return;
  const bool wasTyping = ui.typing;
  if (ui.typing || in.Pressed.Has(window::key::Enter)) owner.Take(&ui, ui::KeysOnly);
  if (chatScrollInput(u, o, in)) return;
  if (!wasTyping) {
    if (in.Clicked) ui.typing = onPrompt;
    if (in.Pressed.Has(window::key::Enter)) ui.typing = true;
    return;
  }
  if (in.Pressed.Has(window::key::Escape)) {
    ui.draft.clear();
    ui.chat.draftItems.clear();
    ui.typing = false;
    return;
  }
  // The typing, clicks and Enter in the order they came: a click elsewhere
  // ends the typing after what was typed before it.
  const bool enter = hud::typeDraft(ui.draft, ui.typing, onPrompt, in);
  trimDraftItems();
  if (enter) sendDraft();
}

bool game::tradeOpened(const online::NPC& before) {
  const online::NPC& now = state.npc();
  // The checks are exclusive, in this order: a market that opens does not
  // also reset the co-op.
  bool opened = false;
  if (now.Auction.Open && (!before.Auction.Open || before.Auction.Actor != now.Auction.Actor ||
                           before.Auction.Selling != now.Auction.Selling)) {
    npc.ResetAuction();
    opened = true;
  } else if ((now.Coop.Invite && (!before.Coop.Invite || before.Coop.Peer != now.Coop.Peer ||
                                  before.Coop.Incoming != now.Coop.Incoming)) ||
             (now.Coop.Open &&
              (!before.Coop.Open || before.Coop.Peer != now.Coop.Peer || before.Coop.Skill != now.Coop.Skill))) {
    npc.ResetCoop();
    opened = true;
  } else if (now.CrafterList.Open && !before.CrafterList.Open) {
    npc.ResetRegistry();
    opened = true;
  } else if (now.Craft.Open && !before.Craft.Open) {
    npc.ResetWorkshop();
    opened = true;
  }
  if (opened) ui.typing = false;
  if (!opened && !(playerTrade(now) && !playerTrade(before))) return false;

  scene.station.reset();
  ui.panel.Close();
  ui.popup.Open = false;
  ui.quantity = {};
  atlasMap.Open = false;
  social.close();
  duelID = 0;
  scenery = {};
  aim = {};
  if (now.Incoming || (now.Coop.Invite && now.Coop.Incoming)) play(effectInvitation);
  return true;
}
