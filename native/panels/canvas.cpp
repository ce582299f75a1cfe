// The panel widgets, text helpers, built-in texts and the data-file line
// reader.
#include "native/panels/canvas.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <iterator>
#include <limits>

#include <fmt/format.h>

#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/base/strings.h"
#include "internal/base/syserror.h"
#include "internal/base/system.h"
#include "internal/base/unicode.h"
#include "internal/base/utf8.h"

namespace panels {
namespace {

// The dots that close a shortened text.
constexpr std::string_view dots = "...";

struct builtin {
  std::string_view key;
  std::string_view text;
};
// The texts used when the loaded table lacks a key or holds an empty value for it. %1 and %2 stand
// for values put in later.
constexpr builtin builtins[] = {
    {"CLICK_TO_DESTROY", "Détruire l'objet"},
    {"DO_U_DESTROY", "Veux-tu vraiment détruire %1 %2 ?"},
    {"QUESTION", "Question"},
    {"CLICK_TO_USE", "Utiliser l'objet"},
    {"CLICK_TO_INSERT", "Insérer dans le chat"},
    {"ASSOCIATE_RECEIPTS", "Recettes associées"},
    {"CLICK_TO_TARGET", "Cibler avec cet objet"},
    {"ITEM_AP", "PA : %1"},
    {"ITEM_RANGE", "Portée : %1"},
    {"TO_RANGE", "à"},
    {"ITEM_CRITICAL_BONUS", "Bonus coups critiques : %1"},
    {"ITEM_CRITICAL", "Critique : 1/%1"},
    {"ITEM_MISS", "Échec : 1/%1"},
    {"SPELL_TAB_GUILD", "Classe"},
    {"SPELL_TAB_WATER", "Elémentaire"},
    {"SPELL_TAB_FIRE", "Invocation"},
    {"SPELL_TAB_EARTH", "Maîtrise"},
    {"SPELL_TAB_AIR", "Spécial"},
    {"INVENTORY", "Ton inventaire"},
    {"YOUR_SPELLS", "Tes sorts"},
    {"NAME_BIG", "Nom"},
    {"LEVEL", "Niveau"},
    {"LEVEL_SMALL", "Niv."},
    {"SPELL_BOOST_POINT", "Capital sorts"},
    {"SPELL_TYPE", "Type de sort"},
    {"WITHOUT_TYPE_FILTER", "Tous types"},
    {"ENERGY", "Energie"},
    {"EXPERIMENT", "Expérience"},
    {"LIFEPOINTS", "Points de vie"},
    {"ACTIONPOINTS", "Points d'actions"},
    {"MOVEPOINTS", "Points de mouvement"},
    {"INITIATIVE", "Initiative"},
    {"DISCERNMENT", "Prospection"},
    {"FORCE", "Force"},
    {"VITALITY", "Vitalité"},
    {"WISDOM", "Sagesse"},
    {"CHANCE", "Chance"},
    {"AGILITY", "Agilité"},
    {"INTELLIGENCE", "Intelligence"},
    {"CHARACTERISTICS_POINTS", "Capital"},
    {"CHARACTERISTICS", "Caractéristiques"},
    {"MY_JOBS", "Mes métiers"},
    {"SPECIALIZATIONS", "Spécialisations"},
    {"WEIGHT", "Livres"},
    {"EQUIPEMENT", "Équipement"},
    {"NONEQUIPEMENT", "Divers"},
    {"RESSOURECES", "Ressources"},
    {"QUEST_OBJECTS", "Objets de quête"},
    {"ALL", "Tout"},
    {"SELECT_ITEM", "Sélectionne un objet"},
    {"EFFECTS", "Effets"},
    {"CONDITIONS", "Conditions"},
    {"RANGE", "PO"},
    {"AP", "PA"},
    {"POINT_NEED_TO_BOOST_SPELL", "Coût du niveau suivant : %1"},
    {"OTHER_CHARACTERISTICS", "Autres caractéristiques"},
    {"CRITICAL_HIT_PROBABILITY", "Probabilité de coup critique"},
    {"CRITICAL_MISS_PROBABILITY", "Probabilité d'échec"},
    {"COUNT_BY_TURN", "Nb. de lancers par tour"},
    {"COUNT_BY_TURN_BY_PLAYER", "Nb. de lancers par tour par joueur"},
    {"DELAY_RELAUNCH", "Nb. de tours entre deux lancers"},
    {"RANGE_BOOST", "Portée modifiable"},
    {"LINE_OF_SIGHT", "Ligne de vue"},
    {"LINE_ONLY", "Lancer en ligne"},
    {"FREE_CELL", "Cellules libres"},
    {"FAILURE_ENDS_THE_TURN", "EC fini le tour"},
    {"NORMAL_EFFECTS", "Normaux"},
    {"CRITICAL_EFECTS", "Critiques"},
    {"ACTUAL_SPELL_LEVEL", "Niveaux du sort"},
    {"REQUIRED_SPELL_LEVEL", "Niveau requis"},
    {"INVENTORY_DATE_SORT", "Trier par date"},
    {"INVENTORY_NAME_SORT", "Trier par nom"},
    {"INVENTORY_TYPE_SORT", "Trier par type"},
    {"INVENTORY_LEVEL_SORT", "Trier par niveau"},
    {"INVENTORY_POD_SORT", "Trier par livres"},
    {"INVENTORY_QTY_SORT", "Trier par quantité"},
};

}  // namespace

colour rgb(uint8_t r, uint8_t g, uint8_t b) { return {r, g, b, 255}; }

// Alpha is scaled along with the colours, and fractions are cut: 255 at 0.5 gives 127. The clamp
// keeps the result in a byte for factors below 0 or above 1.
colour fade(colour c, double factor) {
  auto f = [&](uint8_t v) { return uint8_t(std::clamp(std::trunc(double(v) * factor), 0.0, 255.0)); };
  return {f(c.R), f(c.G), f(c.B), f(c.A)};
}

double measure(const view::Batch& b, const fontStyle& f, std::string_view s) { return ui::Width(b, face(f), s); }

// The right and bottom edges are outside, so a point on the border of two adjoining rows hits one
// of them. Without a pointer nothing is hit.
bool canvas::hit(double hx, double hy, double w, double h) const {
  return pointer && hx <= x && x < hx + w && hy <= y && y < hy + h;
}

// Rounds to a whole device pixel, counting the origin, and converts back. With scale 1.5 and
// origin 0.25, 10 becomes 15.25, rounds to 15 and returns as 14.75 / 1.5, about 9.83.
double canvas::snap(double v, double origin) const { return (std::round(v * scale + origin) - origin) / scale; }

ui::kit::canvas canvas::kit() const {
  ui::kit::canvas k;
  k.batch = batch;
  k.input = input;
  k.texts = cache;
  k.grid = {ox, oy, scale};
  k.in.present = pointer;
  k.in.x = x;
  k.in.y = y;
  // Without a pointer on this canvas the widgets get no wheel, buttons or keys, so they draw but
  // do not react.
  if (pointer && input) {
    k.in.wheel = input->Wheel;
    k.in.left = input->Left;
    k.in.right = input->Right;
    k.in.clicked = input->Clicked;
    k.in.keys = input->Keys;
    k.in.pressed = input->Pressed;
    k.in.text = input->Text;
  }
  return k;
}

double canvas::width(const fontStyle& f, std::string_view s) const {
  return ui::kit::measured(*batch, cache, face(f), s);
}

void canvas::write(const fontStyle& f, std::string_view s, double wx, double wy, double w) const {
  ui::kit::line(kit(), kitFont(f), s, wx, wy, w);
}

void canvas::caption(const fontStyle& f, std::string_view s, double cx, double cy, double w, double h) const {
  ui::kit::caption(kit(), kitFont(f), s, cx, cy, w, h);
}

// The lines may lie in the canvas's own buffer, so use them before the next call to wrap.
const std::vector<std::string>& canvas::wrap(const fontStyle& f, std::string_view s, double w) const {
  return ui::kit::lines(kit(), kitFont(f), s, w, ui::WrapRule::Words, wrapped);
}

void canvas::frame(colour c, double fx, double fy, double w, double h, double t) const {
  ui::kit::border(kit(), c, fx, fy, w, h, t);
}

void canvas::balloonBounds(std::string_view s, double bx, double by, double bw, double bh) const {
  ui::kit::balloon(kit(), s, bx, by, bw, bh);
}

bool canvas::button(std::string_view text, double bx, double by, double w, double h) const {
  return ui::kit::button(kit(), ui::kit::plateButton, text, true, bx, by, w, h);
}

std::string number(int64_t n) { return fmt::format("{}", n); }

std::string pair(int64_t a, int64_t b) { return fmt::format("{} / {}", a, b); }

// Gives a share from 0 to 1, not a number up to 100: 5 of 20 is 0.25. A whole of 0 or less gives 0
// and avoids the division.
double percent(int64_t part, int64_t whole) {
  if (whole <= 0) return 0;
  return std::clamp(double(part) / double(whole), 0.0, 1.0);
}

// The length counts code points, not bytes, so accented letters are not split. A text that fits is
// copied unchanged; otherwise n - 3 characters are kept before the dots: "Bouclier" at 6 becomes
// "Bou...". out is cleared first, so s must not point into it.
void shortInto(std::string& out, std::string_view s, int64_t n) {
  out.clear();
  if (int64_t(base::RuneCount(s)) <= n) {
    out.assign(s);
    return;
  }
  size_t at = 0;
  for (int64_t k = 0; k < n - 3 && at < s.size(); ++k) {
    const base::Decoded d = base::DecodeRune(s, at);
    // Moves on by at least one byte, so the loop cannot stall.
    at += d.size > 0 ? size_t(d.size) : 1;
  }
  out.assign(s.substr(0, at));
  out += dots;
}

std::string shortText(std::string_view s, int64_t n) {
  std::string out;
  shortInto(out, s, n);
  return out;
}

// An empty name counts as missing.
std::string label(const catalog::Texts& names, int64_t id, std::string_view fallback) {
  if (auto it = names.find(id); it != names.end() && !it->second.empty()) return it->second;
  return std::string(fallback);
}

void replaceIn(std::string& s, std::string_view from, std::string_view to) {
  // An empty pattern matches at each position and would keep the loop inserting.
  if (from.empty()) return;
  // The search goes on after the inserted text, so a replacement that contains the pattern is not
  // replaced again: "a" to "aa" turns "ba" into "baa" and ends.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
    s.replace(at, from.size(), to);
  }
}

std::string spaced(int64_t n) {
  const std::string digits = number(n);
  std::string out = digits;
  // Working from the right keeps the positions still to come valid: 1234567 becomes "1234 567",
  // then "1 234 567".
  for (int64_t i = int64_t(digits.size()) - 3; i > 0; i -= 3) {
    // Stops before a gap after the sign: -123456 becomes "-123 456", not "- 123 456".
    if (digits[size_t(i - 1)] == '-') break;
    out.insert(size_t(i), " ");
  }
  return out;
}

// One pass over the pattern, so a "%2" inside an inserted value stays as it is. Other uses of %,
// such as "%4" or one at the end, are copied.
std::string substitute(std::string_view s, std::string_view p1, std::string_view p2, std::string_view p3) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 1 < s.size() && s[i + 1] >= '1' && s[i + 1] <= '3') {
      out += s[i + 1] == '1' ? p1 : s[i + 1] == '2' ? p2 : p3;
      ++i;
      continue;
    }
    out += s[i];
  }
  return out;
}

std::string_view builtinText(std::string_view key) {
  for (const builtin& b : builtins) {
    if (b.key == key) return b.text;
  }
  return {};
}

// A loaded text wins unless it is empty, then the built-in one, and an unknown key gives an empty
// view. A loaded text is returned as a view into the table, so it lasts no longer than that.
std::string_view Panel::t(std::string_view key) const {
  if (texts) {
    if (auto it = texts->find(key); it != texts->end() && !it->second.empty()) return it->second;
  }
  return builtinText(key);
}

std::string_view Panel::statText(std::string_view key, std::string_view fallback) const {
  const std::string_view s = t(key);
  return s.empty() ? fallback : s;
}

base::Result<> eachLine(const std::filesystem::path& path, const std::function<void(std::string_view)>& take) {
  // The file stays open until the inner call has read it through, and closes on return.
  TRY_ASSIGN(base::FilePtr f, base::OpenRead(path));
  return eachLine(f.get(), take);
}

// take gets a view of the line and should copy what it keeps. A read error ends the loop, but the
// lines before it have already been handed over.
base::Result<> eachLine(std::FILE* f, const std::function<void(std::string_view)>& take) {
  base::LineReader r(f, maxLine);
  for (;;) {
    TRY_ASSIGN(std::optional<std::string_view> line, r.Next());
    if (!line) return {};
    take(*line);
  }
}

// A missing file gives null, which leaves Panel::t with the built-in texts. After another read
// error the lines read so far are kept.
std::shared_ptr<const textTable> loadTexts(const std::filesystem::path& art) {
  auto table = std::make_shared<textTable>();
  auto read = eachLine(art / "panels" / "texts.tsv", [&](std::string_view line) {
    const size_t tab = line.find('\t');
    // Lines without a tab or with nothing after it are skipped. Later tabs belong to the text.
    if (tab == std::string_view::npos || tab + 1 == line.size()) return;
    // When a key occurs twice, the later line wins.
    table->insert_or_assign(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
  });
  if (!read && read.error().Is(base::ErrorKind::NotFound)) return nullptr;
  return table;
}

}  // namespace panels
