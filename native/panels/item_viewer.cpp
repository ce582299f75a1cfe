// The parts of the item viewer beyond the inventory's pane: the type line
// and description, the tabs with the conditions and the weapon figures, the
// effects boxes left of the window with the worn item to compare, the item
// set box, and the weapon indicators (two hands, durability).
#include <algorithm>

#include "internal/base/parse.h"
#include "native/catalog/conditions.h"
#include "native/panels/inventory.h"
#include "native/panels/items.h"
#include "native/ui/keys.h"

namespace panels {
namespace {

constexpr fontStyle boldRegular{10, true, 0, palette::ink};
constexpr fontStyle whiteRegular{10, false, 0, palette::white};

// The lookup keeps a reference to the panel, so it must not outlive it. The text itself is copied.
catalog::TextLookup lookupOf(const Panel& p) {
  return [&p](std::string_view key) { return std::string(p.t(key)); };
}

// Null means no sets are loaded or the item belongs to none. The pointer is owned by the panel's
// sets.
const itemSet* setOf(const Panel& p, int64_t itemTemplate) {
  if (!p.sets) return nullptr;
  auto it = p.sets->find(itemTemplate);
  return it == p.sets->end() ? nullptr : it->second.get();
}

}  // namespace

// Takes the first effect of five parts with id 812, which is 32c in hex: 32c#0#5#a#0 gives 5 out
// of 10. Returning true goes on to the next piece. A maximum of 0 is passed over because Draw
// divides by it.
durabilityBar durability(std::string_view effects) {
  durabilityBar out;
  eachEffect(effects, [&](std::string_view piece) {
    const effectParts e = splitEffect(piece);
    if (e.n != 5) return true;
    auto id = base::ParseHexUint(e.part[0], 31);
    auto current = base::ParseHexUint(e.part[2], 31);
    auto most = base::ParseHexUint(e.part[3], 31);
    if (!id || *id != 812 || !current || !most || *most == 0) return true;
    out = {int64_t(*current), int64_t(*most), true};
    return false;
  });
  return out;
}

// Draws the marks for one weapon picture placed at x, y and returns the tip under the pointer px,
// py, or an empty one. The two hot areas don't overlap, so the second tip never replaces the
// first.
WeaponTip WeaponIndicators::Draw(view::Batch& b, const view::TileRef& twoHands, std::string_view effects,
                                 std::string_view twoHandsText, const Effects* table, double x, double y, double px,
                                 double py) const {
  WeaponTip tip;
  if (TwoHands) {
    // 15 x 109 / 132 wide, centred in a 15 x 15 square.
    b.Picture(twoHands, x + 77 + 1.3068181818181819, y + 25, 12.386363636363637, 15);
    if (x + 77 <= px && px < x + 92 && y + 25 <= py && py < y + 40) {
      tip = {x + 77, y + 5, twoHandsText.empty() ? std::string("Arme à deux mains") : std::string(twoHandsText)};
    }
  }
  if (!Ethereal) return tip;
  const durabilityBar d = durability(effects);
  if (!d.found) return tip;
  const view::Colour khaki = palette::khaki;
  b.Rect(khaki, {x + 27, y + 112, 40, 1});
  b.Rect(khaki, {x + 27, y + 119, 40, 1});
  b.Rect(khaki, {x + 27, y + 113, 1, 6});
  b.Rect(khaki, {x + 66, y + 113, 1, 6});
  if (d.current != 0) {
    // The inside of the frame is 38 wide: 5 of 10 gives 5 * 38 / 10 = 19. The minimum keeps a
    // value above the maximum inside the frame. Whole-number division can give 0 for a small
    // share, as with 1 of 100.
    const int64_t w = std::min(d.current, d.most) * 38 / d.most;
    // Red depends on the points left, below 4, and not on their share of the maximum.
    b.Rect(d.current >= 4 ? khaki : view::Colour{255, 0, 0, 255}, {x + 28, y + 113, double(w), 6});
  }
  if (x + 27 <= px && px < x + 67 && y + 112 <= py && py < y + 120) {
    // Used when the effect table has no row 812. With 5 of 10 it reads "Résistance : 5 / 10".
    std::string_view label = "Résistance : #2 / #3";
    if (table) {
      if (auto it = table->rows.find(812); it != table->rows.end()) label = it->second.Label;
    }
    // One pass, so a number never becomes a placeholder.
    std::string text;
    for (size_t i = 0; i < label.size(); ++i) {
      if (label[i] == '#' && i + 1 < label.size() && (label[i + 1] == '2' || label[i + 1] == '3')) {
        text += number(label[i + 1] == '2' ? d.current : d.most);
        ++i;
        continue;
      }
      text += label[i];
    }
    tip = {x + 27, y + 92, std::move(text)};
  }
  return tip;
}

// Writes the type line and the description into the space the action buttons leave free. The text
// is wrapped first, then scrolled line by line; the offset is kept in the panel between frames.
void itemDescription(Panel& p, const canvas& c, const online::Item& item) {
  const itemMetadata& meta = metaOf(p, item.Template);
  int64_t lines = 4;
  double y = 356.95, w = 310;
  const int64_t super = superTypeOf(item.Template);
  // Views without a session, and the chat and stats ones, keep the full size of four lines by 310.
  // Other items narrow to 174 when worn. A consumable in the bag with exactly one of use and
  // target also narrows; in the remaining cases it gets a single full-width line at 392.
  if (!p.Session || p.Kind == "chatItem" || p.Kind == "stats") {
  } else if (super != 6) {
    w = item.Slot < 0 ? 310 : 174;
  } else {
    const auto [use, target] = usable(p, item);
    if (item.Slot < 0 && use != target) {
      w = 174;
    } else {
      lines = 1;
      y = 392;
    }
  }
  std::string header;
  // Gives "Catégorie : type", and for a member of a set the set's name with that in parentheses.
  // Without a type there is no header, so the set's name is left out as well.
  if (!meta.kind.empty()) {
    header = p.statText("ITEM_TYPE", "Catégorie");
    header += " : ";
    header += meta.kind;
    if (const itemSet* set = setOf(p, item.Template)) header = set->name + " (" + header + ")";
  }
  std::string_view text = meta.description;
  std::string translated;
  // A description starting with # is a key: #12 is looked up as ITEM_DESCRIPTION_#12. If that
  // gives nothing, the raw text is shown. The translation lives outside the block because the view
  // points into it.
  if (text.size() >= 2 && text.front() == '#') {
    translated = p.t("ITEM_DESCRIPTION_" + std::string(text));
    if (!translated.empty()) text = translated;
  }
  const std::vector<std::string>* wrapped = &c.wrap(regularFont, text, w - 4);
  const int64_t extra = header.empty() ? 0 : 1;
  // The scroll bar takes 12 pixels, so the text has to be wrapped again at the smaller width. The
  // header counts as one of the lines.
  if (int64_t(wrapped->size()) + extra > lines) {
    w -= 12;
    wrapped = &c.wrap(regularFont, text, w - 4);
  }
  // The wrap store may move its lines on the next wrap: copy what is drawn.
  std::vector<std::string> all;
  if (!header.empty()) all.push_back(header);
  all.insert(all.end(), wrapped->begin(), wrapped->end());
  const int64_t count = int64_t(all.size());
  if (c.hit(13, y, w + 12, 13 * double(lines)) && c.input) p.descriptionOffset -= c.input->Wheel;
  if (lines > 1) {
    p.descriptionOffset = scroll(c, p, p.descriptionOffset, lines, count, w + 13, y, 13 * double(lines));
  } else {
    // A single line has no room for a bar; the wheel still moves through the text within these
    // limits.
    p.descriptionOffset = std::clamp<int64_t>(p.descriptionOffset, 0, std::max<int64_t>(count - 1, 0));
  }
  for (int64_t i = p.descriptionOffset; i < std::min(p.descriptionOffset + lines, count); ++i) {
    const double ly = y + 12.2 * double(i - p.descriptionOffset);
    c.write(regularFont, all[size_t(i)], 13, ly, w);
    // The underline belongs to the header and disappears once that is scrolled away.
    if (i == 0 && !header.empty())
      c.rect(palette::ink, 15, ly + 14, std::min(w - 4, c.width(regularFont, header)), 0.7);
  }
}

std::vector<std::string> conditionRows(const Panel& p, std::string_view requirements) {
  return catalog::ConditionRows(p.art.catalog, requirements, lookupOf(p));
}

std::vector<std::string> weaponRows(const Panel& p, const WeaponStats& w) {
  return catalog::WeaponRows(lookupOf(p), w.bonus, w.ap, w.low, w.high, w.critical, w.failure);
}

// Returns true on the effects tab, which leaves the rows there to the caller. On the other two
// tabs it draws the rows itself and returns false. The click is handled before the tabs are drawn,
// so a new choice shows in the same frame.
bool itemInfo(Panel& p, const canvas& c, const online::Item& item) {
  const itemMetadata& meta = metaOf(p, item.Template);
  itemDescription(p, c, item);
  const bool weapon = meta.weapon != nullptr;
  // The tab widths add up to 45 + 70 = 115, and to 216 with the weapon tab.
  const double g = weapon ? 216 : 115;
  // The weapon tab may still be open from the last item. It has to be left here, since its rows
  // are read through the weapon pointer, which is null for other items.
  if (!weapon && p.itemTab == 2) p.itemTab = p.listOffset = 0;
  if (c.clicked() && c.hit(101, 255.95, g, 20)) {
    const int64_t tab = c.x >= 216 && weapon ? 2 : c.x >= 146 ? 1 : 0;
    // A scroll position of one tab has no meaning in another.
    if (tab != p.itemTab) p.listOffset = 0;
    p.itemTab = tab;
  }
  struct tabSpec {
    std::string_view key, fallback, up, down;
    double x, w;
  };
  const tabSpec tabs[] = {{"EFFECTS", "Effets", "ItemTabUp45", "ItemTabDown45", 101, 45},
                          {"CONDITIONS", "Conditions", "ItemTabUp70", "ItemTabDown70", 146, 70},
                          {"CHARACTERISTICS", "Caractéristiques", "ItemTabUp101", "ItemTabDown101", 216, 101}};
  for (int64_t k = 0; k < (weapon ? 3 : 2); ++k) {
    const tabSpec& t = tabs[k];
    tab(p, c, t.up, t.down, p.itemTab == k, p.statText(t.key, t.fallback), t.x, 255.95, t.w, boldRegular, whiteRegular);
  }
  if (p.itemTab == 0) return true;
  const std::vector<std::string> rows =
      p.itemTab == 1 ? conditionRows(p, meta.requirements) : weaponRows(p, *meta.weapon);
  const int64_t total = int64_t(rows.size());
  if (c.hit(101, 275.95, 226, 80) && c.input) p.listOffset -= c.input->Wheel;
  p.listOffset =
      scroll(c, p, std::clamp<int64_t>(p.listOffset, 0, std::max<int64_t>(total - 4, 0)), 4, total, 315, 275.95, 80);
  // More than four rows leave 12 pixels for the bar, which starts at 101 + 214 = 315.
  const double W = total <= 4 ? 226 : 214;
  for (int64_t i = 0; i < 4; ++i) {
    const double y = 275.95 + 20 * double(i);
    // The stripes are painted before the range check, so a short list still fills its four rows.
    c.rect(i % 2 == 0 ? palette::khaki : palette::sandBeige, 101, y, W, 20);
    const int64_t at = p.listOffset + i;
    if (at >= total) continue;
    c.write(regularFont, rows[size_t(at)], 101, y, W);
    if (c.hit(101, y, W, 20) && c.width(regularFont, rows[size_t(at)]) > W) p.hint = rows[size_t(at)];
  }
  return false;
}

// Finds the worn item to set beside a bag item, in the order of the super type's slots. With super
// type 3 and just slot 4 filled, the item in 4 is returned. The result is -1 for a bad index, an
// item already worn or no match.
int64_t comparison(const std::vector<online::Item>& items, size_t index, int64_t super) {
  if (index >= items.size() || items[index].Slot >= 0) return -1;
  for (int64_t slot : superTypeSlots(super)) {
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].Slot == slot) return int64_t(i);
    }
  }
  return -1;
}

// Draws one box left of the window, hence the negative x values. The number k picks the scroll
// offset and header text that belong to this box, so two boxes scroll independently.
void effectBox(Panel& p, const canvas& c, size_t k, int64_t most, const online::Item& item, const entry& e,
               const std::vector<Effect>& rows, double y0) {
  const int64_t total = int64_t(rows.size());
  // At least one row is kept for the notice of an empty list. Eight rows give a height of 16 * 8 +
  // 68 = 196, which leaves a gap before the second box at 212.
  const int64_t r = std::clamp<int64_t>(total, 1, most);
  const double H = 16 * double(r) + 68;
  const bool over = c.hit(-234, y0, 226, H);
  // Marks the pointer as being over a panel part although it lies outside the window.
  if (over) p.groundCovered = true;
  c.rect(palette::white, -233, y0, 224, H);
  c.rect(palette::white, -234, y0 + 1, 226, H - 2);
  c.rect(palette::ink, -231, y0 + 3, 220, 22);
  c.rect(palette::paleKhaki, -231, y0 + 25, 220, H - 28);
  c.batch->Picture(p.ShortcutTile(item.Template), -227, y0 + 28, 30, 30);
  c.write(titleFont, e.label, -229, y0 + 5, 216);
  c.write(regularFont, e.detail, -193, y0 + 26, 178);
  const int64_t extra = std::max<int64_t>(0, total - r);
  int64_t& offset = p.effectOffset[k];
  if (over && c.input) offset -= c.input->Wheel;
  // Clamping comes before the rows are read: the offset is at most total - r, so offset + i stays
  // inside the list.
  offset = std::clamp<int64_t>(offset, 0, extra);
  std::string& header = p.effectHeaders[k];
  header = item.Slot >= 0 ? std::string_view("Objet équipé") : p.statText("EFFECTS", "Effets");
  // The range counts from 1: offset 0 with 8 of 12 rows appends "1-8 / 12".
  if (extra > 0) fmt::format_to(std::back_inserter(header), "   {}-{} / {}", offset + 1, offset + r, total);
  c.write(boldRegular, header, -193, y0 + 41, 178);
  if (total == 0) {
    c.write(regularFont, "Aucun effet renseigné", -229, y0 + 61, 216);
    // Leaving here matters, because r is 1 and the loop below would read a row that doesn't exist.
    return;
  }
  for (int64_t i = 0; i < r; ++i) {
    c.rect(i % 2 == 0 ? palette::khaki : palette::sandBeige, -231, y0 + 61 + 16 * double(i), 220, 16);
    const Effect& fx = rows[size_t(offset + i)];
    c.write({10, false, 0, signColour(fx.Sign)}, fx.Label, -229, y0 + 59 + 16 * double(i), 216);
  }
}

// Shows the set's bonus rows, five at a time, above the icons of its members. The record tells
// which members are worn and which effects they give; an empty record still draws the full set.
void drawItemSet(Panel& p, const itemSet& set, const canvas& c, const online::EquippedSet& record) {
  const double a = p.itemSetTop();
  if (c.hit(-232, a, 222, 205)) p.groundCovered = true;
  c.batch->Picture(p.background("ItemSetViewer"), -232, a, 222, 205);
  c.write(titleFont, set.name, -226, a + 5, 210);
  c.write(whiteRegular, p.t("ITEMSET_EFFECTS"), -219, a + 25, 203);
  c.write(whiteRegular, p.t("ITEMSET_EQUIPED_ITEMS"), -219, a + 145, 203);
  const std::vector<Effect>& rows = keptEffectRows(p, 3, record.Effects, false);
  const double y1 = a + 45;
  const int64_t total = int64_t(rows.size());
  if (c.hit(-229, y1, 216, 100) && c.input) p.setOffset -= c.input->Wheel;
  p.setOffset =
      scroll(c, p, std::clamp<int64_t>(p.setOffset, 0, std::max<int64_t>(total - 5, 0)), 5, total, -25, y1, 100);
  // With more than five rows 12 pixels go to the bar, which starts at -229 + 204 = -25.
  const double W = total <= 5 ? 216 : 204;
  for (int64_t i = 0; i < 5; ++i) {
    const double y = y1 + 20 * double(i);
    c.rect(i % 2 == 0 ? palette::khaki : palette::sandBeige, -229, y, W, 20);
    const int64_t at = p.setOffset + i;
    if (at >= total) continue;
    const Effect& fx = rows[size_t(at)];
    c.write({10, false, 0, signColour(fx.Sign)}, fx.Label, -227, y + 1, W - 4);
    if (c.hit(-229, y, W, 20) && c.width(regularFont, fx.Label) > W - 4) p.hint = fx.Label;
  }
  for (size_t i = 0; i < set.templates.size(); ++i) {
    const int64_t t = set.templates[i];
    const double x = -222 + 22 * double(i);
    c.batch->Picture(p.background("ItemSetViewerItemBackground"), x, a + 175, 20, 20);
    c.batch->Picture(p.ShortcutTile(t), x + 1, a + 176, 18, 18);
    // Members missing from the record get the border picture on top.
    if (std::ranges::find(record.Templates, t) == record.Templates.end()) {
      c.batch->Picture(p.background("ItemSetViewerItemBorder"), x, a + 175, 20, 20);
    }
    if (c.hit(x, a + 175, 20, 20) && p.art.catalog) p.hint = label(p.art.catalog->Items, t, "Objet");
  }
}

// Decides which boxes appear beside the window for the selected item. Outside the preview, a set
// item shows its set and any worn counterpart; other items show their own effects above the
// counterpart, and nothing when there is none. In the preview there is one place: the set takes
// it, or the counterpart while Shift is held.
void details(Panel& p, const canvas& c, const online::State& s, const panelContent& ct) {
  // A negative selection turns into a huge index and is caught by the range check below.
  const size_t index = size_t(p.selected);
  if (index >= s.Items.size() || index >= ct.n) return;
  const online::Item& item = s.Items[index];
  const itemSet* set = setOf(p, item.Template);
  const int64_t cmp = comparison(s.Items, index, superTypeOf(item.Template));
  const bool preview = p.itemSetTop() > 0;
  if (set) {
    const bool shift = c.down(ui::key::Shift);
    // Without a worn counterpart Shift has no effect, so the set box doesn't vanish for nothing.
    if (!(preview && cmp >= 0 && shift)) {
      static const online::EquippedSet none;
      auto it = s.ItemSets.find(set->id);
      drawItemSet(p, *set, c, it == s.ItemSets.end() ? none : it->second);
      if (preview) return;
    }
  }
  if (cmp < 0) return;
  if (!set && !preview)
    effectBox(p, c, 0, 8, item, ct.rows[index], keptEffectRows(p, 1, item.Effects, p.DiceDamage), 0);
  const online::Item& other = s.Items[size_t(cmp)];
  effectBox(p, c, 1, 8, other, ct.rows[size_t(cmp)], keptEffectRows(p, 2, other.Effects, p.DiceDamage), 212);
}

}  // namespace panels
