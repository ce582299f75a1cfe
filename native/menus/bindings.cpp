/*
 * Lets the player choose other keys for a fixed table of actions, and runs the page where this is
 * done. A binding is stored as a key code, with 0 for the table's default. Before other code looks
 * at the input, remapPressed turns a pressed custom key into the default code of its action, so
 * that code can go on testing default keys such as F8. On the page, a click on a row starts a
 * capture, the next usable key goes to assign, and a key already taken changes places with the old
 * one.
 */
#include "native/menus/bindings.h"

#include <algorithm>
#include <cmath>

#include "internal/base/format.h"
#include "native/menus/menus.h"

namespace menus {

// A row's position is its action number, used by codes, capture and the saved array, so moving a
// row gives saved keys to other actions. Default codes must be distinct and have a name in
// bindingName; otherwise restore would refuse even an array of zeros.
const std::array<KeyRow, bindingCount> keyTable = {{
    {67, "Caractéristiques"},
    {83, "Sorts"},
    {73, "Inventaire"},
    {81, "Quêtes"},
    {77, "Carte"},
    {80, "Inviter dans le groupe"},
    {70, "Liste des combats"},
    {71, "Afficher la grille"},
    {82, "Recentrer la vue"},
    {107, "Agrandir le chat"},
    {109, "Réduire le chat"},
    {119, "Options sonores"},
    {66, "Barre de raccourcis supplémentaire"},
    {226, "Alterner entre sorts et objets"},
    {222, "Corps à corps"},
    {49, "Emplacement 1 / Ctrl + touche : 8"},
    {50, "Emplacement 2 / Ctrl + touche : 9"},
    {51, "Emplacement 3 / Ctrl + touche : 10"},
    {52, "Emplacement 4 / Ctrl + touche : 11"},
    {53, "Emplacement 5 / Ctrl + touche : 12"},
    {54, "Emplacement 6 / Ctrl + touche : 13"},
    {55, "Emplacement 7 / Ctrl + touche : 14"},
    {35, "Passer son tour"},
    {84, "Décor transparent hors combat"},
    {69, "Montrer les ressources (maintenir)"},
    {90, "Infos de tous les monstres (maintenir)"},
}};

static_assert(bindShowGrid == 7 && bindRecentre == 8 && bindEndTurn == 22 && bindTranslucent == 23);

// An empty name also means that the key cannot be bound: restore and captureKey both refuse it.
// Examples: 96 is "Pavé 0" and 119 is "F8".
std::string bindingName(int64_t code) {
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return std::string(1, char(code));
  // Built short, so that a page drawing names every frame allocates nothing.
  if (code >= 96 && code <= 105) return "Pavé " + std::to_string(code - 96);
  if (code >= 112 && code <= 123) return "F" + std::to_string(code - 111);
  switch (code) {
    case 107: return "Pavé +";
    case 109: return "Pavé -";
    case 32: return "Espace";
    case 35: return "Fin";
    case 222: return "²";
    case 226: return "<";
    default: return "";
  }
}

// The key in force. An action outside the table gives 0, which is no key.
int64_t KeyBindings::code(int action) const {
  if (action < 0 || size_t(action) >= bindingCount) return 0;
  const int64_t c = codes[size_t(action)];
  return c != 0 ? c : keyTable[size_t(action)].code;
}

std::string KeyBindings::name(int action) const {
  if (action < 0 || size_t(action) >= bindingCount) return "";
  // Ctrl is named for the default alone; a key chosen by the player, even for this action, is
  // shown by its plain name.
  if (action == bindEndTurn && codes[size_t(action)] == 0) return "Ctrl + Fin";
  return bindingName(code(action));
}

// Starts from the defaults and takes the saved codes only after all rows have passed, so a refusal
// leaves the defaults and not half a set. Scrolling and a running capture are reset too.
bool KeyBindings::restore(const std::array<int64_t, bindingCount>& saved) {
  *this = {};
  std::array<int64_t, bindingCount> effective{};
  for (size_t i = 0; i < bindingCount; ++i) {
    // Duplicates are sought among the keys in force, not the raw values: 83 saved for row 0
    // clashes with row 1 saved as 0, whose default is 83.
    effective[i] = saved[i] != 0 ? saved[i] : keyTable[i].code;
    if (bindingName(effective[i]).empty()) return false;
    for (size_t j = 0; j < i; ++j)
      if (effective[j] == effective[i]) return false;
  }
  codes = saved;
  return true;
}

// Keeps the keys in force distinct by swapping. Giving 83 to row 0 hands row 0's old key, 67, to
// row 1, which held 83.
void KeyBindings::assign(int action, int64_t key) {
  if (action < 0 || size_t(action) >= bindingCount) return;
  for (size_t j = 0; j < bindingCount; ++j) {
    if (code(int(j)) == key) {
      // Must run before the new key is stored below, since code(action) still has to give the old
      // one.
      codes[j] = code(action);
      break;
    }
  }
  codes[size_t(action)] = key;
  // A code equal to the default goes back to 0. After swapping 67 and 83 there and back, none() is
  // true again.
  for (size_t j = 0; j < bindingCount; ++j)
    if (codes[j] == keyTable[j].code) codes[j] = 0;
  capture = 0;
}

bool KeyBindings::none() const {
  for (int64_t c : codes)
    if (c != 0) return false;
  return true;
}

// True means that the remapping ran, not that a key changed. It is skipped with Alt or Shift held
// and while typing, so typed text keeps its real keys.
bool remapPressed(const KeyBindings& b, window::Input& in, bool typing) {
  if (typing || in.Pressed.Empty() || b.none() || in.Keys.Has(ui::key::Alt) || in.Keys.Has(ui::key::Shift))
    return false;
  const bool ctrl = in.Keys.Has(ui::key::Control);
  // Rows left at their default are not touched. With Ctrl held, only the seven slot rows take
  // part, because Ctrl with a slot key stands for slots 8 to 14.
  auto takesPart = [&](size_t i) {
    return b.codes[i] != 0 && (!ctrl || (keyTable[i].code >= '1' && keyTable[i].code <= '7'));
  };
  // Removing and adding are two passes, and the second asks in.Pressed, not q. With 67 and 83
  // swapped, pressing 83 must give 67; in a single pass row 1 would remove the 67 that row 0 had
  // just added.
  window::KeySet q = in.Pressed;
  for (size_t i = 0; i < bindingCount; ++i) {
    if (!takesPart(i)) continue;
    q.Remove(keyTable[i].code);
    q.Remove(b.codes[i]);
  }
  for (size_t i = 0; i < bindingCount; ++i)
    if (takesPart(i) && in.Pressed.Has(b.codes[i])) q.Add(keyTable[i].code);
  in.Pressed = q;
  return true;
}

window::Input remapInput(const KeyBindings& b, const window::Input& in, bool typing) {
  window::Input out = in;
  remapPressed(b, out, typing);
  return out;
}

}  // namespace menus

// Page 6 of the menu: the list of actions, its scrolling and the capture of
// a new key.

namespace menus {

// 14 of the 26 rows are visible on a track of 256, about 137.8 high.
double bindingsThumb() { return std::max(8.0, 256.0 * 14 / 26); }

// Centres the thumb on y and rounds to the nearest offset. The middle of the track, y 222, gives
// 6; near the ends the clamp holds 0 and 12, where 12 is 26 rows less the 14 shown.
int64_t bindingsTrackOffset(double y) {
  const double t = bindingsThumb();
  return std::clamp<int64_t>(int64_t(std::trunc(0.5 + 12 * (y - 94 - t / 2) / (256 - t))), 0, 12);
}

// Returns 0 while no capture runs or no usable key was pressed; capture holds the action + 1, so
// that 0 can mean none.
int64_t captureKey(const KeyBindings& keys, const window::Input& in) {
  if (keys.capture == 0 || in.Keys.Has(ui::key::Shift) || in.Keys.Has(ui::key::Alt)) return 0;
  const bool ctrl = in.Keys.Has(ui::key::Control);
  // Several keys in one frame: the lowest code wins.
  for (int64_t k = 1; k < 256; ++k) {
    if (!in.Pressed.Has(k) || bindingName(k).empty()) continue;
    // With Ctrl held one pair is accepted, End for ending the turn, which matches that action's
    // default name.
    if (ctrl && !(keys.capture - 1 == bindEndTurn && k == ui::key::End)) continue;
    return k;
  }
  return 0;
}

// True asks the caller to leave the page, by the X or the close button. A click or a right click
// first drops a running capture, so a key cannot land on a row the player has turned away from.
bool MainMenu::bindingsInput(KeyBindings& keys, const window::Input& in, double x, double y) {
  if (in.Right) {
    keys.capture = 0;
    return false;
  }
  if (in.Clicked) {
    keys.capture = 0;
    if (within(x, y, 607, 625, 42, 60) || within(x, y, 523, 623, 391, 411)) return true;
    if (within(x, y, 353, 513, 391, 411)) {
      std::string title = captions("CAUTION", "Attention");
      // Nothing is reset at this point; the handler does it when run, and replacing the whole
      // object also clears the scrolling.
      question(std::move(title),
               captions("SHORTCUTS_RESET_TO_DEFAULT",
                        "Attention, le retour aux raccourcis par défaut efface les raccourcis personnalisés. Êtes-vous "
                        "sûr de vouloir continuer ?"),
               [](MainMenu&, Host&, KeyBindings& k) { k = {}; });
    } else if (within(x, y, 616, 628, 82, 94)) {
      keys.offset = std::max<int64_t>(keys.offset - 1, 0);
    } else if (within(x, y, 616, 628, 350, 362)) {
      keys.offset = std::min<int64_t>(keys.offset + 1, 12);
    } else if (within(x, y, 616, 628, 94, 350)) {
      keys.offset = bindingsTrackOffset(y);
    } else if (within(x, y, 448, 528, 82, 362)) {
      // With offset 3, y 130 is (130 - 82) / 20 = 2, so action 5 and capture 6.
      const int64_t row = int64_t(std::trunc((y - 82) / 20)) + keys.offset;
      if (row < int64_t(bindingCount)) keys.capture = row + 1;
    }
    return false;
  }
  if (in.Wheel != 0 && within(x, y, 94, 628, 82, 362)) {
    keys.offset = std::clamp<int64_t>(keys.offset - in.Wheel, 0, 12);
    // The rows move under the pointer, so the capture is dropped, and before captureKey looks at
    // this frame's keys.
    keys.capture = 0;
  }
  if (const int64_t k = captureKey(keys, in); k != 0) keys.assign(int(keys.capture - 1), k);
  return false;
}

}  // namespace menus

namespace menus {

// Slot 0 has its own key, 1 to 7 the digits, 8 to 14 the same digits with Ctrl. Slot 9 looks up
// '2' and by default gives " (Ctrl + 2)". The row is found by its default code but named by the
// key in force, so the label follows a new binding.
std::string slotKey(const KeyBindings& k, int64_t p) {
  if (p < 0 || p > 14) return {};
  const int64_t code = p == 0 ? 222 : p <= 7 ? '0' + p : '0' + p - 7;
  for (size_t row = 0; row < keyTable.size(); ++row) {
    if (keyTable[row].code != code) continue;
    std::string label = " (";
    if (p >= 8) label += "Ctrl + ";
    label += k.name(int(row));
    label += ")";
    return label;
  }
  return {};
}

}  // namespace menus

namespace menus {

namespace {

// Row i's label as the page shows it, behind four spaces; made once.
const std::string& rowLabel(size_t i) {
  // Built on the first call and kept until the program ends, so the reference stays valid. The
  // index is not checked; drawBindings skips rows past the table before calling.
  static const std::array<std::string, bindingCount> labels = [] {
    std::array<std::string, bindingCount> out;
    for (size_t j = 0; j < bindingCount; ++j) out[j] = "    " + std::string(keyTable[j].label);
    return out;
  }();
  return labels[i];
}

}  // namespace

// The positions are those bindingsInput tests, so both must be changed together.
void MainMenu::drawBindings(const KeyBindings& keys, const ui::kit::Kit& k) {
  k.Shade(10);
  k.Window(captions("KEYBORD_SHORTCUT", "Raccourcis clavier"), 91, 37, 540, 354);
  k.RoundBox(0xC9BF9D, 93.85, 362, 534, 26, {0, 0, 10, 10});
  k.Box(0x93866C, 93.7, 62, 534.6, 20.4);
  k.Close(610, 45);
  k.Text(ui::kit::TextWhiteCentered, captions("SHORTCUTS_DESCRIPTION", "Description"), 96.05, 64, 335, 20);
  k.Text(ui::kit::TextWhiteCentered, captions("SHORTCUTS_KEYS", "Touches"), 437, 64, 189, 20);
  for (int64_t i = 0; i < 14; ++i) {
    const int64_t action = keys.offset + i;
    const double y = 82 + 20 * double(i);
    // Stripes follow the place on the page, not the action, so they stand still while the list
    // scrolls.
    const uint32_t shade = k.Over(94, y, 522, 20) ? 0x93866C : i % 2 == 0 ? 0xB4AC8D : 0xC9BF9D;
    k.Box(shade, 94, y, 522, 20);
    if (action >= int64_t(bindingCount)) continue;
    k.Text(ui::kit::TextNormal, rowLabel(size_t(action)), 104, 84 + 20 * double(i), 334, 20);
    k.Box(0xAAA688, 443, y, 1, 20);
    k.Push(ui::kit::PushNormal, keys.capture == action + 1 ? "..." : keys.name(int(action)), true, 448, y + 1, 80, 18);
    // Drawn as disabled to match the input, where a click in this column does nothing.
    k.Push(ui::kit::PushNormal, captions("KEY_UNDEFINED", "(Sans)"), false, 533, y + 1, 80, 18);
  }
  k.ScrollBar(616, 82, 280, double(keys.offset), 12, 14);
  // Checked before capture - 1 is used as an index into keyTable.
  if (keys.capture > 0 && keys.capture <= int64_t(bindingCount)) {
    std::string hint = captions("SHORTCUTS_CUSTOM_HELP", "Saisissez un raccourci pour l'action '%1' !");
    // A catalogue text may leave the action out.
    if (const size_t at = hint.find("%1"); at != std::string::npos) {
      hint.replace(at, 2, keyTable[size_t(keys.capture - 1)].label);
    }
    k.Text(ui::kit::TextNormal, hint, 96.55, 367, 520, 20);
  }
  k.Push(ui::kit::PushCraft, captions("SHORTCUTS_APPLY_DEFAULT", "Raccourcis par défaut"), true, 353, 391, 160, 20);
  k.Push(ui::kit::PushCraft, captions("CLOSE", "Fermer"), true, 523, 391, 100, 20);
}

}  // namespace menus
