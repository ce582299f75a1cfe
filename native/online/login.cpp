// Signing in to the login server.
#include "native/online/login.h"

#include "internal/base/format.h"
#include "internal/base/utf8.h"
#include "native/online/cells.h"
#include "native/online/fields.h"
#include "native/online/secret.h"

namespace online {

namespace {

// The account is sent ahead of "\n#1" and the password, so a line break inside it would shift the
// fields. The explicit length of 3 keeps the NUL in the searched set; a plain literal would end
// before it.
bool validAccount(std::string_view account) {
  return !account.empty() && account.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace

base::Result<std::string> encodePassword(std::string_view password, std::string_view key) {
  if (key.empty()) return base::Fail("missing realm challenge");
  std::string out;
  // A character takes at least one byte of input and gives two of output, so the string never
  // grows past this and leaves no copy of its contents behind in freed memory.
  out.reserve(password.size() * 2);
  size_t n = 0;
  for (auto [c, at, size] : base::Runes(password)) {
    if (c > 255) {
      wipe(out);
      return base::Fail("password outside 1.29.1 character set");
    }
    // Through unsigned char, as a key byte above 127 could otherwise be negative and give a
    // negative alphabet index.
    int b = static_cast<unsigned char>(key[n % key.size()]);
    // High half first, then low, both shifted by the same key byte: 'p' (112) under 'a' (97) gives
    // (7 + 97) % 64 = 40 and (0 + 97) % 64 = 33.
    out += CellChar(int(c / 16 + b) % 64);
    out += CellChar(int(c % 16 + b) % 64);
    ++n;
  }
  return out;
}

base::Result<login> authenticate(std::string_view address, std::string_view account, std::string_view password,
                                 const observer& watch) {
  if (!validAccount(account) || password.empty()) {
    return base::Fail("invalid or empty local credentials");
  }
  TRY_ASSIGN(auto conn, socket::open(address));
  // Once the socket is open, error returns go through here so that the connection is closed.
  auto failed = [&](base::Error e) {
    (void)conn->conn().Close();
    return base::Fail(std::move(e));
  };
  auto key = conn->exchange("", "HC");
  if (!key) return failed(key.error());
  if (key->empty()) return failed(base::Error::New("missing realm challenge"));
  auto encoded = encodePassword(password, *key);
  if (!encoded) return failed(encoded.error());
  std::string credentials;
  // The 3 is the length of "\n#1"; reserving the full size keeps the appends from reallocating and
  // leaving a stray copy that wipe cannot reach.
  credentials.reserve(account.size() + 3 + encoded->size());
  credentials.append(account).append("\n#1").append(*encoded);
  wipe(*encoded);
  if (auto r = conn->send(protocolVersion); !r) {
    wipe(credentials);
    return failed(r.error());
  }
  // Packets that arrive before the host list go to watch.
  auto hosts = conn->exchangeObserved(credentials, "AH", watch);
  wipe(credentials);
  if (!hosts) return failed(hosts.error());
  auto list = parseHosts(*hosts);
  if (!list) return failed(list.error());
  return login{std::move(conn), std::move(*list)};
}

base::Result<ticketFor> loginObserved(std::string_view address, std::string_view account, std::string_view password,
                                      const observer& watch) {
  TRY_ASSIGN(login l, authenticate(address, account, password, watch));
  // Closes the connection on every return below, early error returns included. Declared after l,
  // so it runs while the socket still exists.
  struct closer {
    socket& s;
    ~closer() { (void)s.conn().Close(); }
  } close{*l.conn};
  for (const Host& h : l.hosts) {
    // Only the first available host is tried; if its ticket fails, the error is returned and later
    // hosts are not asked.
    if (!h.Available()) continue;
    TRY_ASSIGN(std::string t, ticket(*l.conn, h.ID));
    return ticketFor{std::move(t), h.ID};
  }
  return base::Fail("no available game server");
}

base::Result<std::string> ticket(socket& s, int64_t serverID) {
  TRY_ASSIGN(std::string answer, s.exchange(base::Sprintf("AX%d", serverID), "AYK"));
  return ticketToken(answer);
}

base::Result<std::string> ticketToken(std::string_view answer) {
  size_t semi = answer.find(';');
  if (semi == std::string_view::npos) return base::Fail("invalid game ticket");
  // What comes before the ";" is the game server's address in the answer;
  // the client never goes there, only to the address it was configured with.
  std::string_view t = answer.substr(semi + 1);
  if (t.empty() || t.find_first_of("\r\n;") != std::string_view::npos) {
    return base::Fail("invalid game ticket");
  }
  return std::string(t);
}

// One bad entry rejects the whole list. Empty text is an error too, since it splits into one piece
// with a single field.
base::Result<std::vector<Host>> parseHosts(std::string_view text) {
  std::vector<Host> hosts;
  for (std::string_view piece : base::Split(text, '|')) {
    auto f = base::Split(piece, ';');
    if (f.size() != 4) return base::Fail("invalid realm host");
    auto id = unsignedDecimal(f[0]), state = unsignedDecimal(f[1]), completion = unsignedDecimal(f[2]);
    bool repeated = false;
    for (const Host& h : hosts) repeated = repeated || (id && h.ID == *id);
    if (!id || *id < 1 || repeated || !state || !completion || (f[3] != "0" && f[3] != "1")) {
      return base::Fail("invalid realm host fields");
    }
    hosts.push_back(Host{*id, *state, *completion, 0, f[3] == "1"});
  }
  return hosts;
}

}  // namespace online
