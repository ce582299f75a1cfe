/*
 * Turns an item's condition expression and a weapon's figures into display rows. ConditionRows
 * strips the parentheses, splits at "&" into clauses and passes each to clauseRows, which splits
 * at "|" and writes a row per alternative. Condition texts come from the caller's lookup first and
 * the built-in French table second, while weapon texts come from the lookup alone. Names of items
 * and classes are taken from the catalogue when there is one.
 */
#include "native/catalog/conditions.h"

#include <array>
#include <optional>

#include "internal/base/parse.h"
#include "internal/base/strings.h"
#include "internal/base/unicode.h"
#include "native/catalog/catalog.h"

namespace catalog {

namespace {

// The condition codes; a code's label is the characteristic name at the
// same position. "<NO>" never matches a code and only keeps the two lists
// aligned.
constexpr std::array<std::string_view, 32> codes = {"CS", "Cs", "CV", "Cv", "CA", "Ca", "CI", "Ci", "CW", "Cw",   "CC",
                                                    "Cc", "CA", "PG", "PJ", "Pj", "PM", "PA", "PN", "PE", "<NO>", "PS",
                                                    "PR", "PL", "PK", "Pg", "Pr", "Ps", "Pa", "PP", "PZ", "CM"};

// One name per entry of codes, in the same order. Adding or removing a name here without its code
// would shift the labels after it.
constexpr std::string_view builtinCharacteristics =
    "Force,Force de base,Vitalité,Vitalité de base,Agilité,Agilité de base,Intelligence,Intelligence de "
    "base,Sagesse,Sagesse de base,Chance,Chance de base,Alignement,Classe,Niveau de métier,Métier "
    "courant,Apparence,Alignement,Nom,Attitude,Objet,Sexe,Mariage,Niveau,Ducats,Don,Spécialisation,"
    "Alignement,Niveau d'alignement,Grade,Abonné,PM";

struct builtinText {
  std::string_view key;
  std::string_view text;
};

// Covers only the keys used for conditions; those of WeaponRows have no fallback.
constexpr std::array<builtinText, 10> builtinTexts = {{
    {"NO_CONDITIONS", "Aucune condition"},
    {"ITEM_CHARACTERISTICS", builtinCharacteristics},
    {"UNUSABLE", "Inutilisable"},
    {"ITEM_DO_POSSESS", "Posséder %1"},
    {"ITEM_DO_NOT_POSSESS", "Ne pas posséder %1"},
    {"FEMELE", "Féminin"},
    {"MALE", "Masculin"},
    {"LEVEL_SMALL", "Niv."},
    {"ITEM_NO", "≠"},
    {"ITEM_OR", "ou"},
}};

// Calling an empty std::function would throw, so a null lookup is treated as knowing no key.
std::string lookUp(const TextLookup& lookup, std::string_view key) { return lookup ? lookup(key) : std::string(); }

// The lookup's text, or the built-in French text of the key.
std::string text(const TextLookup& lookup, std::string_view key) {
  // An empty answer counts as unknown, so a caller cannot blank out a built-in text. A key unknown
  // to both gives an empty string.
  std::string t = lookUp(lookup, key);
  if (!t.empty()) return t;
  for (const builtinText& b : builtinTexts)
    if (b.key == key) return std::string(b.text);
  return t;
}

// The member pointer selects the table. The result points into the catalogue and is null for an
// unknown id or a null catalogue.
const std::string* find(const Catalog* cat, const Texts Catalog::*table, int64_t id) {
  if (cat == nullptr) return nullptr;
  const Texts& t = cat->*table;
  auto it = t.find(id);
  return it == t.end() ? nullptr : &it->second;
}

// The kind word of the codes whose value names a job, feat, specialisation
// or alignment.
std::optional<std::string_view> kindWord(std::string_view code) {
  // The word becomes the middle of a lookup key, as in "conditionJob24".
  if (code == "PJ" || code == "Pj") return "Job";
  if (code == "Pg") return "Feat";
  if (code == "Pr") return "Specialization";
  if (code == "Ps") return "Alignment";
  return std::nullopt;
}

std::string label(std::string_view code, const std::vector<std::string_view>& names) {
  for (size_t pos = 0; pos < codes.size(); ++pos) {
    // Going on after a blank name matters for "CA", which is listed at positions 4 and 12: the
    // second name is used when the first is blank. With no name at all the code itself is the
    // label.
    if (codes[pos] != code || pos >= names.size()) continue;
    std::string_view name = base::TrimSpace(names[pos]);
    if (!name.empty()) return std::string(name);
  }
  return std::string(code);
}

void clauseRows(const Catalog* cat, std::string_view clause, const TextLookup& lookup,
                const std::vector<std::string_view>& names, std::vector<std::string>& rows) {
  std::vector<std::string_view> alternatives = base::Split(clause, '|');
  for (size_t i = 0; i < alternatives.size(); ++i) {
    std::string_view alt = base::TrimSpace(alternatives[i]);
    // Only one operator character is taken, so "CS>=5" has the operator ">" and the value "=5".
    size_t op = alt.find_first_of("<>=!");
    // Text without an operator, or starting with one, is shown as it stands; empty alternatives
    // give no row.
    if (op == std::string_view::npos || op == 0) {
      if (!alt.empty()) rows.emplace_back(alt);
      continue;
    }
    std::string_view code = alt.substr(0, op);
    char oper = alt[op];
    std::string value(alt.substr(op + 1));
    // A value that is not a number counts as 0 in the lookups below, while the row still shows the
    // original text.
    int64_t number = base::AtoiOr(value, 0);
    // Ends the whole clause but keeps the rows already added: "CS>10|PZ=1|CA>3" gives only the
    // first. Other clauses are not affected.
    if (code == "PZ") return;
    if (code == "BI") {
      rows.push_back(text(lookup, "UNUSABLE"));
      continue;
    }
    if (code == "PM") continue;
    if (code == "PO") {
      const std::string* item = find(cat, &Catalog::Items, number);
      std::string form = text(lookup, oper == '!' ? "ITEM_DO_NOT_POSSESS" : "ITEM_DO_POSSESS");
      // An unknown item is shown by its raw value.
      rows.push_back(base::ReplaceAll(form, "%1", item ? *item : value));
      continue;
    }
    if (code == "PG") {
      if (const std::string* cls = find(cat, &Catalog::Classes, number)) value = *cls;
    } else if (code == "PS") {
      // Every number except 1 takes the second text, 10 included.
      value = text(lookup, number == 1 ? "FEMELE" : "MALE");
    } else if (auto kind = kindWord(code)) {
      size_t comma = value.find(',');
      // Without a comma the whole value is the id. "24,3" asks for "conditionJob24" and, if that
      // is "Mineur", becomes "Mineur (Niv. 3)"; if the key is unknown the value stays "24,3".
      std::string key = "condition" + std::string(*kind) + value.substr(0, comma);
      std::string named = lookUp(lookup, key);
      if (!named.empty()) {
        if (comma != std::string::npos) {
          named += " (";
          if (code == "PJ" || code == "Pj") named += text(lookup, "LEVEL_SMALL") + " ";
          named += value.substr(comma + 1);
          named += ")";
        }
        value = std::move(named);
      }
    }
    std::string row = label(code, names);
    // Depends on the position, not on the rows written, so after a skipped "PM" the next
    // alternative still starts with "ou".
    if (i > 0) row = text(lookup, "ITEM_OR") + " " + row;
    row += " ";
    row += oper == '!' ? text(lookup, "ITEM_NO") : std::string(1, oper);
    row += " ";
    row += value;
    rows.push_back(std::move(row));
  }
}

}  // namespace

std::vector<std::string> ConditionRows(const Catalog* cat, std::string_view expression, const TextLookup& lookup) {
  if (base::TrimSpace(expression).empty()) return {text(lookup, "NO_CONDITIONS")};
  std::string characteristics = text(lookup, "ITEM_CHARACTERISTICS");
  // The names are views into characteristics, which must stay alive until the last clause is done.
  std::vector<std::string_view> names = base::Split(characteristics, ',');
  // Parentheses are dropped, not evaluated: the grouping always follows "&" first and "|" second.
  std::string plain;
  for (char c : expression)
    if (c != '(' && c != ')') plain += c;
  std::vector<std::string> rows;
  for (std::string_view clause : base::Split(plain, '&')) clauseRows(cat, clause, lookup, names, rows);
  return rows;
}

std::vector<std::string> WeaponRows(const TextLookup& lookup, int64_t bonus, int64_t ap, int64_t low, int64_t high,
                                    int64_t critical, int64_t failure) {
  std::string range = std::to_string(high);
  // A low range of 0 shows just the high one; 2 and 6 give "2 à 6" when the lookup has "à".
  if (low != 0) range = std::to_string(low) + " " + lookUp(lookup, "TO_RANGE") + " " + range;
  // Only positive values need a sign added; negative ones bring their own and 0 has none.
  std::string bonusText = (bonus > 0 ? "+" : "") + std::to_string(bonus);
  std::vector<std::string> rows = {
      base::ReplaceAll(lookUp(lookup, "ITEM_AP"), "%1", std::to_string(ap)),
      base::ReplaceAll(lookUp(lookup, "ITEM_RANGE"), "%1", range),
      base::ReplaceAll(lookUp(lookup, "ITEM_CRITICAL_BONUS"), "%1", bonusText),
  };
  std::vector<std::string> extras;
  if (critical > 0) extras.push_back(base::ReplaceAll(lookUp(lookup, "ITEM_CRITICAL"), "%1", std::to_string(critical)));
  if (failure > 0) extras.push_back(base::ReplaceAll(lookUp(lookup, "ITEM_MISS"), "%1", std::to_string(failure)));
  // At most two extras exist, so the joined form needs no loop.
  if (!extras.empty()) rows.push_back(extras.size() == 1 ? extras[0] : extras[0] + " - " + extras[1]);
  return rows;
}

}  // namespace catalog
