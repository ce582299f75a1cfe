// The game record's making: the HUD side's records are made together, once,
// and hold references to the fields of the record around them, so that
// game.h names them without their headers.
#include "cmd/native/game.h"

#include "cmd/native/banner_circle.h"
#include "cmd/native/chat_line.h"
#include "cmd/native/display_settings.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/item_dialogs.h"
#include "cmd/native/overhead_labels.h"

// Each record only binds references to the game's fields (some made after
// it), and reads none of them until the game is made.
struct hudRecords {
  explicit hudRecords(game& g)
      : chat{ui, g.state, g.cat, g.session, g.npc, g.owner, g.menu, g.message},
        dialogs{ui, g.state, g.prev, g.batch, g.owner, g.npc, g.message, [&g] { return g.itemContext(); }},
        labels{g.batch, ui, g.scene, g.state, g.cat, g.looks, g.menu, g.bindings, g.prev, g.target, g.session,
               [&g] { return g.actorView(); }},
        circle{ui, g.batch, g.state, g.prev, worldCircleArt(g.atlasMap, g.session), [&g](int64_t e) { g.play(e); },
               [this] { display.sync(); }},
        display{g.menu, g.bindings, ui, g.scene, g.atlasMap, g.npc, g.fight, g.clock} {}

  hudShell ui;
  chatLine chat;
  itemDialogs dialogs;
  overheadLabels labels;
  bannerCircle circle;
  displaySettings display;
};

game::game()
    : hudSide(std::make_unique<hudRecords>(*this)),
      ui(hudSide->ui),
      chat(hudSide->chat),
      dialogs(hudSide->dialogs),
      labels(hudSide->labels),
      circle(hudSide->circle),
      display(hudSide->display) {}

game::~game() = default;
