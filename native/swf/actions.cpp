/*
 * Walks an action body record by record and turns it into tokens. One walker serves both readers
 * through a callback: decode collects the tokens, while colorCalls looks at them through a sliding
 * window of seven. The constant pool lives in the walker, so it starts empty in each body. A
 * record that runs past the end of the body ends the walk without an error.
 */
#include "native/swf/actions.h"

#include <array>
#include <bit>
#include <cmath>

#include "native/swf/reader.h"

namespace swf {
namespace {

constexpr uint8_t opConstantPool = 0x88;
constexpr uint8_t opPush = 0x96;
constexpr uint8_t opGetVariable = 0x1C;
constexpr uint8_t opStop = 0x07;

// The count comes from the body itself, so the loop also ends at the first string that can't be
// read; that one leaves a blank entry.
std::vector<std::string_view> constantPool(std::span<const uint8_t> payload) {
  reader r(payload);
  std::vector<std::string_view> pool;
  unsigned count = r.u16();
  for (unsigned i = 0; i < count && !r.failed(); ++i) {
    std::string_view s = r.str();
    if (r.failed()) {
      pool.push_back({});
      break;
    }
    pool.push_back(s);
  }
  return pool;
}

// Reads the payload of one push action into tokens.
template <class Emit>
void push(std::span<const uint8_t> payload, const std::vector<std::string_view>& pool, Emit& emit) {
  reader r(payload);
  while (r.left() > 0 && !r.failed()) {
    uint8_t type = r.u8();
    token t;
    t.op = opPush;
    switch (type) {
      case 0:
        t.str = r.str();
        t.isS = true;
        break;
      case 1:
        t.num = r.f32();
        t.isN = true;
        break;
      case 4:
      case 5: r.u8(); break;
      case 6: {
        // The high 32 bits come first: -2.25 is stored as 0xC0020000, then 0.
        uint64_t hi = r.u32();
        uint64_t lo = r.u32();
        t.num = std::bit_cast<double>((hi << 32) | lo);
        t.isN = true;
        break;
      }
      case 7:
        t.num = int32_t(r.u32());
        t.isN = true;
        break;
      case 8:
      case 9: {
        size_t index = type == 8 ? r.u8() : r.u16();
        if (index < pool.size()) {
          t.str = pool[index];
          t.isS = true;
        }
        break;
      }
      default: break;
    }
    // Emitted even if the value was cut short or its type is unknown, because colorCalls depends
    // on token positions.
    emit(t);
  }
}

token bare(uint8_t op) {
  token t;
  t.op = op;
  return t;
}

bool isNumber(const token& t, double n) { return t.isN && t.num == n; }
bool isText(const token& t, std::string_view s) { return t.isS && t.str == s; }

// Hands every token of a body to emit, in order, without keeping them:
// a body can be as long as the movie.
template <class Emit>
void eachToken(std::span<const uint8_t> body, Emit&& emit) {
  std::vector<std::string_view> pool;
  size_t pos = 0;
  while (pos < body.size()) {
    uint8_t op = body[pos++];
    if (op == 0) break;
    if (op < 0x80) {
      emit(bare(op));
      continue;
    }
    if (body.size() - pos < 2) break;
    size_t length = size_t(body[pos]) | (size_t(body[pos + 1]) << 8);
    pos += 2;
    // pos never passes body.size(), so this subtraction cannot wrap.
    if (body.size() - pos < length) break;
    auto payload = body.subspan(pos, length);
    pos += length;
    if (op == opConstantPool) {
      pool = constantPool(payload);
    } else if (op == opPush) {
      push(payload, pool, emit);
    } else {
      emit(bare(op));
    }
  }
}

}  // namespace

std::vector<token> decode(std::span<const uint8_t> body) {
  std::vector<token> out;
  eachToken(body, [&](const token& t) { out.push_back(t); });
  return out;
}

void colorCalls(std::span<const uint8_t> body, std::map<std::string, int>& colors) {
  // The last seven tokens, oldest at n % 7 once seven were seen.
  std::array<token, 7> w;
  size_t n = 0;
  eachToken(body, [&](const token& t) {
    w[n++ % 7] = t;
    if (n < 7) return;
    // n already counts the new token: at n = 8 the oldest is w[1], as w[0] was just overwritten.
    auto at = [&](size_t k) -> const token& { return w[(n + k) % 7]; };
    const token& slot = at(0);
    // A NaN fails the floor test too, so the cast to int below gets 1, 2 or 3.
    if (!slot.isN || slot.num != std::floor(slot.num) || slot.num < 1 || slot.num > 3) return;
    if (!at(1).isS || at(2).op != opGetVariable || !isNumber(at(3), 2) || !isText(at(4), "GAC") ||
        at(5).op != opGetVariable || !isText(at(6), "applyColor")) {
      return;
    }
    // The name is copied because the view dies with the body.
    colors[std::string(at(1).str)] = int(slot.num);
  });
}

bool loneStop(std::span<const uint8_t> body) {
  return (body.size() == 1 && body[0] == opStop) || (body.size() == 2 && body[0] == opStop && body[1] == 0);
}

}  // namespace swf
