/*
 * Pulls NPC names out of a Flash movie in three steps: movieBody reads the file and inflates a
 * "CWS" one, walkTags steps through the tags, and readNames searches a DoAction body for pushes of
 * an id, "n" and a name. u16 and u32 check no bounds, so their callers compare the offset with the
 * bytes left first. loadNPCs turns a missing or oversized movie into success, because the names
 * are optional.
 */
#include "native/catalog/npc_names.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "internal/base/format.h"
#include "internal/base/log.h"
#include "internal/base/path.h"
#include "internal/imaging/zlib.h"
#include "internal/base/line_reader.h"

namespace catalog {

namespace {

// A compressed body of at most maxNpcMovieBody bytes never takes more than
// this much deflate data, so nothing that could inflate to a valid body is
// left unread.
constexpr size_t maxNpcMovieInput = 2 * maxNpcMovieBody;

constexpr uint8_t doActionTag = 12;
constexpr uint8_t constantPoolAction = 0x88;
constexpr uint8_t pushAction = 0x96;
constexpr uint8_t pushInt = 7;
constexpr uint8_t pushPool8 = 8;
constexpr uint8_t pushPool16 = 9;

uint16_t u16(std::span<const uint8_t> d, size_t at) { return uint16_t(d[at] | d[at + 1] << 8); }
uint32_t u32(std::span<const uint8_t> d, size_t at) {
  return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 3]) << 24;
}

base::Error unexpectedEnd() { return base::Error::New("unexpected end of data"); }

std::span<const uint8_t> bytesOf(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// Reads up to max bytes from f, growing the buffer only as data comes.
base::Result<std::string> readUpTo(std::FILE* f, size_t max) {
  std::string out;
  while (out.size() < max) {
    size_t have = out.size();
    // Asks for 64 KiB first and then for as much as it already has, so the buffer doubles (64,
    // 128, 256 KiB) up to max.
    size_t want = std::min(max - have, std::max<size_t>(have, 64 * 1024));
    out.resize(have + want);
    size_t got = std::fread(out.data() + have, 1, want, f);
    out.resize(have + got);
    if (got < want) {
      if (std::ferror(f)) return base::Fail("read error");
      break;
    }
  }
  return out;
}

// The movie body after the 8-byte header, checked against the header's length.
base::Result<std::string> movieBody(std::FILE* f) {
  std::array<uint8_t, 8> header{};
  if (std::fread(header.data(), 1, header.size(), f) != header.size()) return base::Fail(unexpectedEnd());
  std::string_view sig(reinterpret_cast<const char*>(header.data()), 3);
  if (sig != "FWS" && sig != "CWS") return base::Fail("invalid NPC movie");
  uint64_t length = u32(header, 4);
  if (length > maxNpcMovieBody + header.size())
    return base::Failf("%w (%d bytes announced)", errNpcMovieTooLarge(), length);
  std::string body;
  if (sig == "FWS") {
    TRY_ASSIGN(body, readUpTo(f, maxNpcMovieBody));
  } else {
    TRY_ASSIGN(std::string packed, readUpTo(f, maxNpcMovieInput));
    imaging::Inflated inflated = imaging::InflateZlib(packed, maxNpcMovieBody);
    // Reaching the cap is no zlib failure: the length check below decides.
    if (inflated.err && inflated.data.size() < maxNpcMovieBody) return base::Fail(inflated.err);
    body = std::move(inflated.data);
  }
  // walkTags reads body[0] unchecked and skips at least 5 bytes, so a shorter body must not reach
  // it. The announced length counts the 8 header bytes too.
  if (body.size() <= 4 || length != body.size() + header.size()) return base::Fail(unexpectedEnd());
  return body;
}

base::Result<> walkTags(std::span<const uint8_t> body, Texts& names) {
  size_t rectBits = body[0] >> 3;
  // The rectangle takes 5 bits for a width and four fields of that width, rounded up to whole
  // bytes: for 15 bits, (60 + 12) / 8 = 9. Four bytes of frame rate and frame count follow, so the
  // tags start at 13.
  size_t pos = (4 * rectBits + 12) / 8 + 4;
  // pos may already lie past the end, so it is compared first; the subtraction alone would wrap
  // around.
  while (pos < body.size() && body.size() - pos >= 2) {
    uint16_t head = u16(body, pos);
    pos += 2;
    // The low six bits are the length and the rest is the code: 0x0305 is tag 12 with 5 bytes. A
    // length of 63 means that a four-byte length follows.
    size_t code = head >> 6;
    size_t length = head & 63;
    if (length == 63) {
      if (body.size() - pos < 4) return base::Fail(unexpectedEnd());
      length = u32(body, pos);
      pos += 4;
    }
    if (length > body.size() - pos) return base::Fail(unexpectedEnd());
    if (code == doActionTag) TRY(readNames(body.subspan(pos, length), names));
    // Tags are stepped over by length whatever their code, so an End tag does not stop the walk.
    pos += length;
  }
  return {};
}

}  // namespace

const base::Error& errNpcMovieTooLarge() {
  static const base::Error e = base::Error::New("NPC movie larger than 2 MiB");
  return e;
}

std::optional<std::string_view> constant(std::span<const uint8_t> data, const std::vector<std::string_view>& pool,
                                         size_t* used) {
  if (data.empty()) return std::nullopt;
  size_t index;
  if (data[0] == pushPool8 && data.size() >= 2) {
    index = data[1];
    *used = 2;
  } else if (data[0] == pushPool16 && data.size() >= 3) {
    index = u16(data, 1);
    *used = 3;
  } else {
    return std::nullopt;
  }
  if (index >= pool.size()) return std::nullopt;
  return pool[index];
}

base::Result<> readNames(std::span<const uint8_t> data, Texts& names) {
  // The entries are views into data and cost no copy; names gets its own strings, since the movie
  // body is gone after npcNames returns.
  std::vector<std::string_view> pool;
  size_t pos = 0;
  while (pos < data.size()) {
    uint8_t code = data[pos++];
    if (code == 0) return {};
    if (code < 0x80) continue;
    if (data.size() - pos < 2) return base::Fail(unexpectedEnd());
    size_t length = u16(data, pos);
    pos += 2;
    if (data.size() - pos < length) return base::Fail(unexpectedEnd());
    std::span<const uint8_t> action = data.subspan(pos, length);
    pos += length;
    if (code == constantPoolAction && length >= 2) {
      // The count is not trusted: the entries are the pieces between zeros.
      pool.clear();
      // Leaves out the two-byte count. "n", zero, "Alice", zero gives "n", "Alice" and an empty
      // last piece, which is refused as a name below.
      std::string_view texts(reinterpret_cast<const char*>(action.data()) + 2, length - 2);
      for (;;) {
        size_t zero = texts.find('\0');
        pool.push_back(texts.substr(0, zero));
        if (zero == std::string_view::npos) break;
        texts.remove_prefix(zero + 1);
      }
    } else if (code == pushAction && length >= 9 && action[0] == pushInt) {
      // Nine bytes is the shortest record: 1 type byte, 4 id bytes and two pool values of 2 bytes.
      // If the first value takes 3, offset 5 + 3 still lies inside the action.
      uint32_t id = u32(action, 1);
      size_t used = 0;
      auto member = constant(action.subspan(5), pool, &used);
      if (!member || *member != "n") continue;
      auto name = constant(action.subspan(5 + used), pool, &used);
      if (name && !name->empty()) names[id] = std::string(*name);
    }
  }
  return {};
}

base::Result<> npcNames(const std::filesystem::path& path, Texts& names) {
  TRY_ASSIGN(base::FilePtr f, base::OpenRead(path));
  auto body = movieBody(f.get());
  // The wrapping with %w keeps the inner error recognisable, which loadNPCs needs to tell
  // errNpcMovieTooLarge from damage.
  if (!body) return base::Failf("%s: %w", base::PathToUTF8(path), body.error());
  if (auto r = walkTags(bytesOf(*body), names); !r) return base::Failf("%s: %w", base::PathToUTF8(path), r.error());
  return {};
}

base::Result<> loadNPCs(const std::filesystem::path& client, Texts& names) {
  auto r = npcNames(client / "data" / "lang" / "swf" / "npc_fr_475.swf", names);
  if (r || r.error().Is(base::ErrorKind::NotFound)) return {};
  if (r.error().Is(errNpcMovieTooLarge())) {
    // The names are optional: a movie this large is left out, not fatal.
    base::Logf("%v; NPC names left out", r.error());
    return {};
  }
  return r;
}

}  // namespace catalog
