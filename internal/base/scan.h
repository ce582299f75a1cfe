// Readers of text files: lines with a length limit, CSV and TSV records.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/error.h"

namespace base {

// Splits a buffer into lines at "\n". The limit counts the line and its line
// end; a longer line is an error ("token too long"). With dropCR a "\r"
// before the "\n" (and at the very end) is removed.
class LineScanner {
 public:
  LineScanner(std::string_view data, size_t maxLine, bool dropCR = true);
  // The next line, nothing at the end; an error for an over-long line.
  Result<std::optional<std::string_view>> Next();
  // The 1-based number of the line last returned.
  size_t Line() const { return line_; }

 private:
  std::string_view data_;
  size_t pos_ = 0;
  size_t max_;
  bool dropCR_;
  size_t line_ = 0;
};

// Every line of data (see LineScanner).
Result<std::vector<std::string_view>> SplitLines(std::string_view data, size_t maxLine, bool dropCR = true);

struct CSVOptions {
  char comma = ',';
  // Fields a record must have; 0 takes the first record's count, -1 any.
  int fieldsPerRecord = 0;
  bool lazyQuotes = false;
};

// Quoted fields with doubled quotes inside, fixed field count, empty lines
// skipped. Errors name the line: "record on line 3: wrong number of fields".
Result<std::vector<std::vector<std::string>>> ReadCSV(std::string_view data, const CSVOptions& opt = {});

}  // namespace base
