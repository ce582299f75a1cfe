// The server picker's login connection: the login with its observer, the
// character counts, the reader task with its queue, host-list updates and
// the choice of a server.
#include "native/online/realm.h"

#include "internal/base/format.h"
#include "internal/base/html.h"
#include "internal/base/parse.h"
#include "internal/base/url.h"
#include "native/online/fields.h"
#include "native/online/realm_queue.h"

namespace online {

namespace {

std::string address(std::string_view host, int port) { return base::Sprintf("%s:%d", host, port); }

}  // namespace

const base::Error& ErrServerUnavailable() {
  static const base::Error e = base::Error::New("server unavailable");
  return e;
}

Realm::Realm() = default;

Realm::~Realm() { Close(); }

void Realm::observe(const std::string& packet) {
  if (packet.starts_with("AQ")) {
    // The URL encoding is undone first, then the HTML entities, so "L&eacute;a" becomes "Léa". If
    // the first decoding fails, as for "%zz", the earlier question stays.
    if (auto q = base::QueryUnescape(std::string_view(packet).substr(2))) question = base::UnescapeHTML(*q);
  } else if (packet.starts_with("Ad")) {
    Alias = packet.substr(2);
  }
}

// Reads the remaining time, then "id,count" pieces. Values are stored as they are read, so an
// error midway leaves the earlier ones in place: "0|1,2|1,3" fails on the repeated id with host 1
// already at 2. listServers closes the realm on such an error.
base::Result<> Realm::counts(std::string_view rest) {
  auto pieces = base::Split(rest, '|');
  auto ms = base::ParseInt(pieces[0]);
  if (!ms) return base::Fail("invalid account duration");
  RemainingMS = *ms;
  std::vector<int64_t> seen;
  for (size_t k = 1; k < pieces.size(); ++k) {
    size_t comma = pieces[k].find(',');
    auto id = unsignedDecimal(pieces[k].substr(0, comma));
    // Without a comma the id is the whole piece and the count stays empty, so "1" is refused.
    auto count = comma == std::string_view::npos ? std::nullopt : unsignedDecimal(pieces[k].substr(comma + 1));
    if (!id || *id < 1 || !count || std::find(seen.begin(), seen.end(), *id) != seen.end()) {
      return base::Fail("invalid server character count");
    }
    seen.push_back(*id);
    auto h = std::find_if(Hosts.begin(), Hosts.end(), [&](const Host& x) { return x.ID == *id; });
    // A count for a server that is not listed is still checked, then ignored.
    if (h != Hosts.end()) h->Characters = *count;
  }
  return {};
}

// The new list is parsed in full before Hosts changes, so a bad packet keeps the old one. Counts
// are carried over by id; a server that was not in the previous list starts at 0.
base::Result<> Realm::updateHosts(std::string_view rest) {
  TRY_ASSIGN(std::vector<Host> fresh, parseHosts(rest));
  for (Host& h : fresh) {
    auto old = std::find_if(Hosts.begin(), Hosts.end(), [&](const Host& x) { return x.ID == h.ID; });
    h.Characters = old == Hosts.end() ? 0 : old->Characters;
  }
  Hosts = std::move(fresh);
  return {};
}

// The task holds plain pointers to the connection and the queue, so both must outlive it. Close
// joins the thread before it releases conn.
void Realm::startReader() {
  incoming = std::make_unique<realmQueue>();
  reader_ = std::thread([s = conn.get(), q = incoming.get()] {
    for (;;) {
      auto packet = s->read();
      realmPacket p;
      if (packet) {
        p.data = std::move(*packet);
      } else {
        p.err = packet.error();
      }
      const bool failed = bool(p.err);
      // A read error is queued like a packet before the loop ends, so the realm meets it after the
      // packets read earlier.
      if (!q->put(std::move(p)) || failed) break;
    }
    q->end();
  });
}

void Realm::Close() {
  if (!conn) return;
  // The order matters: stopping the queue frees a reader waiting for room, closing the connection
  // ends a read in progress, and only then can the join return. conn is reset last because the
  // reader uses it until then.
  if (incoming) incoming->stop();
  (void)conn->conn().Close();
  if (reader_.joinable()) reader_.join();
  conn.reset();
}

base::Result<bool> Realm::PollHosts() {
  if (!conn || !incoming) return false;
  bool changed = false;
  // The size is taken once, so packets that arrive during the loop wait for the next call. Packets
  // other than "AH" are taken and dropped, and updates applied before an error stay applied.
  for (size_t n = incoming->size(); n > 0; --n) {
    auto p = incoming->tryTake();
    if (!p) break;
    if (p->err) return base::Fail(p->err);
    if (!p->data.starts_with("AH")) continue;
    TRY(updateHosts(std::string_view(p->data).substr(2)));
    changed = true;
  }
  return changed;
}

// Needs an open connection with its reader started; TryChoose checks for the connection.
base::Result<std::unique_ptr<Selection>> Realm::choose(int64_t serverID) {
  // Drains the queue first, so that availability is judged by the newest list.
  TRY(PollHosts());
  auto h = std::find_if(Hosts.begin(), Hosts.end(), [&](const Host& x) { return x.ID == serverID; });
  if (h == Hosts.end() || !h->Available()) return base::Fail(ErrServerUnavailable());
  // Bounds the reader's reads too, so a silent server ends the wait.
  conn->conn().SetDeadline(std::chrono::steady_clock::now() + ioTimeout());
  TRY(conn->send("AX" + std::to_string(serverID)));
  for (;;) {
    realmPacket p = incoming->take();
    if (p.err) return base::Fail(p.err);
    std::string_view data = p.data;
    if (data.starts_with("AH")) {
      TRY(updateHosts(data.substr(2)));
    } else if (data.starts_with("AYK")) {
      TRY_ASSIGN(std::string ticket, ticketToken(data.substr(3)));
      // Only the token is taken from the answer; the selection is opened at the configured game
      // address.
      return gameSelection(game, ticket, question, serverID);
    } else if (data == "AXEr") {
      // The exact code must be tested before the "AXE" prefix below, which it also matches.
      return base::Fail(ErrServerUnavailable());
    } else if (data.starts_with("AXE") || data.starts_with("AlE")) {
      return base::Fail("server unavailable");
    }
  }
}

RealmChoice Realm::TryChoose(std::unique_ptr<Realm> realm, int64_t serverID) {
  if (!realm || !realm->conn) return {nullptr, nullptr, base::Error::New("realm closed")};
  auto chosen = realm->choose(serverID);
  if (!chosen && chosen.error() == ErrServerUnavailable()) {
    // choose has set a deadline on the connection. Left in place, it would make the idle reader
    // fail later.
    realm->conn->conn().SetDeadline(net::NoDeadline);
    return {nullptr, std::move(realm), chosen.error()};
  }
  realm->Close();
  if (!chosen) return {nullptr, nullptr, chosen.error()};
  return {std::move(*chosen), nullptr, {}};
}

base::Result<std::unique_ptr<Realm>> listServers(std::string_view loginAddress, std::string_view gameAddress,
                                                 std::string_view account, std::string_view password) {
  auto realm = std::make_unique<Realm>();
  realm->game = std::string(gameAddress);
  TRY_ASSIGN(login l,
             authenticate(loginAddress, account, password, [r = realm.get()](const std::string& p) { r->observe(p); }));
  realm->conn = std::move(l.conn);
  realm->Hosts = std::move(l.hosts);
  base::Error hostErr;
  auto answer = realm->conn->exchangeObserved("Ax", "AxK", [&](const std::string& p) {
    // The first bad host list is remembered and later ones are skipped, but the exchange still
    // runs on to its answer. An error of the exchange itself takes precedence below.
    if (hostErr || !p.starts_with("AH")) return;
    if (auto r = realm->updateHosts(std::string_view(p).substr(2)); !r) hostErr = r.error();
  });
  base::Error err = !answer ? answer.error() : hostErr;
  if (!err) {
    if (auto r = realm->counts(*answer); !r) err = r.error();
  }
  if (err) {
    realm->Close();
    return base::Fail(err);
  }
  // The deadline is lifted before the reader starts, since the reader may wait for the next packet
  // without limit. It starts only after the exchange, so the two never read the connection at the
  // same time.
  realm->conn->conn().SetDeadline(net::NoDeadline);
  realm->startReader();
  return realm;
}

base::Result<std::unique_ptr<Realm>> ListServers(std::string_view account, std::string_view password, bool useService) {
  const std::string_view host = useService ? SignInServiceHost : LocalHost;
  return listServers(address(host, 4444), address(host, 5555), account, password);
}

}  // namespace online
