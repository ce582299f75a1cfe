// HTML escaping and unescaping of texts sent by servers and shown to players.
#pragma once

#include <string>
#include <string_view>

namespace base {

// Escapes exactly & ' < > " as "&amp;" "&#39;" "&lt;" "&gt;" "&#34;".
std::string EscapeHTML(std::string_view s);
// Replaces character references: the full HTML5 named table (legacy names
// also without ";"), decimal and hexadecimal references (";" optional) with
// the Windows-1252 remapping of 0x80-0x9F and U+FFFD for 0, surrogates and
// values above U+10FFFF. Unknown references stay as they are.
std::string UnescapeHTML(std::string_view s);

}  // namespace base
