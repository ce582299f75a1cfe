/*
 * Follows one Captions object through two published catalogues and back to none, checking that
 * texts kept earlier never outlive their catalogue.
 */
#include "native/menus/captions.h"

#include <gtest/gtest.h>

#include "native/online/catalogue_test_support.h"

namespace menus {
namespace {

using CaptionsTest = online::CatalogueTest;

// The kept captions follow each catalogue that is published or withdrawn.
TEST_F(CaptionsTest, KeptCaptionsFollowTheCatalogue) {
  Captions c;
  EXPECT_EQ(c("CLOSE", "Fermer"), "Fermer");
  publish("CLOSE\tClore\n");
  EXPECT_EQ(c("CLOSE", "Fermer"), "Clore");
  EXPECT_EQ(c("CANCEL_SMALL", "Annuler"), "Annuler") << "a key missing from it keeps its default";
  publish("CLOSE\tQuitter<br>la page\n");
  EXPECT_EQ(c("CLOSE", "Fermer"), "Quitter\nla page");
  testkit::TempDir none;
  // Loading a directory without a catalogue succeeds and withdraws the published one, so the
  // default returns.
  ASSERT_TRUE(online::LoadMessages(none.path().string()));
  EXPECT_EQ(c("CLOSE", "Fermer"), "Fermer");
}

}  // namespace
}  // namespace menus
