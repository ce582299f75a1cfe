// The quest journal: the quest list asked for at each opening, the step
// window of the selected quest (its current step with objectives and
// rewards, or all its steps), and the modal step dialog. Every quest, step,
// objective and reward text comes from the panel text table by key.
#include <algorithm>
#include <cctype>
#include <optional>

#include <fmt/format.h>

#include "internal/base/parse.h"
#include "native/panels/jobs.h"
#include "native/ui/keys.h"

namespace panels {
namespace {

// Adds bold but never takes it away: a font that is bold already stays so.
fontStyle with(fontStyle f, colour c, bool bold = false) {
  f.colour = c;
  f.bold = f.bold || bold;
  return f;
}

// Builds a text table key: "step" and 40 give "step40".
std::string keyed(std::string_view prefix, int64_t id) { return fmt::format("{}{}", prefix, id); }

// Reads count comma-separated integers as "%d,%d" reads them: blanks before
// a number are skipped, a sign is allowed, a comma follows a number
// directly, and what follows the last number is ignored.
bool scanNumbers(std::string_view s, std::span<int64_t> out) {
  // On failure the leading numbers may already be written: "7,8" read into three places fills two
  // and returns false, so callers use out only after true.
  size_t at = 0;
  for (size_t k = 0; k < out.size(); ++k) {
    if (k > 0) {
      // Checked before blanks are skipped, which is why "4 ,5" fails while "4, 5" is read.
      if (at >= s.size() || s[at] != ',') return false;
      ++at;
    }
    while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
    size_t end = at;
    if (end < s.size() && (s[end] == '+' || s[end] == '-')) ++end;
    const size_t digits = end;
    while (end < s.size() && std::isdigit(static_cast<unsigned char>(s[end]))) ++end;
    if (end == digits) return false;
    std::string_view number = s.substr(at, end - at);
    // The sign is cut off so that ParseInt gets plain digits: "+12" is passed on as "12".
    if (number.front() == '+') number.remove_prefix(1);
    auto v = base::ParseInt(number);
    if (!v) return false;
    out[k] = *v;
    at = end;
  }
  return true;
}

// Needs a catalogue; questObjective returns before this call when there is none.
std::string npcName(const Panel& p, int64_t npc) { return label(p.art.catalog->NPCs, npc, "PNJ"); }

void questDescription(const Panel& p, int64_t step, double y, const canvas& c) {
  const std::vector<std::string>& lines = c.wrap(regularFont, p.t(keyed("desc", step)), 260);
  for (size_t i = 0; i < std::min<size_t>(lines.size(), 5); ++i)
    c.write(regularFont, lines[i], 83, y + 12 * double(i), 260);
}

}  // namespace

// The objective texts drawn, kept while the text table, the catalogue and
// its counts of NPCs and items stay.
struct keptObjectives {
  // Holding the table itself keeps its address from being reused, so comparing pointers is enough
  // to notice a new table.
  std::shared_ptr<const textTable> texts;
  const catalog::Catalog* cat = nullptr;
  // The sum of both counts, by which a catalogue that gains names in place is noticed although its
  // pointer stays.
  size_t names = 0;
  std::vector<std::pair<int64_t, objectiveText>> rows;
};

namespace {

// Returns the kept text of an objective or makes it on first use. The reference holds until the
// next call, which may clear the rows or move them as the vector grows; questStep uses it within a
// single turn of its loop. At 64 rows everything is dropped, which keeps the linear search short.
const objectiveText& keptObjective(Panel& p, int64_t objective) {
  if (!p.journal.objectives) p.journal.objectives = std::make_shared<keptObjectives>();
  keptObjectives& k = *p.journal.objectives;
  const size_t names = p.art.catalog ? p.art.catalog->NPCs.size() + p.art.catalog->Items.size() : 0;
  if (k.texts != p.texts || k.cat != p.art.catalog || k.names != names || k.rows.size() >= 64) {
    k.texts = p.texts;
    k.cat = p.art.catalog;
    k.names = names;
    k.rows.clear();
  }
  for (const auto& [id, text] : k.rows) {
    if (id == objective) return text;
  }
  return k.rows.emplace_back(objective, questObjective(p, objective)).second;
}

// Draws the step window for one quest, whose Steps must not be empty: the last entry is the
// current step. The caller checks this. The map is just handed on to MarkQuest.
void questStep(Panel& p, int64_t map, const online::Quest& quest, const canvas& c) {
  using namespace palette;
  questJournal& j = p.journal;
  const online::QuestStep& step = quest.Steps.back();
  // Resets the window's state when another step becomes current, or after currentStep was set to
  // 0. With 25 previous steps the offset is 15, which puts the current step, index 25, on the last
  // of the 11 visible rows.
  if (step.ID != j.currentStep) {
    j.currentStep = j.selectedStep = step.ID;
    j.objective = 0;
    j.stepOffset = std::max<int64_t>(0, int64_t(step.Previous.size()) - 10);
  }
  // Returns before anything is drawn, so the window is gone in the same frame.
  if (c.clicked() && c.hit(335, 62, 18, 18)) {
    j.selected = 0;
    return;
  }
  view::Batch& b = *c.batch;
  b.Picture(p.background("QuestStep"), 30, 57, 327, 375);
  c.write(titleFont, p.t(keyed("quest", quest.ID)), 35, 62, 294);
  if (c.hit(335, 62, 18, 18)) b.Picture(p.background("CloseDown"), 338, 65, 12, 12);
  const fontStyle idle = with(regularFont, white);
  if (tab(p, c, "QuestTabUp120", "QuestTabDown120", !j.hierarchy, p.t("QUESTS_CURRENT_STEP"), 33, 98, 120, regularFont,
          idle)) {
    j.hierarchy = false;
  }
  if (tab(p, c, "QuestTabUp140", "QuestTabDown140", j.hierarchy, p.t("QUESTS_STEPS_LIST"), 153, 98, 140, regularFont,
          idle)) {
    j.hierarchy = true;
  }
  if (j.hierarchy) {
    b.Picture(p.background("QuestStepListViewer"), 33, 120, 320, 312);
    c.write(idle, p.t("QUESTS_ALL_STEPS"), 39, 120, 310);
    std::vector<int64_t>& all = j.steps;
    all.assign(step.Previous.begin(), step.Previous.end());
    // Index of the current step in the joined list. Steps before it are drawn as checked, those
    // after it get no mark.
    const size_t current = all.size();
    all.push_back(step.ID);
    all.insert(all.end(), step.Next.begin(), step.Next.end());
    const int64_t n = int64_t(all.size());
    if (c.hit(33, 142, 320, 220)) j.stepOffset -= c.input->Wheel;
    j.stepOffset = scroll(c, p, j.stepOffset, 11, n, 341, 142, 220);
    const int64_t visible = std::min<int64_t>(11, n - j.stepOffset);
    // The hit area ends with the last filled row, so the subscript stays within the list. At
    // offset 15 a click at y 347 gives row 10 and thus entry 25.
    if (c.clicked() && c.hit(33, 142, 308, 20 * double(visible))) {
      j.selectedStep = all[size_t(j.stepOffset + int64_t((c.y - 142) / 20))];
    }
    for (int64_t r = 0; r < visible; ++r) {
      const size_t i = size_t(j.stepOffset + r);
      const double y = 142 + 20 * double(r);
      if (all[i] == j.selectedStep) {
        c.rect(gold, 33, y, 308, 20);
      } else if (c.hit(33, y, 308, 20)) {
        c.rect(taupe, 33, y, 308, 20);
      }
      if (i == current) {
        b.Picture(p.background("QuestCurrent"), 28, y, 30, 20);
      } else if (i < current) {
        b.Picture(p.background("QuestChecked"), 28, y, 30, 20);
      }
      c.write(regularFont, p.t(keyed("step", all[i])), 58, y, 280);
    }
    questDescription(p, j.selectedStep, 367, c);
    return;
  }
  b.Picture(p.background("QuestStepViewer"), 33, 120, 320, 312);
  put(j.title, "{} : {}", p.t("STEP"), p.t(keyed("step", step.ID)));
  c.write(idle, j.title, 39, 120, 290);
  questDescription(p, step.ID, 147, c);
  // A Dialog of 0 means the step has no question to show.
  if (step.Dialog != 0) {
    b.Picture(p.background("UI_QuestsBubble"), 336, 125, 12, 12);
    if (c.hit(334, 123, 16, 16)) {
      const std::string text = fillPlaceholders(p.t(keyed("question", step.Dialog)), step.Params);
      p.hint = fmt::format("{} : {}", p.t("STEP_DIALOG"), text);
      // The text is stored with its placeholders filled; questContent finds it further down in the
      // same frame and draws the dialog.
      if (c.clicked()) j.dialog = text;
    }
  }
  c.write(with(mediumFont, white), p.t("QUESTS_OBJECTIVES"), 49, 212, 200);
  const int64_t n = int64_t(step.Objectives.size());
  if (c.hit(33, 232, 320, 120)) j.objective -= c.input->Wheel;
  j.objective = scroll(c, p, j.objective, 4, n, 341, 232, 120);
  for (int64_t i = 0; i < 4 && j.objective + i < n; ++i) {
    const online::QuestObjective& o = step.Objectives[size_t(j.objective + i)];
    const double y = 232 + 30 * double(i);
    const objectiveText& t = keptObjective(p, o.ID);
    fontStyle font = regularFont;
    // A completed objective never reaches the compass branch, so it neither sets a hint nor marks
    // the map.
    if (o.Completed) {
      b.Picture(p.background("QuestChecked"), 27, y, 30, 20);
      font.colour = taupe;
    } else if (t.positioned) {
      b.Picture(p.background("QuestCompass"), 33, y, 30, 20);
      if (c.hit(33, y, 308, 30)) {
        p.hint = fmt::format("{} [{},{}]", t.text, t.x, t.y);
        if (c.clicked() && p.MarkQuest) p.MarkQuest(map, t.x, t.y);
      }
    }
    const std::vector<std::string>& lines = c.wrap(font, t.text, 290);
    for (size_t l = 0; l < std::min<size_t>(lines.size(), 2); ++l) c.write(font, lines[l], 49, y + 12 * double(l), 290);
  }
  c.write(with(mediumFont, white), p.t("QUESTS_REWARDS"), 49, 352, 200);
  double y = 372;
  for (const auto& [prefix, icon] : {std::pair{"xp", "UI_QuestXP"}, std::pair{"ducats", "UI_QuestDucatSymbol"}}) {
    const std::string_view text = p.t(keyed(prefix, step.ID));
    // A reward without text takes no space: y moves on just for those drawn, so the second closes
    // up to the heading when the first is absent.
    if (text.empty()) continue;
    b.Picture(p.background(icon), 35, y + 2, 16, 16);
    c.write(regularFont, text, 59, y, 290);
    y += 20;
  }
}

// Handles and draws one frame in stage units. Closing is decided first, then the server's answer
// is taken in, then the list, the step window and the dialog follow, so that later parts lie on
// top of earlier ones.
void questContent(Panel& p, questRequests* server, const canvas& real, const online::State& s) {
  using namespace palette;
  questJournal& j = p.journal;
  window::Input none;
  none.Width = real.input->Width;
  none.Height = real.input->Height;
  canvas c = real;
  // While the dialog is open the journal works on a copy of the canvas with no clicks, keys or
  // pointer, and the dialog alone uses real. Width and height are carried over into the blank
  // input.
  if (!j.dialog.empty()) {
    c.input = &none;
    c.pointer = false;
  }
  // A click closes the journal on the close button or outside the list, except over the step
  // window's area while a quest is selected.
  if (c.pressed(ui::key::Escape) ||
      (c.clicked() &&
       (c.hit(708, 62, 18, 18) || (!c.hit(405, 57, 326, 375) && !(j.selected != 0 && c.hit(30, 57, 327, 375)))))) {
    p.Close();
    return;
  }
  // A refused request becomes the panel's message, and drawing goes on.
  if (auto r = j.refresh(server, s); !r) p.Message = r.error().Message();
  p.hint.clear();
  view::Batch& b = *c.batch;
  b.Picture(p.background("QuestList"), 405, 57, 326, 375);
  c.write(titleFont, p.t("QUESTS_LIST"), 410, 62, 290);
  if (c.hit(708, 62, 18, 18)) b.Picture(p.background("CloseDown"), 711, 65, 12, 12);
  c.rect(khaki, 408, 82, 320, 20);
  c.caption(with(regularFont, ink, true), p.t("STATE"), 408, 82, 35, 20);
  c.caption(with(regularFont, ink, true), p.t("NAME_BIG"), 443, 82, 270, 20);
  if (c.clicked() && c.hit(418, 384, 284, 20)) {
    j.finished = !j.finished;
    j.first = 0;
  }
  c.rect(white, 421, 388, 12, 12);
  c.frame(ink, 421, 388, 12, 12, 1);
  if (j.finished) b.Picture(p.background("QuestChecked"), 411, 383, 30, 20);
  c.write(with(regularFont, white), p.t("DISPLAY_FINISHED_QUESTS"), 442, 384, 260);

  // The vector belongs to the journal so that its storage is reused. Its pointers lead into
  // s.Quests and are therefore collected anew for each frame.
  std::vector<const online::Quest*>& listed = j.listed;
  listed.clear();
  int64_t pending = 0;
  for (const online::Quest& q : s.Quests) {
    // Unfinished quests are counted whether or not the box hides the finished ones; while waiting,
    // the list itself stays empty.
    pending += !q.Completed;
    if (!j.waiting && (!q.Completed || j.finished)) listed.push_back(&q);
  }
  // In the list's order where the orders are equal, without the buffer a
  // stable sort takes.
  std::sort(listed.begin(), listed.end(),
            [](const auto* a, const auto* b) { return a->Order != b->Order ? a->Order < b->Order : a < b; });
  std::string& count = j.count;
  count = "\u2026";
  if (!j.waiting) {
    // "%1 quête{~ps} en cours" becomes "3 quêtes en cours" for 3 and "1 quête en cours" for 1;
    // zero takes no s either.
    count = p.t("PENDING_QUEST");
    replaceIn(count, "%1", number(pending));
    replaceIn(count, "{~ps}", pending >= 2 ? "s" : "");
  }
  fontStyle countFont = with(mediumFont, white);
  countFont.align = 2;
  c.write(countFont, count, 498, 407, 220);
  const int64_t n = int64_t(listed.size());
  if (c.hit(408, 102, 320, 280)) j.first -= c.input->Wheel;
  j.first = scroll(c, p, j.first, 14, n, 716, 102, 280);
  // All 14 rows are drawn even for a short list, to keep the stripes; q is null past the end.
  for (int64_t k = 0; k < 14; ++k) {
    const double y = 102 + 20 * double(k);
    const int64_t i = j.first + k;
    const online::Quest* q = i < n ? listed[size_t(i)] : nullptr;
    colour fill = k % 2 == 0 ? khaki : sandBeige;
    const bool over = q && c.hit(408, y, 308, 20);
    if (over) fill = taupe;
    // Set last, so the selected row stays gold under the pointer. The colour is chosen before the
    // click is handled, so a newly clicked row turns gold in the next frame.
    if (q && q->ID == j.selected) fill = gold;
    if (over && c.clicked()) {
      // Clearing currentStep makes questStep set up its state afresh. A finished quest is
      // deselected at once, and the step is asked for only if the quest has none yet.
      j.selected = q->ID;
      j.currentStep = 0;
      j.hierarchy = false;
      j.objective = 0;
      j.stepOffset = 0;
      if (q->Completed) {
        j.selected = 0;
      } else if (q->Steps.empty() && server) {
        send(p, server->RequestQuestStep(q->ID));
      }
    }
    c.rect(fill, 408, y, 308, 20);
    c.rect(paleKhaki, 441, y, 1, 20);
    if (!q) continue;
    b.Picture(p.background(q->Completed ? "QuestChecked" : "QuestCurrent"), 408, y, 30, 20);
    const std::string_view name = p.t(keyed("quest", q->ID));
    if (name.empty()) {
      c.write(regularFont, fmt::format("Quête {}", q->ID), 448, y, 260);
    } else {
      c.write(regularFont, name, 448, y, 260);
    }
  }
  // Searches the listed quests only, so no step window shows while the list is awaited.
  for (const online::Quest* q : listed) {
    if (q->ID == j.selected && !q->Completed && !q->Steps.empty()) {
      questStep(p, s.Map, *q, c);
      break;
    }
  }
  if (!j.dialog.empty()) {
    const std::vector<std::string> lines = real.wrap(regularFont, j.dialog, 280);
    // 14 units per line plus 64 for the frame, centred on y 216, the middle of the 432 high area:
    // three lines give a height of 106 and a top of 163.
    const double h = 14 * double(lines.size()) + 64, top = 216 - h / 2;
    real.rect(halfBlack, 0, 0, 742, 432);
    real.rect(white, 221, top, 300, h);
    real.rect(paleKhaki, 224, top + 3, 294, h - 6);
    real.rect(ink, 224, top + 3, 294, 20);
    real.write(titleFont, p.t("STEP_DIALOG"), 230, top + 4, 280);
    for (size_t i = 0; i < lines.size(); ++i) real.write(regularFont, lines[i], 230, top + 26 + 14 * double(i), 280);
    // The Escape that ends the dialog cannot also close the journal: c was given blank input at
    // the start of this frame.
    if (real.button("OK", 325, top + h - 29, 92, 22) || real.pressed(ui::key::Escape) || real.pressed(ui::key::Enter)) {
      j.dialog.clear();
    }
  } else if (!p.hint.empty()) {
    c.balloonBounds(p.hint, 0, 0, 742, 432);
  }
}

}  // namespace

// Asks for the list once per opening and notices answers by a changed QuestRevision. The current
// revision is noted before asking, so whatever differs from it later counts as the answer. Nothing
// happens while the map loads or without a server.
base::Result<> questJournal::refresh(questRequests* server, const online::State& s) {
  if (s.LoadingMap || !server) return {};
  if (!requested) {
    // Set before the request, so a refused one is not repeated each frame; waiting is set after
    // it, so a refusal does not leave the journal waiting.
    requested = true;
    revision = s.QuestRevision;
    TRY(server->RequestQuests());
    waiting = true;
    return {};
  }
  if (revision == s.QuestRevision) return {};
  waiting = false;
  // Makes questStep reset its scrolling and selection, since the new list may bring another step.
  currentStep = 0;
  revision = s.QuestRevision;
  for (const online::Quest& q : s.Quests) {
    // An unfinished selected quest stays selected and its step is asked for again; if it is
    // finished or gone, the selection is dropped.
    if (q.ID == selected && !q.Completed) return server->RequestQuestStep(selected);
  }
  selected = 0;
  return {};
}

// Replaces #1, #2 and so on in one pass; inserted text is not searched again, so a parameter "#2"
// stays as it is. The longest run of digits that names a parameter wins: with 12 parameters "#12"
// is the twelfth, while "#13" is the first followed by "3".
std::string fillPlaceholders(std::string_view text, const std::vector<std::string>& params) {
  std::string out;
  const size_t n = params.size();
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '#') {
      out += text[i++];
      continue;
    }
    // Takes at most 18 digits, which fit in 64 bits; longer numbers cannot overflow.
    size_t end = i + 1;
    while (end < text.size() && end - i <= 18 && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    const std::string_view digits = text.substr(i + 1, end - i - 1);
    size_t used = 0;
    // A leading zero names no parameter, so "#05" is copied unchanged.
    if (!digits.empty() && digits[0] != '0') {
      for (size_t len = digits.size(); len > 0 && used == 0; --len) {
        const uint64_t v = base::ParseUint(digits.substr(0, len)).value_or(0);
        if (v >= 1 && v <= n) {
          out += params[size_t(v - 1)];
          used = len;
        }
      }
    }
    if (used == 0) {
      // Copies just the mark; the digits after it follow as ordinary text in the next turns.
      out += '#';
      ++i;
    } else {
      i += 1 + used;
    }
  }
  return out;
}

// Builds the text from the weakest rule to the strongest, each overwriting the last: the plain
// number, discovery, return, visit, bring. The position is read on its own and stays whichever
// text wins.
objectiveText questObjective(const Panel& p, int64_t objective) {
  objectiveText out;
  int64_t pos[2];
  // pos may be half filled after a failure, so it is copied only when both numbers were read.
  if (scanNumbers(p.t(keyed("pos", objective)), pos)) {
    out = {"", pos[0], pos[1], true};
  }
  out.text = fmt::format("Objectif {}", objective);
  if (const std::string_view place = p.t(keyed("discovery", objective)); !place.empty()) {
    out.text = fillPlaceholders(p.t("questDiscovery"), {std::string(place)});
  }
  // The remaining rules need names from the catalogue; without one, the number or the discovery
  // text stands.
  if (!p.art.catalog) return out;
  // An objective without the text is no failed number: no error is made.
  auto npcOf = [&](std::string_view prefix) -> std::optional<int64_t> {
    const std::string_view text = p.t(keyed(prefix, objective));
    if (text.empty()) return std::nullopt;
    const auto v = base::ParseInt(text);
    return v ? std::optional<int64_t>(*v) : std::nullopt;
  };
  if (auto npc = npcOf("returnNPC")) {
    out.text = fillPlaceholders(p.t("questReturn"), {npcName(p, *npc)});
  }
  if (auto npc = npcOf("visit")) {
    out.text = fillPlaceholders(p.t("questVisit"), {npcName(p, *npc)});
  }
  // The three numbers are NPC, item and count: "7,8,4" fills #1 with the name of NPC 7, #2 with
  // that of item 8 and #3 with 4.
  int64_t bring[3];
  if (scanNumbers(p.t(keyed("bring", objective)), bring)) {
    out.text = fillPlaceholders(
        p.t("questBring"), {npcName(p, bring[0]), label(p.art.catalog->Items, bring[1], "Objet"), number(bring[2])});
  }
  return out;
}

// Fits a 742 x 557 stage into the client, centred across and resting on the bottom edge. A client
// of 1484 x 1200 gives scale 2, ox 0 and oy 86. The pointer is turned into stage units, and the
// vertices are turned back after drawing.
void drawQuests(Panel& p, view::Batch& b, const window::Input& in, bool pointer, const online::State& s,
                questRequests* server) {
  const double W = double(in.Width), H = double(in.Height);
  const double scale = std::min(W / 742, H / 557);
  // A client without area has nothing to show, and the pointer is divided by scale below.
  if (scale <= 0) return;
  const double ox = std::round((W - 742 * scale) / 2), oy = std::round(H - 557 * scale);
  // Opening the journal or changing character starts it afresh, which also makes refresh ask for
  // the list again. The selected quest is kept for the same character only.
  if (p.last != "quests" || p.journal.character != s.Self) {
    const int64_t kept = p.journal.character == s.Self ? p.journal.selected : 0;
    p.journal = {};
    p.journal.character = s.Self;
    p.journal.selected = kept;
    p.last = "quests";
    p.resetActions();
  }
  const canvas c{
      &b, (double(in.X) - ox) / scale, (double(in.Y) - oy) / scale, pointer, &in, scale, ox, oy, p.measured.get()};
  // Marks where this panel's vertices begin, so that those already in the batch are not scaled. A
  // vertex takes 8 floats, of which the first two are its position.
  const size_t from = b.Vertices.size();
  questContent(p, server, c, s);
  for (size_t v = from; v + 1 < b.Vertices.size(); v += 8) {
    b.Vertices[v] = float(b.Vertices[v] * scale + ox);
    b.Vertices[v + 1] = float(b.Vertices[v + 1] * scale + oy);
  }
}

}  // namespace panels
