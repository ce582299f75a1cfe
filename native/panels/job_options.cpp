// The options tab of the jobs window: the crafting flags and the fewest
// ingredients a client's recipe must have, saved to the server, and the
// public crafter mode with its toggle.
#include <algorithm>

#include <fmt/format.h>

#include "internal/base/strings.h"
#include "native/panels/jobs.h"

namespace panels {
namespace {

// A box's index in flagBoxes is its bit in the Flags value, so reordering the entries changes what
// is saved.
struct flagBox {
  std::string_view key, fallback;
  double x, y;
};
constexpr flagBox flagBoxes[3] = {{"NOT_FREE", "Payant", 407, 136},
                                  {"FREE_IF_FAILED", "Gratuit sur échec", 417, 156},
                                  {"CRAFT_RESSOURCES_NEEDED", "Ne fournit aucune ressource", 407, 176}};

// The minimum-ingredients slider over 2 to m.
void slider(Panel& p, int64_t m, double x, double y, const canvas& c) {
  auto& e = p.jobs.editor;
  if (!c.held()) e.dragging = false;
  const double e1 = double(m - 1);
  // For m = 8 this gives seven steps of about 8.94 units. A bar fills 0.7 of its step, so the row
  // of bars ends just short of 60. The caller's m > 2 test keeps the divisor above zero.
  const double step = (60 / e1 * 0.3 + 60) / e1;
  if (c.hit(x, y, step * e1, 15) && (c.clicked() || e.dragging)) {
    // Still for m = 8, a pointer one unit into the third step gives 2 + 2 = 4. The min holds the
    // far edge to m.
    e.draft.MinSlots = std::min<int64_t>(int64_t((c.x - x) / step) + 2, m);
    e.edited = true;
    e.dragging = c.held();
  }
  for (int64_t i = 0; i <= m - 2; ++i) {
    const double h = 7.5 * double(i) / e1 + 7.5;
    c.rect(e.draft.MinSlots >= i + 2 ? colour{255, 97, 0, 255} : palette::ink, x + double(i) * step, y + 15 - h,
           0.7 * step, h);
  }
}

}  // namespace

bool jobButton(const Panel& p, const canvas& c, std::string_view caption, bool enabled, double x, double y) {
  const bool hovered = enabled && c.hit(x, y, 100, 20);
  const colour tint = enabled ? palette::white : fade(palette::white, 0.45);
  c.batch->TintedPicture(p.background(hovered ? "JobSaveDown" : "JobSaveUp"), tint, {x, y, 100, 20});
  fontStyle f = regularFont;
  f.colour = tint;
  c.caption(f, caption, x, y, 100, 20);
  return hovered && c.clicked();
}

void drawJobOptions(Panel& p, bool craftPublic, jobOptionRequests* server, const canvas& c, const online::Job& job) {
  auto& e = p.jobs.editor;
  const int64_t m = job.MaxSlots();
  const int64_t slots = std::clamp<int64_t>(job.Options.MinSlots, 2, m);
  // The comparison uses the clamped minimum: a server value of 8 on a five-slot job would
  // otherwise differ from the saved 5 in each frame and wipe the edits. The revision catches a
  // server update that repeats the old values.
  if (e.job != job.ID || e.revision != job.OptionsRevision || e.saved.Flags != job.Options.Flags ||
      e.saved.MinSlots != slots) {
    e = {};
    e.job = job.ID;
    e.revision = job.OptionsRevision;
    e.saved = e.draft = {job.Options.Flags, slots};
  }
  // A refill does not follow when only m shrinks: with 2 saved and 8 in the draft, a drop to five
  // slots lands here and gives 5.
  e.draft.MinSlots = std::min(e.draft.MinSlots, m);

  view::Batch& b = *c.batch;
  if (const view::TileRef art = p.background("JobOptionsViewer")) {
    b.Picture(art, 400, 100, 316, 322);
  } else {
    c.rect({201, 191, 157, 255}, 400, 100, 316, 322);
    c.rect({180, 172, 141, 255}, 400, 100, 316, 22);
    c.rect({180, 172, 141, 255}, 400, 262, 316, 22);
  }
  c.write(titleFont, p.statText("REFERENCING_OPTIONS", "Options de référencement"), 405, 101.2, 298);
  for (size_t bit = 0; bit < 3; ++bit) {
    const flagBox& f = flagBoxes[bit];
    // Box 1 needs bit 0 of the draft. Clearing bit 0 leaves bit 1 as it was, so flags 3 become 2
    // and box 1 shows ticked but grey.
    const bool enabled = bit != 1 || (e.draft.Flags & 1) != 0;
    if (enabled && c.clicked() && c.hit(f.x, f.y, 12, 12)) {
      e.draft.Flags ^= int64_t(1) << bit;
      e.edited = true;
    }
    const bool on = (e.draft.Flags >> bit & 1) != 0;
    b.TintedPicture(p.background(on ? "CraftCheckOn" : "CraftCheckOff"),
                    enabled ? palette::white : colour{102, 102, 102, 102}, {f.x, f.y, 12, 12});
    c.write(regularFont, p.statText(f.key, f.fallback), f.x + 21, f.y - 4, 270);
  }
  c.write(regularFont, p.statText("MIN_ITEM_IN_RECEIPT", "Nombre minimum d'ingrédients"), 406.25, 196, 184);
  if (m > 2) slider(p, m, 591.75, 196.5, c);
  c.write(regularFont,
          fmt::format("{} {}", e.draft.MinSlots, base::ReplaceAll(p.statText("SLOT", "case{~ps}"), "{~ps}", "s")),
          656.8, 196, 52);
  // Sending does not clear edited, so Save stays live until the refill above. A null server turns
  // both buttons off, which is what lets the calls below use the pointer unchecked.
  const bool canSave = server && e.edited;
  if (jobButton(p, c, p.statText("SAVE", "Sauvegarder"), canSave, 503, 232)) {
    send(p, server->SetJobOptions(job.ID, e.draft.Flags, e.draft.MinSlots));
  }
  c.write(titleFont,
          fmt::format("{} ({})", p.statText("PUBLIC_MODE", "Mode public"), p.t(craftPublic ? "ACTIVE" : "INACTIVE")),
          405, 263.2, 298);
  b.Picture(p.background(craftPublic ? "JobPublicOn" : "JobPublicOff"), 696, 264, 20, 18);
  double y = 284;
  const std::string_view info = p.t("PUBLIC_MODE_INFOS");
  size_t from = 0;
  for (;;) {
    // The separator is a backslash and an n, two characters, hence cut + 2. Two in a row make an
    // empty piece, drawn as a blank line of 12 units.
    const size_t cut = info.find("\\n", from);
    const std::string_view piece = info.substr(from, cut == std::string_view::npos ? cut : cut - from);
    if (piece.empty()) {
      y += 12;
    } else {
      for (const std::string& line : c.wrap(regularFont, piece, 312)) {
        c.write(regularFont, line, 400, y, 316);
        y += 12;
      }
    }
    if (cut == std::string_view::npos) break;
    from = cut + 2;
  }
  const std::string key = craftPublic ? "DISABLE" : "ENABLE";
  if (c.hit(503, 392, 100, 20)) p.hint = p.t(key + "_PUBLIC_MODE");
  if (jobButton(p, c, p.t(key), server != nullptr, 503, 392)) {
    e.edited = true;
    send(p, server->SetCraftPublic(!craftPublic));
  }
}

}  // namespace panels
