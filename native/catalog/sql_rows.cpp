/*
 * Reads SQL dumps line by line and splits row values into fields. Scan finds the row lines and
 * passes table name and values to a handler; handlers can then take the values apart with Field,
 * Fields or CutField, each handing on the unread remainder as a view into the caller's text.
 */
#include "native/catalog/sql_rows.h"

#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/base/line_reader.h"

namespace catalog {

namespace {

constexpr std::string_view rowPrefix = "INSERT INTO `";
constexpr std::string_view valuesMark = " VALUES (";
constexpr std::string_view separator = ", ";

}  // namespace

base::Result<> Scan(const std::filesystem::path& path, const RowHandler& handle) {
  TRY_ASSIGN(base::FilePtr f, base::OpenRead(path));
  base::LineReader lines(f.get(), MaxDumpLine);
  for (;;) {
    auto next = lines.Next();
    if (!next) return base::Failf("%s: %w", base::PathToUTF8(path), next.error());
    if (!*next) return {};
    std::string_view line = **next;
    // The match is exact and starts at the first column, so indented or lower-case statements are
    // passed over without an error.
    if (!line.starts_with(rowPrefix)) continue;
    std::string_view rest = line.substr(rowPrefix.size());
    std::string_view table = rest.substr(0, rest.find('`'));
    size_t mark = rest.find(valuesMark);
    if (mark == std::string_view::npos)
      return base::Failf("%s:%d: malformed INSERT", base::PathToUTF8(path), lines.Line());
    if (auto r = handle(table, rest.substr(mark + valuesMark.size())); !r)
      return base::Failf("%s:%d: %w", base::PathToUTF8(path), lines.Line(), r.error());
  }
}

std::optional<std::pair<std::string_view, std::string_view>> CutField(std::string_view values) {
  size_t at = values.find(separator);
  if (at == std::string_view::npos) return std::nullopt;
  return std::pair{values.substr(0, at), values.substr(at + separator.size())};
}

base::Result<FieldSplit> Field(std::string_view values) {
  if (!values.starts_with('\'')) {
    auto cut = CutField(values);
    if (!cut) return base::Fail("invalid field");
    return FieldSplit{std::string(cut->first), cut->second};
  }
  std::string text;
  size_t from = 1;
  for (;;) {
    // For 'l''Arbre', 1 the first pass appends l, sees a doubled quote, adds one quote and resumes
    // after the pair; the second appends Arbre and leaves 1 as the rest.
    size_t quote = values.find('\'', from);
    if (quote == std::string_view::npos) return base::Fail("invalid field");
    text.append(values.substr(from, quote - from));
    if (quote + 1 < values.size() && values[quote + 1] == '\'') {
      text += '\'';
      from = quote + 2;
      continue;
    }
    std::string_view rest = values.substr(quote + 1);
    // The separator is optional after a quoted field, so 'end'); leaves ); as the rest.
    if (rest.starts_with(separator)) rest.remove_prefix(separator.size());
    return FieldSplit{std::move(text), rest};
  }
}

base::Result<std::vector<std::string>> Fields(std::string_view values, int count) {
  std::vector<std::string> out;
  // A negative count would turn into a huge size here; it reads no fields, just as 0 does.
  out.reserve(count > 0 ? count : 0);
  for (int i = 0; i < count; ++i) {
    TRY_ASSIGN(FieldSplit f, Field(values));
    out.push_back(std::move(f.Text));
    values = f.Rest;
  }
  return out;
}

}  // namespace catalog
