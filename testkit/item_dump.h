// Tests only: a small items dump in the real SQL form, and a test
// environment that runs a whole test program in a folder holding it (the
// item tables are read once per process, from the working folder).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "testkit/sql_writer.h"
#include "testkit/tempdir.h"

namespace testkit {

// Templates of a small items dump, one of each kind the item rules tell
// apart.
namespace itemdump {
inline constexpr int64_t amulet = 100;    // super type 1, position 0
inline constexpr int64_t sword = 200;     // super type 2, position 1
inline constexpr int64_t ring = 300;      // super type 3, positions 2 and 4
inline constexpr int64_t hat = 1000;      // super type 10, position 6
inline constexpr int64_t trophy = 1300;   // super type 13, positions 9 to 14
inline constexpr int64_t potion = 600;    // super type 6
inline constexpr int64_t bread = 601;     // super type 6
inline constexpr int64_t wood = 900;      // super type 9, no position
inline constexpr int64_t pet = 1200;      // super type 12
inline constexpr int64_t mount = 2100;    // super type 21
inline constexpr int64_t quest = 1400;    // super type 14
inline constexpr int64_t rune = 1500;     // super type 15
inline constexpr int64_t ticket = 1900;   // super type 19
inline constexpr int64_t gift = 7134;     // super type 18, destroyable
inline constexpr int64_t present = 7100;  // super type 18
inline constexpr int64_t missing = 5;     // not in the dump: super type 0
// Levels and weights: template t has level t % 97 and weight t % 13.
inline testkit::SqlDump itemDump() {
  testkit::SqlDump d;
  d.Columns("ITEM_TYPE", {"id", "name", "super", "zone"});
  d.Columns("ITEM_TEMPLATE", {"id", "type", "name", "level", "stats", "weight", "price"});
  const std::pair<int64_t, int64_t> types[] = {{1, 1},   {2, 2},   {3, 3},   {10, 10}, {13, 13}, {6, 6},  {9, 9},
                                               {12, 12}, {21, 21}, {14, 14}, {15, 15}, {19, 19}, {18, 18}};
  for (const auto& [type, super] : types) d.Row("ITEM_TYPE", {type, "Type " + std::to_string(type), super, ""});
  const std::pair<int64_t, int64_t> templates[] = {{amulet, 1}, {sword, 2}, {ring, 3},    {hat, 10},  {trophy, 13},
                                                   {potion, 6}, {bread, 6}, {wood, 9},    {pet, 12},  {mount, 21},
                                                   {quest, 14}, {rune, 15}, {ticket, 19}, {gift, 18}, {present, 18}};
  for (const auto& [t, type] : templates)
    d.Row("ITEM_TEMPLATE", {t, type, "Objet " + std::to_string(t), t % 97, "", t % 13, 10});
  return d;
}
}  // namespace itemdump

// The item tables are read once per process from the working folder: a test
// program whose tests read them runs in a folder that holds the dump above.
class ItemDumpFolder : public testing::Environment {
 public:
  void SetUp() override {
    dir_ = std::make_unique<testkit::TempDir>();
    itemdump::itemDump().Write(dir_->path() / "sql" / "donnees" / "06_objets.sql");
    back_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_->path());
  }
  void TearDown() override {
    std::filesystem::current_path(back_);
    dir_.reset();
  }

 private:
  std::unique_ptr<testkit::TempDir> dir_;
  std::filesystem::path back_;
};

}  // namespace testkit
