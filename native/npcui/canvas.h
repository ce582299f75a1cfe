// The drawing canvas of the NPC windows: the widget kit of native/ui (its
// canvas, looks and primitives are this module's names too), and the
// NPC windows' own helpers: item cells, the weight gauge, the ducat icon,
// and the text patterns of NPC texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "internal/base/regex.h"
#include "native/ui/kit.h"
#include "native/view/batch.h"

namespace npcui {

using namespace ui::kit;
// Declared by name: through the namespace alone the colour would be
// ambiguous with the C library's tan.
using ui::kit::tan;

// Accent folding of lower-case French text ("é" to "e", "œ" to "oe").
std::string accentFold(std::string_view s);
// "#1" to "#9" of NPC texts.
const base::Regex& placeholderPattern();
// A server text marker: back-quote, "SRVT:", the key (group 1), back-quote.
const base::Regex& serverTextPattern();

void gauge(const canvas& c, int64_t used, int64_t max, double x, double y);
void ducats(const canvas& c, double x, double y);
void cell(const canvas& c, std::string_view prefix, const view::TileRef& icon, int64_t count, bool highlighted,
          double x, double y, double w, double h);

}  // namespace npcui
