// Signing in without the server picker: the ticket of the first available
// server, the character selection, and, for a start with an account on
// the command line, the choice or creation of the character.
#include "internal/base/format.h"
#include "native/online/realm.h"

namespace online {

namespace {

constexpr std::string_view localLogin = "127.0.0.1:4444";
constexpr std::string_view localGame = "127.0.0.1:5555";

bool asciiLetters(std::string_view name) {
  if (name.size() < 3 || name.size() > 20) return false;
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

}  // namespace

base::Result<std::unique_ptr<Selection>> signIn(std::string_view loginAddress, std::string_view gameAddress,
                                                std::string_view account, std::string_view password) {
  // Only there to collect the secret question.
  Realm scratch;
  TRY_ASSIGN(ticketFor t,
             loginObserved(loginAddress, account, password, [&](const std::string& p) { scratch.observe(p); }));
  return gameSelection(gameAddress, t.ticket, std::move(scratch.question), t.serverID);
}

base::Result<std::unique_ptr<Selection>> SignInQuillane(std::string_view account, std::string_view password) {
  return signIn(base::Sprintf("%s:4444", SignInServiceHost), base::Sprintf("%s:5555", SignInServiceHost), account,
                password);
}

base::Result<std::unique_ptr<Session>> openSession(std::string_view loginAddress, std::string_view gameAddress,
                                                   std::string_view account, std::string_view password, bool create,
                                                   std::string_view character) {
  TRY_ASSIGN(auto selection, signIn(loginAddress, gameAddress, account, password));
  // The selection closes on return; one that started a session no longer
  // holds the connection.
  if (!create || !selection->Characters.empty()) return selection->Select(character);
  return selection->Create(character, 1, 0, {-1, -1, -1});
}

base::Result<std::unique_ptr<Session>> Connect(std::string_view account, std::string_view password,
                                               std::string_view character) {
  return openSession(localLogin, localGame, account, password, false, character);
}

base::Result<std::unique_ptr<Session>> CreateEgidor(std::string_view account, std::string_view password,
                                                    std::string_view character) {
  if (!asciiLetters(character)) return base::Fail("use a character name of 3-20 letters");
  return openSession(localLogin, localGame, account, password, true, character);
}

}  // namespace online
