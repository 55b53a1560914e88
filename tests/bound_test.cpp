// The end-to-end table's values with a record exactly on the window's
// bound stay bound cases: a change in the arithmetic that moved such an
// error by one unit in the last place would leave their rows passing, as
// a record just outside the window shows no row either.
#include "approx/approx.h"
#include "approx/search.h"
#include "valfit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct boundcase {
  double value;
  unsigned flags;
  int next; // the row the record would be, where the loop stops at it
};

// The rows of e2e_cases.inc named bound_..., and
// record_on_the_window_bound_not_shown.
const boundcase cases[] = {
    {1.5474074784376133, 0, 0},
    {5.3933936204728044, OPT_ALL, 19},
    {1.7322311275165596, OPT_ALL, 0},
    {2.5650977921635603, OPT_PROD, 0},
    {4.4662692571135292, OPT_PROD | OPT_ALL, 16},
    {1.8893411431574141, OPT_E96, 0},
    {3.5315288593044132, OPT_E96 | OPT_ALL, 55},
    {2.0804757842163624, OPT_E96 | OPT_PROD, 0},
    {1.93263109623355, OPT_E96 | OPT_PROD | OPT_ALL, 0},
    {2.1371242104982588, OPT_MIX, 0},
    {1.4977602079793502, OPT_MIX | OPT_ALL, 0},
    {8.5263698468355518, OPT_MIX | OPT_PROD, 0},
    {1.5545806149705415, OPT_MIX | OPT_PROD | OPT_ALL, 43},
};

TEST(WindowBound, EndToEndValuesHoldARecordOnIt) {
  for (const boundcase &c : cases) {
    const reportplan p = plan(c.flags, c.value);
    epair rec[EPAIRS];
    search(p, rec, p.window);
    const int n = 2 * p.table->count;
    int inside = 0;
    while (inside < n && std::fabs(rec[inside].relerr) < p.window)
      ++inside;
    int on = 0;
    for (int r = inside; r < n; ++r)
      on += std::fabs(rec[r].relerr) == p.window ? 1 : 0;
    EXPECT_GT(on, 0) << c.value;
    if (c.next != 0) {
      EXPECT_EQ(inside + 1, c.next) << c.value;
      EXPECT_EQ(std::fabs(rec[inside].relerr), p.window) << c.value;
    }
  }
}

} // namespace
