// The chat line: the draft's links, whispers, sending and the log's input.
#include "cmd/native/chat_line.h"

#include "cmd/native/session_requests.h"
#include "native/hud/chat_draft.h"
#include "native/hud/chat_prompt.h"
#include "native/hud/hud.h"
#include "native/online/contacts.h"

namespace {

// The range is half-open: within(u, 0, 356) accepts 0 and refuses 356.
bool within(double v, double from, double to) { return from <= v && v < to; }

}  // namespace

hud::ChatOptions chatLine::layoutOptions() {
  const menus::GeneralOptions& o = menu.general;
  const hud::ChatOptions now{.hideEffects = menu.screen.HideChatEffects,
                             .timestamp = o.Timestamp,
                             .disableFilter = o.DisableFilter,
                             .disableTalkingItems = o.DisableTalkingItems};
  if (now != chatShown) ui.chat.status.clear();
  // Stored only after the comparison: chatShown outlives this call, and storing first would make
  // each frame look unchanged.
  chatShown = now;
  return now;
}

void chatLine::installHooks() {
  // Both hooks capture this record's address, so it must stay in place for as long as the panel
  // can call them.
  ui.panel.InsertChatItem = [this](const online::Item& item) { appendLinks({item}); };
  ui.panel.InsertRecipe = [this](const std::vector<online::Item>& items) { appendLinks(items); };
}

void chatLine::trimDraft() { hud::trimDraftItems(ui.chat.draftItems, ui.draft, cat); }

void chatLine::appendLinks(const std::vector<online::Item>& items) {
  const hud::Pasted p = hud::appendChatLinks(ui.draft, ui.chat.draftItems, items, cat);
  // The message shows whether or not the paste was done, but only a done paste goes on to start
  // typing.
  if (!p.message.empty()) message = p.message;
  if (!p.done) return;
  ui.typing = true;
  ui.chat.prompt.restart();
}

std::pair<std::string, std::vector<online::Item>> chatLine::itemDraft() const {
  return hud::itemDraft(ui.draft, ui.chat.draftItems, cat);
}

void chatLine::whisper(const std::string& name) {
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

void chatLine::send() {
  // Empty, or spaces and tabs only. Such a draft is not sent, yet it still closes the line and is
  // cleared below.
  const bool blank = ui.draft.find_first_not_of(" \t") == std::string::npos;
  if (!blank) {
    if (session) {
      // A refused line stays as it is, links and typing included, for a
      // correction.
      auto [text, items] = itemDraft();
      if (auto res = requestSets(session.get()).SayWithLinks(text, items); !res) {
        message = res.error().Message();
        return;
      }
    } else {
      // Unlike a refused line, one typed offline falls through to the clearing below and is not
      // kept.
      message = "Hors ligne";
    }
  }
  ui.typing = false;
  ui.draft.clear();
  ui.chat.draftItems.clear();
  ui.chat.scroll = 0;
}

bool chatLine::linkInput(double u, double o, const window::Input& in) {
  if (!in.Clicked) return false;
  if (const hud::ChatItemHit* hit = ui.chat.itemAt(u, o)) {
    ui.panel.InspectChatItem(hit->item);
    ui.typing = false;
    return true;
  }
  // A negative row means that no sender name was hit.
  if (auto [name, row] = ui.chat.linkAt(u, o, state.Name); row >= 0) {
    whisper(name);
    return true;
  }
  return false;
}

bool chatLine::scrollInput(double u, double o, const window::Input& in) {
  trimDraft();
  hud::ChatPrompt::Outcome typed = ui.chat.prompt.input(ui.draft, ui.typing, u, o, in, !state.Party.Members.empty(),
                                                        [this] { return hud::chatNames(state); });
  if (!typed.message.empty()) message = typed.message;
  if (typed.consumed) return true;
  // The scroll bar comes first: a click on it is not tested against the links.
  if (!ui.chat.onBar(u, o, in) && linkInput(u, o, in)) {
    ui.chat.dragging = false;
    return true;
  }
  return ui.chat.scrollInput(u, o, in);
}

void chatLine::tradeInput(double u, double o, const window::Input& in) {
  const online::NPC& n = state.npc();
  const bool onPrompt = within(u, 0, 356) && o >= 108;
  const bool exchange = n.Craft.Open || n.CrafterList.Open || n.Coop.Open || n.Auction.Open;
  if (npc.Asking()) return;
  // A player trade passes straight through. The other exchange windows let the chat in only while
  // typing or on a click on the prompt, so with a workshop open and no typing, Enter alone stops
  // here.
  if (!playerTrade(n) && !(exchange && (ui.typing || (in.Clicked && onPrompt)))) return;
  // Read before scrollInput, which can change ui.typing. The Enter that starts typing then returns
  // below and does not also send the draft.
  const bool wasTyping = ui.typing;
  // The keys are claimed before the early return that follows, so the window underneath does not
  // act on them too. KeysOnly leaves the pointer out of the claim.
  if (ui.typing || in.Pressed.Has(window::key::Enter)) owner.Take(&ui, ui::KeysOnly);
  if (scrollInput(u, o, in)) return;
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
  // The typing may have broken a link, so the links are trimmed before send pairs them with the
  // text.
  trimDraft();
  if (enter) send();
}
