/*
 * Collects finished dump lines in call order and joins them when the text is asked for. Only the
 * column heads are kept as state between calls, and they are applied as a row is added.
 */
#include "testkit/sql_writer.h"

#include <fstream>
#include <stdexcept>

#include "internal/base/path.h"

namespace testkit {

std::string SqlValue::quote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    // A quote is doubled to keep it from ending the literal: it's becomes 'it''s'.
    if (c == '\'') out += '\'';
  }
  out += '\'';
  return out;
}

SqlDump& SqlDump::Columns(std::string_view table, std::vector<std::string> names) {
  std::string head = " (";
  for (size_t i = 0; i < names.size(); ++i) {
    if (i) head += ", ";
    head += "`" + names[i] + "`";
  }
  head += ")";
  // A second call for the same table replaces its head; rows added earlier are already text and
  // keep theirs.
  heads_[std::string(table)] = std::move(head);
  return *this;
}

SqlDump& SqlDump::Row(std::string_view table, std::initializer_list<SqlValue> values) {
  return Row(table, std::vector<SqlValue>(values));
}

SqlDump& SqlDump::Row(std::string_view table, const std::vector<SqlValue>& values) {
  std::string line = "INSERT INTO `";
  line += table;
  line += "`";
  if (auto it = heads_.find(table); it != heads_.end()) line += it->second;
  line += " VALUES (";
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) line += ", ";
    line += values[i].sql();
  }
  line += ");";
  lines_.push_back(std::move(line));
  return *this;
}

SqlDump& SqlDump::Line(std::string_view text) {
  lines_.emplace_back(text);
  return *this;
}

std::string SqlDump::Text(bool crlf) const {
  std::string out;
  for (const std::string& line : lines_) {
    out += line;
    out += crlf ? "\r\n" : "\n";
  }
  return out;
}

void SqlDump::Write(const std::filesystem::path& path, bool crlf) const {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::string text = Text(crlf);
  out.write(text.data(), std::streamsize(text.size()));
  // Closing flushes the buffered bytes, so the check below also catches a write that fails only at
  // this point.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + base::PathToUTF8(path));
}

}  // namespace testkit
