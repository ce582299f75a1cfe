// The character selection's keep-alive and operations.
#include "native/online/selection.h"

#include "internal/base/unicode.h"
#include "internal/base/utf8.h"
#include "native/online/refusals.h"
#include "native/online/secret.h"

namespace online {

namespace {

constexpr size_t maxDeleteRequest = 4096;
// Texts that would split a packet or a roster field.
constexpr std::string_view packetBreakers{";|\r\n\0", 5};
// A laxer set for the secret answer, in which ; and | are allowed.
constexpr std::string_view lineBreakers{"\r\n\0", 3};

bool holdsAny(std::string_view s, std::string_view chars) { return s.find_first_of(chars) != std::string_view::npos; }

// The deadline is a fixed point in time, not a limit per call, so a step that keeps the connection
// has to clear it or later pings would fail once it has passed.
void setDeadline(socket& s) { s.conn().SetDeadline(std::chrono::steady_clock::now() + ioTimeout()); }
void clearDeadline(socket& s) { s.conn().SetDeadline(net::NoDeadline); }

SelectionStep closed(socket& s, base::Error err) {
  (void)s.conn().Close();
  return {nullptr, nullptr, std::move(err)};
}

}  // namespace

Selection::Selection(std::unique_ptr<socket> conn, std::vector<Character> roster, std::string question,
                     std::chrono::nanoseconds pingPeriod)
    : Characters(std::move(roster)),
      SecretQuestion(std::move(question)),
      pingPeriod_(pingPeriod),
      conn_(std::move(conn)) {
  // Started in the body, once every member the thread uses has been constructed.
  timer_ = std::thread([this] { keepAlive(); });
}

Selection::~Selection() { (void)Close(); }

std::unique_ptr<Selection> newSelection(std::unique_ptr<socket> conn, std::vector<Character> roster,
                                        std::string question, std::chrono::nanoseconds pingPeriod) {
  return std::make_unique<Selection>(std::move(conn), std::move(roster), std::move(question), pingPeriod);
}

// A new object is needed because take has ended this one's thread for good. The fresh timer waits
// a full period before its first ping.
std::unique_ptr<Selection> Selection::handOn(std::unique_ptr<socket> conn, std::vector<Character> roster) const {
  return newSelection(std::move(conn), std::move(roster), SecretQuestion, pingPeriod_);
}

void Selection::keepAlive() {
  std::unique_lock lock(mu_);
  // wait_for gives false when a period passes without stopped_, which is the time to ping. The
  // mutex is free during the wait but held during the send, so take cannot remove the connection
  // in the middle of a ping.
  while (!wake_.wait_for(lock, pingPeriod_, [&] { return stopped_; })) {
    if (!conn_) return;
    if (auto r = conn_->send("ping"); !r) {
      // Kept for the next operation, which would otherwise only see a
      // closed selection.
      pingErr_ = r.error();
      (void)conn_->conn().Close();
      conn_.reset();
      return;
    }
  }
}

// After this call the timer thread is gone, so no ping can fall between a request and its answer.
base::Result<std::unique_ptr<socket>> Selection::take() {
  std::unique_ptr<socket> conn;
  base::Error pingErr;
  {
    std::lock_guard lock(mu_);
    // stopped_ is never set back, so a later call finds neither connection nor error and reports
    // the closed selection.
    stopped_ = true;
    conn = std::move(conn_);
    pingErr = std::exchange(pingErr_, base::Error());
  }
  wake_.notify_all();
  // Joined outside the lock, since the thread must take mu_ again to leave its wait. On a second
  // call it is no longer joinable.
  if (timer_.joinable()) timer_.join();
  if (conn) return conn;
  if (pingErr) return base::Fail(pingErr);
  return base::Fail("character selection already closed");
}

base::Result<> Selection::Close() {
  auto conn = take();
  // take's error is dropped, so closing twice succeeds, and so does closing after a failed ping.
  if (!conn) return {};
  return (*conn)->conn().Close();
}

base::Result<std::vector<Character>> roster(socket& s, std::string_view ticket) {
  // An empty request sends nothing and only waits for the server's greeting.
  TRY(s.exchange("", "HG"));
  TRY(s.exchange("AT" + std::string(ticket), "ATK"));
  TRY_ASSIGN(std::string list, s.exchange("AL", "ALK"));
  return parseRoster(list);
}

base::Result<std::unique_ptr<Selection>> gameSelection(std::string_view address, std::string_view ticket,
                                                       std::string question, int64_t serverID) {
  TRY_ASSIGN(auto conn, socket::open(address));
  auto list = roster(*conn, ticket);
  // The selection may idle for as long as the player likes, so no deadline from the opening may
  // stay in force.
  if (list) clearDeadline(*conn);
  if (!list) {
    (void)conn->conn().Close();
    return base::Fail(list.error());
  }
  conn->serverID = serverID;
  return newSelection(std::move(conn), std::move(*list), std::move(question));
}

NameOffer Selection::RandomName() {
  auto conn = take();
  if (!conn) return {"", nullptr, conn.error()};
  socket& s = **conn;
  setDeadline(s);
  auto answer = s.exchange("AP", "AP");
  if (!answer) return {"", nullptr, closed(s, answer.error()).err};
  clearDeadline(s);
  auto next = handOn(std::move(*conn), Characters);
  std::string_view rest = *answer;
  // K marks a name: KRivu gives Rivu. Another letter, a bare K or a name with a separator is an
  // error, but the selection goes on.
  if (!rest.starts_with('K') || rest.size() == 1 || holdsAny(rest.substr(1), packetBreakers)) {
    return {"", std::move(next), base::Error::New("aucun nom disponible")};
  }
  return {std::string(rest.substr(1)), std::move(next), {}};
}

SelectionStep Selection::TryDelete(int64_t id, std::string_view name, std::string_view answer) {
  auto conn = take();
  if (!conn) return {nullptr, nullptr, conn.error()};
  // Duplicate ids make the target unclear, so exactly one match is required. sameName comes from
  // the last match, which is the only one when the count is 1.
  size_t matches = 0;
  bool sameName = false;
  for (const Character& c : Characters) {
    if (c.ID != id) continue;
    ++matches;
    sameName = c.Name == name;
  }
  if (id < 1 || name.empty() || matches != 1 || !sameName) {
    return {nullptr, handOn(std::move(*conn), Characters), base::Error::New("nom ou personnage incorrect")};
  }
  std::string request = "AD" + std::to_string(id) + "|";
  // With AD8| taking 4 bytes, an answer of 4092 bytes still fits and one of 4093 does not.
  if (!base::ValidUTF8(answer) || holdsAny(answer, lineBreakers) || request.size() + answer.size() > maxDeleteRequest) {
    return {nullptr, handOn(std::move(*conn), Characters), base::Error::New("réponse secrète invalide")};
  }
  request += answer;
  socket& s = **conn;
  setDeadline(s);
  auto result = s.exchange(request, "AD");
  // The answer is a secret: it lives no longer than the request.
  wipe(request);
  if (!result) return closed(s, result.error());
  if (*result == "E") {
    clearDeadline(s);
    return {nullptr, handOn(std::move(*conn), Characters),
            base::Error::New("suppression refusée, vérifiez la réponse secrète (ADE)")};
  }
  if (*result != "K") return closed(s, base::Error::New("réponse de suppression inattendue"));
  auto list = s.exchange("", "ALK");
  if (!list) return closed(s, list.error());
  auto fresh = parseRoster(*list);
  if (!fresh) return closed(s, fresh.error());
  for (const Character& c : *fresh) {
    // The roster has the last word: a K with the character still listed counts as a failure.
    if (c.ID == id) return closed(s, base::Error::New("personnage toujours présent après suppression"));
  }
  clearDeadline(s);
  return {nullptr, handOn(std::move(*conn), std::move(*fresh)), {}};
}

SelectionStep Selection::create(std::string_view name, int64_t cls, int64_t sex, bool keep, Colors colors) {
  base::Error bad;
  if (name.empty() || holdsAny(name, packetBreakers) || cls < 1 || cls > 12 || sex < 0 || sex > 1) {
    bad = base::Error::New("invalid character");
  }
  for (int64_t c : colors) {
    // -1 stands for a colour not given. This check runs last, so its message replaces that of a
    // bad name, class or sex.
    if (c < -1 || c > 0xFFFFFF) bad = base::Error::New("invalid color");
  }
  if (bad) {
    // Without keep, take is not called and this selection stays usable.
    if (!keep) return {nullptr, nullptr, bad};
    auto conn = take();
    if (!conn) return {nullptr, nullptr, bad};
    return {nullptr, handOn(std::move(*conn), Characters), bad};
  }
  std::string request = "AA" + std::string(name);
  // Gives, for example, AARivu|2|1|255|-1|0.
  for (int64_t n : {cls, sex, colors[0], colors[1], colors[2]}) request += "|" + std::to_string(n);
  return start(name, request, keep);
}

// Shared by selecting and creating: an empty creation means picking from the roster already held.
SelectionStep Selection::start(std::string_view name, std::string_view creation, bool keep) {
  auto conn = take();
  if (!conn) return {nullptr, nullptr, conn.error()};
  socket& s = **conn;
  // Stays in force through the entering of the world, which clears it.
  setDeadline(s);
  const std::vector<Character>* list = &Characters;
  std::vector<Character> fresh;
  if (!creation.empty()) {
    auto created = s.exchange(creation, "AAK");
    if (!created) {
      // Only a refusal by the server, and only with keep, hands the connection on; other failures
      // close it.
      if (!keep || !created.error().Is(creationRejected())) return closed(s, created.error());
      clearDeadline(s);
      return {nullptr, handOn(std::move(*conn), Characters), created.error()};
    }
    auto answer = s.exchange("", "ALK");
    if (!answer) return closed(s, answer.error());
    auto parsed = parseRoster(*answer);
    if (!parsed) return closed(s, parsed.error());
    fresh = std::move(*parsed);
    list = &fresh;
  }
  if (list->empty()) return closed(s, base::Error::New("account has no characters"));
  const Character* pick = nullptr;
  for (const Character& c : *list) {
    // A created character is matched exactly, as another may differ only in case. When selecting,
    // case is ignored and an empty name takes the first entry.
    const bool match = !creation.empty() ? c.Name == name : name.empty() || base::EqualFold(c.Name, name);
    if (match) {
      pick = &c;
      break;
    }
  }
  if (!pick) return closed(s, base::Error::New("character not found"));
  if (!creation.empty()) {
    // An ID from the old roster means that an existing character bears the name and the new one
    // was not found.
    for (const Character& old : Characters) {
      if (old.ID == pick->ID) return closed(s, base::Error::New("new character missing from refreshed roster"));
    }
  }
  auto session = std::make_unique<Session>(std::move(*conn), pick->ID);
  // A failed entry leaves the session to close the connection as it goes.
  if (auto r = session->enter(); !r) return {nullptr, nullptr, r.error()};
  session->startTasks();
  return {std::move(session), nullptr, {}};
}

base::Result<std::unique_ptr<Session>> Selection::Select(std::string_view name) {
  SelectionStep step = start(name, "", false);
  // With keep false step.next is null, so dropping the step loses no selection.
  if (step.err) return base::Fail(step.err);
  return std::move(step.session);
}

base::Result<std::unique_ptr<Session>> Selection::Create(std::string_view name, int64_t cls, int64_t sex,
                                                         Colors colors) {
  SelectionStep step = create(name, cls, sex, false, colors);
  if (step.err) return base::Fail(step.err);
  return std::move(step.session);
}

SelectionStep Selection::TryCreate(std::string_view name, int64_t cls, int64_t sex, Colors colors) {
  return create(name, cls, sex, true, colors);
}

}  // namespace online
