// The NPC data index: dialog texts from the artwork folder, the templates
// that sell and barter from the NPC dump, item prices from the object dump.
// Each file is optional: the windows have fallbacks for what is missing.
#include <optional>
#include <utility>

#include "internal/base/parse.h"
#include "internal/base/strings.h"
#include "native/npcui/art_loader.h"
#include "native/npcui/ui_windows.h"

namespace npcui {
namespace {

constexpr std::string_view values = " VALUES (";

std::string unescapeBreaks(std::string_view s) { return base::ReplaceAll(s, "\\n", "\n"); }

// A reader of the object dump's row shape: the first eight values, each
// followed by ", ": an unsigned template, an unsigned number, a quoted text
// (a quote doubled inside), a number, a quoted text, a number, NULL or a
// signed number, and the signed price; the rest of the row is free.
class rowScanner {
 public:
  explicit rowScanner(std::string_view s) : s_(s) {}
  bool digits(bool sign, std::string_view* out = nullptr) {
    const size_t start = pos_;
    if (sign && pos_ < s_.size() && s_[pos_] == '-') ++pos_;
    const size_t first = pos_;
    while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
    if (pos_ == first) return false;
    if (out) *out = s_.substr(start, pos_ - start);
    return true;
  }
  bool quoted() {
    if (pos_ >= s_.size() || s_[pos_] != '\'') return false;
    for (++pos_; pos_ < s_.size(); ++pos_) {
      if (s_[pos_] != '\'') continue;
      if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') {
        ++pos_;
        continue;
      }
      ++pos_;
      return true;
    }
    return false;
  }
  bool literal(std::string_view t) {
    if (s_.substr(pos_, t.size()) != t) return false;
    pos_ += t.size();
    return true;
  }
  bool separator() { return literal(", "); }

 private:
  std::string_view s_;
  size_t pos_ = 0;
};

// The template and the price of an object row, or nothing.
std::optional<std::pair<std::string_view, std::string_view>> itemRow(std::string_view row) {
  rowScanner r(row);
  std::string_view tmpl, price;
  const bool ok = r.digits(false, &tmpl) && r.separator() && r.digits(false) && r.separator() && r.quoted() &&
                  r.separator() && r.digits(false) && r.separator() && r.quoted() && r.separator() && r.digits(false) &&
                  r.separator() && (r.literal("NULL") || r.digits(true)) && r.separator() && r.digits(true, &price) &&
                  r.separator();
  if (!ok) return std::nullopt;
  return std::pair{tmpl, price};
}

// The row after " VALUES (", or nothing.
std::optional<std::string_view> rowOf(std::string_view line) {
  const size_t at = line.find(values);
  if (at == std::string_view::npos) return std::nullopt;
  return line.substr(at + values.size());
}

}  // namespace

base::Result<> UI::index(const std::filesystem::path& art) {
  indexed_ = false;
  catalog::Partial<catalog::RecipeTable> loaded = catalog::LoadRecipes(art);
  if (loaded.Err) return base::Fail(loaded.Err);
  recipes = std::move(loaded.Value);
  TRY(itemData(art));
  text.clear();
  shops.clear();
  barterers.clear();
  prices.clear();

  TRY(scan(
      art / "npc" / "dialog.tsv",
      [&](std::string_view line) {
        const size_t first = line.find('\t');
        if (first == std::string_view::npos) return;
        const size_t second = line.find('\t', first + 1);
        if (second == std::string_view::npos) return;
        std::string key(line.substr(0, first));
        key.append(line.substr(first + 1, second - first - 1));
        text[std::move(key)] = unescapeBreaks(line.substr(second + 1));
      },
      MaxTableLine));

  TRY(scan(
      Work / "sql/donnees/07_pnj.sql",
      [&](std::string_view line) {
        if (line.starts_with("INSERT INTO `NPC_EXCHANGE` ")) {
          const auto row = rowOf(line);
          if (!row) return;
          const size_t comma = row->find(", ");
          if (comma == std::string_view::npos) return;
          const std::string_view rest = row->substr(comma + 2);
          auto n = base::ParseInt(rest.substr(0, rest.find(',')));
          if (n && *n > 0) barterers[*n] = true;
        } else if (line.starts_with("INSERT INTO `NPC_TEMPLATE` ") && !line.ends_with(", NULL);")) {
          const auto row = rowOf(line);
          if (!row) return;
          if (auto n = base::ParseInt(row->substr(0, row->find(',')))) shops[*n] = true;
        }
      },
      MaxDumpLine));

  TRY(scan(
      Work / "sql/donnees/06_objets.sql",
      [&](std::string_view line) {
        const auto row = rowOf(line);
        if (!row) return;
        const auto m = itemRow(*row);
        if (!m) return;
        auto tmpl = base::ParseInt(m->first);
        auto price = base::ParseInt(m->second);
        if (tmpl && price) prices[*tmpl] = *price;
      },
      MaxDumpLine));
  indexed_ = true;
  return {};
}

}  // namespace npcui
