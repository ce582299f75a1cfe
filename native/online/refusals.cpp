// The refusal table, tried in its order: exact codes first, then the
// version refusal, then the generic server prefixes.
#include "native/online/refusals.h"

#include "internal/base/format.h"

namespace online {

namespace {

// creation picks the shape of the error: true wraps creationRejected() as its cause, false gives
// the text alone.
struct exactRefusal {
  std::string_view packet;
  std::string_view text;
  bool creation;
};

constexpr exactRefusal exactRefusals[] = {
    {"AAE", "création de personnage refusée (AAE)", true},
    {"AAEa", "nom de personnage déjà utilisé (AAEa)", true},
    {"AAEf", "nombre maximal de personnages atteint (AAEf)", true},
    {"AAEn", "nom de personnage invalide (AAEn)", true},
    {"AlEa", "connexion déjà en cours (AlEa)", false},
    {"AlEb", "compte banni (AlEb)", false},
    {"AlEc", "compte déjà connecté au serveur de jeu (AlEc)", false},
    {"AlEf", "identifiant ou mot de passe incorrect (AlEf)", false},
};

constexpr std::string_view serverPrefixes[] = {"AlE", "AxE", "AXE", "ATE", "AAE", "ASE", "GCE"};

}  // namespace

const base::Error& creationRejected() {
  // Built on the first call and shared from then on, so each creation refusal carries the same
  // cause.
  static const base::Error e = base::Error::New("character creation rejected");
  return e;
}

std::optional<base::Error> refusal(std::string_view packet) {
  for (const auto& r : exactRefusals) {
    // The whole packet must match, so "AAE" does not hide "AAEa"; a known code with extra
    // characters falls through to the prefixes and loses its creation cause.
    if (packet != r.packet) continue;
    if (r.creation) return base::Error::WithCause(std::string(r.text), creationRejected());
    return base::Error::New(std::string(r.text));
  }
  // Must stay before the loop, where "AlE" would match it too.
  if (packet.starts_with("AlEv")) return base::Error::New("version incompatible (AlEv)");
  for (std::string_view p : serverPrefixes) {
    // Only the prefix is reported: "AlEx" gives "server rejected session (AlE)".
    if (packet.starts_with(p)) return base::Errorf("server rejected session (%s)", p);
  }
  return std::nullopt;
}

}  // namespace online
