// The party requests of the session and the handling of an incoming
// invitation, with the automatic refusal of ignored inviters.
#include "internal/base/unicode.h"
#include "native/online/contacts.h"
#include "native/online/session.h"

namespace online {

namespace {

const char* const invalidMember = "membre du groupe invalide";

// Names are compared without regard to case, so "mal" matches an ignored contact "Mal". A contact
// of another kind, such as a friend, does not count.
bool ignored(const State& t, std::string_view name) {
  if (t.sessionIgnoreIndex(name) >= 0) return true;
  for (const Contact& c : t.Contacts) {
    if (c.Kind == "ignore" && base::EqualFold(c.Name, name)) return true;
  }
  return false;
}

}  // namespace

// Text that breaks a rule returns success and changes nothing, so the packet is passed over. The
// ignore test comes before the state is written: a refused inviter leaves no message line and no
// pending names, and a failed send is returned to the caller.
base::Result<> Session::partyInvitation(State& t, std::string_view text) {
  const size_t bar = text.find('|');
  if (bar == std::string_view::npos) return {};
  const std::string_view inviter = text.substr(0, bar), invitee = text.substr(bar + 1);
  if (!validContactName(inviter) || !validContactName(invitee) || base::EqualFold(inviter, invitee)) return {};
  const bool forMe = base::EqualFold(invitee, t.Name);
  if (forMe && ignored(t, inviter)) return send("PR");
  if (forMe) t.appendMessage(information(std::string(inviter) + " t'invite à rejoindre son groupe."), now());
  // Kept also when the invitation is not for the player, as in "Bob|Eve" sent by Bob himself;
  // IgnoreParty therefore checks the invitee again.
  t.Party.Inviter = std::string(inviter);
  t.Party.Invitee = std::string(invitee);
  return {};
}

base::Result<> Session::InviteParty(std::string_view name) {
  const std::string_view trimmed = base::TrimSpace(name);
  if (!validContactName(trimmed)) return base::Fail("nom de personnage invalide");
  return sendChatRequest("PI" + std::string(trimmed));
}

base::Result<> Session::AcceptParty() { return sendChatRequest("PA"); }
base::Result<> Session::DeclineParty() { return sendChatRequest("PR"); }
base::Result<> Session::LeaveParty() { return sendChatRequest("PV"); }
base::Result<> Session::RefreshParty() { return sendChatRequest("PW"); }

base::Result<> Session::KickParty(int64_t id) {
  if (id <= 0) return base::Fail(invalidMember);
  return sendChatRequest("PV" + std::to_string(id));
}

// 0 stops following, and since the "PF-" packet names a member, the id is read from the state:
// with Following at 9 the packet is "PF-9".
base::Result<> Session::FollowParty(int64_t id) {
  if (id < 0) return base::Fail(invalidMember);
  if (id > 0) return sendChatRequest("PF+" + std::to_string(id));
  int64_t following;
  {
    // Held for the read alone and released before the request is sent.
    std::lock_guard lock(mu);
    following = state.Party.Following;
  }
  if (following <= 0) return base::Fail("aucun membre suivi");
  return sendChatRequest("PF-" + std::to_string(following));
}

base::Result<> Session::FollowPartyAll(int64_t id, bool stop) {
  if (id <= 0) return base::Fail(invalidMember);
  return sendChatRequest((stop ? "PG-" : "PG+") + std::to_string(id));
}

// The name must match the pending inviter exactly, case included, and the invitation must be for
// the player.
base::Result<> Session::IgnoreParty(std::string_view name) {
  std::lock_guard lock(mu);
  State& t = state;
  const bool pending = validContactName(name) && name == t.Party.Inviter && !t.Name.empty() &&
                       base::EqualFold(t.Name, t.Party.Invitee) && !base::EqualFold(name, t.Name);
  if (!pending) return base::Fail("invitation indisponible");
  // A failed send returns here, so the inviter is not ignored and the invitation stays pending.
  TRY(sendChatLocked("PR"));
  const std::string who(name);
  t.SessionIgnores.push_back(who);
  t.appendMessage(information(who + " a été ignoré(e) pour la session."), now());
  t.Party.Inviter.clear();
  t.Party.Invitee.clear();
  return {};
}

}  // namespace online
