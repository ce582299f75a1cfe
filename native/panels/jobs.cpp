// The jobs window: the character's jobs by category, and for the selected
// job its header, skills with what they gather or craft, and the recipes of
// a skill, the crafting options or a note for jobs that craft nothing.
#include "native/panels/jobs.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "native/online/jobs.h"
#include "native/ui/keys.h"

namespace panels {
// Three separate caches, each a flag, copies of the inputs and the result built from them. The
// flag tells a result for empty inputs from one never built. Holding the text and recipe tables by
// shared_ptr keeps the old table alive, so a new one cannot turn up at the same address and pass
// for it. A table edited in place would go unnoticed.
struct keptJobs {
  bool ordered = false;
  std::vector<online::Job> jobs;
  std::vector<online::Job> order;
  bool listed = false;
  std::vector<online::JobSkill> skills;
  std::shared_ptr<const std::map<int64_t, skillInfo>> texts;
  std::shared_ptr<const catalog::RecipeTable> recipes;
  std::vector<online::JobSkill> books;
  bool sorted = false;
  std::vector<online::JobSkill> unsorted;
  std::shared_ptr<const std::map<int64_t, skillInfo>> sortedTexts;
  std::vector<online::JobSkill> skillOrder;
};

namespace {

bool sameSkills(const std::vector<online::JobSkill>& a, const std::vector<online::JobSkill>& b) {
  return std::ranges::equal(
      a, b, [](const online::JobSkill& x, const online::JobSkill& y) { return x.ID == y.ID && x.Params == y.Params; });
}

// The window draws from the kept copies, so a field of Job that it shows but this comparison left
// out would go on showing its old value.
bool sameJobs(const std::vector<online::Job>& a, const std::vector<online::Job>& b) {
  return std::ranges::equal(a, b, [](const online::Job& x, const online::Job& y) {
    return x.ID == y.ID && x.Level == y.Level && x.XPMin == y.XPMin && x.XP == y.XP && x.XPMax == y.XPMax &&
           x.Options.Flags == y.Options.Flags && x.Options.MinSlots == y.Options.MinSlots &&
           x.OptionsRevision == y.OptionsRevision && sameSkills(x.Skills, y.Skills);
  });
}

keptJobs& kept(Panel& p) {
  if (!p.jobs.kept) p.jobs.kept = std::make_shared<keptJobs>();
  return *p.jobs.kept;
}

// jobOrder of the jobs, kept while they stay.
const std::vector<online::Job>& keptJobOrder(Panel& p, const std::vector<online::Job>& jobs) {
  keptJobs& k = kept(p);
  if (k.ordered && sameJobs(k.jobs, jobs)) return k.order;
  k.ordered = true;
  k.jobs = jobs;
  k.order = jobOrder(jobs);
  return k.order;
}

// jobBooks of the job, kept while its skills, the skill texts and the
// recipe table stay.
const std::vector<online::JobSkill>& keptJobBooks(Panel& p, const online::Job& job) {
  keptJobs& k = kept(p);
  if (k.listed && sameSkills(k.skills, job.Skills) && k.texts == p.jobs.skills && k.recipes == p.jobs.recipes) {
    return k.books;
  }
  k.listed = true;
  k.skills = job.Skills;
  k.texts = p.jobs.skills;
  k.recipes = p.jobs.recipes;
  k.books = jobBooks(p, job);
  return k.books;
}

}  // namespace

namespace {

constexpr colour beige{213, 207, 170, 255}, bar{147, 133, 104, 255}, evenRow{180, 172, 141, 255},
    oddRow{201, 191, 157, 255}, selectedRow{255, 153, 17, 255}, hovered{51, 51, 51, 51}, orangeBar{255, 102, 0, 255},
    locked{138, 130, 102, 255}, dark{119, 0, 0, 255};

constexpr std::string_view categories[3] = {"Récolte", "Artisanat", "Forgemagie"};

fontStyle style(double size, bool bold, int align, colour c) { return {size, bold, align, c}; }

std::string_view textOr(const Panel& p, std::string_view key, std::string_view fallback) {
  return p.statText(key, fallback);
}

const skillInfo* skillOf(const Panel& p, int64_t skill) {
  if (!p.jobs.skills) return nullptr;
  auto it = p.jobs.skills->find(skill);
  return it == p.jobs.skills->end() ? nullptr : &it->second;
}

// The job's skills in the order the skill list shows them (harvests first
// by the level they need, then by their texts), kept while the skills and
// the skill texts stay.
const std::vector<online::JobSkill>& keptSkillOrder(Panel& p, const online::Job& job) {
  keptJobs& k = kept(p);
  if (k.sorted && sameSkills(k.unsorted, job.Skills) && k.sortedTexts == p.jobs.skills) return k.skillOrder;
  k.sorted = true;
  k.unsorted = job.Skills;
  k.sortedTexts = p.jobs.skills;
  std::vector<online::JobSkill>& skills = k.skillOrder;
  skills = job.Skills;
  // A skill without a text gets the empty key and so sorts before the other crafts.
  auto text = [&](const online::JobSkill& s) {
    const skillInfo* info = skillOf(p, s.ID);
    return info ? info->action + info->source : std::string();
  };
  // With harvests needing levels 20 and 0 and one craft, the order is level 0, level 20, craft.
  // The stable sort leaves harvests of one level in the job's own order.
  std::stable_sort(skills.begin(), skills.end(), [&](const online::JobSkill& a, const online::JobSkill& b) {
    if (a.Gather() != b.Gather()) return a.Gather();
    if (a.Gather()) return a.Params[2] < b.Params[2];
    return text(a) < text(b);
  });
  return skills;
}

// The second number is never below the first, whatever XPMax holds.
std::string xpText(const online::Job& j) { return spaced(j.XP) + " / " + spaced(std::max(j.XPMax, j.XP)); }

// Seconds in the shortest decimal form that reads back the same, in the
// exponent form from one million on.
std::string seconds(double v) {
  char buf[64];
  // 12.1 stays 12.1, while 1234567 becomes 1.234567e+06.
  const auto format = std::abs(v) >= 1e6 ? std::chars_format::scientific : std::chars_format::fixed;
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, format);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

// Needs the jobs sorted by kind: a category bar is drawn wherever the kind differs from the row
// before, so unsorted jobs would repeat the bars.
void jobList(Panel& p, const canvas& c, const std::vector<online::Job>& jobs) {
  c.rect(beige, 4, 26, 200, 396);
  double y = 26;
  for (size_t i = 0; i < jobs.size(); ++i) {
    const online::Job& j = jobs[i];
    const int64_t kind = online::JobKind(j.ID);
    if (i == 0 || kind != online::JobKind(jobs[i - 1].ID)) {
      c.rect(bar, 4, y, 200, 18);
      // The clamp keeps a kind outside 0 to 2 from indexing past the three names.
      c.write(style(10, true, 0, palette::white), categories[std::clamp<int64_t>(kind, 0, 2)], 8, y + 1, 192);
      y += 18;
    }
    c.rect(i % 2 == 0 ? evenRow : oddRow, 4, y, 200, 18);
    const bool over = c.hit(4, y, 200, 18);
    if (j.ID == p.jobs.selected) {
      c.rect(selectedRow, 4, y, 200, 18);
    } else if (over) {
      c.rect(hovered, 4, y, 200, 18);
    }
    if (over) {
      p.hint = xpText(j);
      // A click on the selected job is ignored; it would otherwise lose its tab, scroll position
      // and unsaved options.
      if (c.clicked() && j.ID != p.jobs.selected) selectJob(p.jobs, j.ID);
    }
    c.batch->Picture(p.background(fmt::format("Job{}", j.ID)), 7, y + 1, 16, 16);
    c.write(style(10, true, 0, palette::ink), p.jobName(j.ID), 26, y + 1, 110);
    c.write(style(10, false, 2, palette::ink), fmt::format("{} {}", p.t("LEVEL_SMALL"), j.Level), 142, y + 1, 58);
    c.rect(bar, 4, y + 16.5, 200, 1.5);
    c.rect(orangeBar, 4, y + 16.5, 200 * jobProgress(j), 1.5);
    y += 18;
  }
}

void jobSkills(Panel& p, const canvas& c, const online::Job& job) {
  c.rect(bar, 208, 78, 188, 22);
  c.write(titleFont, textOr(p, "SKILLS", "Compétences"), 213, 79.2, 178);
  const std::vector<online::JobSkill>& skills = keptSkillOrder(p, job);
  const int64_t n = int64_t(skills.size());
  // The wheel moves the position without a bound, and scroll then gives the value that is kept.
  // The check on k further down still guards the index.
  if (c.hit(208, 100, 188, 320)) p.jobs.first -= c.input->Wheel;
  p.jobs.first = scroll(c, p, p.jobs.first, 10, n, 384, 100, 320);
  // More than ten skills give up 12 units on the right to the scroll bar at x 384.
  const double C = n <= 10 ? 188 : 176;
  c.rect(beige, 208, 420, 188, 2);
  for (int64_t i = 0; i < 10; ++i) {
    const double y = 100 + 32 * double(i);
    c.rect(i % 2 == 0 ? evenRow : oddRow, 208, y, C, 32);
    const int64_t k = p.jobs.first + i;
    if (k < 0 || k >= n) continue;
    const online::JobSkill& skill = skills[size_t(k)];
    const skillInfo* info = skillOf(p, skill.ID);
    const std::string action = info ? info->action : fmt::format("Compétence {}", skill.ID);
    const std::string source = info ? info->source : std::string();
    const bool over = c.hit(208, y, C, 32);
    if (hasRecipes(p, skill.ID)) {
      if (skill.ID == p.jobs.skill) {
        c.rect(selectedRow, 208, y, C, 32);
      } else if (over) {
        c.rect(hovered, 208, y, C, 32);
        if (c.clicked()) {
          p.jobs.skill = skill.ID;
          p.jobs.cursor.First = 0;
          p.jobs.tab = 0;
        }
      }
    }
    // Params[2] is the level a harvest needs; crafts are not locked here.
    const bool isLocked = skill.Gather() && skill.Params[2] > job.Level;
    const colour tint = isLocked ? locked : palette::ink;
    const int64_t item = info ? info->item : 0;
    if (item != 0) c.batch->Picture(p.ShortcutTile(item), 212, y + 6, 20, 20);
    const double Z = item != 0 ? 236 : 212;
    c.write(style(10, true, 0, tint), action, Z, y + 2, C + 208 - Z - 2);
    const std::string right =
        isLocked ? fmt::format("{} {}", p.t("LEVEL_SMALL"), skill.Params[2]) : jobQuantity(p, skill);
    const fontStyle rightStyle = isLocked ? style(10, true, 2, dark) : style(10, false, 2, tint);
    // The right text takes its measured width plus 6, and the source text gets what remains,
    // though at least 30: with C = 188, no picture and a box of 60 that is 188 + 208 - 212 - 60 =
    // 124.
    const double box = c.width(rightStyle, right) + 6;
    c.write(rightStyle, right, 208 + C - 2 - box, y + 15, box);
    c.write(style(10, false, 0, tint), source, Z, y + 15, std::max(30.0, C + 208 - Z - box));
    if (isLocked && over) {
      p.hint = fmt::format("Disponible au niveau {}", skill.Params[2]);
    } else if (!isLocked && item != 0 && p.art.catalog && c.hit(212, y + 6, 20, 20)) {
      p.hint = p.recipeName(item);
    }
  }
}

void jobNotes(const canvas& c, const online::Job& job) {
  c.rect(bar, 400, 78, 316, 22);
  c.rect(beige, 400, 100, 316, 322);
  std::string note = "Ce métier ne fabrique rien.";
  if (online::JobKind(job.ID) == 2) {
    c.write(titleFont, "Forgemagie", 405, 79.2, 306);
    note =
        "Va à l\u2019atelier de ce métier avec un équipement et une rune. Pose les deux dans l\u2019atelier, puis "
        "lance "
        "la fusion. La rune ajoute son bonus à une caractéristique que l\u2019objet peut déjà avoir, jusqu\u2019à son "
        "maximum. Si la fusion échoue, seule la rune est perdue : l\u2019objet reste intact. Plus ton niveau est "
        "haut, plus tu réussis souvent.";
    if (job.ID == 44 || job.ID == 48) {
      note += " Sur une arme, une potion de forgemagie change les dommages neutres en dommages d\u2019un élément.";
    }
  }
  const std::vector<std::string>& lines = c.wrap(regularFont, note, 300);
  for (size_t n = 0; n < lines.size(); ++n) c.write(regularFont, lines[n], 406, 108 + 13 * double(n), 304);
}

void jobSheet(Panel& p, const canvas& c, const online::Job& job, const online::State& s, Requests& r) {
  c.rect(beige, 208, 26, 508, 50);
  c.batch->Picture(p.background(fmt::format("Job{}", job.ID)), 212, 29, 44, 44);
  c.write(boldFont, p.jobName(job.ID), 262, 30, 200);
  c.write(mediumFont, fmt::format("{} {}", p.t("LEVEL"), job.Level), 262, 48, 200);
  c.write(style(11, true, 2, palette::ink), p.t("EXPERIMENT"), 398, 30, 90);
  c.rect(palette::ink, 496, 35, 200, 10);
  gauge(p, c, 496, 35, 200, jobProgress(job));
  c.write(style(10, false, 1, palette::ink), xpText(job), 496, 48, 200);
  jobSkills(p, c, job);
  const std::vector<online::JobSkill>& books = keptJobBooks(p, job);
  // This runs after jobSkills, which may have changed the skill. A skill that is not among the
  // books, such as the 0 left by selectJob, gives way to the first book, and its list starts at
  // the top.
  if (std::none_of(books.begin(), books.end(), [&](const online::JobSkill& k) { return k.ID == p.jobs.skill; })) {
    p.jobs.skill = books.empty() ? 0 : books.front().ID;
    p.jobs.cursor.First = 0;
  }
  if (books.empty()) {
    p.jobs.tab = 0;
    jobNotes(c, job);
    return;
  }
  c.rect(beige, 400, 78, 316, 22);
  const std::string_view labels[2] = {textOr(p, "RECEIPTS", "Recettes"), textOr(p, "OPTIONS", "Options")};
  for (int64_t t = 0; t < 2; ++t) {
    const double x = 400 + 100 * double(t);
    const bool current = p.jobs.tab == t;
    c.batch->Picture(p.background(current ? "JobTabUp" : "JobTabDown"), x, 78, 100, 22);
    c.caption(current ? style(10, true, 1, palette::ink) : style(10, false, 1, palette::white), labels[t], x, 78, 100,
              22);
    // Changing tab discards unsaved options. The test of the tab below reads the new value, so the
    // new tab's content shows in this same frame.
    if (!current && c.clicked() && c.hit(x, 78, 100, 22)) {
      p.jobs.tab = t;
      p.jobs.editor = {};
      p.jobs.cursor.First = 0;
    }
  }
  if (p.jobs.tab == 1) {
    // Null without a session, which disables both buttons of the options tab.
    drawJobOptions(p, s.CraftPublic, p.Session ? &r.jobs : nullptr, c, job);
    return;
  }
  std::vector<online::JobSkill>& selected = p.jobs.shown;
  selected.clear();
  std::string_view title;
  for (const online::JobSkill& k : books) {
    if (k.ID != p.jobs.skill) continue;
    selected.push_back(k);
    if (const skillInfo* info = skillOf(p, k.ID)) title = info->action;
    break;
  }
  recipes(p, selected, p.jobs.cursor, false, title, 400, 100, c, p.recipeTip);
  // An empty tip leaves a hint set by the lists on the left.
  if (!p.recipeTip.empty()) p.hint = p.recipeTip;
}

}  // namespace

std::vector<online::Job> jobOrder(const std::vector<online::Job>& jobs) {
  std::vector<online::Job> out = jobs;
  // Jobs of one kind and name compare equal, and the stable sort keeps them as given.
  std::stable_sort(out.begin(), out.end(), [](const online::Job& a, const online::Job& b) {
    const int64_t ka = online::JobKind(a.ID), kb = online::JobKind(b.ID);
    if (ka != kb) return ka < kb;
    return online::JobName(a.ID) < online::JobName(b.ID);
  });
  return out;
}

double jobProgress(const online::Job& j) {
  // At the last level there is no range left, so the bar is full. At level 0 an empty range falls
  // through to the span check, which returns 0 and avoids a division by zero.
  if (j.XPMin >= j.XPMax && j.Level >= 1) return 1;
  // 100, 150 and 200 for XPMin, XP and XPMax give 0.5. The 128-bit differences cannot overflow for
  // 64-bit values, and the clamp covers an XP outside the range.
  const __int128 span = __int128(j.XPMax) - j.XPMin;
  if (span <= 0) return 0;
  return std::clamp(double(__int128(j.XP) - j.XPMin) / double(span), 0.0, 1.0);
}

std::string jobQuantity(const Panel& p, const online::JobSkill& skill) {
  // The meaning of Params depends on the skill: for a harvest 0 and 1 are the least and most
  // gathered, 2 the level and 3 the time in milliseconds; for a craft 0 is the slots and 3 the
  // success percentage.
  const auto& k = skill.Params;
  if (online::MagicJob(skill.ID) != 0) return fmt::format("{}% de réussite", k[3]);
  if (skill.Gather()) {
    std::string quantity = number(k[0]);
    if (k[1] != k[0]) quantity += fmt::format(" {} {}", p.statText("TO_RANGE", "à"), k[1]);
    // Rounds to tenths of a second: 2950 gives 3000 / 100 = 30, shown as 3, and 12050 gives 121,
    // shown as 12.1. In 64 bits the + 50 would overflow near the maximum.
    const __int128 tenths = (__int128(k[3]) + 50) / 100;
    return fmt::format("({}s)  {}", seconds(double(tenths) / 10), quantity);
  }
  return fmt::format("{} {} ({}%)", k[0], k[0] <= 1 ? "case" : "cases", k[3]);
}

// Resets what belongs to one job, unsaved options included, but leaves the recipe filter and the
// caches. The skill 0 makes jobSheet pick the first book.
void selectJob(jobPanel& j, int64_t job) {
  j.selected = job;
  j.first = 0;
  j.cursor.First = 0;
  j.tab = 0;
  j.skill = 0;
  j.editor = {};
}

void drawJobsScreen(Panel& p, view::Batch& b, const window::Input& in, bool pointer, const online::State& s,
                    Requests& r) {
  const double W = double(in.Width), H = double(in.Height);
  const double scale = std::min(W / 742, H / 557);
  // A zero-sized client would make the pointer conversion below divide by zero.
  if (scale <= 0 || s.Self == 0) return;
  // The window is centred across and tied to the bottom edge: 1000 x 557 gives ox 129 + 11 = 140
  // and oy 6, and 742 x 700 gives oy 149.
  const double ox = std::round(0.5 * (W - 742 * scale) + 11 * scale), oy = std::round(H - 551 * scale);
  if (p.Kind != p.last) {
    p.last = p.Kind;
    p.resetActions();
  }
  // The pointer is turned into window units here, and the widgets draw in the same units; the loop
  // at the end scales what they drew.
  const canvas c{
      &b, (double(in.X) - ox) / scale, (double(in.Y) - oy) / scale, pointer, &in, scale, ox, oy, p.measured.get()};
  // The return comes before drawing, so the click that closes cannot also press something in the
  // window.
  if (c.pressed(ui::key::Escape) || (c.clicked() && (c.hit(698, 4, 16, 16) || !c.hit(0, 0, 720, 426)))) {
    p.Close();
    return;
  }
  const std::vector<online::Job>& jobs = keptJobOrder(p, s.Jobs);
  // Looked up anew at each use, because selectJob below and a click in jobList change the
  // selection.
  const auto selected = [&] {
    return std::find_if(jobs.begin(), jobs.end(), [&](const online::Job& j) { return j.ID == p.jobs.selected; });
  };
  if (selected() == jobs.end() && !jobs.empty()) selectJob(p.jobs, jobs.front().ID);
  p.hint.clear();
  const size_t from = b.Vertices.size();
  c.rect(palette::ink, 0, 0, 720, 426);
  c.write(titleFont, textOr(p, "JOBS", "Métiers"), 8, 4, 300);
  c.rect({255, 102, 0, 255}, 700, 6, 12, 12);
  if (c.hit(698, 4, 16, 16)) c.rect(hovered, 700, 6, 12, 12);
  c.caption(style(10, true, 1, palette::white), "x", 700, 5, 12, 12);
  jobList(p, c, jobs);
  if (auto it = selected(); it != jobs.end()) {
    jobSheet(p, c, *it, s, r);
  } else {
    c.rect(beige, 208, 26, 508, 396);
  }
  // Drawn after the widgets, over them, but before the loop so that it is scaled too.
  if (!p.hint.empty()) c.balloonBounds(p.hint, 0, 0, 720, 426);
  // A vertex takes eight floats, x and y first. Starting at from leaves what was in the batch
  // earlier untouched.
  for (size_t v = from; v + 1 < b.Vertices.size(); v += 8) {
    b.Vertices[v] = float(b.Vertices[v] * scale + ox);
    b.Vertices[v + 1] = float(b.Vertices[v + 1] * scale + oy);
  }
}

}  // namespace panels
