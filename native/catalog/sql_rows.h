// The row format of the SQL dump files under sql/donnees/, and its strict
// reader. Every reader of the dumps goes through Scan; Field and Fields
// split the values of one row.
//
// A row line begins with "INSERT INTO `", the table name and a backquote;
// its values start after the first " VALUES (" and run to the end of the
// line, closing ");" included. Fields are separated by ", "; texts stand in
// single quotes with doubled quotes inside and no backslash escape.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "internal/base/error.h"

namespace catalog {

// The longest line of a dump, line end included.
inline constexpr size_t MaxDumpLine = size_t(1) << 20;

// Called with the table name and the values of each row line.
using RowHandler = std::function<base::Result<>(std::string_view table, std::string_view values)>;

// Calls handle for every row line of the dump, in file order. A row line
// without " VALUES (" fails with "<path>:<line>: malformed INSERT", a
// handler error comes back as "<path>:<line>: <error>", a reading failure
// (an over-long line included) as "<path>: <error>"; an opening failure
// comes back as it is. A byte-order mark before the first line is skipped.
base::Result<> Scan(const std::filesystem::path& path, const RowHandler& handle);

// The first field of the values as text, and what follows its separator.
struct FieldSplit {
  std::string Text;
  std::string_view Rest;
};

// Reads one quoted or unquoted field; "invalid field" for a quoted field
// without closing quote and for an unquoted one with no ", " after it.
base::Result<FieldSplit> Field(std::string_view values);
// Field applied count times in a row.
base::Result<std::vector<std::string>> Fields(std::string_view values, int count);

// The text before the first ", " and the text after it, taken as they
// stand; nothing when there is no ", ". Readers split ids off this way.
std::optional<std::pair<std::string_view, std::string_view>> CutField(std::string_view values);

}  // namespace catalog
