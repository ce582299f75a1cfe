#include "internal/base/base64.h"

#include <sodium.h>

#include <cstdlib>

namespace base {

namespace {

void sodiumReady() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) std::abort();
}

constexpr int variant = sodium_base64_VARIANT_ORIGINAL;

void encodeInto(std::string& out, std::string_view bytes) {
  out.assign(sodium_base64_ENCODED_LEN(bytes.size(), variant), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    variant);
  out.resize(out.size() - 1);  // the terminating NUL
}

// Decodes text into buf (room for text.size() / 4 * 3 + 3 bytes); the
// length, or nothing when the text is refused.
std::optional<size_t> decodeInto(std::string_view text, char* buf, size_t room) {
  sodiumReady();
  size_t len = 0;
  const char* end = nullptr;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(buf), room, text.data(), text.size(), nullptr, &len, &end,
                        variant) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  // The decoder's own checks are not the whole rule: only the one text
  // that encodes these bytes is accepted.
  std::string again;
  encodeInto(again, std::string_view(buf, len));
  const bool same = again == text;
  Wipe(again.data(), again.size());
  if (!same) return std::nullopt;
  return len;
}

size_t room(std::string_view text) { return text.size() / 4 * 3 + 3; }

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
  sodiumReady();
  std::string out;
  encodeInto(out, bytes);
  return out;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  std::string out(room(text), '\0');
  const std::optional<size_t> len = decodeInto(text, out.data(), out.size());
  if (!len) return std::nullopt;
  out.resize(*len);
  return out;
}

bool DecodeBase64(std::string_view text, Secret& out) {
  out.Resize(room(text));
  const std::optional<size_t> len = decodeInto(text, out.Data(), out.View().size());
  if (!len) {
    out.Clear();
    return false;
  }
  out.Truncate(*len);
  return true;
}

}  // namespace base
