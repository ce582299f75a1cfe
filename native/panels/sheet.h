// Module-private: the character sheet of the "stats" window and the
// characteristic breakdown beside it, and the figures both show.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "native/online/state.h"
#include "native/panels/canvas.h"

namespace panels {

// The characteristic of a boost identifier (10 to 15): its breakdown
// record, or its plain value as the base when the record is all zeros.
online::StatParts statParts(const online::Stats& s, int64_t id);
// The base alone, or "base (+sum)" when the bonuses add up to anything.
std::string statLabel(const online::StatParts& p);
// Points one boost of the characteristic costs at that base.
int64_t boostCost(int64_t id, int64_t base);

// The breakdown record of an index; the plain value as the base for an
// all-zero record among the first ten that the server did not send.
online::StatParts partsAt(const online::Stats& s, int64_t index);
// " Base %d, équipement et niveau %+d, dons %+d, effets %+d."
std::string partsText(const online::StatParts& p);
// The same appended to out, reusing its room.
void appendParts(std::string& out, const online::StatParts& p);
// How one figure of the breakdown is written.
struct signedFigure {
  std::string text;
  colour tint;
};
signedFigure signedValue(int64_t value);
// The label and icon suffix of a list position: a group heading (below 0)
// or a breakdown index.
std::pair<std::string, std::string_view> statRow(const Panel& p, int64_t v);
// The breakdown's 46 list positions.
std::span<const int64_t> breakdownList();
// The pointer is over the open breakdown.
bool overParts(const Panel& p, const canvas& c);

// The body of the "stats" window; requests go through r while a session
// is set.
void character(Panel& p, const canvas& c, const online::State& s, const panelContent& ct, Requests& r);
void partsToggle(Panel& p, const canvas& c);
void drawParts(Panel& p, const canvas& c, const online::State& s);

}  // namespace panels
