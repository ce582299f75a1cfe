// The waypoint travel window: the server's portail or relais menu as a
// list of destinations with their names, coordinates and costs, relais
// tabs from the hint table's stations, the locate buttons, the
// confirmation and error dialogs, and the two requests it sends. The
// window stays up exactly as long as the state shows an open menu.
#include <algorithm>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/limits.h"
#include "internal/base/log.h"
#include "internal/base/parse.h"
#include "internal/base/scan.h"
#include "internal/base/unicode.h"
#include "native/ui/palette.h"
#include "native/worldmap/world_map.h"

namespace worldmap {

namespace {

// Text is both measured and drawn at this scale; using another for one of them would spoil the
// cutting and centring.
constexpr double textScale = 0.625;
namespace colours = ui::palette::map;
constexpr view::Colour white = colours::white, ink = colours::umber, face = colours::parchment, band = colours::band,
                       orange = colours::brightOrange, poor = colours::poor;

// The sizes of the two kinds of window, in its own units.
struct layout {
  // x0 and y0 place the window on the 742 by 557 stage; the other lengths count from the window's
  // own corner. W is its width, R the top of the rows and S their bottom, where the footer begins.
  // Lx, Nx, Cx and Kx place the locate button, name, coordinates and cost, and Wn limits the width
  // of a name.
  double x0, y0, W, R;
  int64_t visible;
  double S, Lx, Nx, Wn, Cx, Kx;
};
// Rows are 25 high, so S must equal R + 25 * visible: 50 + 25 * 8 = 250 here and 73 + 25 * 10 =
// 323 below. A change to one of the three needs the others changed too.
constexpr layout portailLayout{181, 67, 380, 50, 8, 250, 193, 13, 183, 222, 275};
constexpr layout relaisLayout{177, 35, 386, 73, 10, 323, 250, 3, 234, 279, 338};

constexpr const char* tabLabels[3] = {"Hôtels de vente", "Divers", "Ateliers"};

// The byte length of the longest prefix of s made of whole code points and
// at most n bytes.
size_t cutAt(std::string_view s, size_t n) {
  // While the first byte left out is a UTF-8 continuation byte, the cut lies inside a character
  // and moves back. Cutting the two-byte "é" at 1 therefore gives 0.
  n = std::min(n, s.size());
  while (n > 0 && n < s.size() && (uint8_t(s[n]) & 0xC0) == 0x80) --n;
  return n;
}

}  // namespace

// Groups the stations by map, in the order of the lines. Hint categories 2, 4 and 3 go to tabs 0,
// 1 and 2, matching the order of tabLabels; other categories and lines without a valid map number
// are skipped.
base::Result<std::map<int64_t, std::vector<station>>> readStations(std::string_view data) {
  std::map<int64_t, std::vector<station>> out;
  TRY(eachHintLine(data, [&](const std::array<std::string_view, 5>& f) {
    auto map = base::ParseInt(f[2]);
    if (!map) return;
    int64_t tab = -1;
    if (f[0] == "2") tab = 0;
    if (f[0] == "4") tab = 1;
    if (f[0] == "3") tab = 2;
    if (tab >= 0) out[*map].push_back({tab, std::string(base::TrimSpace(f[4]))});
  }));
  return out;
}

// A table that cannot be read counts as empty. The relais list still works then, with its
// destinations under tab 1 by their catalogue names.
std::map<int64_t, std::vector<station>> stationHints(const std::filesystem::path& path) {
  auto data = base::ReadFile(path, base::MaxTextFile);
  if (!data) return {};
  auto t = readStations(*data);
  return t ? std::move(*t) : std::map<int64_t, std::vector<station>>{};
}

// Sets each picture anew from the opener, and a failure leaves a null reference for which the
// drawing code has its fallbacks. Nothing is returned, since missing art must not stop a rebuild.
void travelArt::load(const imageLoader& open) {
  auto one = [&](const std::string& name) -> view::TileRef {
    auto t = open(name + ".png");
    if (t) return *t;
    // A picture that cannot be read is drawn as its fallback, as a missing
    // one is; the reason is told once.
    if (!t.error().Is(base::ErrorKind::NotFound) && logged.insert(name).second) {
      base::Logf("travel window art %s: %v", name, t.error());
    }
    return nullptr;
  };
  locate = one("UI_WaypointItemLocate");
  saved = one("_mcRespawn");
  current = one("_mcCurrent");
  // Index 0 is the "Up" picture and 1 the "Down" one. Buttons use 1 while held; the tabs use 0 for
  // the current tab and 1 for the others.
  for (size_t k = 0; k < 2; ++k) {
    const std::string updown = k == 0 ? "Up" : "Down";
    close[k] = one("../npc/skin/ButtonClose" + updown + ".l");
    footer[k] = one("../panels/ChatItemClose" + updown);
    prompt[k] = one("../panels/JobOk" + updown);
    tab[k] = one("../panels/JobTab" + updown);
  }
}

// Turns the server's destinations into sorted rows. A portail gives one row for each destination;
// a relais is spread over the tabs by its stations, so one map may give several rows with the same
// id, or none in this tab.
std::vector<destination> destinations(const catalog::Catalog& cat, const online::State& state,
                                      const std::map<int64_t, std::vector<station>>& stations, int64_t tab) {
  std::vector<destination> rows;
  const bool relais = state.Portail.Relais;
  for (const online::Destination& d : state.Portail.Destinations) {
    std::string name = "Destination", coords;
    if (auto m = cat.Maps.find(d.Map); m != cat.Maps.end() && !m->second.empty()) {
      std::string_view text = m->second;
      // The catalogue text holds the name and the coordinates together: "//Plaine [3,-2]" gives
      // the name "Plaine" and the coordinates "3, -2". Without " [" the whole text is the name and
      // the coordinates stay empty.
      const size_t open = text.find(" [");
      std::string_view n = text.substr(0, open);
      if (n.starts_with("//")) n.remove_prefix(2);
      name = std::string(n);
      // The subarea is added in brackets only when its name contains no "//" anywhere.
      if (auto sub = cat.Subareas.find(d.Map);
          sub != cat.Subareas.end() && !sub->second.empty() && sub->second.find("//") == std::string::npos) {
        name += " (" + sub->second + ")";
      }
      if (open != std::string_view::npos) {
        std::string_view c = text.substr(open + 2);
        if (c.ends_with(']')) c.remove_suffix(1);
        for (char ch : c) {
          if (ch == ',') {
            coords += ", ";
          } else {
            coords += ch;
          }
        }
      }
    }
    if (relais) {
      if (auto st = stations.find(d.Map); st != stations.end()) {
        for (const station& s : st->second) {
          if (s.tab == tab) rows.push_back({d.Map, d.Cost, s.title, coords});
        }
        // Skips the general row below even if no station matched, so a map with known stations
        // does not also appear under its catalogue name.
        continue;
      }
      // Maps without a known station are gathered under tab 1.
      if (tab != 1) continue;
    }
    rows.push_back({d.Map, d.Cost, std::move(name), std::move(coords)});
  }
  // The keys are made once a row, not once a comparison.
  std::vector<std::pair<std::string, size_t>> keys(rows.size());
  // The id is appended as text to settle equal names, so it sorts by characters: 10 comes before
  // 9. The index leads back to the row after sorting.
  for (size_t i = 0; i < rows.size(); ++i) keys[i] = {base::ToLower(rows[i].name) + std::to_string(rows[i].id), i};
  std::ranges::stable_sort(keys, [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<destination> sorted;
  sorted.reserve(rows.size());
  for (const auto& [key, i] : keys) sorted.push_back(std::move(rows[i]));
  return sorted;
}

// Returns true when the journey is to start at once, which is the case for a relais. For a portail
// it only records the choice, and drawTravel then asks for confirmation. An id of 0 stands for no
// selection.
bool TravelView::selectRow(int64_t id, int64_t cost, const online::State& state) {
  warning.clear();
  if (id == state.Map) {
    selected = 0;
    return false;
  }
  // A cost equal to the ducats in hand is still affordable.
  if (cost > state.Ducats) {
    selected = 0;
    warning = "Tu n'as pas assez de ducats pour réaliser cette action.";
    return false;
  }
  selected = id;
  // Kept so that drawTravel can drop the selection if the server changes the cost before the
  // player confirms.
  price = cost;
  return city;
}

// An open menu goes first: drawTravel itself draws the map when a destination has been located.
// Message is handed over once and then cleared, as a moved-from string has no guaranteed content.
ui::Outcome Screen::Frame(ui::Frame& f, Requests& r) {
  if (f.State.Portail.Open) {
    DrawTravel(f.Batch, f.Cat, r, f.Input(this), f.State, f.Now);
  } else if (Open) {
    Draw(f.Batch, f.Cat, f.Input(this), f.State, f.Now, r);
  }
  ui::Outcome out;
  out.Status = std::move(Message);
  Message.clear();
  return out;
}

void Screen::DrawTravel(view::Batch& b, const catalog::Catalog& cat, Requests& r, const window::Input& in,
                        const online::State& state, base::Time now) {
  // Without a connection the server pointer is null: the window draws and reacts as usual, but
  // sends no request.
  drawTravel(b, cat, r.online ? &r : nullptr, r, in, state, now);
}

// Draws the window and handles its input in one pass, in the window's own units, and converts the
// vertices to the screen at the end. Clicks take effect in drawing order, so a new tab or scroll
// position already shows in the rows of the same frame.
void Screen::drawTravel(view::Batch& b, const catalog::Catalog& cat, Requests* server, Requests& r,
                        const window::Input& in, const online::State& state, base::Time now) {
  // Must come first, because it also discards travel state that belongs to another map or menu.
  if (!TravelOpen(state)) return;
  const double K = std::min(double(in.Width) / 742, double(in.Height) / 557);
  // Also stops a window without area, since the pointer position is divided by K below.
  if (!(K > 0)) return;
  if (Open) {
    Draw(b, cat, in, state, now, r);
    // Once the player closes the map, the destination is forgotten and the next frame shows the
    // list again.
    if (!Open) travel.located = 0;
    return;
  }
  const bool relais = state.Portail.Relais;
  const layout& L = relais ? relaisLayout : portailLayout;
  // The same placing as in stageOf, shifted to the window's corner. At 742 by 557 a portail window
  // begins at (181, 67). N and P are the pointer in window units.
  const double left = (double(in.Width) - 742 * K) / 2 + K * L.x0, top = double(in.Height) - (557 - L.y0) * K;
  const double N = (double(in.X) - left) / K, P = (double(in.Y) - top) / K;
  auto hit = [&](double x, double y, double w, double h) { return x <= N && N < x + w && y <= P && P < y + h; };
  // Bold text can be measured only if bold glyphs are loaded; otherwise the regular widths are
  // used.
  const bool bold = b.Glyphs().second != nullptr;
  auto width = [&](std::string_view t, bool inBold) {
    return (inBold && bold ? b.BoldWidth(t) : b.Width(t)) * textScale;
  };
  auto text = [&](std::string_view t, view::Colour c, bool inBold, double x, double y, double limit) {
    std::string_view shown = t;
    if (width(t, inBold) > limit) {
      // Cut in a kept buffer, so that a cut name costs no heap once seen.
      size_t n = t.size();
      for (;;) {
        // Each turn removes at least one whole character, as n drops by one byte and cutAt then
        // moves back to a boundary. At n = 0 the loop ends with "..." alone, even if that is still
        // too wide.
        n = cutAt(t, n == 0 ? 0 : n - 1);
        cutText.assign(t.substr(0, n)).append("...");
        shown = cutText;
        if (n == 0 || width(shown, inBold) <= limit) break;
      }
    }
    if (inBold) {
      b.Bold(shown, c, {x, y}, textScale);
    } else {
      b.Label(shown, c, {x, y}, textScale);
    }
  };
  // Draws a button and reports its click in the same call, so it has to be called in each frame
  // that shows it, also when its answer will be ignored. The label "Fermer" selects the footer
  // art, other labels the dialog art.
  auto button = [&](std::string_view label, double x, double y, double w) {
    const bool over = hit(x, y, w, 19);
    const auto& art = label == "Fermer" ? travelArt.footer : travelArt.prompt;
    const view::TileRef& t = art[over && in.Left ? 1 : 0];
    if (t) {
      b.Picture(t, x, y, w, label == "Fermer" ? 20 : 18);
    } else {
      b.Rect(white, {x - 2, y - 2, w + 4, 23});
      b.Rect(orange, {x, y, w, 19});
    }
    text(label, white, false, x + (w - width(label, false)) / 2, y + 3, w);
    return over && in.Clicked;
  };

  // The rows are made again only when the destinations, the kind of window,
  // the tab, the stations or the catalogue change.
  auto keptDestinations = [&](int64_t tab) -> const std::vector<destination>& {
    keptRows& k = travelRows;
    // The destinations are compared by value, the stations and the catalogue by address.
    if (!k.made || k.from != state.Portail.Destinations || k.relais != relais || k.tab != tab ||
        k.stations != (stations ? &*stations : nullptr) || k.cat != &cat) {
      k.rows = destinations(cat, state, stations ? *stations : std::map<int64_t, std::vector<station>>{}, tab);
      // The costs are kept parallel to the rows and are looked up by row index below, so both must
      // be rebuilt together.
      k.costs.clear();
      for (const destination& d : k.rows) {
        k.costs.push_back(relais ? base::Sprintf("%d k", d.cost) : d.cost == 0 ? "-" : base::Sprintf("%dk", d.cost));
      }
      k.from = state.Portail.Destinations;
      k.relais = relais;
      k.tab = tab;
      k.stations = stations ? &*stations : nullptr;
      k.cat = &cat;
      k.made = true;
    }
    return k.rows;
  };
  // Points at the kept vector, which a change of tab refills in place.
  const std::vector<destination>* shownRows = &keptDestinations(travel.tab);
  if (travel.selected != 0) {
    // The list may have changed since the row was chosen. A selection that is no longer offered at
    // the same price is dropped, and its confirmation with it; the dialog below relies on finding
    // the selected row.
    const bool listed = std::ranges::any_of(
        *shownRows, [&](const destination& d) { return d.id == travel.selected && d.cost == travel.price; });
    if (!listed || travel.selected == state.Map) travel.selected = 0;
  }
  // Taken before any input is handled. While it is true the list, tabs and closing controls ignore
  // the player, and a click that brings up a dialog cannot answer it in the same frame.
  const bool dialogUp = travel.selected != 0 || !travel.warning.empty();
  // Marks where this window's vertices begin, so that step 15 leaves earlier drawing alone.
  const size_t from = b.Vertices.size();

  // 6. Frame, title and close box.
  b.Rect(white, {0, 0, L.W, 33 + L.S});
  b.Rect(face, {3, 3, L.W - 6, 27 + L.S});
  b.Rect(ink, {3, 3, L.W - 6, 21});
  text(relais ? "Liste des Relais disponibles" : "Liste des portails connus", white, true, 8, 6, 340);
  // The area that reacts, 17 by 18, is larger than the 12 by 12 picture inside it.
  const bool overClose = hit(L.W - 22, 5, 17, 18);
  if (const view::TileRef& t = travelArt.close[overClose && in.Left ? 1 : 0]) {
    b.Picture(t, L.W - 20, 8, 12, 12);
  } else {
    b.Rect(orange, {L.W - 20, 8, 12, 12});
    text("X", white, true, L.W - 18, 6, 12);
  }
  const bool closeClicked = button("Fermer", 266, 33 + L.S, 100);
  // 7. Closing.
  auto reset = [&] {
    // origin and city must survive, because TravelOpen compares them with the state. The
    // selection, scrolling and tab go back to their defaults.
    const int64_t origin = travel.origin;
    const bool city = travel.city;
    travel = {};
    travel.origin = origin;
    travel.city = city;
  };
  // Closing only sends the request and resets the list; the window disappears when the state no
  // longer shows an open menu.
  if (!dialogUp && (in.Pressed.Has(27) || closeClicked || (in.Clicked && overClose))) {
    if (server) {
      if (auto res = server->travel.ClosePortail(); !res) Message = res.error().Message();
    }
    reset();
  }
  // 8. Relais tabs.
  if (relais) {
    double x = 3;
    for (int64_t k = 0; k < 3; ++k) {
      const double w = width(tabLabels[k], true) + 10;
      if (!dialogUp && in.Clicked && hit(x, 33, w, 20) && k != travel.tab) {
        // A new tab starts without selection or scroll offset, since both refer to the old rows.
        // The fields TravelOpen compares are filled in again at once.
        travel = {};
        travel.tab = k;
        travel.origin = state.Map;
        travel.city = true;
        shownRows = &keptDestinations(k);
      }
      const bool current = k == travel.tab;
      if (const view::TileRef& t = travelArt.tab[current ? 0 : 1]) {
        b.Picture(t, x, 33, w, 20);
      } else {
        b.Rect(current ? band : ink, {x, 33, w, 20});
      }
      text(tabLabels[k], current ? ink : white, current, x + 4, 36, w - 6);
      x += w + 1;
    }
  }
  // Bound after the tabs, so that a click on one shows the new rows in this frame.
  const std::vector<destination>& rows = *shownRows;
  // 9. Header band and column titles.
  b.Rect(band, {3, L.R - 20, L.W - 6, 20});
  if (relais) {
    text("Lieu", white, false, 113, L.R - 18, 90);
  } else {
    text("Région (Territoire)", white, false, 57, L.R - 18, 140);
    text("Ressucit.", white, false, 322, L.R - 18, 52);
  }
  text("Coord.", white, false, L.Cx + 6, L.R - 18, 44);
  text("Coût", white, false, L.Kx + 5, L.R - 18, 39);
  // 10. Scrolling.
  const int64_t n = int64_t(rows.size()), most = std::max<int64_t>(0, n - L.visible);
  if (!dialogUp && hit(3, L.R, L.W - 6, L.S - L.R)) travel.offset -= in.Wheel;
  // Clamped even without wheel input, because the list can be shorter than in the last frame.
  travel.offset = std::clamp<int64_t>(travel.offset, 0, most);
  if (n > L.visible) {
    // The thumb's share of the track is the visible share of the rows, but at least 10 units; 12
    // units at each end are left to the arrows. With 16 portails the track is 176, the thumb 88
    // and the free way u also 88, so each of the 8 possible steps moves it 11 units.
    const double t = std::max(10.0, double(L.visible) * (L.S - L.R - 24) / double(n));
    const double u = L.S - L.R - 24 - t;
    double thumb = L.R + 12 + double(travel.offset) * u / double(most);
    if (!dialogUp && in.Clicked && hit(L.W - 15, L.R, 12, L.S - L.R)) {
      // The arrows at the ends move by one row and the track beside the thumb by a page. On the
      // thumb itself a drag begins, and grab keeps the point where it was taken, so that it does
      // not jump.
      if (P < L.R + 12) {
        --travel.offset;
      } else if (P >= L.S - 12) {
        ++travel.offset;
      } else if (P < thumb) {
        travel.offset -= L.visible;
      } else if (P >= thumb + t) {
        travel.offset += L.visible;
      } else {
        travel.dragging = true;
        travel.grab = P - thumb;
      }
    }
    if (travel.dragging && in.Left) {
      // The thumb formula turned round, with 0.5 added for rounding: in the example of 16
      // portails, a pull of 22 units gives 22 * 8 / 88 = 2 rows. Positions beyond the track are
      // caught by the clamp below.
      travel.offset = int64_t(0.5 + (P - travel.grab - L.R - 12) * double(most) / u);
    } else if (!in.Left) {
      travel.dragging = false;
    }
    travel.offset = std::clamp<int64_t>(travel.offset, 0, most);
    // Computed again, since the input above may have changed the offset after the first value.
    thumb = L.R + 12 + double(travel.offset) * u / double(most);
    b.Rect(ink, {L.W - 14, thumb, 10, t});
    for (int k = 0; k < 4; ++k) {
      b.Rect(ink, {L.W - 10 - k, L.R + 4 + k, 2.0 * k + 1, 1});
      b.Rect(ink, {L.W - 10 - k, L.S - 4 - k, 2.0 * k + 1, 1});
    }
  }
  // 11. Rows.
  bool travelNow = false;
  for (int64_t m = 0; m < L.visible && travel.offset + m < n; ++m) {
    const destination& d = rows[size_t(travel.offset + m)];
    const double Z = L.R + 25 * double(m);
    const bool onLocate = hit(3 + L.Lx, Z + 3, 20, 20);
    // The locate button is taken out of the row, so that clicking it does not also choose the
    // destination.
    const bool onRow = hit(3, Z, L.W - 18, 25) && !onLocate;
    if (!dialogUp && in.Clicked && onLocate) {
      if (!places || !places->contains(d.id)) {
        Message = "Position inconnue";
      } else if (!relais) {
        // Takes effect in the next frame, when the test of Open at the top draws the map instead
        // of the list. Until then this pass finishes normally.
        Open = true;
        travel.located = d.id;
        lastID = 0;
      } else {
        const location at = places->at(d.id);
        if (std::ranges::find(marks, at) != marks.end()) toggleMark(at);
        toggleMark(at);
      }
    } else if (!dialogUp && in.Clicked && onRow) {
      // selectRow stands first in the expression, so it runs whatever travelNow already holds.
      travelNow = travel.selectRow(d.id, d.cost, state) || travelNow;
    }
    const bool lit = (onRow && !dialogUp) || travel.selected == d.id;
    b.Rect(lit ? colours::litRow : m % 2 == 1 ? colours::oddRow : colours::evenRow, {3, Z, L.W - 18, 25});
    const view::Colour colour = d.id == state.Map ? band : ink;
    text(d.name, colour, true, L.Nx, Z + 5, L.Wn);
    if (!relais && d.id == state.Map) b.Picture(travelArt.current, 1, Z + 7, 12, 12);
    if (onLocate && !dialogUp) b.Rect(face, {3 + L.Lx, Z + 3, 20, 20});
    if (travelArt.locate) {
      b.Picture(travelArt.locate, 5 + L.Lx, Z + 4, 16, 18);
    } else {
      text("?", ink, true, 8 + L.Lx, Z + 5, 16);
    }
    text(d.coords, colour, false, L.Cx, Z + 5, 53);
    if (!relais && d.id == state.Portail.Saved) {
      if (travelArt.saved) {
        b.Picture(travelArt.saved, 342, Z + 9, 10, 10);
      } else {
        text("Oui", ink, true, 333, Z + 5, 27);
      }
    }
    // d refers into rows, so its distance from the start is the index of its cost text.
    const std::string& cost = travelRows.costs[size_t(&d - rows.data())];
    // Right-aligned: the text's width is subtracted, so the costs all end at Kx + 37.
    text(cost, d.cost > state.Ducats ? poor : colour, false, 37 + L.Kx - width(cost, false), Z + 5, 45);
  }
  // 12. Footer.
  b.Rect(band, {3, L.S, L.W - 6, 30});
  text(state.Portail.Error.empty() ? std::string_view("Clique sur la destination désirée")
                                   : std::string_view(state.Portail.Error),
       white, false, 10, L.S + 8, 358);
  // 13. Dialogs, answered only by input of a frame that began with them up.
  const bool warn = !travel.warning.empty(), confirm = travel.selected != 0 && !relais;
  if (warn || confirm) {
    // Cut again only when its text changes.
    keptDialog& kept = travelDialog;
    const destination* d = nullptr;
    // The row is certain to be found: the selection was either checked against the list above or
    // made from these rows in this frame.
    if (!warn) d = &*std::ranges::find_if(rows, [&](const destination& r) { return r.id == travel.selected; });
    if (!kept.made || kept.confirm != !warn || kept.warning != travel.warning ||
        (d && (kept.name != d->name || kept.coords != d->coords || kept.price != travel.price))) {
      kept.made = true;
      kept.confirm = !warn;
      kept.warning = travel.warning;
      kept.name = d ? d->name : std::string();
      kept.coords = d ? d->coords : std::string();
      kept.price = travel.price;
      std::string message = travel.warning;
      if (d) {
        message = base::Sprintf("Confirmes-tu l'utilisation du portail '%s (%s)' pour un coût de %d ducats ?", d->name,
                                d->coords, travel.price);
      }
      std::vector<std::string>& cut = kept.lines;
      cut.clear();
      std::string line;
      size_t at = 0;
      while (at < message.size()) {
        while (at < message.size() && base::IsSpace(char32_t(uint8_t(message[at])))) ++at;
        size_t end = at;
        while (end < message.size() && !base::IsSpace(char32_t(uint8_t(message[end])))) ++end;
        if (end == at) break;
        const std::string word = message.substr(at, end - at);
        const std::string joined = line.empty() ? word : line + " " + word;
        // Breaks lines at 320 units, measured at the 0.75 scale the dialog text is drawn with. A
        // single word wider than that gets a line of its own and is not split.
        if (!line.empty() && b.Width(joined) * 0.75 > 320) {
          cut.push_back(line);
          line = word;
        } else {
          line = joined;
        }
        at = end;
      }
      // Keeps at least one line even for an empty message, so the size minus one below cannot wrap
      // around.
      if (!line.empty() || cut.empty()) cut.push_back(line);
    }
    const std::vector<std::string>& lines = kept.lines;
    // One line gives a height of 107, and each further line adds 16, the line step used below.
    const double E = 107 + 16 * double(lines.size() - 1);
    // The dialog is laid out on the stage: undo the window's own origin.
    const double sx = 198 - L.x0, sy = (557 - E) / 2 - L.y0;
    // Starts at minus the window's origin, so the shade covers the whole stage and not just the
    // list.
    b.Rect(0, 0, 0, 128, -L.x0, -L.y0, 742, 557);
    b.Rect(white, {sx, sy, 346, E});
    b.Rect(face, {sx + 3, sy + 3, 340, E - 6});
    b.Rect(band, {sx + 3, sy + 3, 340, 21});
    text(warn ? "Erreur" : "Attention", white, true, sx + 9, sy + 6, 320);
    for (size_t k = 0; k < lines.size(); ++k) {
      b.Label(lines[k], ink, {371 - L.x0 - b.Width(lines[k]) * 0.75 / 2, sy + 35 + 16 * double(k)}, 0.75);
    }
    const double by = sy + E - 34;
    if (warn) {
      // The button call stands before dialogUp, so the button is drawn in the frame that brings
      // the dialog up, while its click counts only from the next one.
      if ((button("Ok", sx + 123, by, 100) && dialogUp) || (dialogUp && (in.Pressed.Has(13) || in.Pressed.Has(27)))) {
        travel.warning.clear();
      }
    } else {
      // Both calls are made before either answer is looked at; otherwise "Oui" would keep "Non"
      // from being drawn.
      const bool yes = button("Oui", sx + 56, by, 100), no = button("Non", sx + 195, by, 100);
      if (dialogUp && (yes || in.Pressed.Has(13))) {
        travelNow = true;
      } else if (dialogUp && (no || in.Pressed.Has(27))) {
        travel.selected = 0;
      }
    }
  }
  // 14. Travel.
  if (travelNow && travel.selected != 0) {
    if (server) {
      // A request that cannot be sent becomes the warning of the next frame. The selection is
      // cleared either way, so the request is not repeated.
      if (auto res = server->travel.UsePortail(travel.selected); !res) travel.warning = res.error().Message();
    }
    travel.selected = 0;
  }
  // 15. To the screen.
  for (size_t i = from; i < b.Vertices.size(); i += view::VertexFloats) {
    b.Vertices[i] = float(b.Vertices[i] * K + left);
    b.Vertices[i + 1] = float(b.Vertices[i + 1] * K + top);
  }
}

}  // namespace worldmap
