// What-is-new notes and feedback fields: the French date that a note's
// identifier encodes, and the escaping that lets any text travel as one
// "|"-separated field of a packet ended by a line feed. Pure functions over
// tables built once at start-up; safe on any thread.
#pragma once

#include <string>
#include <string_view>

namespace nouveautes {

// The date of a note identifier "YYYY-MM-DD", optionally followed by
// "-HHhMM" and by a slug "-[a-z0-9-]+": "5 mars 2024", "31 décembre 2024 à
// 9 h 05". Empty when the identifier has another shape, when the month is
// not 01 to 12, or when the segment right after the date is shaped like a
// time ("-" two digits "h" two digits, then the end or "-") but its hour is
// above 23 or its minute above 59. The day is not checked.
std::string Date(std::string_view id);

// "%" as "%25", "|" as "%7C", a line feed as "%0A"; carriage returns and
// NUL bytes dropped; every other byte as it is.
std::string Escape(std::string_view text);

// "%25" back to "%", "%7C" or "%7c" to "|", "%0A" or "%0a" to a line feed,
// left to right, going on after each replaced sequence; anything else,
// other "%" sequences too, as it is.
std::string Unescape(std::string_view text);

}  // namespace nouveautes
