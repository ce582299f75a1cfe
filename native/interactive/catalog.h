// The interactive-object catalogue: which map objects can be used and with
// which skills, and when a skill is offered to the player. Loaded once at
// start; read-only afterwards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "internal/base/error.h"

namespace interactive {

// The player's situation as seen by a condition, one flag per letter.
struct SkillFlags {
  bool J = false;
  bool O = false;
  bool S = false;
  bool L = false;
  bool I = false;
  bool N = false;
};

struct Skill {
  int64_t ID = 0;
  int64_t Job = 0;
  int64_t Object = 0;
  std::string Name;
  std::string JobName;
  std::string Condition;

  // "V" when offered, else the condition's other text ("-" or "X"); "X" for
  // a malformed condition, which hides the skill.
  std::string State(const SkillFlags& flags) const;
};

struct Object {
  // The interactive object id.
  int64_t ID = 0;
  int64_t Type = 0;
  std::string Name;
  // Skill ids in the table's order; each is a key of Catalog::Skills.
  std::vector<int64_t> Skills;
};

struct Catalog {
  // By object graphic id: the ID of an object-layer-2 scene sprite.
  std::map<int64_t, Object> Objects;
  std::map<int64_t, Skill> Skills;
};

base::Result<Catalog> Load(const std::filesystem::path& art);

}  // namespace interactive
