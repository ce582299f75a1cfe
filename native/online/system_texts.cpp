// The built-in French texts of the commonest server messages, used when the
// catalogue has none.
#include "internal/base/format.h"
#include "internal/base/html.h"
#include "internal/base/parse.h"
#include "internal/base/unicode.h"
#include "native/online/catalogue.h"
#include "native/online/fields.h"

namespace online {

namespace {

// A packet matched in full and its fixed text.
struct exactText {
  std::string_view packet, text;
};

// Compared as whole packets, which is why "Im06" appears both with and without its semicolon.
constexpr exactText exactTexts[] = {
    {"SUE", "Impossible de modifier ce sort."},
    {"eUE", "Tu ne connais pas cette attitude !"},
    {"EREI", "Impossible d'échanger avec ce joueur."},
    {"EREO", "Ce joueur est déjà en échange."},
    {"EREo", "Action annulée pour cause de surcharge..."},
    {"Im06", "Position sauvegardée."},
    {"Im06;", "Position sauvegardée."},
    {"Im039;", "Les spectateurs sont de nouveau autorisés."},
    {"Im040;", "Les spectateurs ne sont plus autorisés."},
    {"Im093;", "Seuls les membres du groupe peuvent rejoindre l’équipe."},
    {"Im094;", "L’équipe accepte de nouveau tous les groupes."},
    {"Im095;", "L’équipe est verrouillée."},
    {"Im096;", "L’équipe est déverrouillée."},
    {"Im0103;", "Votre équipe demande de l’aide."},
    {"Im0104;", "Votre équipe ne demande plus d’aide."},
    {"Im0114;", "Ce canal n’accepte pas les liens vers des objets."},
    {"Im112;", "Vous portez trop de poids pour vous déplacer."},
    {"Im157;", "Vous ne pouvez pas assister à ce combat."},
    {"Im189;", "Bienvenue sur Brenlo !"},
    {"Im191;", "Cette action est impossible pendant le combat."},
    {"Im1226;", "Ce canal est indisponible."},
    {"M01|", "Déconnexion pour inactivité."},
    {"M04|", "Le serveur s’arrête."},
    {"M10|", "Veuillez patienter avant d’envoyer un autre message."},
};

// Packets whose text names its rest.
std::string prefixText(std::string_view packet) {
  // The length check keeps a packet without a name from giving a sentence without a subject; it
  // falls through to the empty text.
  if (packet.starts_with("cMEf") && packet.size() > 4) {
    return base::UnescapeHTML(packet.substr(4)) + " est hors ligne.";
  }
  if (packet.starts_with("cMEi") && packet.size() > 4) {
    return base::UnescapeHTML(packet.substr(4)) + " ne reçoit pas vos messages privés.";
  }
  if (packet.starts_with("cMES")) return "Le lien vers cet objet est invalide.";
  if (packet.starts_with("cs")) return base::UnescapeHTML(packet.substr(2));
  if (packet.starts_with("M018|")) {
    std::string_view rest = packet.substr(5);
    size_t semi = rest.find(';');
    // Without a semicolon the name is the whole rest and the reason stays empty. "M018|Bob;spam"
    // names Bob and appends "spam" after the sentence.
    std::string_view name = rest.substr(0, semi);
    std::string_view reason = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
    reason = base::TrimSpace(reason);
    std::string out = "Vous avez été déconnecté par " + base::UnescapeHTML(name) + ".";
    if (!reason.empty()) out += " " + base::UnescapeHTML(reason);
    return out;
  }
  return "";
}

// "Dernière connexion le dd/mm/yyyy à hh:mm." from year~month~day~hour~minute~...
std::string lastConnection(std::string_view arg) {
  auto f = base::Split(arg, '~');
  // Six pieces are required although only the first five are read.
  if (f.size() < 6) return "";
  // Gives -1 for a wrong length or a text that is not plain digits, so the range test below
  // catches both.
  auto number = [](std::string_view s, size_t minDigits, size_t maxDigits) -> int64_t {
    if (s.size() < minDigits || s.size() > maxDigits) return -1;
    return unsignedDecimal(s).value_or(-1);
  };
  int64_t year = number(f[0], 4, 4), month = number(f[1], 1, 2), day = number(f[2], 1, 2);
  int64_t hour = number(f[3], 1, 2), minute = number(f[4], 1, 2);
  // Must come before the table lookup, which uses month - 1 as its index.
  if (year < 0 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59) {
    return "";
  }
  static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The Gregorian rule: 2024 and 2000 have a 29 February, 1900 does not.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  int64_t days = monthDays[month - 1] + (month == 2 && leap ? 1 : 0);
  if (day > days) return "";
  return base::Sprintf("Dernière connexion le %02d/%02d/%04d à %02d:%02d.", day, month, year, hour, minute);
}

// The texts with one argument, after the packet was cut into id and argument.
std::string argumentText(std::string_view id, std::string_view arg) {
  // These three ids are answered before the argument is read as a number, since theirs is a name,
  // a date or not used at all.
  if (id == "Im036") return base::UnescapeHTML(arg) + " rejoint le combat en spectateur.";
  if (id == "Im0152") return lastConnection(arg);
  if (id == "Im0153") return "Connexion établie.";
  std::string_view digits = arg;
  // The argument carries its unit: "30min" is reduced to "30", and without the unit there is no
  // text.
  if (id == "Im115") {
    if (arg.size() < 3 || !arg.ends_with("min")) return "";
    digits.remove_suffix(3);
  }
  auto parsed = base::ParseInt(digits);
  // From here on an argument that is negative or not a number gives no text, whatever the id.
  if (!parsed || *parsed < 0) return "";
  int64_t n = *parsed;
  if (id == "Im03") return base::Sprintf("Vous avez appris le sort n° %d.", n);
  if (id == "Im17") return base::Sprintf("Impossible d’apprendre le sort n° %d.", n);
  if (id == "Im020") return base::Sprintf("Frais bancaires : %d ducats.", n);
  if (id == "Im0115") return base::Sprintf("Veuillez attendre %d s avant de réutiliser ce canal.", n);
  if (id == "Im115") return base::Sprintf("Arrêt du serveur dans %d min.", n);
  if (id == "M110") return base::Sprintf("Fonds insuffisants pour accéder à la banque (%d ducats).", n);
  static constexpr std::pair<std::string_view, std::string_view> characteristics[] = {
      {"Im09", "Sagesse"},  {"Im010", "Force"},    {"Im011", "Chance"},
      {"Im012", "Agilité"}, {"Im013", "Vitalité"}, {"Im014", "Intelligence"},
  };
  // "Im010" with argument 5 gives "Force +5".
  for (auto [key, label] : characteristics) {
    if (id == key) return base::Sprintf("%s +%d", label, n);
  }
  return "";
}

// The id of a piece read as a number loses its leading zeros, as the
// catalogue's reading of the same packet does.
std::string_view trimIDZeros(std::string_view piece) {
  // Without a semicolon find returns npos, and the minimum turns that into the length of the
  // piece.
  size_t idEnd = std::min(piece.find(';'), piece.size());
  if (!unsignedDecimal(piece.substr(0, idEnd))) return piece;
  // The last digit is always kept: "094;" becomes "94;", but "000" becomes "0" and not an empty
  // id.
  size_t zeros = 0;
  while (zeros + 1 < idEnd && piece[zeros] == '0') ++zeros;
  return piece.substr(zeros);
}

}  // namespace

// Tries the whole packet, then the prefixes, then a cut into id and argument. An empty result
// means that there is no built-in text.
std::string fallbackSystemText(std::string_view packet) {
  for (const auto& e : exactTexts) {
    if (packet == e.packet) return std::string(e.text);
  }
  if (std::string text = prefixText(packet); !text.empty()) return text;
  size_t cut;
  if (packet.starts_with("M110|")) {
    // The position of the bar: "M110|500" is cut into "M110" and "500". The "Im" packets are cut
    // at their first semicolon instead.
    cut = 4;
  } else if (packet.starts_with("Im")) {
    cut = packet.find(';');
  } else {
    return "";
  }
  // An id without an argument, such as "Im020;", has no text here; the ones that need none are in
  // the exact table.
  if (cut == std::string_view::npos || cut + 1 >= packet.size()) return "";
  return argumentText(packet.substr(0, cut), packet.substr(cut + 1));
}

// Splits a packet that holds several messages and looks up each one. A packet without a bar after
// its head goes on unchanged, so its id keeps any leading zeros.
std::string legacySystemText(std::string_view packet) {
  if (!packet.starts_with("Im") || packet.size() <= 3 || packet.find('|', 3) == std::string_view::npos) {
    return fallbackSystemText(packet);
  }
  // Every piece keeps the kind marker of the packet's head: "Im094;|095;"
  // holds the messages "Im094;" and "Im095;".
  std::string head(packet.substr(0, 3));
  std::vector<std::string> texts;
  // "Im020;10|0115;5" gives the pieces "20;10" and "0115;5". With zeros trimmed and the head "Im0"
  // put back, they are looked up as "Im020;10" and "Im0115;5".
  for (std::string_view piece : base::Split(packet.substr(3), '|')) {
    texts.push_back(fallbackSystemText(head + std::string(trimIDZeros(piece))));
  }
  return joinNonEmpty(texts);
}

}  // namespace online
