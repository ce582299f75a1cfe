/*
 * Runs the contact window with its three lists, handling input and drawing in one pass each frame.
 * Prepare loads the icon and Show opens the window; until then draw returns at once. Frame passes
 * draw a null server when there is no session, and add, remove and the trade button check it
 * before sending anything. The lists shown come from the online state: a successful add or remove
 * does not edit them but resets the refresh time, so that the next draw asks the server for them
 * again. Hidden stands apart and applies the same contacts to incoming messages.
 */
#include "native/social/contacts.h"

#include <algorithm>
#include <chrono>

#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/base/unicode.h"
#include "internal/base/utf8.h"
#include "internal/imaging/codec.h"
#include "native/ui/palette.h"

namespace social {

namespace {

namespace colours = ui::palette::social;
constexpr view::Colour shadow = colours::shadow, frameColour = colours::frame, ink = colours::ink, body = colours::body,
                       light = colours::light, sand = colours::sand, green = colours::green, red = colours::red;

// The three arrays share the index tab. These strings are compared with Contact::Kind and sent by
// add, so their order must match that of tabNames and prompts.
constexpr const char* kinds[3] = {"friend", "enemy", "ignore"};
constexpr const char* tabNames[3] = {"Amis", "Ennemis", "Ignorés"};
constexpr const char* prompts[3] = {"Ajouter un ami", "Ajouter un ennemi", "Ignorer un personnage"};

// The right and bottom edges are excluded, so neighbouring boxes never both take a click: x = 321
// belongs to the second tab, not to the first, which covers 221 to 320.
bool in(double x, double y, double x0, double y0, double w, double h) {
  return x >= x0 && x < x0 + w && y >= y0 && y < y0 + h;
}

// The code points of s, as UTF-8 pieces.
std::vector<std::string_view> codePoints(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    // A piece is one byte plus the continuation bytes (10xxxxxx) after it, so "é" (C3 A9) gives n
    // = 2. Starting at 1 keeps the loop advancing even on a malformed byte.
    size_t n = 1;
    while (i + n < s.size() && (uint8_t(s[i + n]) & 0xC0) == 0x80) ++n;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

// Returns the draft after one typing step: text is appended first, then backspace takes off the
// last code point, then the result is cut to 20 code points. Working in code points keeps an
// accented letter from being split.
std::string typed(std::string_view draft, std::string_view text, bool backspace) {
  std::string out(draft);
  for (std::string_view c : codePoints(text)) {
    const uint8_t b = uint8_t(c[0]);
    // Drops control characters, the space, ';', '|' and 127. The test is for single bytes, so
    // accented letters pass.
    if (c.size() == 1 && (b < 33 || b == ';' || b == '|' || b == 127)) continue;
    out += c;
  }
  std::vector<std::string_view> cps = codePoints(out);
  if (backspace && !cps.empty()) cps.pop_back();
  if (cps.size() > 20) cps.resize(20);
  std::string cut;
  for (std::string_view c : cps) cut += c;
  return cut;
}

base::Result<> Contacts::Prepare(view::Batch& b, const std::filesystem::path& art) {
  TRY_ASSIGN(imaging::Image img, imaging::DecodeFile(base::PathToUTF8(art / "hud/UI_BannerFriendsIcon.png")));
  icon = b.Add(std::move(img), 0, 0);
  return {};
}

void Contacts::Show() {
  Open = focus = true;
  first = {};
  draft.clear();
  notice.clear();
  // A zero time makes the next draw with a session ask for the lists without waiting for the
  // interval.
  refreshed = {};
}

void Contacts::close() {
  Open = focus = false;
  draft.clear();
  notice.clear();
}

ui::Outcome Contacts::Frame(ui::Frame& f, Requests& r) {
  draw(f.Batch, r.online ? &r : nullptr, f.Input(this), f.State, f.Now);
  ui::Outcome out;
  out.Whisper = std::move(Whisper);
  // A moved-from string has no guaranteed content; clearing it makes sure the name is handed out
  // in one frame only.
  Whisper.clear();
  return out;
}

namespace {

// The other player on the map whose name is the contact's in lower case
// (the last by id of several), 0 for none; compared rune by rune so that a
// frame asks nothing of the heap.
int64_t actorNamed(const online::State& state, std::string_view name) {
  auto sameLower = [](std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
      const base::Decoded x = base::DecodeRune(a, i), y = base::DecodeRune(b, j);
      // A real U+FFFD in a name decodes to the same rune but takes three bytes, so the size tells
      // it apart from an invalid byte.
      const bool badX = x.rune == base::RuneError && x.size <= 1, badY = y.rune == base::RuneError && y.size <= 1;
      if (badX || badY) {
        // Invalid bytes are kept as they are by the lower-casing.
        if (!(badX && badY) || a[i] != b[j]) return false;
      } else if (base::ToLower(x.rune) != base::ToLower(y.rune)) {
        return false;
      }
      // Each side advances by its own size because the two cases of a letter may differ in UTF-8
      // length; the minimum of 1 guarantees progress.
      i += std::max<size_t>(x.size, 1);
      j += std::max<size_t>(y.size, 1);
    }
    return i == a.size() && j == b.size();
  };
  int64_t found = 0;
  for (const auto& [id, a] : state.Actors) {
    if (id > 0 && id != state.Self && a.Kind > 0 && sameLower(a.Name, name)) found = id;
  }
  return found;
}

}  // namespace

// Column 1 receives only offline friends; on the other two tabs every contact goes to column 0.
// The pointers lead into state.Contacts and are valid only while that vector stays unchanged.
std::array<std::vector<const online::Contact*>, 2> Contacts::split(const online::State& state) const {
  std::array<std::vector<const online::Contact*>, 2> cols;
  for (const online::Contact& c : state.Contacts) {
    if (c.Kind != kinds[tab]) continue;
    cols[tab == 0 && !c.Online ? 1 : 0].push_back(&c);
  }
  // The lower-case names are made once a contact, not once a comparison.
  for (auto& col : cols) {
    std::vector<std::pair<std::string, const online::Contact*>> keyed;
    keyed.reserve(col.size());
    for (const online::Contact* c : col) keyed.emplace_back(base::ToLower(c->Name), c);
    // The ID settles equal lower-case names, so their order does not depend on the order in
    // state.Contacts.
    std::ranges::sort(keyed, [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first < b.first : a.second->ID < b.second->ID;
    });
    for (size_t i = 0; i < col.size(); ++i) col[i] = keyed[i].second;
  }
  return cols;
}

// The checks run from local to remote, and the first that fails sets the notice. The draft is
// cleared only on success, so a refused name can be corrected. The duplicate check covers the
// current tab's list alone.
void Contacts::add(Requests* server, const online::State& state) {
  const std::string name(base::TrimSpace(draft));
  if (name.empty()) {
    notice = "Saisissez un nom de personnage.";
  } else if (base::EqualFold(name, state.Name)) {
    notice = "Choisissez un autre personnage.";
  } else if (!server) {
    notice = "Hors ligne";
  } else if (std::ranges::any_of(state.Contacts, [&](const online::Contact& c) {
               return c.Kind == kinds[tab] && base::EqualFold(c.Name, name);
             })) {
    notice = "Déjà dans cette liste.";
  } else if (auto r = server->contacts.AddContact(kinds[tab], name); !r) {
    notice = r.error().Message();
  } else {
    draft.clear();
    notice.clear();
    refreshed = {};
  }
}

void Contacts::remove(const std::string& name, Requests* server) {
  if (!server) {
    notice = "Hors ligne";
  } else if (auto r = server->contacts.RemoveContact(name); !r) {
    notice = r.error().Message();
  } else {
    notice.clear();
    refreshed = {};
  }
}

bool Hidden(const std::vector<online::Contact>& contacts, const online::Message& message) {
  // Messages without a sender name and those of channels "i" and "T" are shown whoever is in the
  // lists.
  if (message.Name.empty() || message.Channel == "i" || message.Channel == "T") return false;
  return std::ranges::any_of(
      contacts, [&](const online::Contact& c) { return c.Kind != "friend" && base::EqualFold(c.Name, message.Name); });
}

void Contacts::draw(view::Batch& b, Requests* server, const window::Input& input, const online::State& state,
                    base::Time now) {
  if (!Open) return;
  // The window is laid out in 742 by 557 units, centred and resting on the bottom edge. A client
  // area of 1484 x 1200 gives s = 2, left = 0 and top = 86. The pointer is converted back into
  // these units, so every hit test below uses layout coordinates.
  const double s = std::min(double(input.Width) / 742, double(input.Height) / 557);
  if (!(s > 0)) return;
  const double left = (double(input.Width) - 742 * s) / 2, top = double(input.Height) - 557 * s;
  const double px = (double(input.X) - left) / s, py = (double(input.Y) - top) / s;
  const bool click = input.Clicked;
  // A click beside the panel closes the window only above y = 432; lower clicks leave it open.
  if (input.Pressed.Has(27) || (click && in(px, py, 702, 37, 28, 26)) ||
      (click && py < 432 && !in(px, py, 213, 37, 517, 400))) {
    close();
    return;
  }
  if (server && (refreshed.IsZero() || now.Sub(refreshed) >= std::chrono::seconds(5))) {
    // Set before the request, so a failing one is also retried only after five seconds. Its error
    // does not replace a notice already shown.
    refreshed = now;
    if (auto r = server->contacts.RefreshContacts(); !r && notice.empty()) notice = r.error().Message();
  }
  // Marks the first vertex of this window; the loop at the end scales from here and leaves earlier
  // drawing in the batch alone.
  const size_t from = b.Vertices.size();
  auto label = [&](std::string_view t, view::Colour c, double x, double y, double fit) {
    // Text is drawn at 0.76 and shrunk when it would be wider than fit: a width of 200 with fit 94
    // gives 0.47. The floor of 1 avoids dividing by zero for an empty text.
    b.Label(t, c, {x, y}, std::min(0.76, fit / std::max(b.Width(t), 1.0)));
  };
  auto centred = [&](std::string_view t, view::Colour c, double x, double y, double w, double fit) {
    label(t, c, x + (w - b.Width(t) * 0.76) / 2, y, fit);
  };
  b.Rect(shadow, {215, 39, 517, 400});
  b.Rect(frameColour, {213, 37, 517, 400});
  b.Rect(body, {216, 63, 511, 371});
  b.Picture(icon, 221, 40, 21, 20);
  label("Relations", light, 248, 40, 430);
  b.Rect(red, {710, 45, 12, 12});
  label("x", light, 712, 40, 10);
  // The add bar and the name field.
  b.Rect(sand, {216, 69, 440, 30});
  // Any click outside the field drops the focus; the tabs and the add button, handled later, give
  // it back.
  if (click) focus = in(px, py, 425, 74, 130, 20);
  if (focus) b.Rect(frameColour, {424, 73, 132, 22});
  b.Rect(light, {425, 74, 130, 20});
  // Tabs.
  for (int64_t k = 0; k < 3; ++k) {
    const double x = 221 + 100 * double(k);
    const bool over = in(px, py, x, 104, 100, 20);
    if (click && over) {
      tab = k;
      first = {};
      notice.clear();
      focus = true;
    }
    b.Rect(frameColour, {x, 104, 100, 20});
    b.Rect(over ? light : k == tab ? green : sand, {x + 1, 105, 98, 18});
    centred(tabNames[k], ink, x, 104, 100, 94);
  }
  // Typing, in the order it came: Enter adds the name typed before it.
  if (focus) {
    // Steps are applied one by one, so text typed after Enter in the same frame starts from the
    // draft that add left behind.
    window::Walk(input, [&](const window::Step& st) {
      if (st.kind == window::Event::Key && st.key == 13) {
        add(server, state);
        return;
      }
      const bool erase = st.kind == window::Event::Key && st.key == 8;
      if (!erase && st.kind != window::Event::Typed) return;
      std::string next = typed(draft, erase ? std::string_view() : st.text, erase);
      if (next != draft) {
        draft = std::move(next);
        notice.clear();
      }
    });
  }
  if (click && in(px, py, 567, 75, 80, 20)) {
    add(server, state);
    focus = true;
  }
  label(prompts[tab], ink, 226, 74, 194);
  label(focus ? draft + "|" : draft, ink, 428, 74, 124);
  b.Rect(frameColour, {567, 75, 80, 20});
  b.Rect(in(px, py, 567, 75, 80, 20) ? light : green, {568, 76, 78, 18});
  centred("Ajouter", ink, 567, 75, 80, 74);
  // The notice.
  b.Rect(sand, {221, 124, 500, 20});
  label(!notice.empty() ? std::string_view(notice)
        : tab == 0      ? "Vos amis sont prévenus de vos connexions."
                        : "Les messages de ces personnages sont masqués.",
        frameColour, 228, 124, 480);
  // The lists.
  auto same = [](const std::vector<online::Contact>& a, const std::vector<online::Contact>& b) {
    return std::ranges::equal(a, b, [](const online::Contact& x, const online::Contact& y) {
      return x.ID == y.ID && x.Online == y.Online && x.Kind == y.Kind && x.Name == y.Name;
    });
  };
  // The columns hold indices into state.Contacts and are rebuilt when the tab or any compared
  // field changes. A change of order alone also counts, since the indices would then name other
  // contacts.
  if (seenTab_ != tab || !same(seen_, state.Contacts)) {
    const auto split = this->split(state);
    for (size_t c = 0; c < 2; ++c) {
      columns_[c].clear();
      for (const online::Contact* who : split[c]) columns_[c].push_back(size_t(who - state.Contacts.data()));
    }
    seen_ = state.Contacts;
    seenTab_ = tab;
  }
  struct column {
    double x, w;
    const char* title;
  };
  const column friends[2] = {{221, 345, "En ligne"}, {571, 150, "Hors ligne"}};
  const column all{221, 500, "Personnages"};
  std::string removed;
  for (size_t c = 0; c < (tab == 0 ? 2u : 1u); ++c) {
    const column& col = tab == 0 ? friends[c] : all;
    const double X = col.x, F = col.w, R = X + F;
    const std::vector<size_t>& list = columns_[c];
    b.Rect(frameColour, {X, 144, F, 20});
    if (titled_[c] != int64_t(list.size()) || titleOf_[c] != col.title) {
      titles_[c] = base::Sprintf("%s (%d)", col.title, int64_t(list.size()));
      titled_[c] = int64_t(list.size());
      titleOf_[c] = col.title;
    }
    label(titles_[c], light, X + 5, 144, F - 10);
    if (in(px, py, X, 164, F, 240)) first[c] -= input.Wheel;
    // Clamped every frame, so a list that shrinks cannot stay scrolled past its end. With 12
    // contacts first ranges from 0 to 2; with 10 or fewer it is 0.
    first[c] = std::clamp<int64_t>(first[c], 0, std::max<int64_t>(0, int64_t(list.size()) - 10));
    for (int64_t r = 0; r < 10; ++r) {
      const double y = 164 + 24 * double(r);
      b.Rect(r % 2 == 0 ? sand : body, {X, y, F, 24});
      const size_t k = size_t(first[c] + r);
      if (k >= list.size()) continue;
      const online::Contact& who = state.Contacts[list[k]];
      // An online row leaves room for its two buttons: in the 345 wide column the name ends by X +
      // 166 and the first button starts at X + 171.
      label(who.Name, ink, X + 6, y + 2, who.Online ? F - 185 : F - 35);
      if (who.Online) {
        const int64_t actor = actorNamed(state, who.Name);
        const bool onMap = actor != 0;
        const bool overTrade = in(px, py, R - 174, y + 2, 74, 20), overMessage = in(px, py, R - 96, y + 2, 68, 20);
        b.Rect(frameColour, {R - 174, y + 2, 74, 20});
        b.Rect(overTrade ? light : server && onMap ? green : sand, {R - 173, y + 3, 72, 18});
        centred("Échanger", ink, R - 174, y + 2, 74, 68);
        b.Rect(frameColour, {R - 96, y + 2, 68, 20});
        b.Rect(overMessage ? light : green, {R - 95, y + 3, 66, 18});
        centred("Message", ink, R - 96, y + 2, 68, 62);
        if (click && overTrade) {
          if (!onMap) {
            notice = who.Name + " n’est pas sur cette carte.";
          } else if (server) {
            if (auto res = server->trade.InviteTrade(actor); !res) {
              notice = res.error().Message();
            } else {
              // Closing only resets the state; the rest of this frame is still drawn, and the next
              // draw returns at once.
              close();
            }
          }
        }
        if (click && overMessage) {
          Whisper = who.Name;
          close();
        }
      }
      const bool overCross = in(px, py, R - 24, y, 24, 24);
      if (overCross) {
        b.Rect(red, {R - 22, y + 2, 20, 20});
        label("x", light, R - 16, y + 2, 14);
      } else {
        label("x", red, R - 16, y + 2, 14);
      }
      // The name is copied and the request sent after both columns, when no reference into
      // state.Contacts is in use any more.
      if (click && overCross) removed = who.Name;
    }
  }
  if (!removed.empty()) remove(removed, server);
  label("Seuls les amis indiquent leur présence. Les listes sont conservées par le serveur.", frameColour, 226, 409,
        488);
  // Turns layout units into window pixels. The first two floats of a vertex are its position; the
  // others must stay as they are.
  for (size_t i = from; i < b.Vertices.size(); i += view::VertexFloats) {
    b.Vertices[i] = float(b.Vertices[i] * s + left);
    b.Vertices[i + 1] = float(b.Vertices[i + 1] * s + top);
  }
}

}  // namespace social
