// The report's own conversions against snprintf with the same formats.
#include "numfmt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<double> values() {
  std::vector<double> v = {0.0,      -0.0,           1.0,       -1.0,
                           0.5,      1e-5,           9.9999995, 9.99995,
                           999999.5, 0.000099999995, 1e-300,    1e300,
                           5e-324,   123456789.0,    0.1,       0.3};
  // Values that sit on or next to a rounding boundary at every precision
  // the report uses, across the decades it can print.
  for (int k = -12; k <= 12; ++k)
    for (double m : {1.0, 1.5, 2.5, 4.7, 9.5, 9.95, 9.995, 9.9995, 9.99995,
                     9.999995, 1.00005, 1.000005, 3.1373, 6.8557}) {
      const double x = m * std::pow(10.0, k);
      for (double y : {x, std::nextafter(x, 0.0), std::nextafter(x, 1e308)}) {
        v.push_back(y);
        v.push_back(-y);
      }
    }
  unsigned long long s = 88172645463325252ull;
  for (int i = 0; i < 20000; ++i) {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    const double mant = static_cast<double>(s >> 11) / 9007199254740992.0;
    const int exp = static_cast<int>(s % 40) - 20;
    v.push_back((s & 1 ? -1 : 1) * std::ldexp(mant + 1, exp * 3));
  }
  return v;
}

TEST(NumFmt, MatchesPrintf) {
  char want[512];
  char got[512];
  int mismatches = 0;
  for (double v : values()) {
    auto check = [&](const char *format, int n, char *end) {
      *end = '\0';
      if (n >= 0 && strcmp(want, got) != 0 && mismatches++ < 10)
        ADD_FAILURE() << format << " of " << v << ": want \"" << want
                      << "\", got \"" << got << "\"";
    };
    for (int prec : {3, 5, 6}) {
      check("%.*g", snprintf(want, sizeof want, "%.*g", prec, v),
            fmtg(got, v, prec));
    }
    check("%3.3g", snprintf(want, sizeof want, "%3.3g", v), fmt3g(got, v));
    if (std::fabs(v) < 1e40)
      for (int prec : {4, 6}) {
        check("%+.*f", snprintf(want, sizeof want, "%+.*f", prec, v),
              fmtfplus(got, v, prec));
      }
  }
  EXPECT_EQ(mismatches, 0);
}

} // namespace
