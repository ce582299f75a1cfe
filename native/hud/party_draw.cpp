// The party column's drawing: the invitation and naming dialogs, or the
// lock, fold and totals buttons, the member rows with their health and the
// actions menu, in stage units placed on the window.
#include <algorithm>
#include <cmath>

#include "native/hud/party.h"
#include "internal/base/utf8.h"
#include "native/ui/palette.h"
#include "native/ui/popups.h"

namespace hud {

namespace {

// Draws either a dialog or the column from the state that input left behind, and changes none of
// it. Prepare has to fill the tiles beforehand; where one is empty, Draw uses plain boxes and
// letters. All positions pass through pen, which turns stage units into window units. Buttons,
// link, rows and menu lines are found with the same methods as in input, but the lock, fold and
// totals boxes are written out in both places and must be changed together.
constexpr view::Colour umber = ui::palette::hud::partyUmber;
using ui::palette::hud::cream;
constexpr view::Colour paper = ui::palette::hud::partyPaper;
constexpr view::Colour gold = ui::palette::hud::partyGold;
constexpr view::Colour orange = ui::palette::hud::brightOrange;
using ui::palette::hud::link;
// ignoreLink uses the same factor; if the two differ, the underline and the click area no longer
// fit the link's text.
constexpr double textScale = 0.625;

// Stage units on the window.
struct pen {
  view::Batch& b;
  ui::Stage at;
  double z() const { return at.Z > 0 ? at.Z : 1; }
  view::Point p(double x, double y) const { return {at.X + x * z(), at.Y + (y - 427) * z()}; }
  void rect(view::Colour c, double x, double y, double w, double h) const {
    const view::Point o = p(x, y);
    b.Rect(c, {o.X, o.Y, w * z(), h * z()});
  }
  void picture(const view::TileRef& t, double x, double y, double w, double h) const {
    const view::Point o = p(x, y);
    b.Picture(t, o.X, o.Y, w * z(), h * z());
  }
  // A text centred in a box of width w, shrunk to fit it, on the box's line.
  void centred(std::string_view text, view::Colour c, double x, double y, double w) const {
    const double tw = b.Width(text);
    // Text is only ever shrunk. In a box 100 wide, a text of width 120 keeps 0.625, takes 75 units
    // and starts 12.5 in; one of width 200 drops to 0.5 and fills the box. The first test keeps an
    // empty text from dividing by zero.
    const double s = text.empty() || tw <= 0 ? textScale : std::min(textScale, w / tw);
    b.Label(text, c, p(x + (w - tw * s) / 2, y + 1.425), s * z());
  }
  // prefix, the name in bold, suffix, centred on the stage's middle within w.
  void sentence(std::string_view prefix, std::string_view name, std::string_view suffix, double line, double w) const {
    const double regular = b.Width(std::string(prefix) + std::string(suffix)), bold = b.BoldWidth(name);
    const double t = regular + bold;
    // The three parts share one scale so that they read as one line, with 10 units kept free at
    // each side.
    const double s = std::min(textScale, (w - 20) / std::max(t, 1.0));
    double x = 371 - t * s / 2;
    const double y = line + 1.425;
    b.Label(prefix, umber, p(x, y), s * z());
    x += b.Width(prefix) * s;
    b.Bold(name, umber, p(x, y), s * z());
    x += bold * s;
    b.Label(suffix, umber, p(x, y), s * z());
  }
};

}  // namespace

void Party::Prepare(view::Batch& b, const std::filesystem::path& art) {
  lock.Prepare(b, art);
  struct named {
    const char* name;
    view::TileRef* tile;
  } const pictures[] = {{"PartyBack", &back},        {"PartyHealth", &health}, {"PartyFollow", &follow},
                        {"UI_PartyItemInfo", &info}, {"ButtonPartyUp", &up},   {"ButtonPartyDown", &down}};
  // Each tile is assigned on every call, so a picture that is missing now also clears the tile of
  // an earlier atlas.
  for (const named& n : pictures) {
    auto img = hudart::Open(art, n.name);
    *n.tile = img ? b.Add(std::move(*img), 0, 0) : nullptr;
  }
}

void Party::Draw(view::Batch& b, const ui::Stage& at, const PartyContext& c, double x, double y, double width) const {
  const online::State& s = c.state;
  const bool dialog = naming || !from.empty();
  // A dialog is drawn even while another window holds the screen, as input also handles an
  // invitation before it looks at available.
  if (!dialog && (s.Party.Members.empty() || !c.available)) return;
  if (at.Z <= 0) return;
  const pen d{b, at};
  auto tip = [&](const std::vector<std::string>& lines) {
    const view::Point p = d.p(x, y);
    ui::tooltip(b, at.Z, width, lines, p.X, p.Y);
  };

  if (dialog) {
    const std::vector<std::string_view> buttons = dialogButtons(s.Name);
    const bool toMe = incoming(s.Name);
    // Two buttons give a box from 201 to 541, one button a box from 206 to 536. The taller box
    // ends at 189 + 106 = 295, which leaves room for the ignore link at 273 below the buttons.
    const double w = buttons.size() == 2 ? 340 : 330, h = toMe ? 106 : 80, l = 371 - w / 2;
    d.rect(umber, l - 3, 164, w + 6, h + 28);
    d.rect(paper, l, 189, w, h);
    d.centred("Groupe", cream, l, 170, w);
    if (toMe) {
      d.sentence("", from, " t'invite à rejoindre son groupe.", 195, w);
      d.centred("Acceptes-tu ?", umber, l + 10, 208, w - 20);
      d.centred("Ignorer " + from + " pour cette session", link, l + 10, 273, w - 20);
      const double p = ignoreLink(c);
      d.rect(link, 371 - p / 2, 285, p, 1);
    } else if (!from.empty()) {
      d.sentence("Tu invites ", to, " à rejoindre ton groupe...", 205, w);
    } else {
      d.centred("Inviter au groupe", umber, 240, 191, 262);
      d.rect({255, 255, 255}, 269, 207, 204, 17);
      d.centred(draft + "|", umber, 272, 209, 198);
    }
    d.centred(notice, umber, 240, 226, 262);
    for (size_t i = 0; i < buttons.size(); ++i) {
      const double bx = partyButton(i, buttons.size());
      // Once answered, no button lights up, because dialogInput ignores clicks then.
      const bool over = !answered && x >= bx && x < bx + 100 && y >= 245 && y < 263;
      d.rect(over ? orange : umber, bx, 245, 100, 18);
      d.centred(buttons[i], cream, bx, 248, 100);
    }
    return;
  }

  // chosen is set whenever there are labels, so it may be read wherever menu is true.
  auto [labels, chosen] = actions(s);
  const bool menu = !labels.empty();
  if (lock.Tile(autoLock)) d.picture(lock.Tile(autoLock), 713, 41, 15, 15);
  // An open menu takes every click, so the tooltips of what lies under the pointer stay away
  // meanwhile.
  if (!menu && x >= 713 && x < 728 && y >= 41 && y < 56) {
    tip({"Interdire aux joueurs de rejoindre le combat excepté ceux de mon groupe"});
  }
  if (!menu && x >= 732 && x < 742 && y >= 46 && y < 56) tip({"Affiche/Cache le groupe"});
  if (const view::TileRef& t = folded ? down : up) {
    d.picture(t, 732, 46, 10, 10);
  } else {
    d.rect(umber, 732, 46, 10, 10);
    d.centred("G", cream, 732, 44, 10);
  }
  if (folded) return;

  if (info) {
    d.picture(info, 713, 60, 26, 14);
  } else {
    d.rect(umber, 713, 60, 26, 14);
    d.centred("i", cream, 713, 60, 26);
  }
  if (!menu && x >= 713 && x < 739 && y >= 60 && y < 74) tip(partyTotals(s.Party.Members));

  // Both this pointer and the loop's m lead into s.Party.Members, so comparing addresses finds the
  // hovered row without relying on ids.
  const online::PartyMember* hovered = memberAt(s.Party, x, y);
  const PartyRows rows = partyRows(s.Party);
  for (size_t j = 0; j < rows.count; ++j) {
    const online::PartyMember& m = s.Party.Members[rows.index[j]];
    // Repeats rowTop and rowPitch of the input code; memberAt would miss the drawn rows if only
    // one side changed.
    const double k = 82 + 30 * double(j);
    if (back) {
      d.picture(back, 713, k, 26, 22);
    } else {
      d.rect(umber, 713, k, 26, 22);
    }
    if (&m == hovered) d.rect(gold, 714, k + 1, 19, 20);
    const auto face = faces.find(partyAppearance(s, m));
    if (face != faces.end() && face->second) {
      d.picture(face->second, 714, k + 1, 19, 20);
    } else if (!m.Name.empty()) {
      d.rect(paper, 714, k + 1, 19, 20);
      // Without a face the first character of the name stands in, cut by its decoded size so that
      // an accented letter stays whole.
      d.centred(std::string_view(m.Name).substr(0, std::max<size_t>(1, base::DecodeRune(m.Name).size)), umber, 714,
                k + 4, 19);
    }
    auto [hp, max] = partyLife(s, m);
    if (hp > 0 && max > 0) {
      // Health above the maximum is drawn as full. At 50 of 100 the plain bar starts at k + 11 and
      // is 10 high, so its foot stays at k + 21 and it empties from the top.
      const double p = std::min(1.0, double(hp) / double(max));
      if (health) {
        d.picture(health, 713, k + 21 * (1 - p), 26, 22 * p);
      } else {
        d.rect({205, 0, 0}, 734, k + 21 - 20 * p, 4, 20 * p);
      }
    }
    if (s.Party.Following == m.ID) {
      if (follow) {
        d.picture(follow, 713, k, 26, 22);
      } else {
        d.rect(gold, 714, k + 13, 8, 8);
      }
    }
  }
  if (hovered && !menu) {
    auto [hp, max] = partyLife(s, *hovered);
    std::vector<std::string> lines{hovered->Name, "Niveau : " + std::to_string(hovered->Level)};
    if (max > 0) lines.push_back("Points de vie : " + std::to_string(hp) + " / " + std::to_string(max));
    tip(lines);
  }

  if (!menu) return;
  // One line for the name and one per label, plus the closing edge: three labels make 17 * 4 + 1 =
  // 69.
  d.rect(umber, 557, menuY, 156, 17 * double(labels.size() + 1) + 1);
  d.centred(chosen->Name, cream, 559, menuY + 2, 152);
  // row may return a number past the last label; it then equals no i and nothing is highlighted.
  const int under = row(x, y);
  for (size_t i = 0; i < labels.size(); ++i) {
    const double top = menuY + 17 * double(i + 1);
    d.rect(int(i) == under ? gold : paper, 558, top, 154, 16);
    d.centred(labels[i], umber, 559, top + 1, 152);
  }
}

}  // namespace hud
