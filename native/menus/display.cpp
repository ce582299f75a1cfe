/*
 * Turns the display preferences into JSON and back, and keeps the file in step with the running
 * program. The member lists are walked by reader when decoding and by writer when encoding.
 * DisplayStore::Open loads the file and remembers what it held; Sync then compares each snapshot
 * with that and writes on a difference. A file that fails to decode yields defaults and is copied
 * aside before the first write replaces it.
 */
#include "native/menus/display.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/log.h"
#include "internal/base/path.h"

namespace menus {

namespace {

using json = nlohmann::ordered_json;

// The file is a few hundred bytes; anything much larger is not ours.
constexpr uint64_t maxFileBytes = 1 << 20;

// Every member of a nested record with its key, in the written order. One
// list serves reading and writing, so the two never disagree.
template <class G, class F>
void eachGeneral(G& g, F&& f) {
  f("ShowPath", g.ShowPath);
  f("Transparency", g.Transparency);
  f("MapInfos", g.MapInfos);
  f("AutoHideSmileys", g.AutoHideSmileys);
  f("HideFollowers", g.HideFollowers);
  f("HideSpriteInfos", g.HideSpriteInfos);
  f("SpriteMove", g.SpriteMove);
  f("HideBuff", g.HideBuff);
  f("AdvancedLineOfSight", g.AdvancedLineOfSight);
  f("NoReminders", g.NoReminders);
  f("SkipCraftConfirmation", g.SkipCraftConfirmation);
  f("HideTips", g.HideTips);
  f("MovableBar", g.MovableBar);
  f("HideSpellBar", g.HideSpellBar);
  f("BarSize", g.BarSize);
  f("SkipDropConfirmation", g.SkipDropConfirmation);
  f("HideFutureSpells", g.HideFutureSpells);
  f("Timestamp", g.Timestamp);
  f("DiceDamage", g.DiceDamage);
  f("DisableShortcuts", g.DisableShortcuts);
  f("DisableFilter", g.DisableFilter);
  f("DisableTalkingItems", g.DisableTalkingItems);
  f("AutoEndTurn", g.AutoEndTurn);
}

// HideTips also occurs in the general list; the two don't clash because each list fills its own
// nested object.
template <class S, class F>
void eachScreen(S& s, F&& f) {
  f("HidePoints", s.HidePoints);
  f("HideChatEffects", s.HideChatEffects);
  f("HideTurn", s.HideTurn);
  f("HideAura", s.HideAura);
  f("HideTips", s.HideTips);
  f("Creatures", s.Creatures);
  f("Style", s.Style);
  f("Quality", s.Quality);
  f("TipsSeen", s.TipsSeen);
  f("TranslucentScenery", s.TranslucentScenery);
  f("ActorZoom", s.ActorZoom);
}

// The template takes const preferences when encoding and mutable ones when decoding.
template <class P, class F>
void eachMember(P& p, F&& f) {
  f("general", p.general);
  f("screen", p.screen);
  f("bindings", p.bindings);
  f("hide_character_preview", p.hideCharacterPreview);
  f("grid", p.grid);
  f("chat_expanded", p.chatExpanded);
  f("heart", p.heart);
  f("muted_channels", p.mutedChannels);
  f("map_filters", p.mapFilters);
  f("big_store_sell_filter", p.bigStoreSellFilter);
  f("fight_group_auto_lock", p.fightGroupAutoLock);
  f("combat_scenery", p.combatScenery);
  f("hide_timeline", p.hideTimeline);
  f("banner_illustration", p.bannerIllustration);
  f("opaque_combat_scenery", p.opaqueCombatScenery);
}

// Reading one value into its member; null leaves the member as it is.
struct reader {
  base::Result<> operator()(std::string_view key, const json& v, bool& out) const {
    if (!v.is_boolean()) return base::Fail(base::Sprintf("%s: not a boolean", key));
    out = v.get<bool>();
    return {};
  }
  base::Result<> operator()(std::string_view key, const json& v, int64_t& out) const {
    if (v.is_number_unsigned()) {
      // An unsigned value above the signed maximum would turn negative in the cast, so
      // 9223372036854775808 is refused.
      if (v.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
        return base::Fail(base::Sprintf("%s: out of range", key));
      out = int64_t(v.get<uint64_t>());
      return {};
    }
    if (!v.is_number_integer()) return base::Fail(base::Sprintf("%s: not an integer", key));
    out = v.get<int64_t>();
    return {};
  }
  base::Result<> operator()(std::string_view key, const json& v, uint8_t& out) const {
    if (!v.is_number_integer()) return base::Fail(base::Sprintf("%s: not an integer", key));
    // The parser stores non-negative integers as unsigned, so the first test catches negatives: -1
    // and 256 both fail, 255 passes.
    if (!v.is_number_unsigned() || v.get<uint64_t>() > 255) return base::Fail(base::Sprintf("%s: out of range", key));
    out = uint8_t(v.get<uint64_t>());
    return {};
  }
  base::Result<> operator()(std::string_view key, const json& v, std::string& out) const {
    if (!v.is_string()) return base::Fail(base::Sprintf("%s: not a string", key));
    out = v.get<std::string>();
    return {};
  }
  template <class T, size_t N>
  base::Result<> operator()(std::string_view key, const json& v, std::array<T, N>& out) const {
    if (!v.is_array()) return base::Fail(base::Sprintf("%s: not an array", key));
    // Lengths need not match: a short array leaves the remaining elements at their defaults, and
    // surplus entries are ignored. A null entry skips just its own element.
    for (size_t i = 0; i < N && i < v.size(); ++i)
      if (!v[i].is_null()) TRY((*this)(key, v[i], out[i]));
    return {};
  }
  base::Result<> operator()(std::string_view key, const json& v, GeneralOptions& out) const {
    return object(key, v, [&](auto&& f) { eachGeneral(out, f); });
  }
  base::Result<> operator()(std::string_view key, const json& v, ScreenOptions& out) const {
    return object(key, v, [&](auto&& f) { eachScreen(out, f); });
  }

  // The members of an object read through a member list; unknown ones are ignored.
  template <class Each>
  base::Result<> object(std::string_view key, const json& v, Each&& each) const {
    if (!v.is_object()) return base::Fail(base::Sprintf("%s: not an object", key));
    base::Result<> r;
    each([&](std::string_view name, auto& member) {
      // The member list can't be stopped midway, so after the first error the remaining calls do
      // nothing and that error is the one returned.
      if (!r) return;
      auto it = v.find(name);
      if (it == v.end() || it->is_null()) return;
      auto got = (*this)(name, *it, member);
      if (!got) r = base::FailWrap(key, got.error());
    });
    return r;
  }
};

// Holds a reference to the object being filled; nested records get a writer of their own on a
// fresh object, which is then moved in under its key.
struct writer {
  json& out;
  void operator()(const char* key, bool v) const { out[key] = v; }
  void operator()(const char* key, int64_t v) const { out[key] = v; }
  void operator()(const char* key, uint8_t v) const { out[key] = int(v); }
  void operator()(const char* key, const std::string& v) const { out[key] = v; }
  template <class T, size_t N>
  void operator()(const char* key, const std::array<T, N>& v) const {
    json a = json::array();
    for (const T& e : v) a.push_back(e);
    out[key] = std::move(a);
  }
  void operator()(const char* key, const GeneralOptions& g) const {
    json o = json::object();
    eachGeneral(g, writer{o});
    out[key] = std::move(o);
  }
  void operator()(const char* key, const ScreenOptions& s) const {
    json o = json::object();
    eachScreen(s, writer{o});
    out[key] = std::move(o);
  }
};

}  // namespace

std::filesystem::path DisplayFile(const std::filesystem::path& configDir) {
  return configDir / "brenlo-native" / "display.json";
}

base::Result<DisplayPrefs> DecodeDisplay(std::string_view text) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {
    return base::Fail(e.what());
  }
  if (!doc.is_object()) return base::Fail("not a JSON object");
  // Starts from the defaults, so a missing or null key keeps its default and a file with fewer
  // keys still loads.
  DisplayPrefs p;
  base::Result<> r;
  const reader read;
  eachMember(p, [&](std::string_view key, auto& member) {
    if (!r) return;
    auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) return;
    r = read(key, *it, member);
  });
  TRY(r);
  // Checked after all members are read; a bad value here rejects the whole document, not just this
  // setting.
  if (p.heart < 0 || p.heart > 2) return base::Fail("unknown heart mode");
  if (!ValidCircle(p.bannerIllustration)) return base::Fail("unknown banner illustration");
  return p;
}

std::string EncodeDisplay(const DisplayPrefs& p) {
  json doc = json::object();
  const writer write{doc};
  eachMember(p, [&](const char* key, const auto& member) {
    using T = std::decay_t<decltype(member)>;
    if constexpr (std::is_same_v<T, bool>) {
      // Members are told apart by address, as several share the type bool. This one is read but
      // not written; SceneryMode still takes it into account.
      if (&member == &p.opaqueCombatScenery) return;
      // Written only when true, so its absence reads back as the default.
      if (&member == &p.hideTimeline && !member) return;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (member.empty()) return;
    }
    write(key, member);
  });
  // Invalid UTF-8 in a string is written as the replacement character; the default handler would
  // throw.
  return doc.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

LoadedDisplay LoadDisplay(const std::filesystem::path& path) {
  auto text = base::ReadFile(path, maxFileBytes);
  if (!text) {
    // A missing file is the normal first start and gives defaults without a log line. Only a file
    // that was read but failed to decode is marked rejected.
    if (text.error().Is(base::ErrorKind::NotFound)) return {};
    // Nothing could be read, so there is nothing to keep aside either.
    base::Logf("display preferences ignored: %v", text.error());
    return {};
  }
  auto p = DecodeDisplay(*text);
  if (!p) {
    base::Logf("display preferences ignored: %v", p.error());
    return {.prefs = {}, .rejected = true};
  }
  return {.prefs = std::move(*p)};
}

base::Result<> SaveDisplay(const std::filesystem::path& path, const DisplayPrefs& p) {
  TRY(base::MakePrivateDir(path.parent_path()));
  return base::WriteFileAtomic(path, EncodeDisplay(p), "display-*.tmp");
}

// Keeps bits 1 to 6 and flips bits 1 and 3, so stored 0 shows as 0x0A. Stored 0x02 gives 0x08, and
// MapFiltersStored turns 0x08 back into 0x02. Bits 0 and 7 are lost on the way.
uint8_t MapFiltersShown(uint8_t stored) { return uint8_t((stored ^ 0x0A) & 0x7E); }

uint8_t MapFiltersStored(uint8_t shown) { return uint8_t((shown & 0x7E) ^ 0x0A); }

// A value above 2 counts as 0 even with the opaque flag set. The flag matters only while
// combatScenery is 0, where it gives mode 1; an explicit 1 or 2 wins over it.
int SceneryMode(const DisplayPrefs& p) {
  if (p.combatScenery > 2) return 0;
  if (p.combatScenery == 0 && p.opaqueCombatScenery) return 1;
  return p.combatScenery;
}

bool ValidCircle(std::string_view mode) {
  return mode.empty() || mode == "artwork" || mode == "clock" || mode == "compass" || mode == "map";
}

DisplayPrefs DisplayStore::Open(const std::filesystem::path& p) {
  path = p;
  failed_ = false;
  LoadedDisplay got = LoadDisplay(p);
  keepBad_ = got.rejected;
  // Taking the loaded values as saved means a Sync with unchanged preferences writes nothing,
  // which also leaves a rejected file in place until a setting changes.
  saved = got.prefs;
  return got.prefs;
}

void DisplayStore::Sync(const DisplayPrefs& snapshot, base::Time now, bool final) {
  if (path.empty()) return;
  if (snapshot == saved) {
    failed_ = false;
    return;
  }
  // The wait applies only to the snapshot that failed: a changed one is tried at once, and so is
  // any snapshot when final is set.
  const bool again = failed_ && snapshot == failedPrefs_;
  if (again && !final && now.Sub(failedAt_) < retryAfter) return;
  // A lambda, so that TRY leaves just this step with the error and the failure is recorded below.
  auto written = [&]() -> base::Result<> {
    if (keepBad_) {
      // A rejected file is the player's last word on their settings: keep
      // it beside the new one rather than lose it to the first change.
      TRY(base::KeepRejected(path, maxFileBytes, "display preferences", "display-*.tmp"));
      // Cleared only once the copy is made. If copying fails, nothing is overwritten and the next
      // attempt copies again; if only the save fails, the copy isn't repeated.
      keepBad_ = false;
    }
    return SaveDisplay(path, snapshot);
  }();
  if (written) {
    saved = snapshot;
    failed_ = false;
    return;
  }
  // Repeated failures of the same snapshot are logged once, but each one restarts the wait.
  if (!again) base::Logf("display preferences: %v", written.error());
  failed_ = true;
  failedAt_ = now;
  failedPrefs_ = snapshot;
}

}  // namespace menus
