// The report's own conversions against snprintf with the same formats:
// exhaustively for the values of three significant digits a report can
// show as num, den or mul; over ten million values weighted toward
// halfway cases for the general conversions.
#include "approx/approx.h"
#include "report/digits.h"
#include "report/numfmt.h"
#include "series/series.h"
#include "valfit.h"
#include "xreal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct xorshift {
  unsigned long long s = 88172645463325252ull;
  unsigned long long next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
  }
};

// How many values the general conversions are checked on: ten million
// unless VALFIT_NUMFMT_VALUES says otherwise (the emulated and sanitized
// runs take fewer).
long valuecount() {
  const char *n = getenv("VALFIT_NUMFMT_VALUES");
  return n != nullptr ? atol(n) : 10000000;
}

// A value from one of the kinds below, by turns: random across the
// decades a report prints, next to a decimal halfway point at one of the
// precisions used, or a binary fraction that lands exactly on one.
double value(xorshift &r, long i) {
  const int kind = static_cast<int>(i % 4);
  const unsigned long long u = r.next();
  if (kind == 0) {
    const double mant = static_cast<double>(u >> 11) / 9007199254740992.0;
    return std::ldexp(1 + mant, static_cast<int>(u % 80) - 40);
  }
  if (kind == 3) // n / 2^j: exact ties for %f and %g alike
    return std::ldexp(static_cast<double>(u >> (24 + u % 24)),
                      -static_cast<int>(u % 40));
  // (D + 1/2) * 10^x for D of 4, 5 or 6 digits, then a step either way.
  const int digits = 4 + static_cast<int>(u % 3);
  const long long d =
      static_cast<long long>(std::pow(10, digits - 1)) +
      static_cast<long long>((u >> 8) % static_cast<unsigned long long>(
                                            9 * std::pow(10, digits - 1)));
  char text[48];
  snprintf(text, sizeof text, "%lld5e%d", d,
           static_cast<int>(u >> 40) % 22 - 16);
  const double x = strtod(text, nullptr);
  const int step = static_cast<int>((u >> 50) % 3);
  return step == 0 ? x : std::nextafter(x, step == 1 ? 0.0 : 1e308);
}

struct checker {
  int mismatches = 0;
  char want[512];
  char got[512];
  void check(const char *format, double v, int n, const char *end) {
    if (n < 0 || (static_cast<size_t>(end - got) == strlen(want) &&
                  memcmp(want, got, strlen(want)) == 0))
      return;
    if (mismatches++ < 10)
      ADD_FAILURE() << format << " of " << v << ": want \"" << want
                    << "\", got \""
                    << std::string(static_cast<const char *>(got), end) << "\"";
  }
};

TEST(NumFmt, GeneralMatchesPrintf) {
  xorshift r;
  checker c;
  const long count = valuecount();
  for (long i = 0; i < count; ++i) {
    const double x = value(r, i);
    const double v = (i & 16) != 0 ? -x : x;
    for (int prec : {5, 6}) {
      const int n = snprintf(c.want, sizeof c.want, "%.*g", prec, v);
      c.check(prec == 5 ? "%.5g" : "%.6g", v, n, fmtg(numdest(c.got), v, prec));
    }
  }
  EXPECT_EQ(c.mismatches, 0);
}

// For "%+.Nf": random magnitudes, exact ties (odd / 2^(N+1) is D + 1/2
// at N decimals) and the doubles next to decimal midpoints at N decimals.
double fixedvalue(xorshift &r, long i, int decimals) {
  const unsigned long long u = r.next();
  switch (i % 3) {
  case 0:
    return std::ldexp(value(r, i), -static_cast<int>(u % 24));
  case 1:
    return std::ldexp(static_cast<double>((u >> (12 + u % 40)) | 1),
                      -(decimals + 1));
  default: {
    char text[48];
    snprintf(text, sizeof text, "%llu5e-%d", (u >> 8) % 100000000,
             decimals + 1);
    const double x = strtod(text, nullptr);
    const int step = static_cast<int>((u >> 60) % 3);
    return step == 0 ? x : std::nextafter(x, step == 1 ? 0.0 : 1e308);
  }
  }
}

TEST(NumFmt, FixedWithSignMatchesPrintf) {
  xorshift r;
  checker c;
  const long count = valuecount();
  for (long i = 0; i < count; ++i) {
    // Errors in percent: a report shows them below 4 in magnitude, but
    // every size is checked.
    for (int prec : {4, 6}) {
      const double x = fixedvalue(r, i, prec);
      const double v = (i & 16) != 0 ? -x : x;
      const int n = snprintf(c.want, sizeof c.want, "%+.*f", prec, v);
      c.check(prec == 4 ? "%+.4f" : "%+.6f", v, n,
              fmtfplus(numdest(c.got), v, prec));
    }
  }
  EXPECT_EQ(c.mismatches, 0);
}

TEST(NumFmt, SpecialValuesMatchPrintf) {
  checker c;
  for (double v :
       {0.0,      -0.0,           1.0,         -1.0,
        0.5,      1e-5,           9.9999995,   9.99995,
        999999.5, 0.000099999995, 1e-300,      1e300,
        5e-324,   1e-310,         123456789.0, 0.1,
        0.3,      0.125,          2.5,         1e22,
        1e-22,    HUGE_VAL,       -HUGE_VAL,   static_cast<double>(NAN)}) {
    for (int prec : {3, 5, 6}) {
      const int n = snprintf(c.want, sizeof c.want, "%.*g", prec, v);
      c.check("%.*g", v, n, fmtg(numdest(c.got), v, prec));
    }
    if (std::isfinite(v) && std::fabs(v) < 1e40)
      for (int prec : {4, 6}) {
        const int n = snprintf(c.want, sizeof c.want, "%+.*f", prec, v);
        c.check("%+.*f", v, n, fmtfplus(numdest(c.got), v, prec));
      }
  }
  EXPECT_EQ(c.mismatches, 0);
}

// Around every power of ten the conversion's exponent is decided by its
// table of the smallest doubles not below them: the doubles at and next
// to each power, in every precision, must come out as printf's.
TEST(NumFmt, EveryPowerOfTenAndItsNeighbours) {
  checker c;
  for (int k = -22; k <= 20; ++k) {
    double v = std::pow(10.0, k);
    for (int step = 0; step < 3; ++step)
      v = std::nextafter(v, 0.0);
    for (int near = 0; near < 7; ++near, v = std::nextafter(v, HUGE_VAL)) {
      for (int prec = 1; prec <= 17; ++prec) {
        const int n = snprintf(c.want, sizeof c.want, "%.*g", prec, v);
        c.check("%.*g", v, n, fmtg(numdest(c.got), v, prec));
      }
    }
  }
  EXPECT_EQ(c.mismatches, 0);
}

// Every num, den and mul a report can show: each table entry (the closing
// 10.0 included) with each decade factor a record carries, translated to
// every decade of the accepted range as the report translates it, both up
// (times the scale) and down (over it).
TEST(NumFmt, TableValuesInEveryDecadeExhaustively) {
  checker c;
  long checked = 0;
  for (int k = -8; k <= 7; ++k) {
    char text[16];
    snprintf(text, sizeof text, "1e%d", k);
    const decade d = reduce(strtod(text, nullptr));
    ASSERT_EQ(d.k, k);
    const xreal s = d.scale;
    for (const eseries &t : etables)
      for (int i = 0; i <= t.count; ++i)
        for (double f : {1.0, 10.0, 0.1}) {
          const xreal a = tox(t.values[i]) * tox(f);
          const double plain = todouble(a);
          const deci digits = decimalof(plain);
          const struct {
            double v;
            int shift;
          } shown[] = {{plain, 0}, {todouble(a * s), k}, {todouble(a / s), -k}};
          for (const auto &sh : shown) {
            const deci dv{digits.digits, digits.exp + sh.shift};
            int n = snprintf(c.want, sizeof c.want, "%g", sh.v);
            c.check("%g", sh.v, n, fmtdeci(numdest(c.got), dv, 6));
            n = snprintf(c.want, sizeof c.want, "%3.3g", sh.v);
            c.check("%3.3g", sh.v, n, fmt3deci(numdest(c.got), dv));
            ++checked;
          }
        }
  }
  EXPECT_EQ(c.mismatches, 0);
  EXPECT_EQ(checked, 16L * 3 * 3 * (25 + 97 + 116));
}

// Every conversion of up to eight digits is written from these: every
// number below 10^8 against a counter kept in decimal (a stride through
// them where VALFIT_NUMFMT_VALUES asks for fewer).
TEST(NumFmt, EightDigitsOfEveryNumberBelowTenToTheEighth) {
  constexpr uint32_t end = 100000000;
  const long wanted = valuecount();
  const uint32_t stride =
      wanted >= 10000000 ? 1 : static_cast<uint32_t>(end / wanted);
  char want[9] = "00000000";
  char got[8];
  int mismatches = 0;
  for (uint32_t d = 0; d < end; d += stride) {
    if (stride != 1)
      snprintf(want, sizeof want, "%08u", d);
    eightdigits(got, d);
    if (memcmp(got, want, 8) != 0 && mismatches++ < 10)
      ADD_FAILURE() << d << ": " << std::string(got, 8);
    if (stride == 1)
      for (int i = 7; i >= 0 && ++want[i] > '9'; --i)
        want[i] = '0';
  }
  EXPECT_EQ(mismatches, 0);
}

// What a row cursor's type cannot count it checks as the run goes: a row
// starts only where its room is there, and a text known only at run time
// may be no longer than it was counted. Either fault stops the run. The
// writes the compiler counts are checked where the row is written (the
// tests row-bound-fits and row-bound-overlong).
TEST(RowCursorDeathTest, WhatRunsPastTheRoomStopsTheRun) {
  char block[80];
  const char *const end = block + sizeof block;
  EXPECT_EQ(rowcursor<64>(block + 16, end).text<4>("four").end(), block + 20);
  EXPECT_DEATH(rowcursor<64>(block + 17, end), "");
  EXPECT_DEATH(rowcursor<64>(block, end).text<3>("four"), "");
}

} // namespace
