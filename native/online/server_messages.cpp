// Server message packets turned into catalogue texts: the packet forms, the
// preparation of arguments by key and the numbered placeholders.
#include "native/online/catalogue.h"

#include "internal/base/html.h"
#include "native/online/fields.h"
#include "native/online/notices.h"

namespace online {

namespace {

// Copies the pieces into strings of their own, because format rewrites some arguments in place.
std::vector<std::string> toStrings(const std::vector<std::string_view>& pieces) {
  return {pieces.begin(), pieces.end()};
}

bool oneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
  for (auto k : keys) {
    if (key == k) return true;
  }
  return false;
}

// Puts the arguments into the placeholders "%1", "%2", ... (the longest run
// of digits names the argument). Empty when one names no argument or an
// empty one, unless empty ones are allowed.
std::string fillPlaceholders(std::string_view tmpl, const std::vector<std::string>& args, bool allowEmpty) {
  std::string out;
  size_t k = 0;
  while (k < tmpl.size()) {
    // A percent sign is plain text unless a digit from 1 to 9 follows, so "%0" and a percent sign
    // at the very end are copied as they stand.
    if (tmpl[k] != '%' || k + 1 >= tmpl.size() || tmpl[k + 1] < '1' || tmpl[k + 1] > '9') {
      out += tmpl[k++];
      continue;
    }
    size_t end = k + 1;
    uint64_t n = 0;
    // With three arguments, "%12" reads 1, then 12, and n stops growing there; further digits are
    // still skipped, so a long run cannot overflow n.
    while (end < tmpl.size() && tmpl[end] >= '0' && tmpl[end] <= '9') {
      // Anything past the list is as good as too large.
      if (n <= args.size()) n = n * 10 + uint64_t(tmpl[end] - '0');
      ++end;
    }
    // n is at least 1 here, since the run cannot start with 0, so n - 1 is a valid index once this
    // check has passed.
    if (n > args.size()) return "";
    const std::string& arg = args[n - 1];
    if (arg.empty() && !allowEmpty) return "";
    // Unescaping first means that an ampersand that arrives already escaped and a bare one both
    // come out escaped exactly once.
    out += base::EscapeHTML(base::UnescapeHTML(arg));
    k = end;
  }
  return out;
}

}  // namespace

// Gives an empty string when the key has no template or an argument does not fit. The branches
// replace ids by names or check numbers before the template is filled; a key in no branch keeps
// its arguments as they came.
std::string messageTable::format(std::string_view key, std::vector<std::string> args) const {
  // Splitting a packet never gives an empty list; callers from elsewhere
  // get the same shape.
  if (args.empty()) args.emplace_back();
  if (key == "INFOS_152" || key == "INFOS_153") {
    // The fallback takes a whole packet, so one is rebuilt from the split arguments: INFOS_152
    // with a and b becomes "Im0152;a~b".
    std::string packet = key == "INFOS_152" ? "Im0152;" : "Im0153;";
    for (size_t k = 0; k < args.size(); ++k) {
      if (k) packet += '~';
      packet += args[k];
    }
    return fallbackSystemText(packet);
  }
  // No text even if the catalogue has one, which sends systemMessage to its legacy text.
  if (key == "SRV_MSG_34") return "";
  std::string_view tmpl = lookup(key);
  if (tmpl.empty()) return "";

  // Branches that use an argument past the first check the count before indexing; args[0] exists
  // in any case after the filling above.
  auto need = [&](size_t n) { return args.size() >= n; };
  if (key == "PVP_41") {
    if (!need(2)) return "";
    args[0] = name("subarea", args[0]);
    args[1] = name("area", args[1]);
  } else if (oneOf(key, {"PVP_86", "PVP_87", "PVP_88", "PVP_89", "PVP_90"})) {
    args[0] = name("area", args[0]);
  } else if (oneOf(key, {"INFOS_2", "ERROR_6", "ERROR_46", "ERROR_49"})) {
    args[0] = name("job", args[0]);
  } else if (key == "INFOS_17") {
    if (!need(2)) return "";
    args[1] = name("job", args[1]);
  } else if (oneOf(key, {"INFOS_3", "ERROR_7", "SRV_MSG_23"})) {
    args[0] = name("spell", args[0]);
  } else if (oneOf(key, {"INFOS_21", "INFOS_22"})) {
    if (!need(2)) return "";
    args[1] = name("item", args[1]);
  } else if (oneOf(key, {"INFOS_54", "INFOS_55", "INFOS_56"})) {
    args[0] = name("quest", args[0]);
  } else if (oneOf(key, {"INFOS_65", "INFOS_73"})) {
    if (!need(2)) return "";
    // The name goes into the third argument, so "%2" still shows the id and "%3" the name; a third
    // argument that came with the packet is overwritten.
    if (args.size() == 2) args.emplace_back();
    args[2] = name("item", args[1]);
  } else if (oneOf(key, {"INFOS_150", "INFOS_151"})) {
    if (!need(3)) return "";
    args[0] = name("item", args[0]);
    args[2] = std::string(lookup("OBJECT_CHAT_" + args[2]));
  } else if (oneOf(key, {"INFOS_9", "INFOS_10", "INFOS_11", "INFOS_12", "INFOS_13", "INFOS_14", "INFOS_20", "INFOS_115",
                         "SRV_MSG_10"})) {
    // The argument is only checked, not changed: anything but a number leaves the message without
    // text.
    if (!unsignedDecimal(args[0], 63)) return "";
  } else if (key == "ERROR_15") {
    std::string_view a = args[0];
    // The unit stays in the argument: "5min" passes because "5" is a number, and the template
    // receives "5min" in full.
    if (!a.ends_with("min") || !unsignedDecimal(a.substr(0, a.size() - 3), 31)) return "";
  } else if (key == "INFOS_123") {
    std::string item = name("item", args[0]);
    if (item.empty()) return "";
    std::string out;
    for (;;) {
      // The mark is a degree sign followed by 0, three bytes in UTF-8, hence the 3 skipped below.
      // The last round copies what follows the final mark.
      size_t at = tmpl.find("\u00b00");
      out.append(tmpl.substr(0, at));
      if (at == std::string_view::npos) return out;
      out += item;
      tmpl.remove_prefix(at + 3);
    }
  }
  return fillPlaceholders(tmpl, args, key == "SRV_MSG_18");
}

std::string messageTable::markup(std::string_view packet) const {
  // From here packet[2] exists and something follows the three-character prefix.
  if (packet.size() <= 3) return "";
  if (packet.starts_with("M0") || packet.starts_with("M1")) {
    std::string_view rest = packet.substr(2);
    size_t bar = rest.find('|');
    if (bar == std::string_view::npos) return "";
    auto id = unsignedDecimal(rest.substr(0, bar), 31);
    if (!id) return "";
    std::string_view text = rest.substr(bar + 1);
    // Only the text up to the next bar counts: "M018|a;b|c" gives SRV_MSG_18 with a and b.
    text = text.substr(0, text.find('|'));
    std::vector<std::string> args;
    if (*id == 18) {
      // Message 18 is split at its first semicolon only: "a;b;c" gives a and "b;c". Without a
      // semicolon the second argument is empty, which format allows for this key.
      size_t semi = text.find(';');
      args = {std::string(text.substr(0, semi)),
              semi == std::string_view::npos ? std::string() : std::string(text.substr(semi + 1))};
    } else {
      args = toStrings(base::Split(text, ';'));
    }
    return format("SRV_MSG_" + std::to_string(*id), std::move(args));
  }
  if (!packet.starts_with("Im")) return "";
  std::string_view prefix;
  switch (packet[2]) {
    case '0': prefix = "INFOS_"; break;
    case '1': prefix = "ERROR_"; break;
    case '2': prefix = "PVP_"; break;
    default: return "";
  }
  std::vector<std::string> texts;
  // One packet may carry several messages: "Im117;3~4|6;2" gives ERROR_17 with 3 and 4, then
  // ERROR_6 with 2.
  for (std::string_view piece : base::Split(packet.substr(3), '|')) {
    size_t semi = piece.find(';');
    std::string_view id = piece.substr(0, semi);
    std::string_view args = semi == std::string_view::npos ? std::string_view() : piece.substr(semi + 1);
    std::string key;
    if (auto n = unsignedDecimal(id, 31)) {
      key = std::string(prefix) + std::to_string(*n);
    } else if (id.find(':') != std::string_view::npos) {
      continue;
    } else {
      // An id that is neither a number nor holds a colon is the catalogue key itself, without the
      // prefix.
      key = std::string(id);
    }
    texts.push_back(format(key, toStrings(base::Split(args, '~'))));
  }
  return joinNonEmpty(texts);
}

NoticeKind noticeKind(std::string_view packet) {
  if (packet.starts_with("Im1") || packet.starts_with("M0") || packet.starts_with("M1")) return 1;
  if (packet.starts_with("Im2")) return 2;
  return 0;
}

Message systemMessage(std::string_view packet) {
  if (auto table = messages()) {
    // A missing table and an empty text both end in the legacy text below, so a message the
    // catalogue cannot express is still shown.
    Message m = parseNotice(table->markup(packet));
    if (!m.Text.empty()) {
      m.Notice = noticeKind(packet);
      return m;
    }
  }
  Message m;
  m.Channel = "i";
  m.Text = legacySystemText(packet);
  m.Notice = noticeKind(packet);
  return m;
}

}  // namespace online
