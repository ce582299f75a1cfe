// The Panel record: the window dispatch of a frame, the generic tabbed list
// panel, the layout of the three Flash windows on the stage, and the
// operations the game calls between frames.
#include "native/panels/panels.h"

#include <cmath>

#include "internal/base/parse.h"
#include "native/online/jobs.h"
#include "native/panels/canvas.h"
#include "native/panels/inventory.h"
#include "native/panels/items.h"
#include "native/panels/jobs.h"
#include "native/panels/sheet.h"
#include "native/panels/spells.h"
#include "native/ui/keys.h"

namespace panels {
namespace {

// Maps the vertices added since from from panel units to window pixels.
void toWindow(std::vector<float>& v, size_t from, double s, double ox, double oy) {
  // A vertex takes eight floats with x and y first, so the loop steps by eight and leaves the
  // other six alone. With s 0.5 and ox 100, an x of 40 becomes 120.
  for (size_t i = from; i + 1 < v.size(); i += 8) {
    v[i] = float(v[i] * s + ox);
    v[i + 1] = float(v[i + 1] * s + oy);
  }
}

// The stage rectangle of a Flash window; width 0 for any other window.
view::Box windowRect(std::string_view kind) {
  // Boxes are x, y, width and height in units of the 742 by 557 stage that classic scales to the
  // client area.
  if (kind == "items") return {242, 18, 490, 414};
  if (kind == "spells") return {396, 29, 320, 403};
  if (kind == "stats") return {492, 100, 240, 332};
  return {};
}

// An input with only the client size of in.
window::Input blankOf(const window::Input& in) {
  window::Input out;
  out.Width = in.Width;
  out.Height = in.Height;
  return out;
}

struct listTab {
  std::string_view kind;
  std::string_view label;
};
constexpr listTab listTabs[] = {
    {"stats", "Personnage"}, {"items", "Inventaire"}, {"spells", "Sorts"}, {"map", "Carte"}};

}  // namespace

// An empty Kind makes Frame draw nothing and Wants ask for no input. Clearing last makes classic
// set the window up afresh even when the same kind is opened again.
void Panel::Close() {
  Kind.clear();
  last.clear();
  linked = {};
  previousWindow.clear();
  resetActions();
}

// Runs on Close and whenever classic sees a new Kind, so no half-finished action, drag or question
// reaches another window. The sort order is not touched here and carries over.
void Panel::resetActions() {
  chat.menu = chat.utility = chat.combo = false;
  targetItem = {};
  pending = {};
  drag = {};
  filter = 0;
  types = {};
  search = {};
  clicked = 0;
  effectItem = 0;
  selectedItem = 0;
}

void Panel::ToggleJobs() {
  if (Kind == "jobs") {
    Close();
  } else {
    Kind = "jobs";
  }
}

// Hands the target over once: the member is left empty, so a second call returns an empty item.
online::Item Panel::TakeTarget() { return std::exchange(targetItem, {}); }

view::TileRef Panel::ShortcutTile(int64_t itemTemplate) const {
  if (!art.items) return nullptr;
  auto it = art.items->find(itemTemplate);
  return it == art.items->end() ? nullptr : it->second;
}

// Ignored unless the inventory is open with no question and no drag pending, since changing the
// selection would then disturb an action in progress.
void Panel::InspectShortcut(const online::Item& item) {
  if (Kind != "items" || pending.accept || drag.Active()) return;
  selectedItem = item.ID;
  clicked = 0;
  types.open = false;
  sort.open = false;
}

std::string Panel::SkillLabel(int64_t skill) const {
  if (!jobs.skills) return {};
  auto it = jobs.skills->find(skill);
  return it == jobs.skills->end() ? std::string() : it->second.action;
}

// Tries the built-in name, then a non-empty entry of the loaded table, and last a label made from
// the job's number, so the result is never empty.
std::string Panel::jobName(int64_t job) const {
  if (std::string builtin = online::JobName(job); !builtin.empty()) return builtin;
  if (jobs.names) {
    if (auto it = jobs.names->find(job); it != jobs.names->end() && !it->second.empty()) return it->second;
  }
  return "Métier " + number(job);
}

std::string Panel::recipeName(int64_t itemTemplate) const {
  std::string out;
  appendRecipeName(*this, out, itemTemplate);
  return out;
}

// Appends without clearing out, so a caller can build a longer text in one buffer; recipeName
// wraps it for a fresh string.
void appendRecipeName(const Panel& p, std::string& out, int64_t itemTemplate) {
  if (p.art.catalog) {
    if (auto it = p.art.catalog->Items.find(itemTemplate); it != p.art.catalog->Items.end() && !it->second.empty()) {
      out += it->second;
      return;
    }
  }
  fmt::format_to(std::back_inserter(out), "Objet {}", itemTemplate);
}

// The level is parsed out of the catalogue's info text: "Level 20   /   Hat" is cut to "Level 20",
// and the part after the first blank gives 20. A missing entry, a text without a blank or an
// unreadable number gives 0.
int64_t Panel::recipeLevel(int64_t itemTemplate) const {
  if (!art.catalog) return 0;
  auto it = art.catalog->ItemInfo.find(itemTemplate);
  if (it == art.catalog->ItemInfo.end()) return 0;
  std::string_view info = it->second;
  info = info.substr(0, info.find("   /   "));
  const size_t blank = info.find(' ');
  if (blank == std::string_view::npos) return 0;
  return base::ParseInt(info.substr(blank + 1)).value_or(0);
}

view::TileRef Panel::background(std::string_view name) const {
  if (!art.backgrounds) return nullptr;
  auto it = art.backgrounds->find(name);
  return it == art.backgrounds->end() ? nullptr : it->second;
}

double Panel::itemSetTop() const {
  // The preview needs its backdrop and at least one frame in the first list. classic also reads a
  // result above 0 as "the preview is shown".
  return !HideCharacterPreview && background("CharacterPreview") && !InventoryFrames[0].empty() ? 207 : 0;
}

// The generic tabbed list panel.
static void listPanel(Panel& p, ui::Frame& f, const window::Input& in, bool pointer) {
  const double W = double(in.Width), H = double(in.Height);
  // The scale never exceeds 1, so the panel shrinks in a small client area but does not grow in a
  // large one.
  const double s = std::min({1.0, W / 462, H / 500});
  // A client area without width or height would otherwise lead to a division by zero in the
  // pointer conversion below.
  if (s <= 0) return;
  const double x0 = W - 454 * s;
  // Centres the panel in the height less 140 pixels, but at least 8 scaled units from the top. At
  // scale 1 a height of 720 gives 48, while 600 would give -12 and is raised to 8.
  const double y0 = std::max(8 * s, (H - 484 * s - 140) / 2);
  const canvas c{&f.Batch, (double(in.X) - x0) / s, (double(in.Y) - y0) / s, pointer, &in, s, x0, y0, p.measured.get()};
  if (c.pressed(ui::key::Escape) || (c.clicked() && (c.hit(414, 4, 26, 26) || !c.hit(0, 0, 446, 484)))) {
    p.Kind.clear();
    p.last.clear();
    return;
  }
  view::Batch& b = f.Batch;
  // Everything from here on is drawn in panel units; toWindow at the end converts just the
  // vertices added after this mark.
  const size_t start = b.Vertices.size();
  using namespace palette;
  c.rect({8, 5, 0, 85}, 5, 6, 446, 484);
  c.rect(darkInk, 0, 0, 446, 484);
  c.rect(ink, 2, 2, 442, 480);
  c.rect(pale, 4, 34, 438, 446);
  c.rect(amber, 4, 32, 438, 2);
  c.rect(darkInk, 414, 4, 26, 26);
  c.rect(c.hit(414, 4, 26, 26) ? amber : brick, 415, 5, 24, 24);
  b.Line(cream, {421, 11}, {433, 23}, 3);
  b.Line(cream, {433, 11}, {421, 23}, 3);
  for (size_t j = 0; j < std::size(listTabs); ++j) {
    const double x = 9 + 108 * double(j);
    const bool hovered = c.hit(x, 39, 104, 27);
    // Switching here, before the reset and the content call below, lets the new tab's rows appear
    // in the same frame.
    if (hovered && c.clicked()) p.Kind = listTabs[j].kind;
    c.rect(ink, x, 39, 104, 27);
    c.rect(p.Kind == listTabs[j].kind ? lime : hovered ? cream : sand, x + 1, 40, 102, 24);
    b.Label(listTabs[j].label, darkInk, {x + 8, 40});
  }
  if (p.Kind != p.last) {
    p.first = 0;
    p.selected = 0;
    p.last = p.Kind;
  }
  panelContent& ct = *p.listed;
  content(ct, p.Kind, f.Cat, f.State);
  std::string& line = ct.line;
  b.Label(ct.title, cream, {14, 5});
  shortInto(line, ct.headline, 28);
  b.Label(line, darkInk, {14, 74});
  shortInto(line, ct.subline, 16);
  b.Label(line, ink, {289, 74});
  c.rect(ink, 12, 101, 422, 7);
  c.rect(sand, 13, 102, 420, 5);
  c.rect(olive, 13, 102, 420 * ct.progress, 5);

  const int64_t n = int64_t(ct.n);
  // A positive wheel step moves toward the top. With 25 rows first stays within 0 to 15; with ten
  // or fewer it stays 0.
  p.first = std::clamp<int64_t>(p.first - in.Wheel, 0, std::max<int64_t>(n - 10, 0));
  // The empty list is handled apart because clamp with an upper bound of -1 below the lower bound
  // 0 is undefined.
  p.selected = n == 0 ? 0 : std::clamp<int64_t>(p.selected, 0, n - 1);
  if (n > 10) {
    // The thumb takes the share of the 280-unit track that ten rows are of n: 40 rows give 70
    // units.
    const double t = 2800.0 / double(n);
    if (c.held() && c.hit(418, 116, 16, 280)) {
      // Puts the thumb's centre under the pointer and rounds to the nearest row. With 40 rows and
      // c.y 221, (221 - 116 - 35) / 210 * 30 gives row 10.
      p.first =
          std::clamp<int64_t>(int64_t(std::trunc(0.5 + (c.y - 116 - t / 2) / (280 - t) * double(n - 10))), 0, n - 10);
    }
    c.rect(ink, 420, 116, 14, 280);
    c.rect(amber, 422, 116 + (280 - t) * double(p.first) / double(n - 10), 10, t);
  }
  if (c.clicked() && c.hit(12, 116, 404, 28 * double(std::min<int64_t>(n, 10)))) {
    // Rows are 28 units high from 116: with first 5, a click at 180 falls 2.28 rows down and
    // selects row 7.
    p.selected = p.first + int64_t(std::trunc((c.y - 116) / 28));
  }
  if (n == 0) b.Label(ct.emptyText, ink, {23, 128});
  for (int64_t k = p.first; k < std::min(p.first + 10, n); ++k) {
    const double y = 116 + 28 * double(k - p.first);
    const entry& e = ct.rows[size_t(k)];
    // The selected row wins over the hovered one. Striping follows the row number, not the screen
    // position, so the stripes move with the rows while scrolling.
    const colour fill = k == p.selected ? lime : c.hit(12, y, 404, 27) ? cream : k % 2 == 0 ? sand : pale;
    c.rect(fill, 12, y, 404, 27);
    shortInto(line, e.label, 30);
    b.Label(line, darkInk, {22, y + 2});
    shortInto(line, e.value, 13);
    b.Label(line, ink, {307, y + 2});
  }
  c.rect(ink, 10, 405, 426, 68);
  c.rect(cream, 12, 407, 422, 64);
  if (n > 0) {
    const entry& e = ct.rows[size_t(p.selected)];
    std::string& joined = ct.joined;
    joined.assign(e.label);
    joined += "    ";
    joined += e.value;
    shortInto(line, joined, 44);
    b.Label(line, olive, {20, 414});
    shortInto(line, e.detail, 51);
    b.Label(line, darkInk, {20, 440});
  }
  toWindow(b.Vertices, start, s, x0, y0);
}

// The layout of the three Flash windows; false when the window is not one
// of them or its art is missing.
static bool classic(Panel& p, ui::Frame& f, Requests& r, const window::Input& in, bool pointer) {
  const view::TileRef picture = p.background(p.Kind);
  // Returning false makes drawWindow fall back to listPanel, which needs neither the picture nor
  // an own actor.
  if (!picture || f.State.Self == 0) return false;
  const view::Box box = windowRect(p.Kind);
  if (box.W == 0) return false;
  const double W = double(in.Width), H = double(in.Height);
  const double s = std::min(W / 742, H / 557);
  // Nothing can be drawn, yet the window counts as handled, so the list panel is not tried.
  if (s <= 0) return true;
  const double ox = std::round((W - 742 * s) / 2 + box.X * s);
  // The stage is centred across and aligned to the bottom edge, and rounding keeps the origin on
  // whole pixels. A 1484 by 1114 client gives scale 2 and puts the inventory at 484, 36.
  const double oy = std::round(H - (557 - box.Y) * s);
  canvas c{&f.Batch, (double(in.X) - ox) / s, (double(in.Y) - oy) / s, pointer, &in, s, ox, oy, p.measured.get()};

  if (p.Kind != p.last) {
    p.resetActions();
    p.parts = false;
    p.first = p.selected = 0;
    p.last = p.Kind;
    p.preview = {};
    p.dressed = {};
  }
  // A fight withdraws the open reset question. This comes before confirming is read, so the
  // question cannot be accepted in the same frame.
  if (f.State.combat().Active && p.pending.question == resetQuestion) p.pending = {};

  const bool confirming = bool(p.pending.accept);
  if (p.Kind == "items") {
    if (!confirming && !p.drag.Active() && c.down(ui::key::Control) && c.pressed(ui::key::F) && !p.search.open &&
        !p.types.open && !p.sort.open) {
      p.search = {};
      p.search.open = p.search.fresh = true;
      p.clicked = 0;
    }
  } else {
    p.search = {};
  }
  // The overlays take the input in this order; the window below gets none.
  const bool searching = p.search.open;
  // The short-circuits below matter: filterInput does not run once sortInput has taken the frame,
  // and neither runs during a question, a search or a drag.
  const bool free = !confirming && !searching && !p.drag.Active();
  const bool sorting = free && sortInput(p, c);
  const bool filtering = free && !sorting && (p.Kind == "items" || p.Kind == "spells") && filterInput(p, c, f.State);
  const bool overlay = confirming || searching || sorting || filtering;
  // The window below an overlay sees no pointer and no keys.
  const window::Input blank = blankOf(in);
  // body is what the window draws with and c is what the overlays use. body may point at blank, so
  // blank must live until the drawing is done.
  canvas body = c;
  if (overlay) {
    body.pointer = false;
    body.input = &blank;
  }

  const double w = box.W, h = box.H;
  const bool closeHovered = body.hit(w - 26, 1, 24, 24);
  if (!overlay) {
    // The side panes lie outside the window's own box, at negative x; without this test a click in
    // one would count as outside and close the window.
    bool side = false;
    if (p.Kind == "items") side = c.hit(-234, 0, 226, 414);
    if (p.Kind == "spells" && !p.preview.hidden) side = c.hit(-362, 0, 348, 390);
    if (p.Kind == "stats" && p.parts) side = c.hit(-422, -72, 357, 409);
    // Escape closes the parts pane first, and a second press closes the window.
    if (c.pressed(ui::key::Escape) && p.parts) {
      p.parts = false;
    } else if (c.pressed(ui::key::Escape) || (c.clicked() && (closeHovered || (!c.hit(0, 0, w, h) && !side)))) {
      p.Close();
      return true;
    }
  }

  view::Batch& b = f.Batch;
  const size_t start = b.Vertices.size();
  content(*p.listed, p.Kind, f.Cat, f.State);
  if (p.Kind == "stats") {
    // The stats window is 332 units high but its picture is 404: the top 328 are drawn, then the
    // last 4 as the bottom border, leaving out the stretch between.
    b.PictureBand(picture, 0, 0, w, 328, 0, 328.0 / 404);
    b.PictureBand(picture, 0, 328, w, 4, 400.0 / 404, 1);
  } else {
    b.Picture(picture, 0, 0, w, h);
  }
  // The drawing calls below may fill the hint again; it is shown last so that it lies over the
  // window.
  p.hint.clear();
  const view::TileRef pressedClose = closeHovered ? p.background("CloseDown") : nullptr;
  bool previewShown = false;
  if (p.Kind == "items") {
    b.Picture(pressedClose, 470, 8, 12, 12);
    body.write(titleFont, p.t("INVENTORY"), 5, 5, w - 50);
    drawCharacterPreview(p, f.Now, body, f.State);
    previewShown = p.itemSetTop() > 0;
    p.groundCovered = previewShown && body.hit(-232, 0, 222, 197);
    inventory(p, body, f.State, *p.listed, r, f.Now);
    if (p.Kind.empty()) {
      // An action closed the panel.
      toWindow(b.Vertices, start, s, ox, oy);
      return true;
    }
    searchButton(p, body);
    sortButton(p, body);
  } else if (p.Kind == "stats") {
    b.Picture(pressedClose, 220, 8, 12, 12);
    character(p, body, f.State, *p.listed, r);
  } else {
    b.Picture(pressedClose, 299, 9, 12, 12);
    body.write(titleFont, p.t("YOUR_SPELLS"), 5, 5, w - 30);
    book(p, body, f.State, r);
  }

  // Overlays are drawn after the window to lie on top, with c because body gets no input. When
  // none is open, drop runs every frame, whether or not there is a hint to show.
  if (confirming) {
    confirm(p, c, r, w, h);
  } else if (searching) {
    drawSearch(p, c, w, h, f.State, *p.listed);
  } else if (sorting) {
    drawSort(p, c);
  } else if (filtering) {
    drawFilter(p, c);
  } else if (drop(p, c, f.State, r); !p.hint.empty() && !p.drag.Active()) {
    // The hint is bounded by the pane under the pointer, or else by the window. The set box starts
    // at 207 when the preview sits above it.
    const double top = previewShown ? 207 : 0;
    if (p.Kind == "spells" && c.hit(-362, 0, 348, 390)) {
      c.balloonBounds(p.hint, -362, 0, 348, 390);
    } else if (p.Kind == "items" && c.hit(-232, top, 222, 205)) {
      c.balloonBounds(p.hint, -232, top, 222, 205);
    } else if (p.Kind == "stats" && p.parts && c.hit(-422, -72, 357, 409)) {
      c.balloonBounds(p.hint, -422, -72, 357, 409);
    } else {
      c.balloonBounds(p.hint, 0, 0, w, h);
    }
  }
  toWindow(b.Vertices, start, s, ox, oy);
  return true;
}

Outcome Panel::Frame(ui::Frame& f, Requests& r) {
  Outcome out;
  if (Kind.empty()) {
    // Keeps a window reopened after Kind was emptied elsewhere from being taken for the one
    // already set up.
    last.clear();
    return out;
  }
  // Both buffers must exist before any drawing: the canvases take the cache's pointer and the
  // window code dereferences listed.
  if (!measured) measured = std::make_shared<ui::TextCache>();
  if (!listed) listed = std::make_shared<panelContent>();
  out.Drawn = true;
  const window::Input in = f.Input(this);
  const bool pointer = f.Pointer(this);
  if (Kind == "chatItem") {
    drawChatItem(*this, f, r, in);
  } else {
    drawWindow(*this, f, r, in, pointer);
  }
  // Moves the text out so that an error is reported for one frame and not repeated.
  if (!Message.empty()) out.Status = std::exchange(Message, {});
  return out;
}

void drawWindow(Panel& p, ui::Frame& f, Requests& r, const window::Input& in, bool pointer) {
  if (p.Kind == "spellInfo") {
    drawSpellInfo(p, f.Batch, in, pointer, f.State);
  } else if (p.Kind == "quests") {
    // Offline the journal gets a null request set, as Session is null then.
    drawQuests(p, f.Batch, in, pointer, f.State, p.Session ? &r.quests : nullptr);
  } else if (p.Kind == "jobs") {
    drawJobsScreen(p, f.Batch, in, pointer, f.State, r);
  } else if (p.ItemOverlayOpen()) {
    const window::Input blank = blankOf(in);
    // The inventory is drawn as a backdrop with blank input, so just the overlay above it reacts.
    // The result is ignored, as the list panel must not appear here.
    classic(p, f, r, blank, false);
    drawInventoryOverlay(p, f.Batch, in, f.State);
  } else if (!classic(p, f, r, in, pointer)) {
    listPanel(p, f, in, pointer);
  }
}

}  // namespace panels
