// panels show <scene.json> -o <folder>
// panels data <artwork folder>
// panels creation-spells <artwork folder> <spell>...
// panels describe <artwork folder> <effect string> [--dice]
//
// show: prepares the panels from the scene's artwork folder (and the game
// catalogue of its working folder when it has one), then runs the scene's
// frames one by one and writes frame-NNN.png for each through the CPU
// reference renderer, and requests.log: every request with its arguments,
// and the status text a frame gave back. The scene:
//   {"art": folder, "work": folder, "width": 742, "height": 557,
//    "window": "items", "online": true,
//    "options": {"hideFutureSpells", "diceDamage", "hideCharacterPreview",
//                "skipDropConfirmation": booleans},
//    "state": {"self", "map", "name", "class", "sex", "level", "hp", "maxHP",
//              "xp", "minXP", "maxXP", "weight", "maxWeight", "ducats",
//              "boost", "spellPoints": numbers,
//              "items": [[id, template, quantity, slot, effects?], ...],
//              "spells": [[id, level, slot], ...],
//              "itemSets": {"set id": [[templates], "effects"], ...}},
//    "refuse": {"UseItem": "refusal text", ...},
//    "answers": {"quantity": n, "confirm": boolean}: the quantity popup
//      and the yes/no dialog of the game, answering on the next frame,
//    "names": {"template": "name", ...}: item names over the catalogue's,
//    "ground": true: the map takes a drop anywhere outside the windows,
//    "preview": true: seven directions of coloured figures, the dressed
//      preview's frames,
//    "frames": [{"x", "y", "left", "click", "wheel", "keys": [codes],
//                "pressed": [codes], "text", "advance": milliseconds,
//                "items": [...] the state's items from this frame on,
//                "link": [id, template, quantity, slot, effects] an item
//                linked in the chat, inspected before the frame}],
//    "fighter": {"name", "level", "buffs": [[id, spell, turns, value, high,
//                special], ...], "states": [ids]},
//    "popup": {"kind": "job" | "player" | "notice", "job", "level",
//              "title", "lines": [texts], "hover": boolean}}
// creation-spells: prints the creation screen's summary of each given spell
// (AP, required level, range and effect lines) from the folder's tables.
// The state may also give "jobs": [{"id", "level", "xpMin", "xp", "xpMax",
// "flags", "minSlots", "skills": [[id, p0, p1, p2, p3], ...]}],
// "craftPublic", "quests": [{"id", "order", "completed", "steps": [{"id",
// "dialog", "objectives": [[id, done]], "previous", "next", "params"}]}],
// "questRevision", "energy", "maxEnergy", "ap", "mp", "initiative",
// "prospecting", the six characteristics, "statCount", "breakdown":
// [[base, equipment, gifts, buffs], ...] and "fightActive",
// "fightStarted". With a fighter, every frame draws the player information
// window over the banner's stage after the panels; with a popup, the popup
// last.
// data: prints the size of every panel table and the art keys that got a
// picture.
// show runs in the "work" folder, where the items dump is looked for.
// describe: prints the rows of an effect string over the folder's effect
// table, one a line: the sign between brackets, then the text.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "internal/base/path.h"
#include "internal/imaging/codec.h"
#include "native/catalog/catalog.h"
#include "native/panels/items.h"
#include "native/panels/panels.h"
#include "native/ui/capture.h"
#include "testkit/png.h"
#include "testkit/reference_render.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

int fail(const std::string& what) {
  std::fprintf(stderr, "panels: %s\n", what.c_str());
  return 1;
}

// Requests written to the log; a refused request fails with its text.
class logged final : public online::Offline {
 public:
  std::string log;
  std::map<std::string, std::string> refuse;

  base::Result<> MoveItem(int64_t id, int64_t slot, int64_t q) override {
    return note("MoveItem", base::Sprintf("%d %d %d", id, slot, q));
  }
  base::Result<> UseItem(int64_t id) override { return note("UseItem", base::Sprintf("%d", id)); }
  base::Result<> DropItem(const online::Item& item, int64_t q) override {
    return note("DropItem", base::Sprintf("%d %d", item.ID, q));
  }
  base::Result<> BoostStat(int64_t stat) override { return note("BoostStat", base::Sprintf("%d", stat)); }
  base::Result<> UpgradeSpell(int64_t spell) override { return note("UpgradeSpell", base::Sprintf("%d", spell)); }
  base::Result<> MoveSpell(int64_t spell, int64_t at) override {
    return note("MoveSpell", base::Sprintf("%d %d", spell, at));
  }
  base::Result<> ResetStats() override { return note("ResetStats", ""); }
  base::Result<> DowngradeSpell(int64_t spell) override { return note("DowngradeSpell", base::Sprintf("%d", spell)); }
  base::Result<> DestroyItem(const online::Item& item, int64_t q) override {
    return note("DestroyItem", base::Sprintf("%d %d", item.ID, q));
  }
  base::Result<> SetCraftPublic(bool listed) override { return note("SetCraftPublic", listed ? "on" : "off"); }
  base::Result<> SetJobOptions(int64_t job, int64_t flags, int64_t minSlots) override {
    return note("SetJobOptions", base::Sprintf("%d %d %d", job, flags, minSlots));
  }
  base::Result<> RequestQuestStep(int64_t quest) override {
    return note("RequestQuestStep", base::Sprintf("%d", quest));
  }
  base::Result<> RequestQuests() override { return note("RequestQuests", ""); }

 private:
  base::Result<> note(const std::string& name, const std::string& args) {
    log += name + (args.empty() ? "" : " " + args);
    auto it = refuse.find(name);
    log += it == refuse.end() ? "\n" : " -> " + it->second + "\n";
    if (it != refuse.end()) return base::Fail(it->second);
    return {};
  }
};

int64_t num(const json& j, const char* key, int64_t fallback = 0) {
  return j.contains(key) && j[key].is_number_integer() ? j[key].get<int64_t>() : fallback;
}

online::State stateOf(const json& j) {
  online::State s;
  s.Self = num(j, "self");
  s.Map = num(j, "map");
  if (j.contains("name") && j["name"].is_string()) s.Name = j["name"].get<std::string>();
  s.Class = num(j, "class");
  s.Sex = num(j, "sex");
  s.Level = num(j, "level");
  s.HP = num(j, "hp");
  s.MaxHP = num(j, "maxHP");
  s.XP = num(j, "xp");
  s.MinXP = num(j, "minXP");
  s.MaxXP = num(j, "maxXP");
  s.Weight = num(j, "weight");
  s.MaxWeight = num(j, "maxWeight");
  s.Ducats = num(j, "ducats");
  s.Boost = num(j, "boost");
  s.SpellPoints = num(j, "spellPoints");
  s.Energy = num(j, "energy");
  s.MaxEnergy = num(j, "maxEnergy");
  s.AP = num(j, "ap");
  s.MP = num(j, "mp");
  s.Initiative = num(j, "initiative");
  s.Prospecting = num(j, "prospecting");
  s.Strength = num(j, "strength");
  s.Vitality = num(j, "vitality");
  s.Wisdom = num(j, "wisdom");
  s.Chance = num(j, "chance");
  s.Agility = num(j, "agility");
  s.Intelligence = num(j, "intelligence");
  s.StatCount = num(j, "statCount");
  size_t k = 0;
  for (const json& b : j.value("breakdown", json::array())) {
    if (k < s.Breakdown.size() && b.is_array() && b.size() == 4) s.Breakdown[k] = {b[0], b[1], b[2], b[3]};
    ++k;
  }
  s.CraftPublic = j.value("craftPublic", false);
  for (const json& jj : j.value("jobs", json::array())) {
    if (!jj.is_object()) continue;
    online::Job job;
    job.ID = num(jj, "id");
    job.Level = num(jj, "level");
    job.XPMin = num(jj, "xpMin");
    job.XP = num(jj, "xp");
    job.XPMax = num(jj, "xpMax");
    job.Options = {num(jj, "flags"), num(jj, "minSlots", 2)};
    for (const json& k : jj.value("skills", json::array())) {
      if (k.is_array() && k.size() == 5) job.Skills.push_back({k[0], {k[1], k[2], k[3], k[4]}});
    }
    s.Jobs.push_back(std::move(job));
  }
  for (const json& qj : j.value("quests", json::array())) {
    if (!qj.is_object()) continue;
    online::Quest q;
    q.ID = num(qj, "id");
    q.Order = num(qj, "order");
    q.Completed = qj.value("completed", false);
    for (const json& sj : qj.value("steps", json::array())) {
      if (!sj.is_object()) continue;
      online::QuestStep st;
      st.ID = num(sj, "id");
      st.Dialog = num(sj, "dialog");
      for (const json& o : sj.value("objectives", json::array())) {
        if (o.is_array() && o.size() == 2) st.Objectives.push_back({o[0], o[1].get<bool>()});
      }
      for (const json& v : sj.value("previous", json::array())) st.Previous.push_back(v.get<int64_t>());
      for (const json& v : sj.value("next", json::array())) st.Next.push_back(v.get<int64_t>());
      for (const json& v : sj.value("params", json::array())) st.Params.push_back(v.get<std::string>());
      q.Steps.push_back(std::move(st));
    }
    s.Quests.push_back(std::move(q));
  }
  s.QuestRevision = uint64_t(num(j, "questRevision"));
  s.combat().Active = j.value("fightActive", false);
  s.combat().Started = j.value("fightStarted", false);
  for (const json& i : j.value("items", json::array())) {
    if (i.is_array() && (i.size() == 4 || i.size() == 5)) {
      s.Items.push_back({i[0], i[1], i[2], i[3], i.size() == 5 && i[4].is_string() ? i[4].get<std::string>() : ""});
    }
  }
  const json sets = j.value("itemSets", json::object());
  for (const auto& [id, set] : sets.items()) {
    auto n = base::ParseInt(id);
    if (!n || !set.is_array() || set.size() != 2 || !set[0].is_array() || !set[1].is_string()) continue;
    online::EquippedSet& e = s.ItemSets[*n];
    for (size_t k = 0; k < set[0].size() && k < e.Templates.size(); ++k) {
      if (set[0][k].is_number_integer()) e.Templates[k] = set[0][k].get<int64_t>();
    }
    e.Effects = set[1].get<std::string>();
  }
  for (const json& sp : j.value("spells", json::array())) {
    if (sp.is_array() && sp.size() == 3) s.Spells.push_back({sp[0], sp[1], sp[2]});
  }
  return s;
}

int data(const fs::path& art) {
  panels::Panel p;
  view::Batch b;
  const catalog::Catalog cat;
  if (auto r = p.PrepareStatic(b, art, cat); !r) return fail(r.error().Message());
  auto size = [](const auto& table) { return table ? base::Sprintf("%d", int64_t(table->size())) : "absent"; };
  std::printf("texts %s\nspell levels %s\nclass spells %s\nsummons %s\nitem actions %s\nitem sets %s\n",
              size(p.texts).c_str(), size(p.ranks).c_str(), size(p.classSpells).c_str(), size(p.summons).c_str(),
              size(p.targetFlags).c_str(), size(p.sets).c_str());
  std::printf("jobs %s\njob skills %s\nrecipe skills %s\nitem crafts %s\n", size(p.jobs.names).c_str(),
              size(p.jobs.skills).c_str(), size(p.jobs.recipes).c_str(), size(p.chat.crafts).c_str());
  std::printf("item metadata %s\neffects %s\n", size(p.itemMeta ? &p.itemMeta->rows : nullptr).c_str(),
              size(p.art.effects ? &p.art.effects->rows : nullptr).c_str());
  std::printf("backgrounds %zu:", p.art.backgrounds->size());
  for (const auto& [key, tile] : *p.art.backgrounds) std::printf(" %s", key.c_str());
  std::printf("\n");
  return 0;
}

int describe(const fs::path& art, const std::string& effects, bool dice) {
  const panels::LoadedEffects table = panels::LoadEffects(art);
  if (table.Err && !table.Err.Is(base::ErrorKind::NotFound)) return fail(table.Err.Message());
  if (!table.Table) return fail("no effect table in " + base::PathToUTF8(art));
  for (const panels::Effect& e : table.Table->describe(effects, nullptr, dice)) {
    std::printf("[%s] %s\n", e.Sign.c_str(), e.Label.c_str());
  }
  return 0;
}

int creationSpells(const fs::path& art, int argc, char** argv) {
  std::map<int64_t, std::string> names;
  for (int i = 0; i < argc; ++i) {
    const int64_t id = std::atoll(argv[i]);
    if (id > 0) names[id] = base::Sprintf("Sort %d", id);
  }
  auto got = panels::CreationSpells(art, names);
  if (!got) return fail(got.error().Message());
  for (const auto& [id, s] : *got) {
    std::printf("%lld: %lld PA, niveau requis %lld, portée %s\n", (long long)id, (long long)s.AP, (long long)s.Required,
                s.Range.c_str());
    for (const std::string& line : s.Normal) std::printf("  %s\n", line.c_str());
  }
  return 0;
}

int show(const fs::path& scenePath, const fs::path& out) {
  auto text = base::ReadFile(scenePath);
  if (!text) return fail(text.error().Message());
  const json scene = json::parse(*text, nullptr, false);
  if (scene.is_discarded() || !scene.is_object()) return fail(base::PathToUTF8(scenePath) + ": not a JSON object");
  const fs::path base = fs::absolute(scenePath).parent_path();
  auto place = [&](const std::string& p) { return p.empty() ? fs::path() : (base / p).lexically_normal(); };
  const fs::path art = place(scene.value("art", std::string()));
  const fs::path work = place(scene.value("work", std::string()));
  const fs::path outDir = fs::absolute(out);
  std::error_code cd;
  if (!work.empty()) fs::current_path(work, cd);
  if (cd) return fail("enter " + base::PathToUTF8(work) + ": " + cd.message());
  catalog::Catalog cat;
  if (!work.empty()) {
    if (auto c = catalog::LoadClient(work, work / "outils/Brenlo-1.29.1")) {
      cat = std::move(*c);
    } else {
      std::fprintf(stderr, "panels: no catalogue: %s\n", c.error().Message().c_str());
    }
  }
  const json names = scene.value("names", json::object());
  for (const auto& [id, name] : names.items()) {
    if (auto t = base::ParseInt(id); t && name.is_string()) cat.Items[*t] = name.get<std::string>();
  }
  panels::Panel p;
  logged r;
  panels::Requests sets{r, r, r};
  const json refuse = scene.value("refuse", json::object());
  for (const auto& [name, why] : refuse.items()) {
    if (why.is_string()) r.refuse[name] = why.get<std::string>();
  }
  const json options = scene.value("options", json::object());
  p.HideFutureSpells = options.value("hideFutureSpells", false);
  p.DiceDamage = options.value("diceDamage", false);
  p.HideCharacterPreview = options.value("hideCharacterPreview", false);
  p.SkipDropConfirmation = options.value("skipDropConfirmation", false);
  online::State state = stateOf(scene.value("state", json::object()));
  view::Batch b;
  bufficons::Icons icons;
  if (auto prep = icons.Prepare(b, art); !prep)
    std::fprintf(stderr, "panels: no buff icons: %s\n", prep.error().Message().c_str());
  std::optional<online::Fighter> fighter;
  std::string fighterName;
  int64_t fighterLevel = 0;
  panels::PlayerInfos infos;
  if (const json fj = scene.value("fighter", json()); fj.is_object()) {
    fighter.emplace();
    fighterName = fj.value("name", std::string());
    fighterLevel = num(fj, "level");
    for (const json& bj : fj.value("buffs", json::array())) {
      if (!bj.is_array() || bj.size() != 6) continue;
      online::CombatBuff buff;
      buff.ID = bj[0];
      buff.Spell = bj[1];
      buff.Turns = bj[2];
      buff.Value = bj[3];
      buff.High = bj[4];
      buff.Special = bj[5];
      fighter->Buffs.push_back(buff);
    }
    for (const json& st : fj.value("states", json::array())) {
      if (st.is_number_integer()) fighter->States.push_back(st.get<int64_t>());
    }
    infos.Open(1);
  }
  const json popup = scene.value("popup", json());
  if (auto prep = p.PrepareStatic(b, art, cat); !prep) return fail(prep.error().Message());
  if (auto prep = p.PrepareCharacter(b, art, state); !prep) return fail(prep.error().Message());
  std::array<std::vector<view::TileRef>, 7> frames;
  if (scene.value("preview", false)) {
    for (size_t d = 0; d < 7; ++d) {
      for (int k = 0; k < 4; ++k) {
        const uint8_t v = uint8_t(60 + 25 * d + 10 * k);
        frames[d].push_back(b.Add(testkit::SolidImage(16 + 2 * k, 40, {v, uint8_t(255 - v), 90, 255}), -8, -40));
      }
    }
  }
  if (auto packed = b.Pack(); !packed) return fail(packed.error().Message());
  if (scene.value("preview", false)) {
    view::Batch none;
    p.BindInventoryFrames(b, none, false, base::Time(), frames);
  }
  // The game's popups: they answer on the next frame, as the HUD's do.
  std::vector<std::function<void()>> answers;
  const json popups = scene.value("answers", json::object());
  if (popups.contains("quantity")) {
    const int64_t n = num(popups, "quantity", 1);
    p.AskItemQuantity = [&, n](const online::Item& item, std::function<void(int64_t)> chosen) {
      r.log += base::Sprintf("AskItemQuantity %d -> %d\n", item.ID, n);
      answers.push_back([chosen, n] { chosen(n); });
    };
  }
  if (popups.contains("confirm")) {
    const bool yes = popups.value("confirm", false);
    p.AskItemConfirmation = [&, yes](const online::Item& item, const std::string& q, std::function<void()> accept) {
      r.log += base::Sprintf("AskItemConfirmation %d %q -> %s\n", item.ID, q, yes ? "yes" : "no");
      if (yes) answers.push_back(accept);
    };
  }
  if (scene.value("ground", false)) p.GroundAt = [](double, double) { return true; };
  if (scene.value("online", true)) p.Session = &sets;
  p.MarkQuest = [&r](int64_t map, int64_t x, int64_t y) { r.log += base::Sprintf("MarkQuest %d %d %d\n", map, x, y); };
  p.Kind = scene.value("window", std::string());
  const int64_t width = scene.value("width", 742), height = scene.value("height", 557);
  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (ec) return fail("create " + base::PathToUTF8(outDir) + ": " + ec.message());
  base::FakeClock clock;
  int n = 0;
  for (const json& fr : scene.value("frames", json::array({json::object()}))) {
    window::Input in;
    in.Width = width;
    in.Height = height;
    in.X = num(fr, "x", -1);
    in.Y = num(fr, "y", -1);
    in.Left = fr.value("left", false);
    in.Clicked = fr.value("click", false);
    in.Wheel = num(fr, "wheel");
    for (const json& k : fr.value("keys", json::array())) in.Keys.Add(k.get<int64_t>());
    for (const json& k : fr.value("pressed", json::array())) in.Pressed.Add(k.get<int64_t>());
    in.Text = fr.value("text", std::string());
    clock.Advance(std::chrono::milliseconds(num(fr, "advance")));
    for (auto& answer : std::exchange(answers, {})) answer();
    // Items listed in a frame replace the state from then on.
    if (fr.contains("items")) state.Items = stateOf(json{{"items", fr["items"]}}).Items;
    if (fr.contains("link")) {
      const std::vector<online::Item> linked = stateOf(json{{"items", json::array({fr["link"]})}}).Items;
      if (!linked.empty()) p.InspectChatItem(linked[0]);
    }
    b.Vertices.clear();
    ui::Capture owner(in);
    ui::Frame f{in, state, b, cat, nullptr, ui::StageFor(width, height), clock.Now(), owner};
    const panels::Outcome o = p.Frame(f, sets);
    if (fighter) {
      const ui::Stage at = ui::StageFor(width, height);
      p.DrawPlayerInfos(infos, b, icons, fighterName, fighterLevel, at, in, *fighter);
    }
    if (popup.is_object()) {
      const bool hover = popup.value("hover", false);
      const std::string kind = popup.value("kind", std::string());
      if (kind == "job") {
        p.DrawJobLevel(b, {num(popup, "job"), num(popup, "level"), 1}, hover, in);
      } else if (kind == "player") {
        p.DrawPlayerLevel(b, num(popup, "level"), hover, in);
      } else {
        std::vector<online::NoticeRun> runs;
        for (const json& l : popup.value("lines", json::array())) {
          if (l.is_string()) runs.push_back({l.get<std::string>() + "\n"});
        }
        const std::vector<panels::NoticeLine> lines = panels::WrapNotice(
            runs, [&](std::string_view t) { return b.Width(t); }, [&](std::string_view t) { return b.BoldWidth(t); },
            4960.0 / 11);
        p.DrawNotice(b, popup.value("title", std::string()), lines, hover, in);
      }
    }
    r.log += base::Sprintf("frame %d: window %q%s\n", n, p.Kind, o.Status.empty() ? "" : ", status " + o.Status);
    const imaging::Image img = testkit::RenderReference(b.Atlas.Bytes(), b.Atlas.Width(), b.Atlas.Height(), b.Vertices,
                                                        int(width), int(height));
    auto png = imaging::EncodePNG(img);
    if (!png) return fail(png.error().Message());
    const fs::path file = outDir / base::Sprintf("frame-%03d.png", n);
    if (auto w = base::WriteFileAtomic(file, *png); !w) return fail(w.error().Message());
    std::printf("%s\n", file.c_str());
    ++n;
  }
  if (auto w = base::WriteFileAtomic(outDir / "requests.log", r.log); !w) return fail(w.error().Message());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string cmd = argc > 1 ? argv[1] : "";
  if (cmd == "show" && argc == 5 && std::string(argv[3]) == "-o") return show(argv[2], argv[4]);
  if (cmd == "data" && argc == 3) return data(argv[2]);
  if (cmd == "creation-spells" && argc >= 3) return creationSpells(argv[2], argc - 3, argv + 3);
  if (cmd == "describe" && (argc == 4 || (argc == 5 && std::string(argv[4]) == "--dice")))
    return describe(argv[2], argv[3], argc == 5);
  std::fprintf(stderr,
               "usage: panels show <scene.json> -o <folder>\n       panels data <artwork folder>\n"
               "       panels describe <artwork folder> <effect string> [--dice]\n");
  return 2;
}
