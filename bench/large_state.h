// The large session state that the session benchmarks copy and hand over.
#pragma once

#include <string>

#include "native/online/cells.h"
#include "native/online/session.h"

// 300 actors (every third a group of four), 300 items, 100 spells, 100 chat
// lines, 16 fighters and 20 listed fights.
inline void fillLargeState(online::State& st) {
  st.Map = 7411;
  st.Self = 7;
  for (int64_t id = 1; id <= 300; ++id) {
    online::Actor& a = st.Actors[id];
    a.ID = id;
    a.Cell = id * 7 % 4096;
    a.Name = "Actor" + std::to_string(id);
    a.MovePath = online::EncodeStep(0, int(a.Cell)) + online::EncodeStep(1, int(a.Cell));
    if (id % 3 == 0) a.Members.assign(4, online::Member{});
    if (id % 10 == 0) a.CraftSkills = {1, 2, 3};
  }
  for (int64_t k = 1; k <= 300; ++k) st.Items.push_back({k, 1000 + k, 1, -1, "64#1#4#0#1d4+0,7d#5#0#0#0d0+5"});
  for (int64_t k = 1; k <= 100; ++k) st.Spells.push_back({k, 3, k % 25});
  for (int k = 0; k < 100; ++k) {
    online::Message m;
    m.Name = "Someone";
    m.Text = "a chat line of ordinary length, number " + std::to_string(k);
    m.Channel = "*";
    st.Messages.push_back(m);
    st.ReceivedAt.push_back({});
  }
  for (int64_t k = 1; k <= 16; ++k) {
    online::Fighter& f = st.Fighters[k];
    f.ID = k;
    f.Buffs.assign(3, {});
  }
  for (int k = 0; k < 20; ++k) {
    online::ListedFight fight;
    fight.Teams[0].Members.assign(4, {});
    fight.Teams[1].Members.assign(4, {});
    st.Fights.push_back(fight);
  }
}
