// Line scanning with a length limit and CSV/TSV records.
#include "internal/base/scan.h"

#include "internal/base/format.h"
#include "internal/base/line_reader.h"

namespace base {

LineScanner::LineScanner(std::string_view data, size_t maxLine, bool dropCR)
    : data_(data), max_(maxLine), dropCR_(dropCR) {}

Result<std::optional<std::string_view>> LineScanner::Next() {
  if (pos_ >= data_.size()) return std::nullopt;
  const std::string_view rest = data_.substr(pos_);
  const size_t nl = rest.find('\n');
  const size_t len = nl == std::string_view::npos ? rest.size() : nl;
  // The limit holds the line and its line end; a last line without one
  // still needs the room, as a reader cannot know it ended before seeing past it.
  if (len >= max_) {
    line_++;
    pos_ = data_.size();
    return Fail(ErrTokenTooLong());
  }
  std::string_view line = rest.substr(0, len);
  pos_ += nl == std::string_view::npos ? len : len + 1;
  if (dropCR_ && !line.empty() && line.back() == '\r') line.remove_suffix(1);
  line_++;
  return line;
}

Result<std::vector<std::string_view>> SplitLines(std::string_view data, size_t maxLine, bool dropCR) {
  LineScanner sc(data, maxLine, dropCR);
  std::vector<std::string_view> lines;
  for (;;) {
    TRY_ASSIGN(auto line, sc.Next());
    if (!line) return lines;
    lines.push_back(*line);
  }
}

namespace {

// One physical line of CSV input: "\r\n" read as "\n", and a last line
// without a line end given one, so that every line ends in "\n".
class csvLines {
 public:
  explicit csvLines(std::string_view data) : data_(data) {}
  bool next(std::string& line) {
    line.clear();
    if (pos_ >= data_.size()) return false;
    size_t nl = data_.find('\n', pos_);
    size_t end = nl == std::string_view::npos ? data_.size() : nl;
    line.assign(data_.substr(pos_, end - pos_));
    pos_ = nl == std::string_view::npos ? data_.size() : nl + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line += '\n';
    number_++;
    return true;
  }
  int number() const { return number_; }

 private:
  std::string_view data_;
  size_t pos_ = 0;
  int number_ = 0;
};

constexpr std::string_view errBareQuote = "bare \" in non-quoted-field";
constexpr std::string_view errQuote = "extraneous or missing \" in quoted-field";

Error parseError(int recordLine, int line, size_t column, std::string_view what) {
  if (recordLine != line) {
    return Errorf("record on line %d; parse error on line %d, column %d: %s", recordLine, line, column, what);
  }
  return Errorf("parse error on line %d, column %d: %s", line, column, what);
}

// Reads the fields of the record that begins with `line`, pulling further
// lines while a quoted field spans them.
Result<std::vector<std::string>> readRecord(csvLines& in, std::string line, const CSVOptions& opt) {
  const int recordLine = in.number();
  std::vector<std::string> fields;
  std::string_view rest = line;
  size_t col = 1;  // 1-based byte column of rest[0]
  for (;;) {
    if (rest.empty() || rest[0] != '"') {
      size_t i = rest.find(opt.comma);
      std::string_view field = rest.substr(0, i == std::string_view::npos ? rest.size() - 1 : i);
      if (!opt.lazyQuotes) {
        if (size_t j = field.find('"'); j != std::string_view::npos) {
          return Fail(parseError(recordLine, in.number(), col + j, errBareQuote));
        }
      }
      fields.emplace_back(field);
      if (i == std::string_view::npos) return fields;
      rest.remove_prefix(i + 1);
      col += i + 1;
      continue;
    }
    // A quoted field, possibly over several lines.
    std::string field;
    rest.remove_prefix(1);
    col++;
    for (;;) {
      size_t i = rest.find('"');
      if (i != std::string_view::npos) {
        field.append(rest.substr(0, i));
        rest.remove_prefix(i + 1);
        col += i + 1;
        if (!rest.empty() && rest[0] == '"') {
          field += '"';
          rest.remove_prefix(1);
          col++;
        } else if (!rest.empty() && rest[0] == opt.comma) {
          rest.remove_prefix(1);
          col++;
          break;
        } else if (rest == "\n") {
          fields.push_back(std::move(field));
          return fields;
        } else if (opt.lazyQuotes) {
          field += '"';
        } else {
          return Fail(parseError(recordLine, in.number(), col - 1, errQuote));
        }
      } else {
        // rest still holds the line end, which belongs to the field.
        field.append(rest);
        col += rest.size();
        if (!in.next(line)) {
          // The input ended inside the quotes.
          if (!opt.lazyQuotes) return Fail(parseError(recordLine, in.number(), col, errQuote));
          fields.push_back(std::move(field));
          return fields;
        }
        rest = line;
        col = 1;
      }
    }
    fields.push_back(std::move(field));
  }
}

}  // namespace

Result<std::vector<std::vector<std::string>>> ReadCSV(std::string_view data, const CSVOptions& opt) {
  csvLines in(data);
  std::vector<std::vector<std::string>> records;
  int want = opt.fieldsPerRecord;
  std::string line;
  while (in.next(line)) {
    if (line == "\n") continue;
    const int recordLine = in.number();
    TRY_ASSIGN(auto record, readRecord(in, line, opt));
    if (want == 0) {
      want = int(record.size());
    } else if (want > 0 && int(record.size()) != want) {
      return Failf("record on line %d: wrong number of fields", recordLine);
    }
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace base
