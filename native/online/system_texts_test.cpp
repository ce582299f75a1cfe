/*
 * Feeds literal packets to legacySystemText and noticeKind and compares the answers with tables of
 * expected text and kind. An empty expected text means that the packet yields no sentence. Many
 * accepted forms stand beside near misses that differ in one detail, so a loosened or tightened
 * parse shows up as a single failing row.
 */
#include <gtest/gtest.h>

#include "native/online/catalogue.h"

namespace online {
namespace {

// Several notices can share one packet, parted by bars: in "Im094;|95;|0103;" the later ids omit
// "Im", and 95 reads the same as 095. The unknown "zz" is skipped without losing its neighbours,
// and the sentences are joined by a space. Dates arrive as year, month, day, hour, minute and are
// padded, so 2024~3~7~9~5~x reads 07/03/2024 à 09:05. The 29th of February passes for 2024 but not
// for 2023.
TEST(SystemTexts, BuiltInTextsWithoutACatalogue) {
  struct {
    std::string packet, text;
  } cases[] = {
      {"SUE", "Impossible de modifier ce sort."},
      {"EREo", "Action annulée pour cause de surcharge..."},
      {"Im06", "Position sauvegardée."},
      {"Im06;", "Position sauvegardée."},
      {"Im094;", "L’équipe accepte de nouveau tous les groupes."},
      {"Im094", ""},
      {"Im094;|095;", "L’équipe accepte de nouveau tous les groupes. L’équipe est verrouillée."},
      {"Im094;|95;|0103;",
       "L’équipe accepte de nouveau tous les groupes. L’équipe est verrouillée. "
       "Votre équipe demande de l’aide."},
      {"Im094;|zz;|096;", "L’équipe accepte de nouveau tous les groupes. L’équipe est déverrouillée."},
      {"M01|", "Déconnexion pour inactivité."},
      {"M01|x", ""},
      {"M10|", "Veuillez patienter avant d’envoyer un autre message."},
      {"cs", ""},
      {"csBonjour &amp; bienvenue", "Bonjour & bienvenue"},
      {"cMEfBob", "Bob est hors ligne."},
      {"cMEf", ""},
      {"cMEiA&lt;B", "A<B ne reçoit pas vos messages privés."},
      {"cMES", "Le lien vers cet objet est invalide."},
      {"cMESx", "Le lien vers cet objet est invalide."},
      {"M018|Bob;  ", "Vous avez été déconnecté par Bob."},
      {"M018|Bob", "Vous avez été déconnecté par Bob."},
      {"M018|Mod; spam &amp; flood ", "Vous avez été déconnecté par Mod. spam & flood"},
      {"Im036;Al&amp;ice", "Al&ice rejoint le combat en spectateur."},
      {"Im036;", ""},
      {"Im0152;2024~3~7~9~5~x", "Dernière connexion le 07/03/2024 à 09:05."},
      {"Im0152;2024~3~7~9~5", ""},
      {"Im0152;2024~2~29~23~59~x", "Dernière connexion le 29/02/2024 à 23:59."},
      {"Im0152;2023~2~29~1~1~x", ""},
      {"Im0152;2024~4~31~1~1~x", ""},
      {"Im0152;2024~13~1~1~1~x", ""},
      {"Im0152;2024~1~1~24~0~x", ""},
      {"Im0152;2024~1~1~0~60~x", ""},
      {"Im0152;24~1~1~0~0~x", ""},
      {"Im0152;2024~001~1~0~0~x", ""},
      {"Im0153;anything", "Connexion établie."},
      {"Im03;42", "Vous avez appris le sort n° 42."},
      {"Im03;+42", "Vous avez appris le sort n° 42."},
      {"Im03;x", ""},
      {"Im17;7", "Impossible d’apprendre le sort n° 7."},
      {"Im020;15", "Frais bancaires : 15 ducats."},
      {"Im0115;3", "Veuillez attendre 3 s avant de réutiliser ce canal."},
      {"Im115;5min", "Arrêt du serveur dans 5 min."},
      {"Im115;5", ""},
      {"Im115;min", ""},
      {"M110|250", "Fonds insuffisants pour accéder à la banque (250 ducats)."},
      {"M110|", ""},
      {"Im09;3", "Sagesse +3"},
      {"Im011;10", "Chance +10"},
      {"Im011;-1", ""},
      {"Im014;2", "Intelligence +2"},
      {"Im0999;1", ""},
      {"Xyz", ""},
  };
  // EXPECT rather than ASSERT, so one run reports each failing row, named by its packet.
  for (const auto& c : cases) EXPECT_EQ(legacySystemText(c.packet), c.text) << c.packet;
}

// Neither "Im2x" nor "Im0x" is a complete notice, yet the digit after "Im" settles the kind. "I"
// covers input shorter than that prefix.
TEST(SystemTexts, NoticeKinds) {
  struct {
    std::string packet;
    int kind;
  } cases[] = {{"Im189;", 1}, {"M01|", 1}, {"M10|", 1}, {"Im2x", 2}, {"Im0x", 0}, {"cs", 0}, {"I", 0}};
  for (const auto& c : cases) EXPECT_EQ(noticeKind(c.packet), c.kind) << c.packet;
}

}  // namespace
}  // namespace online
