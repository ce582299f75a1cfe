/*
 * Checks CanDestroy with a table that sits on both sides of its limits: super types 13 and 21
 * around the refused ones, templates 7132 and 7136 around those allowed under 18.
 */
#include "internal/itemrules/itemrules.h"

#include <gtest/gtest.h>

namespace itemrules {
namespace {

TEST(CanDestroy, BySuperTypeAndTemplate) {
  struct tc {
    int64_t tmpl;
    int64_t super;
    bool want;
  };
  const tc cases[] = {
      {0, 6, false},    {-3, 6, false},   {12, 0, false},    {12, -1, false},   {12, 1, true},   {12, 6, true},
      {12, 13, true},   {12, 14, false},  {12, 15, false},   {12, 16, false},   {12, 17, false}, {7133, 18, true},
      {7134, 18, true}, {7135, 18, true}, {7136, 18, false}, {7132, 18, false}, {12, 18, false}, {7134, 19, false},
      {12, 20, false},  {12, 21, true},   {12, 99, true},
  };
  // Streams both ids so that a failing row can be identified.
  for (const tc& c : cases) EXPECT_EQ(CanDestroy(c.tmpl, c.super), c.want) << c.tmpl << " " << c.super;
}

}  // namespace
}  // namespace itemrules
