// The design search: its series against the standard's tables written out
// apart, the worked designs, the refusals, and a table of cases over
// every circuit, series, limit and sizing against the oracle.
#include "design/design.h"
#include "design/exact.h"
#include "design/request.h"
#include "design/series.h"
#include "designoracle.h"
#include "designtables.h"
#include "series/series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

decimal dec(const char *text) {
  decimal d{};
  EXPECT_TRUE(readdecimal(text, &d)) << text;
  return d;
}
dbound bound(const char *text) { return {true, dec(text)}; }

std::string percent(double e) {
  char s[32];
  std::snprintf(s, sizeof s, "%+.4f", e * 100);
  return s;
}

// ---- the value sets -----------------------------------------------------

TEST(DesignSeries, EachIsTheStandardsTable) {
  for (int id = 0; id < VS_COUNT; ++id) {
    const vsdecade *s = vsseries(id);
    SCOPED_TRACE(s->name);
    const std::vector<short> got(s->hundredths, s->hundredths + s->count);
    const std::vector<int> want = designtables::table(id);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
      EXPECT_EQ(got[i], want[i]) << i;
  }
  EXPECT_EQ(vsseries(VS_COUNT), nullptr);
  EXPECT_EQ(vsseries(-1), nullptr);
}

// Where the standard's table is not 10^(i/N) rounded: the values a
// formula gets wrong are the table's own.
TEST(DesignSeries, DiffersFromTheRoundingFormulaWhereTheStandardDoes) {
  const auto differ = [](int id) {
    const vsdecade *s = vsseries(id);
    std::vector<int> out;
    // E24 and the series within it have two figures, the others three.
    const long unit = s->count <= 24 ? 10 : 1;
    for (int i = 0; i < s->count; ++i)
      if (unit *
              std::lround(100 / unit * std::pow(10.0, i / double(s->count))) !=
          s->hundredths[i])
        out.push_back(s->hundredths[i]);
    return out;
  };
  EXPECT_EQ(differ(VS_E24),
            (std::vector<int>{270, 300, 330, 360, 390, 430, 470, 820}));
  EXPECT_EQ(differ(VS_E192), (std::vector<int>{920}));
  EXPECT_EQ(differ(VS_E96), (std::vector<int>{}));
}

// The command line's tables are doubles of its own: each is the decimal
// the design's table holds, so both say the same values.
TEST(DesignSeries, TheCommandLinesTablesAreTheSameValues) {
  const int pairs[][2] = {{ES_E24, VS_E24}, {ES_E96, VS_E96}, {ES_MIX, VS_MIX}};
  for (const auto &[cli, vs] : pairs) {
    const eseries &t = etables[cli];
    const vsdecade *s = vsseries(vs);
    SCOPED_TRACE(s->name);
    ASSERT_EQ(t.count, s->count);
    for (int i = 0; i < t.count; ++i)
      EXPECT_EQ(t.values[i], s->hundredths[i] / 100.0) << i;
  }
}

TEST(DesignSeries, DecadesFromTheLowestToTheHighestBothIncluded) {
  const std::vector<mohm> v = vsvalues(VS_E96);
  ASSERT_EQ(v.size(), 4u * 96 + 1);
  EXPECT_EQ(v.front(), 100 * MOHM_PER_OHM);
  EXPECT_EQ(v.back(), 1'000'000 * MOHM_PER_OHM);
  EXPECT_EQ(v[1], 102 * MOHM_PER_OHM);
  const std::vector<mohm> all = vsvalues(VS_E3, {VS_LOWEST, VS_HIGHEST});
  EXPECT_EQ(all, (std::vector<mohm>{
                     1000,       2200,      4700,      10000,      22000,
                     47000,      100000,    220000,    470000,     1000000,
                     2200000,    4700000,   10000000,  22000000,   47000000,
                     100000000,  220000000, 470000000, 1000000000, 2200000000,
                     4700000000, MOHM_MOST}));
  EXPECT_TRUE(vsvalues(VS_E24, {3, 3}).empty());
  EXPECT_TRUE(vsvalues(VS_E24, {-1, 2}).empty());
  EXPECT_TRUE(vsvalues(VS_E24, {2, 8}).empty());
  EXPECT_TRUE(vsvalues(VS_COUNT).empty());
}

TEST(DesignDecimal, ReadsTypedDecimalsExactly) {
  struct {
    const char *text;
    bool ok;
    std::int64_t digits;
    int exp;
  } const cases[] = {
      {"24", true, 24, 0},
      {"1.25", true, 125, -2},
      {"50e-6", true, 5, -5},
      {"0.0625", true, 625, -4},
      {"1200", true, 12, 2},
      {"0", true, 0, 0},
      {".5", true, 5, -1},
      {"5.", true, 5, 0},
      {"1E3", true, 1, 3},
      {"123456789012", true, 123456789012, 0},
      {"1234567890123", false, 0, 0},
      {"1e13", false, 0, 0},
      {"1e-27", true, 1, -27},
      {"1e-28", false, 0, 0},
      {"-1", false, 0, 0},
      {" 1", false, 0, 0},
      {"1 ", false, 0, 0},
      {"", false, 0, 0},
      {".", false, 0, 0},
      {"1e", false, 0, 0},
      {"1.2.3", false, 0, 0},
      {"1e99999", false, 0, 0},
  };
  for (const auto &c : cases) {
    decimal d{-1, -1};
    EXPECT_EQ(readdecimal(c.text, &d), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(d.digits, c.digits) << c.text;
      EXPECT_EQ(d.exp, c.exp) << c.text;
    }
  }
}

// A figure is shown as the double nearest it: for two whole numbers a
// double holds, that is their quotient as the machine divides.
TEST(DesignExact, FiguresRoundToTheNearestDouble) {
  std::uint64_t x = 88172645463325252u; // xorshift
  for (int i = 0; i < 20000; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    const auto n = static_cast<std::int64_t>(x >> (11 + i % 40));
    const auto d =
        static_cast<std::int64_t>((x * 2654435761u) >> (11 + i % 23)) | 1;
    ASSERT_EQ(fvalue(fof(n, d)),
              static_cast<double>(n) / static_cast<double>(d))
        << n << "/" << d;
  }
  // Beyond a double's digits: 2^70 + 1 over 2^70, and a tie.
  frac big = fof(1);
  for (int i = 0; i < 70; ++i)
    big = fmul(big, fof(2));
  EXPECT_EQ(fvalue(fdiv(fadd(big, fof(1)), big)), 1.0);
  EXPECT_EQ(fvalue(fof(9007199254740993, 1)), 9007199254740992.0);
  EXPECT_EQ(fvalue(fof(-9007199254740995, 1)), -9007199254740996.0);
}

// The widest fractions the search meets, from inputs of the most digits
// at the least exponent, fit its whole numbers: a product past them would
// stop the program.
TEST(DesignExact, TheWidestFiguresFit) {
  const decimal widest{999'999'999'999, DEC_LEASTEXP};
  const decimal wider{999'999'999'998, DEC_LEASTEXP + 1};
  for (int c = 0; c < DC_COUNT; ++c) {
    designrequest r = designdefaults(c);
    r.low = VS_LOWEST;
    r.high = VS_HIGHEST;
    r.vin = wider;
    r.vout = widest;
    r.vref = widest;
    r.iadj = widest;
    r.gain = {999'999'999'999, -11};
    r.rload = widest;
    r.leakage = widest;
    const bool gains = c == DC_NONINVERTING || c == DC_INVERTING;
    if (!gains) {
      r.power = {true, widest};
      r.currentlo = {true, {1, DEC_LEASTEXP}};
      r.currenthi = {true, widest};
    }
    r.routlo = {true, widest};
    r.routhi = {true, {999'999'999'999, -6}};
    r.totallo = {true, widest};
    r.sizeby = gains ? SIZE_ROUT : SIZE_CURRENT;
    r.sizetarget = widest;
    if (c == DC_REGULATOR || c == DC_ADJUSTABLE)
      r.vout = wider;
    for (const bool third : {false, true}) {
      r.third = third;
      // Three parts over every decade would take long: a stock of the
      // extremes and between.
      const std::vector<mohm> stock = {
          1'000, 1'001, 3'333, 999'999, 4'700'000, 9'999'999'999, MOHM_MOST};
      if (third)
        r.values = {stock.data(), static_cast<int>(stock.size())};
      const designresult got = design(r);
      EXPECT_TRUE(got.code == DESIGN_OK || got.code == DESIGN_EMPTY ||
                  got.code == DESIGN_BADLIMIT || got.code == DESIGN_BADCURRENT)
          << c << " " << got.code;
    }
  }
}

// ---- the worked designs -------------------------------------------------

designrequest adjustable(int series) {
  designrequest r = designdefaults(DC_ADJUSTABLE);
  r.series = series;
  r.vref = dec("1.25");
  r.vout = dec("5");
  r.iadj = dec("50e-6");
  r.sizeby = SIZE_DECADE; // R1 from 100 ohms: R1 in 100 .. 999 ohms
  r.sizepart = 0;
  r.sizeexp = 2;
  return r;
}

designrequest adc() {
  designrequest r = designdefaults(DC_DIVIDER);
  r.vin = dec("24");
  r.vout = dec("3");
  r.routhi = bound("10000");
  r.leakage = dec("1e-6");
  r.power = bound("0.25");
  return r;
}

TEST(DesignWorked, AdjustableRegulatorRankedWithIadj) {
  struct {
    int series;
    const char *least; // the least current through R1, or none
    mohm r1, r2;
    const char *error;
  } const cases[] = {
      {VS_E24, nullptr, 510'000, 1'500'000, "+0.0294"},
      {VS_E96, nullptr, 576'000, 1'690'000, "+0.0407"},
      {VS_E24, "3.5e-3", 100'000, 300'000, "+0.3000"},
      {VS_E96, "3.5e-3", 316'000, 931'000, "-0.4139"},
  };
  for (const auto &c : cases) {
    designrequest r = adjustable(c.series);
    if (c.least)
      r.currentlo = bound(c.least);
    const designresult got = design(r);
    ASSERT_EQ(got.code, DESIGN_OK);
    ASSERT_FALSE(got.rows.empty());
    EXPECT_EQ(got.rows[0].part[0], c.r1);
    EXPECT_EQ(got.rows[0].part[1], c.r2);
    EXPECT_EQ(percent(got.rows[0].error), c.error);
    for (const designrow &row : got.rows) {
      EXPECT_LT(row.part[0], 1000 * MOHM_PER_OHM);
      if (c.least) {
        EXPECT_GE(row.current, 3.5e-3);
      }
    }
  }
  const designresult e24 = design(adjustable(VS_E24));
  EXPECT_NEAR(e24.rows[0].value, 5.001, 5e-4);
  EXPECT_NEAR(e24.rows[0].iadj, 50e-6 * 1500, 1e-15);
}

TEST(DesignWorked, AdjustableWithR1Fixed) {
  designrequest r = adjustable(VS_E24);
  r.partlo[0] = r.parthi[0] = 240'000;
  const designresult got = design(r);
  ASSERT_EQ(got.code, DESIGN_OK);
  ASSERT_GE(got.rows.size(), 2u);
  EXPECT_EQ(got.rows[0].part[1], 680'000);
  EXPECT_EQ(got.rows[1].part[1], 750'000);
  char v[2][16];
  std::snprintf(v[0], sizeof v[0], "%.4g", got.rows[0].value);
  std::snprintf(v[1], sizeof v[1], "%.4g", got.rows[1].value);
  EXPECT_STREQ(v[0], "4.826");
  EXPECT_STREQ(v[1], "5.194");
  for (const designrow &row : got.rows)
    EXPECT_EQ(row.part[0], 240'000);
}

TEST(DesignWorked, DividerIntoAnAdc) {
  const designresult got = design(adc());
  ASSERT_EQ(got.code, DESIGN_OK);
  const designrow &best = got.rows[0];
  EXPECT_EQ(best.part[0], 9'100'000);
  EXPECT_EQ(best.part[1], 1'300'000);
  EXPECT_EQ(best.error, 0.0);
  EXPECT_EQ(best.rout, 1137.5);
  EXPECT_NEAR(best.current, 2.308e-3, 5e-7);
  EXPECT_NEAR(best.power[0], 48.5e-3, 5e-5);
  EXPECT_NEAR(best.power[1], 6.92e-3, 5e-6);
  EXPECT_NEAR(best.leakage, 1.14e-3, 5e-6);
  for (const designrow &row : got.rows) {
    EXPECT_LE(row.rout, 10'000);
    EXPECT_LE(std::max(row.power[0], row.power[1]), 0.25);
  }
  // The same ratio a decade up breaks R1 || R2 <= 10 kOhm; a decade down,
  // nearest a target of 20 mA, breaks the 1/4 W rating.
  designrequest r = adc();
  r.routhi = {};
  r.sizeby = SIZE_ROUT;
  r.sizetarget = dec("11375");
  EXPECT_EQ(design(r).rows[0].part[0], 91'000'000);
  EXPECT_EQ(design(r).rows[0].rout, 11375);
  r.sizeby = SIZE_CURRENT;
  r.sizetarget = dec("0.02");
  r.power = {};
  EXPECT_EQ(design(r).rows[0].part[0], 910'000);
  EXPECT_NEAR(design(r).rows[0].power[0], 0.485, 5e-4);
  r.power = bound("0.25");
  EXPECT_EQ(design(r).rows[0].part[0], 9'100'000);
}

// A third part where no pair is close: a feedback pin from 0.6 V to
// 3.3 V in E24, at 60 uA in R2, and a divider from a stock of seven.
TEST(DesignWorked, AThirdPartWhereNoPairIsClose) {
  designrequest r{};
  designlists lists;
  ASSERT_EQ(designread("circuit=regulator vref=0.6 vout=3.3 size=current "
                       "target=60e-6 rows=200",
                       &r, &lists),
            -1);
  const designresult pairs = design(r);
  ASSERT_EQ(pairs.code, DESIGN_OK);
  EXPECT_EQ(pairs.rows[0].part[0], 68'000'000);
  EXPECT_EQ(pairs.rows[0].part[1], 15'000'000);
  EXPECT_EQ(percent(pairs.rows[0].error), "+0.6061");
  r.third = true;
  const designresult got = design(r);
  ASSERT_EQ(got.code, DESIGN_OK);
  // R1 = 45 k over 10 k, exactly; of its splits, the smaller value first.
  const struct {
    const char *exclude;
    mohm x, y;
  } splits[] = {{"", 2'000'000, 43'000'000},
                {"2000", 12'000'000, 33'000'000},
                {"2000,12000", 15'000'000, 30'000'000}};
  for (const auto &split : splits) {
    designrequest e = r;
    if (*split.exclude) {
      ASSERT_EQ(
          designread((std::string("circuit=regulator exclude=") + split.exclude)
                         .c_str(),
                     &e, &lists),
          -1);
      e.vref = r.vref;
      e.vout = r.vout;
      e.sizeby = r.sizeby;
      e.sizetarget = r.sizetarget;
      e.third = true;
    }
    const designresult split_result = design(e);
    ASSERT_FALSE(split_result.rows.empty());
    const designrow &best = split_result.rows[0];
    EXPECT_EQ(best.leg, 0);
    EXPECT_EQ(best.how, LEG_SERIES);
    EXPECT_EQ(best.values[0], split.x);
    EXPECT_EQ(best.values[1], split.y);
    EXPECT_EQ(best.part[0], 0);
    EXPECT_EQ(best.part[1], 10'000'000);
    EXPECT_EQ(best.ohms, 45'000);
    EXPECT_EQ(best.value, 3.3);
    EXPECT_EQ(best.error, 0.0);
    char band[32];
    std::snprintf(band, sizeof band, "%.4f-%.4f", best.band[0], best.band[1]);
    EXPECT_STREQ(band, "3.2465-3.3545");
    EXPECT_NEAR(best.legpower[0] + best.legpower[1], best.power[0], 1e-18);
  }
  // From the seven, R2 from 1 kOhm: 2.2 k / 1 k, then 4.7 k over
  // 2.2 k || 10 k.
  ASSERT_EQ(designread("circuit=divider vin=12 vout=3.3 size=decade "
                       "sizepart=1 sizeexp=3 rows=200 "
                       "stock=100000,1000,2200,4700,10000,22000,47000",
                       &r, &lists),
            -1);
  const designresult seven = design(r);
  ASSERT_EQ(seven.code, DESIGN_OK);
  EXPECT_EQ(seven.rows[0].part[0], 2'200'000);
  EXPECT_EQ(seven.rows[0].part[1], 1'000'000);
  EXPECT_EQ(seven.rows[0].value, 3.75);
  EXPECT_EQ(percent(seven.rows[0].error), "+13.6364");
  r.third = true;
  const designresult all = design(r);
  // Every three-part row beats the best pair; the pairs follow, as they
  // were.
  std::size_t threes = 0;
  while (threes < all.rows.size() && all.rows[threes].leg >= 0)
    ++threes;
  ASSERT_GT(threes, 0u);
  ASSERT_LT(threes, all.rows.size());
  for (std::size_t i = 0; i < threes; ++i)
    EXPECT_LT(std::fabs(all.rows[i].error), std::fabs(seven.rows[0].error));
  ASSERT_EQ(all.rows.size(),
            std::min<std::size_t>(200, threes + seven.rows.size()));
  for (std::size_t i = threes; i < all.rows.size(); ++i) {
    EXPECT_EQ(all.rows[i].leg, -1);
    EXPECT_EQ(all.rows[i].part[0], seven.rows[i - threes].part[0]);
    EXPECT_EQ(all.rows[i].part[1], seven.rows[i - threes].part[1]);
  }

  const designrow &best = all.rows[0];
  EXPECT_EQ(best.part[0], 4'700'000);
  EXPECT_EQ(best.leg, 1);
  EXPECT_EQ(best.how, LEG_PARALLEL);
  EXPECT_EQ(best.values[0], 2'200'000);
  EXPECT_EQ(best.values[1], 10'000'000);
  char shown[64];
  std::snprintf(shown, sizeof shown, "%.1f %.4f %+.2f", best.ohms, best.value,
                best.error * 100);
  EXPECT_STREQ(shown, "1803.3 3.3275 +0.83");
  // 12 V R2 / (R1 + R2) with R2 = 22 k / 12.2: 264 / 79.34, exactly.
  EXPECT_EQ(best.value, 264 / 79.34);
  // Power in each of the three: Vout^2 / 2.2 k and / 10 k in the two.
  EXPECT_NEAR(best.legpower[0], best.value * best.value / 2200, 1e-15);
  EXPECT_NEAR(best.legpower[1], best.value * best.value / 10000, 1e-15);
}

// Three parts that give what the best pair gives do not beat it: from
// 1 k and 2 k, 2 k + 2 k over 2 k is 2 k over 1 k again.
TEST(DesignWorked, AThirdPartThatTiesIsNotShown) {
  designrequest r{};
  designlists lists;
  ASSERT_EQ(
      designread("circuit=divider vin=12 vout=3.9 third=1 stock=1000,2000", &r,
                 &lists),
      -1);
  const designresult got = design(r);
  ASSERT_EQ(got.code, DESIGN_OK);
  EXPECT_EQ(got.rows[0].value, 4);
  for (const designrow &row : got.rows)
    EXPECT_EQ(row.leg, -1);
  EXPECT_EQ(designoracle::check(r, got, {1'000'000, 2'000'000}), "");
}

// A ratio is one design, shown once, at the scale the sizing picks.
TEST(DesignWorked, OneRowPerRatio) {
  designrequest r = designdefaults(DC_NONINVERTING);
  r.gain = dec("11");
  r.sizeby = SIZE_DECADE;
  r.sizepart = 1;
  r.sizeexp = 4;
  const designresult got = design(r);
  ASSERT_EQ(got.code, DESIGN_OK);
  EXPECT_EQ(got.rows[0].error, 0.0);
  EXPECT_NE(got.rows[1].error, 0.0);
  EXPECT_GE(got.rows[0].part[1], 10'000'000);
  EXPECT_LT(got.rows[0].part[1], 100'000'000);
}

// ---- refusals -----------------------------------------------------------

TEST(DesignRefusals, EachBadRequestHasItsCode) {
  struct {
    const char *what;
    void (*change)(designrequest &);
    int code;
    int limit;
  } const cases[] = {
      {"the design as asked", [](designrequest &) {}, DESIGN_OK, LIM_NONE},
      {"R1 fixed below the decades",
       [](designrequest &r) { r.partlo[0] = r.parthi[0] = 47'000; },
       DESIGN_BADFIXED, LIM_PART0},
      {"R2 fixed above them",
       [](designrequest &r) { r.partlo[1] = r.parthi[1] = 2'000'000'000; },
       DESIGN_BADFIXED, LIM_PART1},
      {"a power rating of zero", [](designrequest &r) { r.power = bound("0"); },
       DESIGN_BADPOWER, LIM_POWER},
      {"R1 || R2 below what the least parts give",
       [](designrequest &r) { r.routhi = bound("49"); }, DESIGN_BADLIMIT,
       LIM_ROUT},
      {"R1 + R2 above what the largest give",
       [](designrequest &r) { r.totallo = bound("2000001"); }, DESIGN_BADLIMIT,
       LIM_TOTAL},
      {"a current range upside down",
       [](designrequest &r) {
         r.currentlo = bound("0.002");
         r.currenthi = bound("0.001");
       },
       DESIGN_BADLIMIT, LIM_CURRENT},
      {"R2 kept to no value",
       [](designrequest &r) {
         r.partlo[1] = 1'001'000;
         r.parthi[1] = 1'009'000;
       },
       DESIGN_BADLIMIT, LIM_PART1},
      {"Vout at Vin", [](designrequest &r) { r.vout = dec("24"); },
       DESIGN_BADINPUT, LIM_NONE},
      {"a decimal of too many digits",
       [](designrequest &r) {
         r.vout = {1'234'567'890'123, -12};
       },
       DESIGN_BADNUMBER, LIM_NONE},
      {"no such circuit", [](designrequest &r) { r.circuit = DC_COUNT; },
       DESIGN_BADREQUEST, LIM_NONE},
      {"no such series", [](designrequest &r) { r.series = VS_COUNT; },
       DESIGN_BADREQUEST, LIM_NONE},
      {"no rows", [](designrequest &r) { r.rows = 0; }, DESIGN_BADREQUEST,
       LIM_NONE},
      {"a power rating no row meets",
       [](designrequest &r) {
         r.power = bound("1e-6");
         r.routhi = {};
       },
       DESIGN_EMPTY, LIM_POWER},
  };
  for (const auto &c : cases) {
    designrequest r = adc();
    c.change(r);
    const designresult got = design(r);
    EXPECT_EQ(got.code, c.code) << c.what;
    EXPECT_EQ(got.limit, c.limit) << c.what;
    EXPECT_EQ(got.rows.empty(), c.code != DESIGN_OK) << c.what;
  }
}

TEST(DesignRefusals, ALeastCurrentAboveWhatTheRegulatorsR1Allows) {
  designrequest r = adjustable(VS_E24);
  r.currentlo = bound("0.0126"); // R1 of 99.2 ohms or less: none in 100 .. 910
  EXPECT_EQ(design(r).code, DESIGN_BADCURRENT);
  r.currentlo = bound("0.01");
  r.power = bound("0.01"); // 12.5 mW in R1 at least
  EXPECT_EQ(design(r).code, DESIGN_BADCURRENT);
  r.power = bound("0.05");
  EXPECT_EQ(design(r).code, DESIGN_OK);
  EXPECT_EQ(design(r).rows[0].part[0], 100'000);
}

TEST(DesignRefusals, TheInputEachCircuitNeeds) {
  struct {
    int circuit;
    const char *field;
    const char *text;
    int names;
  } const cases[] = {
      {DC_DIVIDER, "vin", "0", DF_VIN},
      {DC_DIVIDER, "vout", "13", DF_VOUT},
      {DC_REGULATOR, "vout", "0.8", DF_VOUT},
      {DC_ADJUSTABLE, "vref", "0", DF_VREF},
      {DC_NONINVERTING, "gain", "1", DF_GAIN},
      {DC_INVERTING, "gain", "0", DF_GAIN},
  };
  for (const auto &c : cases) {
    designrequest r = designdefaults(c.circuit);
    r.vin = dec("12");
    r.vout = dec("3.3");
    r.vref = dec("0.8");
    r.gain = dec("2");
    decimal *at = std::string(c.field) == "vin"    ? &r.vin
                  : std::string(c.field) == "vout" ? &r.vout
                  : std::string(c.field) == "vref" ? &r.vref
                                                   : &r.gain;
    EXPECT_EQ(design(r).code, DESIGN_OK) << c.field;
    *at = dec(c.text);
    const designresult got = design(r);
    EXPECT_EQ(got.code, DESIGN_BADINPUT) << c.field;
    EXPECT_EQ(got.field, c.names) << c.field;
  }
}

// ---- against the oracle -------------------------------------------------

struct oraclecase {
  const char *what;
  designrequest r;
};

std::vector<oraclecase> oraclecases() {
  std::vector<oraclecase> out;
  const auto add = [&](const char *what, designrequest r) {
    out.push_back({what, r});
  };
  // Every circuit over every series, across two or three decades.
  const char *names[] = {"divider", "regulator", "adjustable", "noninverting",
                         "inverting"};
  for (int c = 0; c < DC_COUNT; ++c)
    for (int s = 0; s < VS_COUNT; ++s) {
      designrequest r = designdefaults(c);
      r.series = s;
      r.low = 2;
      // Fewer decades of the larger series keep the oracle quick.
      r.high = s >= VS_E96 ? 3 : s == VS_E48 ? 4 : 5;
      r.vin = dec("12");
      r.vout = c == DC_DIVIDER ? dec("3.3") : dec("5");
      r.vref = c == DC_ADJUSTABLE ? dec("1.25") : dec("0.8");
      r.iadj = dec("50e-6");
      r.gain = c == DC_NONINVERTING ? dec("11") : dec("4.7");
      r.rows = 12;
      add(names[c], r);
    }
  // The limits and the sizings, each on its own and together.
  designrequest d = designdefaults(DC_DIVIDER);
  d.vin = dec("12");
  d.vout = dec("3.3");
  d.high = 5;
  d.rows = 15;
  designrequest x = d;
  x.totallo = bound("20000");
  x.totalhi = bound("50000");
  add("R1 + R2", x);
  x = d;
  x.currentlo = bound("100e-6");
  x.currenthi = bound("300e-6");
  add("current at Vin", x);
  x = d;
  x.routlo = bound("2000");
  x.routhi = bound("2500");
  add("R1 || R2", x);
  x = d;
  x.power = bound("0.0625");
  add("power", x);
  x.partlo[0] = 3'000'000;
  x.parthi[0] = 30'000'000;
  add("R1's range and power", x);
  x = d;
  x.partlo[1] = x.parthi[1] = 10'000'000;
  add("R2 fixed", x);
  x = d;
  x.rload = dec("100000");
  x.leakage = dec("2e-6");
  x.series = VS_E12;
  add("loaded, leaking", x);
  x.power = bound("0.001");
  x.routhi = bound("20000");
  add("loaded, power and R1 || R2", x);
  for (int by : {SIZE_CURRENT, SIZE_TOTAL, SIZE_ROUT}) {
    x = d;
    x.sizeby = by;
    x.sizetarget = by == SIZE_CURRENT ? dec("10e-6") : dec("4700");
    add("sized by a target", x);
    x.series = VS_MIX;
    x.high = 3;
    x.totalhi = bound("4000");
    add("sized by a target within R1 + R2", x);
  }
  x = d;
  x.sizeby = SIZE_DECADE;
  x.sizepart = 0;
  x.sizeexp = 3;
  x.totallo = bound("50000");
  add("sized by R1's decade, which R1 + R2 leaves", x);
  designrequest a = adjustable(VS_E48);
  a.low = 2;
  a.high = 5;
  a.currentlo = bound("5e-3");
  a.power = bound("0.1");
  add("adjustable, least current and power", a);
  a = adjustable(VS_E96);
  a.high = 4;
  a.sizeby = SIZE_CURRENT;
  a.sizetarget = dec("0.004");
  add("adjustable sized by its current", a);
  designrequest g = designdefaults(DC_INVERTING);
  g.gain = dec("2.2");
  g.series = VS_E6;
  g.sizeby = SIZE_DECADE;
  g.sizepart = 1;
  g.sizeexp = 5;
  g.totalhi = bound("200000");
  add("an exact gain, sized beyond what R1 + R2 allows", g);
  g.partlo[1] = g.parthi[1] = 10'000'000;
  g.totalhi = {};
  g.series = VS_E192;
  g.high = 4;
  add("Rin fixed", g);
  // Power where one part is fixed and the other walked, each circuit.
  designrequest f = designdefaults(DC_REGULATOR);
  f.vref = dec("0.8");
  f.vout = dec("3.3");
  f.high = 5;
  f.partlo[1] = f.parthi[1] = 1'000'000;
  f.power = bound("0.004");
  add("feedback pin, R2 fixed, power", f);
  f.partlo[1] = f.parthi[1] = 0;
  f.partlo[0] = f.parthi[0] = 3'300'000;
  f.power = bound("0.002");
  add("feedback pin, R1 fixed, power", f);
  f = adjustable(VS_E24);
  f.high = 5;
  f.partlo[1] = f.parthi[1] = 2'200'000;
  f.power = bound("0.005");
  add("adjustable, R2 fixed, power", f);
  f = d;
  f.partlo[1] = f.parthi[1] = 1'000'000;
  f.power = bound("0.03");
  add("divider, R2 fixed, power", f);
  // Nothing left, each by another limit.
  x = d;
  x.totalhi = bound("300");
  x.routlo = bound("76");
  add("nothing: R1 || R2 after R1 + R2", x);
  x = d;
  x.power = bound("0.1");
  x.totalhi = bound("400");
  add("nothing: power after R1 + R2", x);
  a = adjustable(VS_E24);
  a.high = 4;
  a.totalhi = bound("340");
  a.currenthi = bound("0.005");
  add("nothing: current after R1 + R2", a);
  a = adjustable(VS_E24);
  a.partlo[0] = 2'000'000;
  a.parthi[0] = 5'000'000;
  add("nothing: R1 held to its decade and to 2 k .. 5 k", a);
  // A third part: every circuit over E6 and E12 across three decades,
  // then with each limit and sizing.
  for (int c = 0; c < DC_COUNT; ++c)
    for (int s : {VS_E6, VS_E12}) {
      designrequest t = designdefaults(c);
      t.series = s;
      t.low = 2;
      t.high = 5;
      t.vin = dec("12");
      t.vout = c == DC_DIVIDER ? dec("3.3") : dec("5");
      t.vref = c == DC_ADJUSTABLE ? dec("1.25") : dec("0.8");
      t.iadj = dec("50e-6");
      t.gain = c == DC_NONINVERTING ? dec("11") : dec("4.7");
      t.rows = 12;
      t.third = true;
      add(names[c], t);
    }
  designrequest t = d;
  t.series = VS_E6;
  t.third = true;
  t.rows = 20;
  x = t;
  x.totallo = bound("20000");
  x.totalhi = bound("50000");
  add("three parts: R1 + R2", x);
  x = t;
  x.currentlo = bound("100e-6");
  x.currenthi = bound("300e-6");
  x.routhi = bound("2500");
  add("three parts: current and R1 || R2", x);
  x = t;
  x.power = bound("0.004");
  x.partlo[0] = 3'000'000;
  x.parthi[0] = 30'000'000;
  add("three parts: R1's range and power", x);
  x = t;
  x.partlo[1] = x.parthi[1] = 10'000'000;
  add("three parts: R2 fixed", x);
  x = t;
  x.rload = dec("100000");
  x.leakage = dec("2e-6");
  x.power = bound("0.002");
  add("three parts: loaded, leaking, power", x);
  x = t;
  x.sizeby = SIZE_DECADE;
  x.sizepart = 1;
  x.sizeexp = 3;
  add("three parts: sized by R2's decade", x);
  x.sizeby = SIZE_CURRENT;
  x.sizetarget = dec("1e-3");
  add("three parts: sized by the current", x);
  a = adjustable(VS_E6);
  a.low = 2;
  a.high = 5;
  a.third = true;
  a.power = bound("0.02");
  add("three parts: adjustable, R1 in its decade, power", a);
  f = designdefaults(DC_REGULATOR);
  f.vref = dec("0.6");
  f.vout = dec("3.3");
  f.series = VS_E12;
  f.low = 3;
  f.high = 6;
  f.third = true;
  f.sizeby = SIZE_ROUT;
  f.sizetarget = dec("8000");
  add("three parts: feedback pin sized by R1 || R2", f);
  return out;
}

// One test a case, so that they run side by side.
class DesignOracleCase : public testing::TestWithParam<int> {};

TEST_P(DesignOracleCase, Agrees) {
  const oraclecase c = oraclecases()[static_cast<std::size_t>(GetParam())];
  SCOPED_TRACE(c.what);
  const designresult got = design(c.r);
  EXPECT_EQ(
      designoracle::check(
          c.r, got, designtables::values(c.r.series, {c.r.low, c.r.high})),
      "")
      << c.what << ", circuit " << c.r.circuit << ", series " << c.r.series;
  EXPECT_TRUE(got.code == DESIGN_OK || got.code == DESIGN_EMPTY) << got.code;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesignOracleCase,
    testing::Range(0, static_cast<int>(oraclecases().size())));

TEST(DesignOracle, TheCasesReachEveryEnd) {
  int empty[LIM_COUNT] = {};
  int ok = 0;
  for (const oraclecase &c : oraclecases()) {
    const designresult got = design(c.r);
    if (got.code == DESIGN_EMPTY)
      ++empty[got.limit];
    ok += got.code == DESIGN_OK ? 1 : 0;
  }
  EXPECT_GT(ok, 40);
  EXPECT_GT(empty[LIM_ROUT], 0);
  EXPECT_GT(empty[LIM_POWER], 0);
  EXPECT_GT(empty[LIM_CURRENT], 0);
  EXPECT_GT(empty[LIM_PART0], 0);
  // Three-part rows of each leg and each join, and asks for a third part
  // that none beats.
  int legs[2][2] = {};
  int none = 0;
  for (const oraclecase &c : oraclecases()) {
    if (!c.r.third)
      continue;
    const designresult got = design(c.r);
    int threes = 0;
    for (const designrow &row : got.rows)
      if (row.leg >= 0) {
        ++legs[row.leg][row.how];
        ++threes;
      }
    none += threes == 0 ? 1 : 0;
  }
  for (const auto &leg : legs)
    for (const int n : leg)
      EXPECT_GT(n, 0);
  EXPECT_GT(none, 0);
}

// Stocks of up to 30 values with a third part, some values excluded.
TEST(DesignOracle, AStockWithAThirdPart) {
  const std::vector<std::int64_t> e24 =
      designtables::values(VS_E24, {VS_LOWEST, VS_HIGHEST});
  for (int c = 0; c < DC_COUNT; ++c)
    for (const std::size_t count : {7u, 30u}) {
      std::vector<mohm> stock;
      for (std::size_t i = 0; stock.size() < count; i += 1 + (i * 7 + c) % 5)
        stock.push_back(e24[40 + i % (e24.size() - 40)]);
      std::sort(stock.begin(), stock.end());
      stock.erase(std::unique(stock.begin(), stock.end()), stock.end());
      designrequest r = designdefaults(c);
      r.vin = dec("12");
      r.vout = c == DC_DIVIDER ? dec("3.3") : dec("5");
      r.vref = c == DC_ADJUSTABLE ? dec("1.25") : dec("0.8");
      r.iadj = dec("50e-6");
      r.gain = dec("3.2");
      r.third = true;
      r.rows = 15;
      r.values = {stock.data(), static_cast<int>(stock.size())};
      const mohm out[] = {stock[2], stock[5], 123};
      r.exclude = {out, c % 2 == 0 ? 3 : 0};
      const designresult got = design(r);
      ASSERT_EQ(got.code, DESIGN_OK) << c;
      EXPECT_EQ(
          designoracle::check(
              r, got, std::vector<std::int64_t>(stock.begin(), stock.end())),
          "")
          << c << " " << count;
      for (const designrow &row : got.rows)
        for (const mohm v :
             {row.part[0], row.part[1], row.values[0], row.values[1]})
          EXPECT_TRUE(r.exclude.count == 0 || (v != stock[2] && v != stock[5]));
    }
}

// A set of the caller's own, as a stock list gives it: any values, each
// its own, in place of a series.
TEST(DesignOracle, AStockListInPlaceOfASeries) {
  const std::vector<mohm> stock = {1'000,     47'000,     240'000,   390'000,
                                   680'000,   750'000,    1'000'000, 2'700'000,
                                   4'990'000, 10'000'000, 33'300'000};
  for (int c = 0; c < DC_COUNT; ++c) {
    designrequest r = adjustable(VS_E24);
    r.circuit = c;
    r.sizeby = SIZE_NONE;
    r.vin = dec("12");
    r.vout = c == DC_DIVIDER ? dec("3.3") : dec("5");
    r.gain = dec("3.2");
    r.values = {stock.data(), static_cast<int>(stock.size())};
    const designresult got = design(r);
    ASSERT_EQ(got.code, DESIGN_OK) << c;
    EXPECT_EQ(
        designoracle::check(
            r, got, std::vector<std::int64_t>(stock.begin(), stock.end())),
        "")
        << c;
  }
  designrequest r = adjustable(VS_E24);
  const std::vector<mohm> unsorted = {240'000, 100'000};
  r.values = {unsorted.data(), 2};
  EXPECT_EQ(design(r).code, DESIGN_BADREQUEST);
  const std::vector<mohm> beyond = {240'000, MOHM_MOST + 1};
  r.values = {beyond.data(), 2};
  EXPECT_EQ(design(r).code, DESIGN_BADREQUEST);
}

// The check reports what it must: rows swapped, a row lost, a figure
// off, a limit misnamed.
TEST(DesignOracle, TheCheckFailsAWrongAnswer) {
  const designrequest r = adc();
  const std::vector<std::int64_t> values =
      designtables::values(VS_E24, {VS_DEFAULT_LOW, VS_DEFAULT_HIGH});
  const designresult right = design(r);
  ASSERT_EQ(designoracle::check(r, right, values), "");
  designresult wrong = right;
  std::swap(wrong.rows[1], wrong.rows[2]);
  EXPECT_NE(designoracle::check(r, wrong, values), "");
  wrong = right;
  wrong.rows.pop_back();
  EXPECT_NE(designoracle::check(r, wrong, values), "");
  wrong = right;
  wrong.rows[3].power[1] *= 1 + 1e-9;
  EXPECT_NE(designoracle::check(r, wrong, values), "");
  designrequest three = r;
  three.third = true;
  three.series = VS_E12;
  const std::vector<std::int64_t> e12 =
      designtables::values(VS_E12, {VS_DEFAULT_LOW, VS_DEFAULT_HIGH});
  const designresult threes = design(three);
  ASSERT_EQ(designoracle::check(three, threes, e12), "");
  ASSERT_GE(threes.rows[0].leg, 0);
  wrong = threes;
  wrong.rows[0].how = 1 - wrong.rows[0].how;
  EXPECT_NE(designoracle::check(three, wrong, e12), "");
  wrong = threes;
  wrong.rows[0].legpower[1] *= 1 + 1e-9;
  EXPECT_NE(designoracle::check(three, wrong, e12), "");
  wrong = threes;
  wrong.rows.erase(wrong.rows.begin());
  EXPECT_NE(designoracle::check(three, wrong, e12), "");
  designrequest none = r;
  none.power = bound("1e-6");
  designresult empty = design(none);
  ASSERT_EQ(designoracle::check(none, empty, values), "");
  empty.limit = LIM_ROUT;
  EXPECT_NE(designoracle::check(none, empty, values), "");
}

} // namespace

// ---- the page's words and numbers ---------------------------------------

namespace {

TEST(DesignWords, ReadsEachWordOrSaysWhereTheOneItCannotIs) {
  designrequest r{};
  ASSERT_EQ(designread("circuit=adjustable series=E96 vref=1.25\nvout=5 "
                       "iadj=50e-6 size=decade sizepart=0 sizeexp=2 "
                       "currentlo=3.5e-3 part1hi=1e6 rows=3 tolvref=0.01",
                       &r),
            -1);
  EXPECT_EQ(r.circuit, DC_ADJUSTABLE);
  EXPECT_EQ(r.series, VS_E96);
  EXPECT_EQ(r.rows, 3);
  EXPECT_EQ(r.parthi[1], 1'000'000'000);
  EXPECT_EQ(r.tolvref, 0.01);
  EXPECT_EQ(r.tolparts, 0.01); // the circuit's default
  const designresult got = design(r);
  ASSERT_EQ(got.rows.size(), 3u);
  EXPECT_EQ(got.rows[0].part[0], 316'000);
  EXPECT_EQ(designread("circuit=divider part0=240", &r), -1);
  EXPECT_EQ(r.partlo[0], 240'000);
  EXPECT_EQ(r.parthi[0], 240'000);
  EXPECT_EQ(designread("circuit=divider  part0=0.0001", &r), 17);
  // The lists, kept where the caller says.
  designlists lists;
  ASSERT_EQ(designread("circuit=divider third=1 stock=4700,1000,2200.5,1000 "
                       "exclude=2200.5,99",
                       &r, &lists),
            -1);
  EXPECT_TRUE(r.third);
  EXPECT_EQ(lists.stock, (std::vector<mohm>{1'000'000, 2'200'500, 4'700'000}));
  EXPECT_EQ(r.values.values, lists.stock.data());
  EXPECT_EQ(r.values.count, 3);
  EXPECT_EQ(r.exclude.count, 2);
  EXPECT_EQ(r.exclude.values[0], 2'200'500);
  EXPECT_EQ(designread("circuit=divider stock=1000", &r), 16);
  const struct {
    const char *words;
    int at;
  } lists_bad[] = {
      {"circuit=divider third=2", 16},
      {"circuit=divider stock=", 16},
      {"circuit=divider stock=1000,", 16},
      {"circuit=divider stock=1000,,2000", 16},
      {"circuit=divider stock=0.5", 16},
      {"circuit=divider exclude=1k", 16},
  };
  for (const auto &b : lists_bad)
    EXPECT_EQ(designread(b.words, &r, &lists), b.at) << b.words;
  const struct {
    const char *words;
    int at;
  } bad[] = {
      {"vout=5 circuit=divider", 0},
      {"", 0},
      {"circuit=bridge", 0},
      {"circuit=divider vout=3,3", 16},
      {"circuit=divider series=E8", 16},
      {"circuit=divider rows=many", 16},
      {"circuit=divider rows=2.5", 16},
      {"circuit=divider colour=red", 16},
      {"circuit=divider vin", 16},
      {"circuit=divider circuit=divider", 16},
      {"circuit=divider tolparts=1", 16},
      {"circuit=divider\nvin=12\tpart1lo=1.0005", 23},
  };
  for (const auto &b : bad)
    EXPECT_EQ(designread(b.words, &r), b.at) << b.words;
}

TEST(DesignWords, TheNumbersOfARowAndOfARefusal) {
  designrequest r{};
  ASSERT_EQ(designread("circuit=divider vin=24 vout=3 routhi=10000 "
                       "leakage=1e-6 power=0.25 rows=1",
                       &r),
            -1);
  const designresult got = design(r);
  double out[DESIGN_HEAD + DESIGN_ROW];
  ASSERT_EQ(designflat(got, out, DESIGN_HEAD + DESIGN_ROW),
            DESIGN_HEAD + DESIGN_ROW);
  const designrow &row = got.rows[0];
  const double want[] = {DESIGN_OK,
                         LIM_NONE,
                         DF_NONE,
                         static_cast<double>(got.pairs),
                         1,
                         9'100'000,
                         1'300'000,
                         3,
                         0,
                         3.0 / 1300,
                         10400,
                         1137.5,
                         441.0 / 9100,
                         9.0 / 1300,
                         0.0011375,
                         0,
                         row.band[0],
                         row.band[1],
                         -1, // two parts: no leg doubled
                         0,
                         0,
                         0,
                         0,
                         0,
                         0};
  for (int i = 0; i < DESIGN_HEAD + DESIGN_ROW; ++i)
    EXPECT_EQ(out[i], want[i]) << i;
  EXPECT_LT(row.band[0], 3);
  EXPECT_GT(row.band[1], 3);
  // Room for the head only: the rest is counted, not written.
  double head[DESIGN_HEAD + 1] = {0, 0, 0, 0, 0, -7};
  EXPECT_EQ(designflat(got, head, DESIGN_HEAD), DESIGN_HEAD + DESIGN_ROW);
  EXPECT_EQ(head[DESIGN_HEAD], -7);
  r.power = bound("0");
  ASSERT_EQ(designflat(design(r), out, DESIGN_HEAD), DESIGN_HEAD);
  EXPECT_EQ(out[0], DESIGN_BADPOWER);
  EXPECT_EQ(out[1], LIM_POWER);
  EXPECT_STREQ(designname(0, static_cast<int>(out[0])), "badpower");
  EXPECT_STREQ(designname(1, static_cast<int>(out[1])), "power");
  EXPECT_STREQ(designname(2, DF_VOUT), "vout");
  EXPECT_STREQ(designname(3, DC_ADJUSTABLE), "adjustable");
  EXPECT_STREQ(designname(4, VS_E192), "E192");
  EXPECT_STREQ(designname(5, SIZE_ROUT), "rout");
  EXPECT_EQ(designname(0, DESIGN_CODES), nullptr);
  EXPECT_EQ(designname(6, 0), nullptr);
}

} // namespace
