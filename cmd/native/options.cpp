// Registration of the client's options, in their declaration order.
#include "cmd/native/options.h"

#include <limits>

// The range is checked before narrowing because a plain cast could wrap onto a real cell:
// 4294967616, which is 2^32 + 320, would become 320. Here it gives -1, while values within int
// pass unchanged, negative ones included.
int startCell(const options& opt) {
  constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  return opt.cell < lo || opt.cell > hi ? -1 : int(opt.cell);
}

// The parser is handed the addresses of opt's fields, so opt must stay in place until parsing is
// over. The defaults here replace the record's own: map goes from 0 to 10340 and cell from 0 to
// 320. The args list has no flag and is left untouched.
void registerOptions(base::FlagSet& flags, options& opt) {
  flags.String("client", &opt.client, "outils/Brenlo-1.29.1", "local 1.29.1 client folder");
  flags.String("cache", &opt.cache, "outils/native-cache", "extracted artwork");
  flags.Int("map", &opt.map, 10340, "offline starting map");
  flags.Int("cell", &opt.cell, 320, "offline starting cell");
  flags.String("user", &opt.user, "", "connect to localhost with this account and BRENLO_PASSWORD");
  flags.String("character", &opt.character, "", "existing character name");
  flags.Bool("create-egidor", &opt.createEgidor, false, "create named Rivu on an empty local account");
  flags.Bool("smoke", &opt.smoke, false, "present a few frames then exit");
  flags.Bool("login", &opt.login, false, "open the local login and character selection screens");
  flags.Bool("quillane", &opt.quillane, false, "use Quillane for interactive sign-in");
  flags.Uint("bundled-sequence", &opt.bundledSequence, 0, "release sequence installed by the launcher");
  flags.String("updates", &opt.updates, "", "release URL ending in /updates");
  flags.String("update-key", &opt.updateKey, "", "one or two comma-separated pinned base64 Ed25519 public keys");
  flags.String("update-dir", &opt.updateDir, "outils/native-updates", "private directory for this installation");
}
