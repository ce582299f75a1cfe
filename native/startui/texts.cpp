/*
 * Measures and wraps through one text store: widths at size 16, unscaled, and wrapped lines at 16
 * times scale.
 */
#include "native/startui/texts.h"

namespace startui {

double textCache::width(const view::Batch& b, std::string_view s, bool bold) { return laid_.Width(b, {16, bold}, s); }

const std::vector<std::string>& textCache::wrap(const view::Batch& b, std::string_view s, double width, double scale) {
  return laid_.Wrap(b, {16 * scale, false}, s, width, ui::WrapRule::Typed);
}

}  // namespace startui
