// The item templates of the items dump, read once per process, and the
// fixed equipment layout of the items window.
#include <algorithm>

#include "internal/base/parse.h"
#include "internal/base/unicode.h"
#include "native/panels/canvas.h"
#include "native/panels/items.h"

namespace panels {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view typeHead = "INSERT INTO `ITEM_TYPE` ";
constexpr std::string_view templateHead = "INSERT INTO `ITEM_TEMPLATE` ";

int64_t decimalOr0(std::string_view s) { return base::ParseInt(s).value_or(0); }

struct slotList {
  int64_t super;
  std::array<int64_t, 6> slots;
  size_t n;
};
// Slots stand in order of preference: super type 3 tries 2 before 4. A super type without a line
// here can't be worn in these slots.
constexpr slotList slotLists[] = {
    {1, {0}, 1}, {2, {1}, 1},  {3, {2, 4}, 2}, {4, {3}, 1},
    {5, {5}, 1}, {10, {6}, 1}, {11, {7}, 1},   {13, {9, 10, 11, 12, 13, 14}, 6},
};

// Built at the first call from the templates and kept, so later lookups don't walk the dump again.
const std::unordered_map<int64_t, int64_t>& superTypes() {
  static const std::unordered_map<int64_t, int64_t> table = [] {
    std::unordered_map<int64_t, int64_t> out;
    for (const auto& [id, t] : itemTemplates()) out[id] = t.super;
    return out;
  }();
  return table;
}

}  // namespace

const std::array<slotRect, 17> slotRects = {{
    {146, 60, 30},
    {208, 49, 40},
    {82, 100, 30},
    {141, 98, 40},
    {214, 100, 30},
    {141, 159, 40},
    {274, 49, 35},
    {274, 90, 35},
    {274, 131, 35},
    {28, 49, 25},
    {28, 76, 25},
    {28, 103, 25},
    {28, 130, 25},
    {28, 157, 25},
    {28, 184, 25},
    {78, 49, 40},
    {274, 172, 35},
}};

// Reads at most n values of a comma-separated SQL list. Quotes protect commas, and a doubled quote
// stands for one: 12, 'L''or, fin', 5 gives 12, then L'or, fin, then 5. An unclosed quote takes
// the rest of the text. Unquoted values are trimmed but otherwise kept as written, a closing
// parenthesis included.
std::vector<std::string> sqlValues(std::string_view text, size_t n) {
  std::vector<std::string> out;
  while (out.size() < n && !text.empty()) {
    const size_t lead = text.find_first_not_of(' ');
    text.remove_prefix(lead == std::string_view::npos ? text.size() : lead);
    if (!text.empty() && text.front() == '\'') {
      std::string value;
      size_t i = 1;
      for (;;) {
        const size_t q = text.find('\'', i);
        if (q == std::string_view::npos) {
          value += text.substr(i);
          i = text.size();
          break;
        }
        value += text.substr(i, q - i);
        if (q + 1 < text.size() && text[q + 1] == '\'') {
          value += '\'';
          i = q + 2;
          continue;
        }
        i = q + 1;
        break;
      }
      out.push_back(std::move(value));
      // Whatever stands between the closing quote and the next comma is dropped.
      const size_t comma = text.find(',', i);
      text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
      continue;
    }
    const size_t comma = text.find(',');
    out.emplace_back(base::TrimSpace(text.substr(0, comma)));
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return out;
}

// One pass over the lines, told apart by their INSERT head. A template looks up its type's super
// type while being read, so the type lines have to come first; otherwise the default super type
// stays. Lines without a readable id are skipped, and a repeated id keeps the last line.
static templateTable readDump(std::FILE* f) {
  templateTable out;
  std::unordered_map<int64_t, int64_t> typeSupers;
  // A line too long or a read failure ends the reading; what came before stays.
  (void)eachLine(f, [&](std::string_view l) {
    const size_t cut = l.find(" VALUES (");
    if (cut == std::string_view::npos) return;
    const std::string_view head = l.substr(0, cut);
    // The marker " VALUES (" is 9 characters long, so this starts at the id.
    const std::string_view values = l.substr(cut + 9);
    const size_t idEnd = values.find(", ");
    auto id = base::ParseInt(values.substr(0, idEnd));
    if (!id) return;
    const std::string_view rest = idEnd == std::string_view::npos ? std::string_view() : values.substr(idEnd + 2);
    if (head.starts_with(typeHead)) {
      // The super type follows the quoted name. From 7, 'Nom', 3, 0 the rest after the id is
      // 'Nom', 3, 0; the text after the quote and comma starts with 3, which is cut at the next
      // comma.
      const size_t q = rest.find("', ");
      std::string_view super = q == std::string_view::npos ? std::string_view() : rest.substr(q + 3);
      super = super.substr(0, super.find(", "));
      typeSupers[*id] = decimalOr0(super);
    } else if (head.starts_with(templateHead)) {
      // The id is already off, so the values used are counted from the column after it. Five are
      // needed to reach the weight, and reading stops there. A number that doesn't parse becomes
      // 0.
      const std::vector<std::string> v = sqlValues(rest, 5);
      if (v.size() < 5) return;
      itemTemplate t;
      t.typ = decimalOr0(v[0]);
      t.level = decimalOr0(v[2]);
      t.weight = decimalOr0(v[4]);
      if (auto it = typeSupers.find(t.typ); it != typeSupers.end()) t.super = it->second;
      out[*id] = t;
    }
  });
  return out;
}

// A file that can't be opened gives an empty table, the same as one without matching lines.
templateTable readItemDump(const fs::path& file) {
  auto f = base::OpenRead(file);
  return f ? readDump(f->get()) : templateTable{};
}

// The path depends on the working directory at the first call. The place two levels up is tried
// just when the file isn't found, not after other errors. The result is kept for the whole
// process, even when it is empty.
const templateTable& itemTemplates() {
  static const templateTable table = [] {
    const fs::path rel = fs::path("sql") / "donnees" / "06_objets.sql";
    auto f = base::OpenRead(rel);
    if (!f && f.error().Is(base::ErrorKind::NotFound)) f = base::OpenRead(fs::path("..") / ".." / rel);
    return f ? readDump(f->get()) : templateTable{};
  }();
  return table;
}

const std::unordered_map<int64_t, int64_t>& itemSuperTypes() { return superTypes(); }

// Unknown templates give 0, which has no slot list, so they count as not wearable.
int64_t superTypeOf(int64_t itemTemplate) {
  const auto& t = itemSuperTypes();
  auto it = t.find(itemTemplate);
  return it == t.end() ? 0 : it->second;
}

// The parameter hides the type of the same name, hence the qualified name below.
itemTemplate templateOf(int64_t itemTemplate) {
  const templateTable& t = itemTemplates();
  auto it = t.find(itemTemplate);
  return it == t.end() ? panels::itemTemplate{} : it->second;
}

// The span points into the static table and stays valid; it is empty for an unlisted super type.
std::span<const int64_t> superTypeSlots(int64_t super) {
  for (const slotList& l : slotLists) {
    if (l.super == super) return std::span<const int64_t>(l.slots.data(), l.n);
  }
  return {};
}

// Picks the first free slot, or the first of the list when all are taken. For super type 3 with
// slot 2 occupied the answer is 4, and with both occupied it is 2 again. Without slots it is -1.
int64_t targetSlot(int64_t super, const std::vector<online::Item>& items) {
  const std::span<const int64_t> slots = superTypeSlots(super);
  if (slots.empty()) return -1;
  for (int64_t s : slots) {
    if (std::ranges::none_of(items, [&](const online::Item& i) { return i.Slot == s; })) return s;
  }
  return slots.front();
}

}  // namespace panels
