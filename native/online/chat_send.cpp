// The session's chat requests: typed text, linked items, the soul release,
// smileys, system notices, and the common one-packet sender with the
// session ignores.
#include <algorithm>

#include "internal/base/parse.h"
#include "native/online/catalogue.h"
#include "native/online/chat_request.h"
#include "native/online/session.h"

namespace online {

namespace {

constexpr size_t maxLinkedData = 4096;
const std::string_view downloadPrefix = "[System] Téléchargement ";

}  // namespace

// Reads the state, so mu must be held. An item with an id must still be carried, and the state's
// own record is returned, so its current effects are sent. An item without an id needs a logged
// line as proof only when it has effects.
base::Result<Item> Session::linkedItem(const Item& given) const {
  if (given.ID != 0) {
    const auto& items = state.Items;
    auto it = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.ID == given.ID; });
    // The end test must come before it is dereferenced. A given template of 0 means the caller
    // knows only the id, and the record is not compared.
    if (given.ID < 0 || it == items.end() || it->Quantity <= 0 ||
        (given.Template != 0 && (given.Template != it->Template || given.Effects != it->Effects))) {
      return base::Fail("Cet objet n’est plus disponible.");
    }
    return *it;
  }
  if (!given.Effects.empty() && !receivedChatItem(given)) return base::Fail("aperçu de recette invalide");
  return given;
}

base::Result<> Session::sendChatRequest(std::string_view packet) {
  std::lock_guard lock(mu);
  return sendChatLocked(packet);
}

// Runs with mu held, for callers such as SayWithLinks that must keep the lock from their own
// checks up to the send.
base::Result<> Session::sendChatLocked(std::string_view packet) {
  TRY(ended());
  if (loading) return base::Fail("changing maps");
  // A name ignored for the session is removed here and nothing is sent; any other name goes on to
  // the server.
  if (packet.starts_with("cI-")) {
    Chat& chat = state.chat();
    if (int at = chat.sessionIgnoreIndex(packet.substr(3)); at >= 0) {
      // Taken out before the erase destroys it. The line then shows the stored spelling, "Bob"
      // even when "BOB" was typed.
      std::string name = std::move(chat.SessionIgnores[size_t(at)]);
      chat.SessionIgnores.erase(chat.SessionIgnores.begin() + at);
      chat.appendMessage(information(name + " n'est plus ignoré(e) pour la session."), now());
      return {};
    }
  }
  if (packet.starts_with("BM")) {
    // The text between "BM" and the first bar: in "BMBob|salut|" the bar is at 5, so 3 characters
    // give "Bob".
    std::string_view to = packet.substr(2, packet.find('|') - 2);
    if (state.sessionIgnoreIndex(to) >= 0) {
      return base::Fail("Impossible d'envoyer un message à une personne ignorée.");
    }
  }
  return send(packet);
}

base::Result<> Session::Say(std::string_view text) {
  TRY_ASSIGN(std::string request, chatRequest(text));
  // Called without the lock, since each of the three routes takes mu itself. The soul release
  // cannot go straight out, because ReleaseSoul sends it only for a tomb.
  if (request == "GF") return ReleaseSoul();
  if (request.starts_with("eU")) return UseEmote(base::AtoiOr(request.substr(2), 0));
  return sendChatRequest(request);
}

base::Result<> Session::ReleaseSoul() {
  std::lock_guard lock(mu);
  TRY(ended());
  if (loading) return base::Fail("changing maps");
  auto self = state.Actors.find(state.Self);
  // The tomb is tested first, so it sends even when SoulReleased is set too. In the other cases
  // the player gets a local line and the call still succeeds.
  if (self != state.Actors.end() && self->second.Tomb) return sendChatLocked("GF");
  const bool ghost = self != state.Actors.end() && self->second.SoulReleased;
  std::string text = ghost ? noticeLabel("ERROR_ALREADY_A_GHOST", "Ton âme est déjà libre.")
                           : noticeLabel("ERROR_NOT_DEAD_AT_LEAST_FOR_NOW", "Tu es encore en vie.");
  target().chat().appendMessage(information(std::move(text), 1), now());
  return {};
}

base::Result<> Session::Smiley(int64_t n) {
  if (n < 1 || n > 15) return base::Fail("invalid smiley");
  std::lock_guard lock(mu);
  if (loading) return base::Fail("changing maps");
  return send("BS" + std::to_string(n));
}

void Session::UpdateNotice(std::string_view text) {
  std::lock_guard lock(mu);
  Chat& chat = target().chat();
  std::string full = "[System] " + std::string(text);
  if (!chat.Messages.empty() && full.starts_with(downloadPrefix)) {
    Message& last = chat.Messages.back();
    // Only the last line is replaced, so progress stays on one line until something else is
    // logged. Its entry in ReceivedAt is left as it was.
    if (last.Channel == "i" && last.Text.starts_with(downloadPrefix)) {
      last = information(std::move(full));
      return;
    }
  }
  chat.appendMessage(information(std::move(full)), now());
}

// The log itself is the record of what was seen, so an item stops matching once its line has been
// dropped.
bool Session::receivedChatItem(const Item& item) const {
  for (const Message& line : state.Messages) {
    for (const Item& linked : line.ItemLinks()) {
      if (linked.Template == item.Template && linked.Effects == item.Effects) return true;
    }
  }
  return false;
}

base::Result<> Session::SayWithLinks(std::string_view text, const std::vector<Item>& items) {
  if (items.empty()) return Say(text);
  TRY_ASSIGN(std::string request, chatRequest(text));
  // The default channel carries no item data, and commands that are not messages have nowhere to
  // put it.
  if (!request.starts_with("BM") || request.starts_with("BM*|")) {
    return base::Fail("ce canal n’accepte pas les liens vers des objets");
  }
  const std::string_view body = std::string_view(request).substr(request.find('|') + 1);
  if (!validMarkers(body, items.size())) return base::Fail("liens d’objets invalides");
  // Held until the packet is sent, so the items cannot change between the check and the send.
  std::lock_guard lock(mu);
  TRY(ended());
  if (loading) return base::Fail("changing maps");
  std::string data;
  for (const Item& given : items) {
    TRY_ASSIGN(Item used, linkedItem(given));
    // "!" separates the fields, so effects containing one would shift all that follows.
    if (used.Template <= 0 || used.Effects.find('!') != std::string::npos ||
        data.size() + used.Effects.size() > maxLinkedData) {
      return base::Fail("objet indisponible ou invalide");
    }
    // Template 512 with effects "64#1#0#0#" and then 99 without any give "512!64#1#0#0#!99!".
    if (!data.empty()) data += '!';
    data += std::to_string(used.Template) + "!" + used.Effects;
  }
  Message check;
  check.Text = std::string(body);
  check.itemData = data;
  // Reads the data back as a received line would be read, so links that ItemLinks cannot parse are
  // never sent. The size limit here covers the whole packet, not just the data.
  if (request.size() + data.size() > maxLinkedData || check.ItemLinks().empty()) {
    return base::Fail("liens d’objets invalides ou trop longs");
  }
  return sendChatLocked(request + data);
}

}  // namespace online
