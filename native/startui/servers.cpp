// The server picker: the server table and rules of the start folder, the
// host list the login flow hands over, the recommendation, and the three
// pages (favourites, automatic choice, full list) with the server dialog.
#include <algorithm>
#include <ctime>
#include <tuple>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "internal/base/strings.h"
#include "internal/base/system.h"
#include "native/startui/startui.h"

namespace startui {
namespace {

namespace fs = std::filesystem;

// Shared by the list and the dialog, which both refuse a server that cannot be entered.
constexpr std::string_view unavailable = "Le serveur sélectionné n'est pas disponible.";
// The full list's table rows and the favourites' cards.
constexpr ui::kit::listLook tableLook{24, false, {0, 0, 0, -1}, paint::cream, paint::gold};
// The first number is the step from one entry to the next, here sideways. The box is added to the
// entry's own to get its back: a card at 62.4, 194.5 of 109 by 209 gets a back at 59.4, 191 of 115
// by 216.
constexpr ui::kit::listLook cardLook{127.25, true, {-3, -3.5, 6, 7}, ui::kit::none, paint::gold};

// Unreadable columns do not reject a row: a bad kind becomes 0, which is a classic server, and a
// bad community becomes community 0.
int64_t numberOr0(std::string_view s) {
  auto v = base::ParseInt(s);
  return v ? *v : 0;
}

// Unix milliseconds as the local date dd/mm/yyyy.
std::string localDate(int64_t ms) {
  // Division truncates toward zero, so times before 1970 with a part of a second need one more
  // taken off to round down: -1500 ms gives -1 - 1 = -2 s, while -1000 ms stays at -1 s.
  const auto local = base::sys::LocalTime(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
  // The same dash is shown for servers that have no row in the table.
  if (!local) return "-";
  const std::tm& tm = local->tm;
  return base::Sprintf("%02d/%02d/%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
}

// The short form for lists. CanLog matters in state 1 alone, where it tells an open server from a
// full one; a state other than 1 and 2 reads as not available.
std::string_view hostState(const online::Host& h) {
  if (h.State == 1) return h.CanLog ? "En ligne" : "Complet";
  if (h.State == 2) return "Sauvegarde";
  return "Non disponible";
}

// The long form for the dialog, split into the same cases as hostState; keep the two in step.
std::string_view hostDescription(const online::Host& h) {
  if (h.State == 1) return h.CanLog ? "Serveur actif" : "Complet";
  if (h.State == 2) return "Serveur en cours de maintenance et prochainement disponible...";
  return "Serveur momentanément inactif";
}

// The colour follows the state alone, so a full server keeps the colour of an open one and just
// its text differs.
view::Colour listColour(const online::Host& h) {
  if (h.State == 1) return paint::online;
  if (h.State == 0) return paint::offline;
  return paint::darkBrown;
}

// The pointer leads into the given list and is valid until that list changes. Null means that the
// server is not in it, which callers must expect after a refresh.
const online::Host* find(const std::vector<online::Host>& list, int64_t id) {
  for (const online::Host& h : list) {
    if (h.ID == id) return &h;
  }
  return nullptr;
}

}  // namespace

// Any other kind, negative ones included, counts as classic.
std::string_view serverInfo::gameType() const {
  if (kind == 1) return "Héroïque";
  if (kind == 2) return "Tournois";
  return "Classique";
}

// Loads the table and the rules and returns the names of the pictures the picker needs. Both old
// values are dropped first, and the new table is stored last, so a failed load leaves no table at
// all rather than a stale or half read one.
base::Result<std::vector<std::string>> UI::serverAssets(const fs::path& art) {
  serverInfo.reset();
  serverRules.clear();
  auto table = base::ReadFile(art / "start" / "servers.tsv");
  if (!table) {
    // A start folder without a table is a valid setup: the result is an empty list of pictures,
    // and there is no picker.
    if (table.error().Is(base::ErrorKind::NotFound)) return std::vector<std::string>{};
    return base::Fail(table.error());
  }
  std::map<int64_t, startui::serverInfo> rows;
  std::vector<std::string> names;
  std::string_view text = *table;
  // Blanks around the whole text go first, otherwise the line end after the last row would yield
  // one more row with a single field and fail the load.
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  for (std::string_view line : base::Split(text, '\n')) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::vector<std::string_view> f = base::Split(line, '\t');
    // A row has exactly nine columns. This also rejects an empty line between two rows, which the
    // trimming above does not reach.
    if (f.size() != 9) return base::Fail("invalid servers.tsv row");
    startui::serverInfo row;
    const int64_t id = numberOr0(f[0]);
    row.name = std::string(f[1]);
    row.description = std::string(f[2]);
    row.kind = numberOr0(f[3]);
    row.communityID = numberOr0(f[4]);
    row.community = std::string(f[5]);
    row.population = std::string(f[6]);
    row.weight = numberOr0(f[7]);
    // The last column holds milliseconds. One that cannot be read counts as 0 and so shows the
    // local date of the Unix epoch.
    row.opened = localDate(numberOr0(f[8]));
    // When an id occurs twice the later row wins, while its picture name is listed once per row.
    rows[id] = std::move(row);
    names.push_back(base::Sprintf("server%d", id));
  }
  auto rules = base::ReadFile(art / "start" / "server-rules.txt");
  if (rules) {
    std::string plain;
    // Carriage returns are removed throughout, so the split below leaves none at the end of a
    // line.
    for (char c : *rules) {
      if (c != '\r') plain += c;
    }
    // The position of a line is the kind it belongs to, so empty lines must be kept: an empty
    // first line, then the heroic rules, puts the rules at index 1, the heroic kind.
    for (std::string_view line : base::Split(plain, '\n')) serverRules.emplace_back(line);
  } else if (!rules.error().Is(base::ErrorKind::NotFound)) {
    return base::Fail(rules.error());
  }
  serverInfo = std::move(rows);
  // The pictures of the pages themselves. "server0" is also the fallback for a server that has no
  // picture of its own.
  for (std::string_view name : {"NewValid", "NewCross", "UI_AutomaticServer", "UI_ChooseServer", "UI_ServerList",
                                "UI_ServerInformations", "ServerLayer7", "ServerLayer12", "ServerEmpty", "server0"}) {
    names.emplace_back(name);
  }
  return names;
}

// Every id gets an answer. A server without a row is given a placeholder named after its id, built
// on the first request and kept, so that a reference can be returned for it too.
const serverInfo& UI::server(int64_t id) {
  if (serverInfo) {
    if (auto it = serverInfo->find(id); it != serverInfo->end()) return it->second;
  }
  auto it = defaults_.find(id);
  if (it == defaults_.end()) {
    startui::serverInfo row;
    row.name = base::Sprintf("Serveur %d", id);
    row.community = "-";
    row.population = "Inconnue";
    row.opened = "-";
    it = defaults_.emplace(id, std::move(row)).first;
  }
  return it->second;
}

// Starts the picker afresh. The old state is thrown away before hosts and alias are read, so
// neither may refer to data held in servers.
void UI::Servers(std::span<const online::Host> hosts, int64_t remainingMS, std::string_view alias) {
  servers = serverPicker{};
  servers.present = true;
  servers.hosts.assign(hosts.begin(), hosts.end());
  servers.alias = std::string(alias);
  servers.remaining = remainingMS;
  for (const online::Host& h : servers.hosts) {
    if (h.Characters > 0) servers.favorites.push_back(h);
  }
  // The most played servers come first, and the stable sort keeps the order of the host list among
  // equals: ids 1, 2 and 4 with 3, 5 and 3 characters become 2, 1, 4.
  std::stable_sort(servers.favorites.begin(), servers.favorites.end(),
                   [](const online::Host& a, const online::Host& b) { return a.Characters > b.Characters; });
  if (!servers.favorites.empty()) {
    servers.selected = servers.favorites[0].ID;
    servers.page = favouritesPage;
  } else {
    servers.page = automaticPage;
  }
  Error.clear();
}

// Takes a new host list without throwing the player off the page. Servers resets everything, so
// the old state is copied before the call and the parts worth keeping are put back afterwards. The
// create mark is not among them.
void UI::RefreshServers(std::span<const online::Host> hosts, int64_t remainingMS, std::string_view alias) {
  const serverPicker old = servers;
  Servers(hosts, remainingMS, alias);
  servers.allCommunities = old.allCommunities;
  // With no favourite left there is no such page to return to, and the automatic page that Servers
  // has just set stays.
  if (old.page == favouritesPage && servers.favorites.empty()) return;
  servers.page = old.page;
  servers.first = old.first;
  // The selection must still be on the page being shown: on the favourites page a server that lost
  // its last character counts as gone, even when the host list still has it.
  const std::vector<online::Host>& list = old.page == favouritesPage ? servers.favorites : servers.hosts;
  if (find(list, old.selected)) {
    servers.selected = old.selected;
    servers.confirm = old.confirm;
    servers.rules = old.rules;
  } else {
    // 0 stands for no selection. As confirm is not restored either, an open dialog closes when its
    // server disappears.
    servers.selected = 0;
    servers.first = 0;
  }
}

// The smallest key wins, compared by community rank, then weight, then completion. The result 0
// means that no classic server is available.
int64_t UI::recommend() {
  int64_t best = 0;
  std::tuple<int, int64_t, int64_t> bestKey;
  for (const online::Host& h : servers.hosts) {
    const startui::serverInfo& row = server(h.ID);
    if (!h.Available() || row.kind != 0) continue;
    // Community 0 comes before community 2, and both before all others, whatever the weights:
    // community 2 with weight 9 has key (1, 9, ...) and beats community 7 with weight 0, whose key
    // is (2, 0, ...).
    const int rank = row.communityID == 0 ? 0 : row.communityID == 2 ? 1 : 2;
    const std::tuple<int, int64_t, int64_t> key{rank, row.weight, h.Completion};
    // A strict comparison keeps the earlier host on a tie. The test for 0 lets the first candidate
    // in before bestKey holds anything.
    if (best == 0 || key < bestKey) {
      best = h.ID;
      bestKey = key;
    }
  }
  return best;
}

// While the dialog is open, the page is still drawn below it but on inert input, and its result is
// dropped, so a single Enter cannot act on both.
Action screen::pickServer() {
  if (ui.servers.confirm) {
    screen under = inert(*this);
    if (ui.servers.page == automaticPage) {
      under.automaticServer();
    } else {
      under.serverList();
    }
    return serverDialog();
  }
  return ui.servers.page == automaticPage ? automaticServer() : serverList();
}

Action screen::automaticServer() {
  serverPicker& p = ui.servers;
  picture("UI_AutomaticServer", {0, 0, StageWidth, StageHeight});
  text("Choix de serveur de jeu", paint::cream, 253, 84, 240, 0.91);
  text("Sélection automatique du serveur de jeu (recommandé)", paint::darkBrown, 123, 459, 350, 0.95);
  text("Je choisis mon serveur", paint::cream, 534, 475, 160, 0.8);
  // Each key that leaves the page returns at once, so one frame causes one change of page. Back is
  // returned only when there are no favourites to go back to.
  if (pressed(::ui::key::Escape)) {
    if (p.favorites.empty()) return Back;
    p.page = favouritesPage;
    p.selected = p.favorites[0].ID;
    return Nothing;
  }
  if (hit({534, 462, 166, 27}) || pressed(::ui::key::Right) || pressed(::ui::key::Tab)) {
    p.page = listPage;
    // The first host may be hidden by the community filter; serverList then moves the selection to
    // its first visible row.
    p.selected = p.hosts.empty() ? 0 : p.hosts[0].ID;
    p.first = 0;
    ui.Error.clear();
    return Nothing;
  }
  if (pressed(::ui::key::Enter) || hit({114, 441, 369, 38})) {
    p.selected = ui.recommend();
    if (p.selected == 0) {
      ui.Error = "Aucun serveur disponible.";
      return Nothing;
    }
    p.confirm = true;
    // The recommendation takes just kind 0, so this comes out false here and resets a switch left
    // on by an earlier dialog.
    p.rules = ui.server(p.selected).kind == 1;
    ui.Error.clear();
  }
  return Nothing;
}

// Draws both the favourites and the full list, told apart by full. Keys move the selection before
// the list is drawn, clicks change it after, and activation comes last so that it sees the outcome
// of both.
Action screen::serverList() {
  serverPicker& p = ui.servers;
  const bool full = p.page == listPage;
  picture("UI_ChooseServer", {0, 0, StageWidth, StageHeight});
  text(ui.texts.composed("alias", p.alias, [&] { return "Pseudo Brenlo : " + p.alias; }), paint::cream, 469, 81, 180,
       0.82);
  text("Choisis un serveur", paint::cream, 54, 170, 174, 0.87);
  const std::string& subscription = ui.texts.composed("subscription", p.remaining, [&] {
    if (p.remaining <= 0) return std::string("Non abonné");
    // Whole days, then the hours left over: 90,000,000 ms is 1 day and 25 % 24 = 1 hour. Minutes
    // are dropped.
    return base::Sprintf("Abonnement restant : %d j %d h", p.remaining / 86'400'000, p.remaining / 3'600'000 % 24);
  });
  text(subscription, paint::cream, 239, 170, 371, 0.78);

  // The list of this page; the full list hides the classic servers of
  // other communities unless asked (every community's heroic ones show).
  std::vector<online::Host>& list = ui.listed;
  // The vector lives in ui and is refilled in each frame; clearing keeps its storage, so a steady
  // list needs no new block.
  list.clear();
  if (full) {
    // The switch is read before the filter runs, so the new choice already applies to this frame's
    // list.
    if (hit({54, 393, 638, 19})) {
      p.allCommunities = !p.allCommunities;
      p.first = 0;
      ui.Error.clear();
    }
    for (const online::Host& h : p.hosts) {
      const startui::serverInfo& row = ui.server(h.ID);
      if (p.allCommunities || row.communityID == 0 || row.kind == 1) list.push_back(h);
    }
    picture("UI_ServerList", {0, 0, StageWidth, StageHeight});
    b.Label("Afficher également les serveurs qui n'appartiennent pas à ma communauté.", paint::darkBrown, {54, 393},
            0.75);
    b.Rect(paint::darkBrown, {677, 397, 12, 12});
    b.Rect(paint::cream, {678, 398, 10, 10});
    if (p.allCommunities) b.Rect(paint::gold, {680, 400, 6, 6});
  } else {
    list.assign(p.favorites.begin(), p.favorites.end());
  }

  const bool left = wideButton(full ? "Retour" : "Créer un personnage", 83.3, 425.5);
  // Escape leaves the picker from the favourites, but from the full list it does the same as the
  // left button and goes to the automatic page.
  if (pressed(::ui::key::Escape) && !full) return Back;
  if (left || pressed(::ui::key::Escape)) {
    p.page = automaticPage;
    p.selected = 0;
    p.first = 0;
    ui.Error.clear();
    return Nothing;
  }
  // The button call must stand before the key test: the other way round, a pressed Enter would
  // skip the call and the button would be missing from that frame.
  bool activate = wideButton("Sélectionner", 428.2, 425.5) || pressed(::ui::key::Enter);
  if (list.empty()) {
    p.selected = 0;
    text("Aucun serveur dans cette communauté.", paint::darkBrown, 54, 286, 638, 0.85);
    return Nothing;
  }
  const int64_t last = int64_t(list.size()) - 1;
  int64_t v = 0;
  for (int64_t i = 0; i <= last; ++i) {
    // If the selected server is not in the list, v stays 0 and the first entry becomes the
    // selection.
    if (list[size_t(i)].ID == p.selected) v = i;
  }
  if (pressed(::ui::key::Left) || pressed(::ui::key::Up)) v = std::max<int64_t>(0, v - 1);
  if (pressed(::ui::key::Right) || pressed(::ui::key::Down)) v = std::min(last, v + 1);
  const int64_t visible = full ? 7 : 5;
  if (int64_t(list.size()) > visible) {
    text("<", paint::cream, 66, 437, 15, 1);
    text(">", paint::cream, 676, 437, 15, 1);
    // The arrows move the selection by one, just like the keys; the scrolling below then follows
    // it.
    if (hit({66, 425, 15, 24})) v = std::max<int64_t>(0, v - 1);
    if (hit({676, 425, 15, 24})) v = std::min(last, v + 1);
  }
  if (list[size_t(v)].ID != p.selected) ui.Error.clear();
  p.selected = list[size_t(v)].ID;
  // Scrolls as little as needed to keep v in view. With 7 rows and first 0, moving to v = 7 gives
  // max(0, 1) = 1; going back up to v = 0 gives min(0, 1) = 0.
  p.first = std::min(v, std::max(p.first, v - visible + 1));

  auto choose = [&](const online::Host& h) {
    ui.Error.clear();
    // A click on the selected server activates it, a click on another just selects it, and also
    // cancels an Enter of the same frame. The comparison must come before the selection is
    // overwritten.
    activate = h.ID == p.selected;
    p.selected = h.ID;
  };
  const int64_t chosen = v;
  if (full) {
    b.Rect(paint::darkBrown, {54, 188, 638, 23});
    static constexpr std::string_view heads[] = {"Nom", "Type", "État", "Communauté", "Population"};
    // The columns stand 127 apart, at 58, 185, 312, 439 and 566; the rows below use the same
    // positions as plain numbers, so change both together.
    for (int j = 0; j < 5; ++j) text(heads[j], paint::cream, 58 + 127.0 * j, 200, 120, 0.72);
    const int64_t at = ui::kit::list(k, tableLook, last + 1, p.first, visible, chosen, {54, 212, 638, 24}, 0,
                                     [&](const ui::kit::listRow& r) {
                                       const online::Host& h = list[size_t(r.index)];
                                       const startui::serverInfo& row = ui.server(h.ID);
                                       const double y = r.box.Y + 12;
                                       text(row.name, paint::darkBrown, 58, y, 120, 0.72);
                                       text(row.gameType(), paint::darkBrown, 185, y, 120, 0.72);
                                       text(row.community, paint::darkBrown, 439, y, 120, 0.72);
                                       text(row.population, paint::darkBrown, 566, y, 120, 0.72);
                                       text(hostState(h), listColour(h), 312, y, 120, 0.72);
                                     });
    // A negative index means that no row was clicked.
    if (at >= 0) choose(list[size_t(at)]);
  } else {
    const int64_t at = ui::kit::list(
        k, cardLook, last + 1, p.first, visible, chosen, {62.4, 194.5, 109, 209}, 0, [&](const ui::kit::listRow& r) {
          const online::Host& h = list[size_t(r.index)];
          const startui::serverInfo& row = ui.server(h.ID);
          const double x0 = r.box.X;
          const std::string& image =
              ui.texts.composed("server picture", h.ID, [&] { return base::Sprintf("server%d", h.ID); });
          picture(tile(image) ? std::string_view(image) : "server0", {x0, 194.5, 109, 145});
          picture("ServerLayer7", {x0, 194.5, 109, 210});
          text(row.name, paint::cream, x0 + 4, 346, 101, 0.83);
          picture("ServerLayer12", {x0 + 41.75, 359, 16, 16});
          text(ui.texts.composed("characters", h.Characters, [&] { return base::Sprintf("x%d", h.Characters); }),
               paint::cream, x0 + 58, 370, 38, 0.78);
          picture(h.Available() ? "NewValid" : "NewCross", {x0 + 5, 385.5, 12, 12});
          text(hostState(h), paint::cream, x0 + 17, 391, 90, 0.74);
        });
    if (at >= 0) choose(list[size_t(at)]);
    // Free slots up to the fifth get an empty card: with two favourites the first one stands at
    // 61.4 + 254.5 = 315.9.
    for (int64_t j = int64_t(list.size()); j < 5; ++j) {
      picture("ServerEmpty", {61.4 + 127.25 * double(j), 194.5, 113, 209});
    }
  }

  if (activate) {
    if (const online::Host* h = find(list, p.selected)) {
      if (h->Available()) {
        // A favourite is joined at once, as the player already has characters there. The full list
        // asks through the dialog first.
        if (!full) return ChooseServer;
        p.confirm = true;
        p.rules = ui.server(h->ID).kind == 1;
      } else {
        ui.Error = unavailable;
      }
    }
  }
  return Nothing;
}

// The host can be null when the server has left the list. The dialog then still draws, shows it as
// inactive and refuses Ok.
Action screen::serverDialog() {
  serverPicker& p = ui.servers;
  const startui::serverInfo& row = ui.server(p.selected);
  const online::Host* host = find(p.hosts, p.selected);
  b.Rect(paint::veil, {0, 0, StageWidth, StageHeight});
  picture("UI_ServerInformations", {0, 0, StageWidth, StageHeight});
  text("Serveur sélectionné", paint::cream, 147, 162, 251, 0.9);
  text(row.name, paint::gold, 399, 162, 186, 0.9);
  const std::string& image =
      ui.texts.composed("server picture", p.selected, [&] { return base::Sprintf("server%d", p.selected); });
  picture(tile(image) ? std::string_view(image) : "server0", {105, 182, 151, 201});
  text(ui.texts.composed("server type", row.gameType(), [&] { return "Serveur " + std::string(row.gameType()); }),
       paint::gold, 271, 187, 205, 0.81);
  // The sign is tested before the cast, since a negative kind would turn into a huge index. An
  // empty line counts as no rules: the switch disappears and the description is shown even if
  // p.rules is set.
  const bool hasRules =
      row.kind >= 0 && size_t(row.kind) < ui.serverRules.size() && !ui.serverRules[size_t(row.kind)].empty();
  if (hasRules) {
    if (hit({309, 363, 127, 25})) p.rules = !p.rules;
    // The label names the text that a click leads to, not the one now shown.
    text(p.rules ? "Description" : "Règles", paint::cream, 322, 376, 101, 0.76);
  }
  paragraph(
      p.rules && hasRules ? std::string_view(ui.serverRules[size_t(row.kind)]) : std::string_view(row.description),
      paint::cream, 12, 271, 198, 205, 0.71, 13);
  const std::string_view facts[4][2] = {
      {"État du serveur", host ? hostDescription(*host) : "Serveur momentanément inactif"},
      {"Population", row.population},
      {"Communauté", row.community},
      {"Date d'ouverture", row.opened},
  };
  // The loop's k hides the kit member inside this loop; text still draws through the member.
  for (int k = 0; k < 4; ++k) {
    const double y = 184 + 41.0 * k;
    text(facts[k][0], paint::cream, 487, y + 9, 151, 0.74);
    text(facts[k][1], paint::darkBrown, 487, y + 25, 151, 0.74);
  }
  text("Retour", paint::darkBrown, 514, 380, 68, 0.76);
  text("Ok", paint::darkBrown, 599, 380, 37, 0.76);
  if (pressed(::ui::key::Escape) || hit({513, 368, 71, 24})) {
    p.confirm = false;
    return Nothing;
  }
  if (pressed(::ui::key::Enter) || hit({598, 368, 40, 24})) {
    if (host && host->Available()) {
      // Tells this choice from that of a favourite, which returns the same action with create left
      // unset.
      p.create = true;
      return ChooseServer;
    }
    ui.Error = unavailable;
  }
  return Nothing;
}

}  // namespace startui
