/*
 * Each step makes one blocking exchange with the login or game server and packs the outcome into a
 * loginReply: the connection that is left, if any, and the error, if any. Connections travel by
 * ownership: a listed realm goes into the server choice, whose roster goes into playing, creating,
 * deleting or naming, so a caller goes on only with what the reply holds. reopen joins the listing
 * and the choice for a kept account.
 */
#include "cmd/native/login_steps.h"

#include <chrono>

#include "cmd/native/saved_logins.h"
#include "cmd/native/signin.h"

void loginReply::close() {
  if (realm) realm->Close();
  if (roster) (void)roster->Close();
  if (game) (void)game->Close();
}

signinServices signinServices::Online() {
  return {[](std::string_view u, std::string_view p, bool service) { return online::ListServers(u, p, service); },
          [](std::string_view u, std::string_view p) { return online::SignInQuillane(u, p); }};
}

loginReply serverListStep(const signinServices& s, const std::string& user, base::Secret password, bool service) {
  loginReply r;
  auto realm = s.listServers(user, password.View(), service);
  password.Clear();
  if (realm) {
    r.realm = std::move(*realm);
  } else {
    r.err = realm.error();
  }
  return r;
}

loginReply serviceSignInStep(const signinServices& s, const std::string& user, base::Secret password) {
  loginReply r;
  auto sel = s.signInQuillane(user, password.View());
  password.Clear();
  if (sel) {
    r.roster = std::move(*sel);
  } else {
    r.err = sel.error();
  }
  return r;
}

loginReply serverChoiceStep(std::unique_ptr<online::Realm> realm, int64_t serverID) {
  auto choice = online::Realm::TryChoose(std::move(realm), serverID);
  loginReply r;
  // Both connections and the error are passed on as they come, so a refused choice keeps whatever
  // TryChoose gave back.
  r.realm = std::move(choice.realm);
  r.roster = std::move(choice.selection);
  r.err = choice.err;
  return r;
}

// sel is destroyed with this step, so after a refused Select the reply holds only the error and no
// roster.
loginReply playStep(std::unique_ptr<online::Selection> sel, const std::string& name) {
  loginReply r;
  auto game = sel->Select(name);
  if (game) {
    r.game = std::move(*game);
  } else {
    r.err = game.error();
  }
  return r;
}

loginReply createStep(std::unique_ptr<online::Selection> sel, const std::string& name, int64_t cls, int64_t sex,
                      online::Colors colors) {
  auto step = sel->TryCreate(name, cls, sex, colors);
  loginReply r;
  r.game = std::move(step.session);
  r.roster = std::move(step.next);
  r.err = step.err;
  // Set on failure too, so the taker of the reply can tell which step an error belongs to.
  r.created = true;
  return r;
}

loginReply deletionStep(std::unique_ptr<online::Selection> sel, int64_t id, const std::string& name,
                        base::Secret answer) {
  auto step = sel->TryDelete(id, name, answer.View());
  answer.Clear();
  loginReply r;
  r.roster = std::move(step.next);
  r.err = step.err;
  r.deletion = true;
  return r;
}

loginReply randomNameStep(std::unique_ptr<online::Selection> sel) {
  auto offer = sel->RandomName();
  loginReply r;
  r.roster = std::move(offer.next);
  r.err = offer.err;
  r.suggested = true;
  r.name = std::move(offer.name);
  return r;
}

namespace {

// Refusals of a sign-in that come from the previous connection still
// closing: worth another attempt after a short wait.
bool retryable(const base::Error& e) {
  // The codes are looked for in the message text, brackets included, so rewording those errors
  // would stop the retries.
  const std::string& m = e.Message();
  return m.find("(AlEc)") != std::string::npos || m.find("(AlEa)") != std::string::npos;
}

}  // namespace

loginReply reopen(returnAccount account, returnTarget target, int64_t serverID, bool hasServerPicker,
                  const signinServices& s, base::Clock& clock) {
  loginReply r;
  auto password = protectSecret(account.secret, false);
  if (!password || password->Empty()) {
    r.err = base::Error::New("login required");
    return r;
  }
  // A local account comes here even without a picker; only a remote one without a picker skips the
  // list.
  if (hasServerPicker || !account.remote) {
    using std::chrono::milliseconds;
    // Each wait precedes its attempt, so three refusals start at about 0, 200 and 800 ms, plus the
    // time the attempts take.
    constexpr milliseconds waits[] = {milliseconds(0), milliseconds(200), milliseconds(600)};
    base::Result<std::unique_ptr<online::Realm>> realm = base::Fail("login required");
    for (milliseconds wait : waits) {
      if (wait.count() > 0) clock.Sleep(wait);
      realm = s.listServers(account.user, password->View(), account.remote);
      if (realm || !retryable(realm.error())) break;
    }
    // Not earlier, since every retry reads the password again.
    password->Clear();
    if (!realm) {
      r.err = realm.error();
      return r;
    }
    // Without a positive ID there is no server to go back to, so the realm is returned for the
    // player to choose from.
    if (target == returnTarget::serverSelection || serverID <= 0) {
      r.realm = std::move(*realm);
      return r;
    }
    r = serverChoiceStep(std::move(*realm), serverID);
    // Set after the step, whose reply replaces r whole, and set even when the choice was refused.
    r.serverID = serverID;
    return r;
  }
  auto sel = s.signInQuillane(account.user, password->View());
  password->Clear();
  if (sel) {
    r.roster = std::move(*sel);
  } else {
    r.err = sel.error();
  }
  return r;
}
