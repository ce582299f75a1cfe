// The quick bar's item shortcuts.
#include "native/hud/quick_items.h"

#include <algorithm>
#include <chrono>

namespace hud {

namespace {

constexpr auto doubleClickTime = std::chrono::milliseconds(400);

}  // namespace

// The used flag is set before the request goes out, so a refused use still reports used, together
// with the refusal's text; offline it stays false.
void QuickItems::use(Outcome& out, const online::Item& item) {
  if (!session) {
    out.message = "Hors ligne";
    return;
  }
  out.used = true;
  if (auto r = session->UseItem(item.ID); !r) out.message = r.error().Message();
}

bool QuickItems::doubleClick(Outcome& out, base::Time now, double x, double y) {
  const online::Item item = quickItem(state, layout.slotAt(true, x, y));
  // The bound is exclusive: a second click after 399 ms counts, one after 400 ms does not.
  // Returning false leaves the remembered click alone, and press then replaces it.
  if (item.ID == 0 || item.ID != quick.lastID || now.Sub(quick.last) >= doubleClickTime) return false;
  if (state.combat().Active || exchange || state.Moving) return false;
  if (!panel.ShortcutActions(item).first) return false;
  // Forgetting the click makes a quick third one start a new pair instead of using the item again.
  quick = {};
  use(out, item);
  return true;
}

void QuickItems::press(Outcome& out, int64_t p, base::Time now, double x, double y, const window::Input& in) {
  const online::Item item = quickItem(state, p);
  if (item.ID == 0) return;
  if (!panel.Kind.empty()) {
    // Only the inventory takes the item, selecting it there.
    panel.InspectShortcut(item);
    return;
  }
  if (state.combat().Active || state.Moving) return;
  if (in.Clicked && doubleClick(out, now, x, y)) return;
  // A key press also drops a remembered click; only a click stores a new one.
  quick = {};
  if (in.Clicked) {
    quick.lastID = item.ID;
    quick.last = now;
  }
  const auto [usable, targetable] = panel.ShortcutActions(item);
  if (targetable) {
    out.aim = item;
  } else if (usable && !in.Clicked) {
    use(out, item);
  }
}

std::string moveChosenQuantity(online::CharacterRequests* session, const online::State& s, bool npcActive,
                               const online::Item& asked, int64_t slot, int64_t n) {
  if (!session || s.combat().Active || npcActive) return {};
  for (const online::Item& it : s.Items) {
    if (it.ID != asked.ID || it.Slot != asked.Slot || it.Template != asked.Template) continue;
    // Both quantities cap n: with 9 there now and 5 asked about, 6 is refused. Breaking out leads
    // to the message below.
    if (n <= 0 || n > std::min(it.Quantity, asked.Quantity)) break;
    if (auto r = session->MoveItem(it.ID, slot, n); !r) return r.error().Message();
    return {};
  }
  return "Quantité indisponible";
}

}  // namespace hud
