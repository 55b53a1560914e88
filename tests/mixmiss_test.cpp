// How often the command line's never-step-up search costs the mix its
// closest pair: over a fixed draw of values, its first row against the
// closest ratio of two mix values the design search finds, every pair
// tried. The manual's NOTES quote the count; this checks the quote.
#include "approx/approx.h"
#include "approx/search.h"
#include "design/design.h"
#include "valfit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

struct misses {
  int count = 0;
  double worst = 0; // the first row's error over the closest pair's
};

// 1,000 values drawn log-uniformly from 1 to 10, each as a decimal of
// six figures, as a person would type it.
misses mixmisses() {
  std::mt19937_64 draw(20240802);
  misses out;
  for (int n = 0; n < 1000;) {
    const double u = static_cast<double>(draw() >> 11) * 0x1p-53;
    const auto digits = std::llround(std::pow(10.0, u) * 1e5);
    if (digits >= 1'000'000)
      continue;
    ++n;
    const double value = static_cast<double>(digits) / 1e5;
    epair rec[EPAIRS];
    search(plan(OPT_MIX, value), rec);
    designrequest r = designdefaults(DC_INVERTING);
    r.series = VS_MIX;
    r.low = 0;
    r.high = 3;
    r.gain = {digits, -5};
    r.rows = 1;
    const designresult best = design(r);
    const double first = std::fabs(rec[0].relerr);
    const double closest = std::fabs(best.rows.at(0).error);
    // The two errors are of one ratio where the first row is the closest
    // pair (or one as close): within their roundings of each other.
    if (first > closest * (1 + 1e-9) + 1e-15) {
      ++out.count;
      if (closest > 0)
        out.worst = std::max(out.worst, first / closest);
    }
  }
  return out;
}

TEST(MixMisses, TheManualQuotesTheCount) {
  const misses m = mixmisses();
  std::ifstream in(VALFIT_MANUAL);
  std::stringstream text;
  text << in.rdbuf();
  const std::string quote = "for " + std::to_string(m.count) + " of 1,000";
  EXPECT_NE(text.str().find(quote), std::string::npos)
      << "the manual does not say \"" << quote << "\"";
  const std::string worst =
      "up to " + std::to_string(static_cast<long>(m.worst)) + " times";
  EXPECT_NE(text.str().find(worst), std::string::npos)
      << "the manual does not say \"" << worst << "\"";
  // The count is of real misses: some, and not every value.
  EXPECT_GT(m.count, 0);
  EXPECT_LT(m.count, 1000);
}

} // namespace
