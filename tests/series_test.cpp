// The tables against independent rules, and the floor lookup.
#include "series/series.h"
#include "valfit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// Three significant digits as an integer: 1.02 -> 102.
long hundredths(double v) { return std::lround(v * 100); }

TEST(Tables, AscendingFromOneWithClosingTen) {
  for (const eseries &t : etables) {
    SCOPED_TRACE(t.label);
    EXPECT_EQ(t.values[0], 1.0);
    // The array holds count + 1 entries: the ten sits at index count, outside the series proper,
    // which is why the loop below runs to i <= count while the other tests stop before it.
    EXPECT_EQ(t.values[t.count], 10.0);
    for (int i = 1; i <= t.count; ++i)
      EXPECT_LT(t.values[i - 1], t.values[i]) << i;
  }
  EXPECT_EQ(etables[ES_E24].count, 24);
  EXPECT_EQ(etables[ES_E96].count, 96);
  EXPECT_EQ(etables[ES_MIX].count, 115);
  // A search leaves two records for each table entry, as rowsfor in runcheck.h reads them back, so
  // an array of EPAIRS has to hold twice the largest table.
  EXPECT_LE(2 * EMAX, static_cast<int>(EPAIRS));
}

TEST(Tables, EachValueIsTheDoubleNearestItsDecimalForm) {
  for (const eseries &t : etables)
    for (int i = 0; i < t.count; ++i) {
      char text[16];
      snprintf(text, sizeof text, "%.2f", t.values[i]);
      EXPECT_EQ(strtod(text, nullptr), t.values[i]) << t.label << " " << i;
    }
}

// E96 has no exception to its rule: entry i is 10^(i/96) rounded to three
// significant digits.
TEST(Tables, E96FollowsItsRule) {
  const eseries &t = etables[ES_E96];
  // For example i = 67 gives 10^(67/96) = 4.988, which rounds to 499.
  for (int i = 0; i < 96; ++i)
    EXPECT_EQ(hundredths(t.values[i]),
              std::lround(std::pow(10.0, i / 96.0) * 100))
        << i;
}

TEST(Tables, E24IsTheIecSeries) {
  const long iec[] = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                      33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
  const eseries &t = etables[ES_E24];
  for (int i = 0; i < 24; ++i)
    EXPECT_EQ(std::lround(t.values[i] * 10), iec[i]) << i;
}

TEST(Tables, MixIsTheUnionOfE24AndE96PlusFive) {
  // 24 + 96 entries less the six found in both (100, 110, 130, 150, 200, 750), plus 500, make the
  // 115 of the table.
  std::set<long> want{500};
  for (int s : {ES_E24, ES_E96})
    for (int i = 0; i < etables[s].count; ++i)
      want.insert(hundredths(etables[s].values[i]));
  const eseries &t = etables[ES_MIX];
  std::vector<long> got;
  for (int i = 0; i < t.count; ++i)
    got.push_back(hundredths(t.values[i]));
  // The set is sorted and free of duplicates, so equality also proves the table's order and that
  // no shared value is listed twice.
  EXPECT_EQ(got, std::vector<long>(want.begin(), want.end()));
}

// Whole numbers (ten times the value for E24, a hundred times for the
// others), 12 or 15 a line, each line indented by two spaces.
TEST(Tables, ListingsFollowFromTheValues) {
  struct rule {
    int table;
    int factor;
    int perline;
  };
  for (rule r :
       {rule{ES_E24, 10, 12}, rule{ES_E96, 100, 12}, rule{ES_MIX, 100, 15}}) {
    const eseries &t = etables[r.table];
    std::string want;
    for (int i = 0; i < t.count; ++i) {
      if (i % r.perline == 0)
        want += "  ";
      want += std::to_string(std::lround(t.values[i] * r.factor));
      // This must be tested before the line's end: entry 23 of E24 is both the last and the
      // twelfth on its line, and takes no comma.
      if (i == t.count - 1)
        want += "\n";
      else if (i % r.perline == r.perline - 1)
        want += ",\n";
      else
        want += ", ";
    }
    EXPECT_EQ(t.listing, want) << t.label;
  }
}

// The windows are written out as doubles; they are what pow gives.
TEST(Tables, WindowsAreWhatPowGives) {
  for (const eseries &t : etables) {
    // The comparison is exact, with no tolerance. The windows are fractions, not percent: for E24
    // the first is 10^0.0125 - 1, about 0.0292.
    EXPECT_EQ(t.window[0], std::pow(10.0, 0.3 / t.count) - 1) << t.label;
    EXPECT_EQ(t.window[1], std::pow(10.0, 0.4 / t.count) - 1) << t.label;
  }
}

TEST(Selection, MixOverE96OverE24) {
  EXPECT_EQ(eselect(0), &etables[ES_E24]);
  EXPECT_EQ(eselect(OPT_E96), &etables[ES_E96]);
  EXPECT_EQ(eselect(OPT_MIX), &etables[ES_MIX]);
  EXPECT_EQ(eselect(OPT_E96 | OPT_MIX), &etables[ES_MIX]);
}

// Below 1 the answer is -1, and from 10 upward it is count, the closing ten's index; callers must
// expect both. The nextafter rows show that the comparison has no tolerance.
TEST(Floor, FindsTheLastEntryNotAbove) {
  struct row {
    unsigned flags;
    double x;
    int want;
  };
  const row rows[] = {
      {0, 1.0, 0},
      {0, 9.99, 23},
      {0, 10.0, 24},
      {0, 4.7, 16},
      {0, std::nextafter(4.7, 0.0), 15},
      {0, std::nextafter(1.0, 0.0), -1},
      {0, 0.0, -1},
      {OPT_E96, 10.0, 96},
      {OPT_E96, 5.0, 67}, // 4.99
      {OPT_MIX, 5.0, 80}, // 5.00 itself
      {OPT_MIX, 10.0, 115},
      {OPT_MIX, 1e300, 115},
  };
  for (const row &r : rows) {
    EXPECT_EQ(efloor(eselect(r.flags), r.x), r.want) << r.x;
  }
  // Ties the bare indexes 80 and 67 in the rows above to the values they stand for.
  EXPECT_EQ(etables[ES_MIX].values[80], 5.0);
  EXPECT_EQ(etables[ES_E96].values[67], 4.99);
}

} // namespace
