#include "native/sound/preferences.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/log.h"
#include "internal/base/unicode.h"

namespace sound {

namespace {

// The file is a handful of keys; anything much larger is not ours.
constexpr uint64_t maxFileBytes = 1 << 20;

using json = nlohmann::ordered_json;

struct field {
  const char* key;
  int64_t Preferences::*level;
  bool Preferences::*flag;
};

// The file's keys in the order they are written.
const std::array<field, 9>& fields() {
  static const std::array<field, 9> f = {{
      {"enabled", nullptr, &Preferences::Enabled},
      {"music", &Preferences::Music, nullptr},
      {"ambience", &Preferences::Ambience, nullptr},
      {"effects", &Preferences::Effects, nullptr},
      {"mute_music", nullptr, &Preferences::MuteMusic},
      {"mute_ambience", nullptr, &Preferences::MuteAmbience},
      {"mute_effects", nullptr, &Preferences::MuteEffects},
      {"guild_message", nullptr, &Preferences::GuildMessage},
      {"mute_turn", nullptr, &Preferences::MuteTurn},
  }};
  return f;
}

// A key names its field exactly or, failing that, up to letter case.
const field* fieldFor(std::string_view key) {
  for (const field& f : fields())
    if (key == f.key) return &f;
  for (const field& f : fields())
    if (base::EqualFold(key, f.key)) return &f;
  return nullptr;
}

base::Result<> assign(Preferences& p, const field& f, const json& v) {
  if (v.is_null()) return {};  // null leaves the field as it was
  if (f.flag != nullptr) {
    if (!v.is_boolean()) return base::Failf("%s: not a boolean", f.key);
    p.*f.flag = v.get<bool>();
    return {};
  }
  if (v.is_number_integer() && !v.is_number_unsigned()) {
    p.*f.level = v.get<int64_t>();
    return {};
  }
  if (v.is_number_unsigned() && v.get<uint64_t>() <= uint64_t(INT64_MAX)) {
    p.*f.level = int64_t(v.get<uint64_t>());
    return {};
  }
  return base::Failf("%s: not an integer", f.key);
}

base::Result<Preferences> decode(std::string_view text) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {
    return base::Fail(e.what());
  }
  Preferences p;
  if (doc.is_null()) return p;
  if (!doc.is_object()) return base::Fail("not a JSON object");
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (const field* f = fieldFor(it.key())) TRY(assign(p, *f, it.value()));
  return p;
}

}  // namespace

Preferences Preferences::normalized() const {
  Preferences p = *this;
  for (int64_t* v : {&p.Music, &p.Ambience, &p.Effects}) *v = std::clamp<int64_t>(*v, 0, 100);
  return p;
}

int64_t Preferences::level(int channel) const {
  if (!Enabled) return 0;
  if (channel == 0) return MuteMusic ? 0 : Music;
  if (channel == 1 || channel == 2) return MuteAmbience ? 0 : Ambience;
  return MuteEffects ? 0 : Effects;
}

Preferences loadPreferences(const std::filesystem::path& path, bool* rejected) {
  if (rejected) *rejected = false;
  auto text = base::ReadFile(path, maxFileBytes);
  if (!text) {
    // Nothing could be read, so there is nothing to keep aside either.
    if (!text.error().Is(base::ErrorKind::NotFound)) base::Logf("audio preferences: %v", text.error());
    return {};
  }
  auto p = decode(*text);
  if (!p) {
    base::Logf("audio preferences: %v", p.error());
    if (rejected) *rejected = true;
    return {};
  }
  return p->normalized();
}

base::Result<> savePreferences(const std::filesystem::path& path, const Preferences& p, bool keepRejected) {
  std::string line = "{";
  for (const field& f : fields()) {
    if (line.size() > 1) line += ',';
    line += base::Sprintf("\"%s\":", f.key);
    line += f.flag != nullptr ? (p.*f.flag ? "true" : "false") : std::to_string(p.*f.level);
  }
  line += "}\n";
  TRY(base::MakePrivateDir(path.parent_path()));
  // A refused file may hold what the player chose by hand: it is kept
  // beside the new one rather than lost to the first save.
  if (keepRejected) TRY(base::KeepRejected(path, maxFileBytes, "audio preferences"));
  return base::WriteFileAtomic(path, line);
}

}  // namespace sound
