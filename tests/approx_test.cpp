// Decade reduction, the searches' coverage of their records, and the sort.
#include "approx/approx.h"
#include "approx/search.h"
#include "series/series.h"
#include "valfit.h"
#include "xreal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Reduce, ScaleAndNormalisedValue) {
  struct row {
    double value;
    double scale;
    double l;
  };
  const row rows[] = {
      {47, 10, 4.7},
      {0.268, 0.1, 2.68},
      {3.1623, 1, 3.1623},
      {1000, 1000, 1},
      {99999999, 1e7, 9.9999999},
      {0.3, 0.1, 3}, // exact: divided by the extended power
      {0.7, 0.1, 7},
      {0.0033, 0.001, 3.3},
  };
  for (const row &r : rows) {
    const decade d = reduce(r.value);
    EXPECT_EQ(todouble(d.scale), r.scale) << r.value;
    EXPECT_EQ(d.l, r.l) << r.value;
  }
}

// The decade comes from a table, not from the platform's log10; here it
// must agree with log10 around every power of ten and across the range.
TEST(Reduce, DecadeAgreesWithLog10) {
  int mismatches = 0;
  const auto check = [&mismatches](double v) {
    const double k = std::floor(std::log10(v));
    if (k >= -8 && k <= 8 && decadeof(v) != static_cast<int>(k) &&
        mismatches++ < 5)
      ADD_FAILURE() << "decade of " << v;
  };
  for (int k = -8; k <= 8; ++k) {
    double up = std::pow(10.0, k);
    double down = up;
    for (int i = 0; i < 4096; ++i) {
      check(up);
      check(down);
      up = std::nextafter(up, 1e300);
      down = std::nextafter(down, 0.0);
    }
  }
  for (double v = 1.0000001e-8; v < 1e8; v *= 1.0001)
    check(v);
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(decadeof(std::nextafter(1000.0, 0.0)), 3);
}

TEST(Reduce, StartIndexAtThreeTenths) {
  EXPECT_EQ(efloor(eselect(0), reduce(0.3).l), 11);
  EXPECT_EQ(efloor(eselect(0), reduce(0.7).l), 20);
  // Dividing by the stored scale instead lands just below 3.
  const double stored = todouble(reduce(0.3).scale);
  EXPECT_EQ(efloor(eselect(0), todouble(tox(0.3) / tox(stored))), 10);
}

TEST(Reduce, JustBelowAPowerOfTenStartsBelowTheTable) {
  const decade d = reduce(std::nextafter(1000.0, 0.0));
  EXPECT_EQ(todouble(d.scale), 1000);
  EXPECT_LT(d.l, 1);
  EXPECT_EQ(efloor(eselect(0), d.l), -1);
}

TEST(Reduce, StaysInsideTheDecadeAcrossTheRange) {
  for (int k = -8; k < 8; ++k) {
    const double p = std::pow(10.0, k);
    for (double v : {std::nextafter(p, 0.0), p, std::nextafter(p, 1e9)}) {
      if (!(v > 1e-8 && v < 1e8))
        continue;
      const decade d = reduce(v);
      EXPECT_GT(d.l, 1 - 1e-15) << v; // a few ulps below 1 at most
      EXPECT_LT(d.l, 10.0) << v;
    }
  }
}

// Every record is written, whatever the start index, in both searches and
// every table.
TEST(Search, FillsEveryRecord) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (unsigned table : {0u, unsigned{OPT_E96}, unsigned{OPT_MIX}})
    for (unsigned mode : {0u, unsigned{OPT_PROD}})
      for (double l : {std::nextafter(1.0, 0.0), 1.0, 3.1623, 9.99,
                       std::nextafter(10.0, 0.0)}) {
        reportplan p = plan(table | mode, 1.0);
        p.place.l = l;
        epair rec[EPAIRS];
        for (epair &e : rec)
          e = {nan, nan, nan};
        const int n = p.table->count;
        search(p, rec);
        for (int i = 0; i < 2 * n; ++i) {
          EXPECT_FALSE(std::isnan(rec[i].relerr)) << l << " " << i;
          EXPECT_GT(rec[i].a, 0) << l << " " << i;
          EXPECT_GE(rec[i].b, 1) << l << " " << i;
          EXPECT_LE(rec[i].b, 10) << l << " " << i;
        }
        for (int i = 1; i < 2 * n; ++i)
          EXPECT_LE(std::fabs(rec[i - 1].relerr), std::fabs(rec[i].relerr));
        EXPECT_TRUE(std::isnan(rec[2 * n].relerr));
      }
}

// In extended precision 2.7 / 1.8 lies a hair above 1.5, so the search
// steps past it and it becomes the upper candidate.
TEST(Search, ExtendedPrecisionTies) {
  epair rec[EPAIRS];
  const eseries *t = &etables[ES_E24];
  e24e96(t, 1.5, efloor(t, 1.5), rec);
  EXPECT_EQ(rec[2 * 6 + 1].a, 2.7);
  EXPECT_GT(rec[2 * 6 + 1].relerr, 0);
  EXPECT_LT(rec[2 * 6 + 1].relerr, 1e-15);
  EXPECT_EQ(2.7 / 1.8 / 1.5 - 1, 0.0); // what doubles alone would give
  e24e96(t, 2.0, efloor(t, 2.0), rec);
  EXPECT_EQ(rec[2 * 6].relerr, 0.0); // 3.6 / 1.8, exact
  EXPECT_EQ(rec[2 * 6].a, 3.6);
}

TEST(Search, ProductWrapsOnceWithATenth) {
  epair rec[EPAIRS];
  eprod(&etables[ES_E24], 4.7, 16, rec);
  EXPECT_EQ(rec[0].relerr, 0.0);  // 1.0 * 4.7
  EXPECT_EQ(rec[32].relerr, 0.0); // 4.7 * 1.0
  EXPECT_EQ(rec[34].a, todouble(tox(5.1) * tox(0.1)));
  EXPECT_EQ(rec[34].b, 9.1);
  EXPECT_EQ(rec[35].b, 10.0); // the closing entry as second factor
}

TEST(Sort, OrdersByMagnitudeOfError) {
  epair rec[] = {{0.5, 1, 1}, {-0.1, 2, 2}, {0.0, 3, 3}, {-0.7, 4, 4},
                 {0.1, 5, 5}, {-0.0, 6, 6}, {0.3, 7, 7}};
  const int n = sizeof rec / sizeof rec[0];
  esort(rec, n);
  const double want[] = {0.0, 0.0, 0.1, 0.1, 0.3, 0.5, 0.7};
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(std::fabs(rec[i].relerr), want[i]) << i;
    sum += rec[i].a;
  }
  EXPECT_EQ(sum, 28); // a permutation
  EXPECT_EQ(relcmp(&rec[0], &rec[1]), 0);
  EXPECT_EQ(relcmp(&rec[2], &rec[6]), -1);
  EXPECT_EQ(relcmp(&rec[6], &rec[2]), 1);
}

// Equal errors, whatever their sign, stay in the order of their places, so
// that every C++ library's sort prints the same rows.
TEST(Sort, EqualErrorsKeepTheirPlaces) {
  epair rec[2 * EMAX];
  const int n = 2 * EMAX;
  for (int i = 0; i < n; ++i)
    rec[i] = {(i % 3 == 0 ? -0.25 : 0.25) * (i % 2), static_cast<double>(i), 0};
  esort(rec, n);
  for (int i = 1; i < n; ++i) {
    if (std::fabs(rec[i - 1].relerr) == std::fabs(rec[i].relerr)) {
      ASSERT_LT(rec[i - 1].a, rec[i].a) << i;
    } else {
      ASSERT_LT(std::fabs(rec[i - 1].relerr), std::fabs(rec[i].relerr)) << i;
    }
  }
}

// Within a window only the records inside are sorted, to the front, as
// a full sort would order them; the rest follow.
TEST(Sort, InsideTheWindowFirstAndInOrder) {
  unsigned seed = 777;
  epair all[2 * EMAX];
  epair part[2 * EMAX];
  const int n = 2 * EMAX;
  for (int i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    const double e = (static_cast<double>((seed >> 16) % 64) - 32) / 32;
    all[i] = part[i] = {e, static_cast<double>(i), 0};
  }
  esort(all, n);
  esort(part, n, 0.5);
  int inside = 0;
  while (inside < n && std::fabs(all[inside].relerr) < 0.5)
    ++inside;
  ASSERT_GT(inside, 0);
  ASSERT_LT(inside, n);
  for (int i = 0; i < inside; ++i)
    EXPECT_EQ(part[i].a, all[i].a) << i;
  for (int i = inside; i < n; ++i)
    EXPECT_GE(std::fabs(part[i].relerr), 0.5) << i;
}

// Random blocks of every size up to the largest, with many equal errors.
TEST(Sort, SortsEveryBlockSize) {
  unsigned seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  epair rec[EPAIRS];
  for (int n = 0; n <= 2 * EMAX; ++n) {
    double sum = 0;
    for (int i = 0; i < n; ++i) {
      const double e = (static_cast<double>(next() % 40) - 20) / 16;
      rec[i] = {e, static_cast<double>(i), 0};
      sum += i;
    }
    esort(rec, n);
    double got = 0;
    for (int i = 0; i < n; ++i) {
      got += rec[i].a;
      if (i > 0) {
        ASSERT_LE(std::fabs(rec[i - 1].relerr), std::fabs(rec[i].relerr)) << n;
      }
    }
    EXPECT_EQ(got, sum) << n;
  }
}

} // namespace
