// Reports for thousands of values in every mode, each checked for what
// must hold of any report: the header, the number of rows, the order and
// window of the errors, and each row agreeing with its own pair.
#include "approx/approx.h"
#include "runcheck.h"
#include "valfit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<double> sweepvalues(const eseries &t) {
  std::vector<double> v;
  auto add = [&v](double x) {
    for (double y : {std::nextafter(x, 0.0), x, std::nextafter(x, 1e300)})
      if (y > 1e-8 && y < 1e8)
        v.push_back(y);
  };
  for (int k = -8; k <= 8; ++k)
    for (int i = 0; i <= t.count; ++i) {
      char text[32];
      snprintf(text, sizeof text, "%.2fe%d", t.values[i], k);
      add(strtod(text, nullptr));
    }
  v.push_back(1.0e-8); // the smallest accepted double
  v.push_back(std::nextafter(1e8, 0.0));
  return v;
}

// The report for value, through the program's own write loop into memory.
std::string run(unsigned flags, double value) {
  runcheck::heldout.clear();
  setsink(runcheck::holdall);
  approx(plan(flags, value));
  setsink(nullptr);
  return runcheck::heldout;
}

// Checks one report; returns the number of failures.
int check(unsigned flags, double value, const std::string &text) {
  const char *failed = runcheck::report(flags, text, value);
  if (failed == nullptr)
    return 0;
  ADD_FAILURE() << failed << " for " << value << " flags " << flags << ":\n"
                << text;
  return 1;
}

// Every table and mode; the row form changes from one value to the next,
// so each is seen across the range.
TEST(Sweep, EveryReportIsConsistent) {
  const unsigned tables[] = {0, OPT_E96, OPT_MIX};
  const unsigned forms[] = {OPT_CSV, OPT_TAB, 0};
  long reports = 0;
  for (int ti = 0; ti < ES_COUNT; ++ti) {
    const std::vector<double> values = sweepvalues(etables[ti]);
    for (unsigned extra :
         {0u, unsigned{OPT_ALL}, unsigned{OPT_PROD}, OPT_PROD | OPT_ALL}) {
      int failures = 0;
      for (double v : values) {
        const unsigned flags = tables[ti] | extra | forms[reports % 3];
        if (failures < 5)
          failures += check(flags, v, run(flags, v));
        ++reports;
      }
      EXPECT_EQ(failures, 0) << "flags " << (tables[ti] | extra);
    }
  }
  EXPECT_GT(reports, 40000);
}

} // namespace
