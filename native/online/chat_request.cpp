// Typed chat text to request: commands, private messages, emotes and plain
// messages, with the limits the server accepts.
#include "native/online/chat_request.h"

#include <vector>

#include "internal/base/unicode.h"
#include "internal/base/utf8.h"
#include "internal/emotes/emotes.h"

namespace online {

namespace {

constexpr size_t maxChannelBytes = 128;
// Counted in UTF-16 units, unlike the byte limits beside it, so an emoji can use up two.
constexpr size_t maxMessageUnits = 200;
constexpr size_t maxIgnoreBytes = 128;
const std::string_view degree = "°";

bool controlRune(char32_t r) { return r <= 0x1F || (r >= 0x7F && r <= 0x9F); }

// Splits at the first white space rune: the part before it and the rest.
std::pair<std::string_view, std::string_view> cutAtSpace(std::string_view s) {
  for (size_t pos = 0; pos < s.size();) {
    auto d = base::DecodeRune(s, pos);
    if (base::IsSpace(d.rune)) return {s.substr(0, pos), s.substr(pos + d.size)};
    pos += d.size;
  }
  return {s, {}};
}

// cutAtSpace returns the whole string when it finds no space, so a shorter first part proves there
// was one, even at the very end.
bool hasSpace(std::string_view s) { return cutAtSpace(s).first.size() != s.size(); }

// Neither part may hold a "|", which chatRequest has already refused, so the bars added here are
// the only ones. Item data can then be appended after the last bar.
base::Result<std::string> message(std::string_view channel, std::string_view text) {
  if (text.empty()) return base::Fail("empty chat message");
  if (channel.size() > maxChannelBytes || base::UTF16Len(text) > maxMessageUnits) {
    return base::Fail("chat message too long");
  }
  std::string out = "BM";
  out.append(channel).append("|").append(text).append("|");
  return out;
}

// Expects a word starting with "/" and arguments already trimmed. Emotes are looked up first, so
// an emote wins over a fixed command of the same name.
base::Result<std::string> command(std::string_view word, std::string_view args) {
  if (int emote = emotes::Command(word.substr(1)); emote > 0) {
    if (!args.empty()) return base::Fail("utilisez " + std::string(word));
    return "eU" + std::to_string(emote);
  }
  // Only the command word is lowered; names in the arguments keep their case.
  const std::string lower = base::ToLower(word);
  if (lower == "/b") return message(":", args);
  if (lower == "/p") return message("$", args);
  if (lower == "/r") return message("?", args);
  if (lower == "/w") {
    auto [name, text] = cutAtSpace(args);
    if (base::RuneCount(name) < 2) return base::Fail("use /w Name message");
    return message(name, base::TrimSpace(text));
  }
  if (lower == "/ignore" || lower == "/unignore") {
    if (args.size() > maxIgnoreBytes || base::RuneCount(args) < 2 || hasSpace(args)) {
      return base::Fail("utilisez /ignore Nom ou /unignore Nom");
    }
    return std::string(lower == "/ignore" ? "cI+" : "cI-") + std::string(args);
  }
  if (lower == "/release") {
    if (!args.empty()) return base::Fail("utilisez /release");
    return std::string("GF");
  }
  return base::Fail("unknown chat command");
}

}  // namespace

bool hasControl(std::string_view s) {
  for (size_t pos = 0; pos < s.size();) {
    auto d = base::DecodeRune(s, pos);
    // Size 1 marks a byte that could not be decoded. A U+FFFD really present in the text takes
    // three bytes and is accepted.
    if (d.rune == base::RuneError && d.size == 1) return true;
    if (controlRune(d.rune)) return true;
    pos += d.size;
  }
  return false;
}

bool plainChatText(std::string_view s) {
  return base::ValidUTF8(s) && s.find('|') == std::string_view::npos && !hasControl(s);
}

base::Result<std::string> chatRequest(std::string_view typed) {
  // Checked before trimming, so a trailing line break is refused instead of silently removed.
  if (!plainChatText(typed)) return base::Fail("invalid chat characters");
  std::string_view text = base::TrimSpace(typed);
  if (!text.starts_with('/')) return message("*", text);
  auto [word, args] = cutAtSpace(text);
  return command(word, base::TrimSpace(args));
}

bool validMarkers(std::string_view text, size_t n) {
  if (n < 1 || n > 100) return false;
  std::vector<bool> seen(n, false);
  for (size_t at = text.find(degree); at != std::string_view::npos; at = text.find(degree, at)) {
    at += degree.size();
    size_t end = at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    // A degree sign without digits is ordinary text, as the first one in "° puis °0".
    if (end == at) continue;
    std::string_view digits = text.substr(at, end - at);
    if (digits.size() > 1 && digits[0] == '0') return false;
    // Bounds the number before stoul, which would throw on a value too large for it.
    if (digits.size() > 3) return false;
    const size_t k = std::stoul(std::string(digits));
    if (k >= n) return false;
    seen[k] = true;
    at = end;
  }
  // Catches items without a marker: "°0 seul" with n = 2 never sets seen[1]. "°0 et °2" has
  // already failed above, since 2 >= n.
  for (bool s : seen) {
    if (!s) return false;
  }
  return true;
}

}  // namespace online
