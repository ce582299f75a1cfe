// Writer of SQL dump files in the game data's row format: one INSERT row a
// line, texts in single quotes with doubled quotes inside, numbers bare,
// NULL unquoted; any other line (comments, table definitions, broken rows)
// as it is given.
#pragma once

#include <concepts>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

// One value of a row.
class SqlValue {
 public:
  SqlValue(const char* text) : sql_(quote(text)) {}
  SqlValue(std::string_view text) : sql_(quote(text)) {}
  SqlValue(const std::string& text) : sql_(quote(text)) {}
  template <std::integral T>
  SqlValue(T n) : sql_(std::to_string(n)) {}

  static SqlValue Null() { return Raw("NULL"); }
  // Written as it stands, unquoted.
  static SqlValue Raw(std::string sql) {
    SqlValue v("");
    v.sql_ = std::move(sql);
    return v;
  }

  const std::string& sql() const { return sql_; }

 private:
  static std::string quote(std::string_view text);
  std::string sql_;
};

class SqlDump {
 public:
  // Column names written in the head of every later row of the table.
  SqlDump& Columns(std::string_view table, std::vector<std::string> names);
  // "INSERT INTO `table` [(`a`, `b`)] VALUES (v1, v2);"
  SqlDump& Row(std::string_view table, std::initializer_list<SqlValue> values);
  SqlDump& Row(std::string_view table, const std::vector<SqlValue>& values);
  // Any other line, as it stands.
  SqlDump& Line(std::string_view text);

  // Lines so far: the number of the line added last.
  size_t LineCount() const { return lines_.size(); }

  // The dump with "\n" line ends, or "\r\n" ones.
  std::string Text(bool crlf = false) const;
  // Writes Text() to path, creating its folders; throws on failure.
  void Write(const std::filesystem::path& path, bool crlf = false) const;

 private:
  std::map<std::string, std::string, std::less<>> heads_;
  std::vector<std::string> lines_;
};

}  // namespace testkit
