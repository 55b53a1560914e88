// The board search against the oracle written apart from it
// (support/boardoracle.h): the fewest distinct values, the parts and the
// worst error, exactly; every answer's picks checked with the oracle's
// arithmetic; and the boards that cannot be searched named at their place.
#include "design/board.h"

#include "boardoracle.h"
#include "boardseries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr bq PCT1{1, 100};
constexpr bq PCT01{1, 1000};

boardcircuit regulator(bq vref, bq vout, bq limit) {
  boardcircuit c{};
  c.kind = BK_REGULATOR;
  c.vref = vref;
  c.vout = vout;
  c.iadj = {0, 1};
  c.limit = limit;
  return c;
}

boardcircuit divider(bq vin, bq vout, bq limit, bq rload = {0, 1}) {
  boardcircuit c{};
  c.kind = BK_DIVIDER;
  c.vin = vin;
  c.vout = vout;
  c.rload = rload;
  c.limit = limit;
  return c;
}

boardcircuit gain(int kind, bq g, bq limit) {
  boardcircuit c{};
  c.kind = kind;
  c.gain = g;
  c.limit = limit;
  return c;
}

boardcircuit adjustable(bq vref, bq vout, bq iadj, bq limit) {
  boardcircuit c = regulator(vref, vout, limit);
  c.kind = BK_ADJUSTABLE;
  c.iadj = iadj;
  return c;
}

// The circuit with bound k (BB_*) set to v.
boardcircuit bounded(boardcircuit c, int k, bq v) {
  c.bound[k] = {true, v};
  return c;
}

// The worked example: 0.6 V to 3.3, 1.8 and 1.2 V.
std::vector<boardcircuit> rails(bq limit) {
  return {regulator({6, 10}, {33, 10}, limit),
          regulator({6, 10}, {18, 10}, limit),
          regulator({6, 10}, {12, 10}, limit)};
}

boardrequest request(std::vector<boardcircuit> circuits,
                     std::vector<bohm> values, int perleg,
                     std::vector<bohm> pinned = {}, int alternatives = 3) {
  boardrequest r;
  r.circuits = std::move(circuits);
  r.values = std::move(values);
  r.perleg = perleg;
  r.pinned = std::move(pinned);
  r.alternatives = alternatives;
  return r;
}

std::vector<bohm> e24() { return boardseries({ES_E24, 1, 2, 6}); }

// A pick's two legs' resistances, by the oracle's arithmetic.
void picklegs(const boardpick &p, boardoracle::q *r1, boardoracle::q *r2) {
  using namespace boardoracle;
  std::vector<bohm> v;
  leg l[2];
  for (int k = 0; k < 2; ++k) {
    v.push_back(p.leg[k].a);
    v.push_back(p.leg[k].b);
    l[k] = {p.leg[k].join, 2 * k, 2 * k + 1};
  }
  *r1 = legvalue(v, l[0]);
  *r2 = legvalue(v, l[1]);
}

// The oracle's exact |error| of a pick, and whether it meets the limit.
boardoracle::q pickerror(const boardcircuit &c, const boardpick &p, bool *neg) {
  using namespace boardoracle;
  q r1{};
  q r2{};
  picklegs(p, &r1, &r2);
  const q f = figure(of(c), r1, r2);
  *neg = cmp(f, q{1, 1}) < 0;
  return *neg ? q{f.d - f.n, f.d} : q{f.n - f.d, f.d};
}

// Each answer is what it says: its picks draw on its values alone, meet
// their limits, add up to its parts; its values hold the pins, and each
// of them is used or pinned; the answers come in the ranking's order.
void checkanswers(const boardrequest &r, const boardresult &res) {
  using namespace boardoracle;
  int lastsize = 0;
  int lastparts = 0;
  q lastworst{0, 1};
  for (const boardanswer &a : res.answers) {
    ASSERT_EQ(a.picks.size(), r.circuits.size());
    int parts = 0;
    q worst{0, 1};
    std::vector<bohm> used = r.pinned;
    for (std::size_t c = 0; c < a.picks.size(); ++c) {
      const boardpick &p = a.picks[c];
      for (const boardleg &l : p.leg) {
        for (const bohm v : {l.a, l.b}) {
          EXPECT_TRUE(std::binary_search(a.values.begin(), a.values.end(), v));
          used.push_back(v);
        }
        if (r.perleg == 1) {
          EXPECT_EQ(l.join, BJ_ONE);
        }
      }
      bool neg = false;
      const q e = pickerror(r.circuits[c], p, &neg);
      EXPECT_LE(cmp(e, ofbq(r.circuits[c].limit)), 0) << "circuit " << c;
      q r1{};
      q r2{};
      picklegs(p, &r1, &r2);
      EXPECT_EQ(firstbroken(of(r.circuits[c]), r1, r2), BB_COUNT)
          << "circuit " << c;
      parts += p.parts;
      if (cmp(e, worst) > 0)
        worst = e;
    }
    EXPECT_EQ(parts, a.parts);
    bool neg = false;
    EXPECT_EQ(cmp(pickerror(r.circuits[static_cast<std::size_t>(a.worst)],
                            a.picks[static_cast<std::size_t>(a.worst)], &neg),
                  worst),
              0);
    for (const bohm p : r.pinned)
      EXPECT_TRUE(std::binary_search(a.values.begin(), a.values.end(), p));
    std::sort(used.begin(), used.end());
    for (const bohm v : a.values)
      EXPECT_TRUE(std::binary_search(used.begin(), used.end(), v));
    const int size = static_cast<int>(a.values.size());
    const int order = size != lastsize     ? (size < lastsize ? -1 : 1)
                      : parts != lastparts ? (parts < lastparts ? -1 : 1)
                                           : cmp(worst, lastworst);
    EXPECT_GE(order, 0) << "answers out of order";
    lastsize = size;
    lastparts = parts;
    lastworst = worst;
  }
}

struct boardcase {
  const char *name;
  boardrequest r;
  int fewest; // the oracle must agree; the figures below are the issue's
  int parts;
  double worst; // the worst error, signed, to 1e-5
  int maxsize;  // how far the oracle looks
};

void checkcase(const boardcase &k) {
  SCOPED_TRACE(k.name);
  const boardresult res = boardsolve(k.r);
  ASSERT_EQ(res.progress.code, BOARD_DONE);
  EXPECT_TRUE(res.progress.fewest);
  ASSERT_FALSE(res.answers.empty());
  const boardanswer &a = res.answers[0];
  EXPECT_EQ(static_cast<int>(a.values.size()), k.fewest);
  EXPECT_EQ(a.parts, k.parts);
  EXPECT_NEAR(a.worsterror, k.worst, 1e-5);
  EXPECT_LE(static_cast<int>(res.answers.size()), k.r.alternatives + 1);
  checkanswers(k.r, res);
  const boardoracle::result o = boardoracle::solve(
      k.r.circuits, k.r.values, k.r.perleg, k.r.pinned, k.maxsize);
  EXPECT_EQ(o.fewest, static_cast<int>(a.values.size()));
  EXPECT_EQ(o.parts, a.parts);
  bool neg = false;
  EXPECT_EQ(boardoracle::cmp(
                pickerror(k.r.circuits[static_cast<std::size_t>(a.worst)],
                          a.picks[static_cast<std::size_t>(a.worst)], &neg),
                o.worst),
            0);
  // Every answer after the first that has the fewest values ranks with
  // the oracle's sets of that size.
  if (res.answers.size() > 1 &&
      static_cast<int>(res.answers[1].values.size()) == o.fewest) {
    EXPECT_GT(o.sets, 1);
  }
}

TEST(Board, WorkedExampleOnePartPerLeg) {
  checkcase({"E24 1 %, one part per leg", request(rails(PCT1), e24(), 1), 3, 6,
             0.0060606, 3});
}

TEST(Board, WorkedExampleTwoPartsPerLeg) {
  checkcase({"E24 1 %, two parts per leg", request(rails(PCT1), e24(), 2), 2, 7,
             0.0060606, 2});
}

TEST(Board, WorkedExampleTenthPercent) {
  const boardrequest r = request(rails(PCT01), e24(), 2);
  checkcase({"E24 0.1 %, two parts per leg", r, 2, 8, 0, 2});
  // The sets of two values that tie on eight parts, every output exact.
  const boardoracle::result o =
      boardoracle::solve(r.circuits, r.values, 2, {}, 2);
  EXPECT_EQ(o.ties, 41);
}

// Of answers equal on values, parts and worst error, those nearer the
// middle of the values come first: the worked example's first set is not
// the 150 ohm one at the foot of the series, that draws ten times the
// current of the same ratios a decade up.
TEST(Board, TiesNearestTheMiddleFirst) {
  const boardrequest r = request(rails(PCT1), e24(), 1, {}, 8);
  const boardresult res = boardsolve(r);
  ASSERT_EQ(res.progress.code, BOARD_DONE);
  const auto off = [&](const boardanswer &a) {
    double sum = 0;
    for (const bohm v : a.values)
      sum += std::log(static_cast<double>(v));
    const double middle = (std::log(static_cast<double>(r.values.front())) +
                           std::log(static_cast<double>(r.values.back()))) /
                          2;
    return std::fabs(sum / static_cast<double>(a.values.size()) - middle);
  };
  const boardanswer &first = res.answers[0];
  int ties = 0;
  for (std::size_t i = 1; i < res.answers.size(); ++i) {
    const boardanswer &a = res.answers[i];
    const boardanswer &b = res.answers[i - 1];
    if (a.values.size() != first.values.size() || a.parts != first.parts ||
        std::fabs(a.worsterror) != std::fabs(first.worsterror))
      break;
    ++ties;
    EXPECT_LE(off(b), off(a) + 1e-9) << i;
  }
  EXPECT_GE(ties, 3);
  // 100 ohm to 1 Mohm: the middle is 10 k, and the first set lies about it.
  EXPECT_GE(first.values.front(), 1000000);
  EXPECT_LE(first.values.back(), 100000000);
}

TEST(Board, OtherBoards) {
  // A stock of seven values: the divider 12 V to 3.3 V needs a leg of
  // two (4.7 k over 2.2 k || 10 k, +0.83 %).
  const std::vector<bohm> stock = {1'000'000,  2'200'000,  4'700'000,
                                   10'000'000, 22'000'000, 47'000'000,
                                   100'000'000};
  const boardcase cases[] = {
      {"stock, two parts per leg",
       request({divider({12, 1}, {33, 10}, {2, 100}),
                gain(BK_NONINVERTING, {11, 1}, PCT1),
                gain(BK_INVERTING, {47, 10}, PCT1)},
               stock, 2),
       3, 8, 0.0143274, 4},
      // 100 k / 22 k (+0.83 %) and 100 k / 100 k, where 68 k / 15 k
      // (+0.61 %) and 15 k / 15 k serve unpinned.
      {"a pinned 100 k",
       request({regulator({6, 10}, {33, 10}, PCT1),
                regulator({6, 10}, {12, 10}, PCT1)},
               boardseries({ES_E24, 2, 3, 5}), 1, {100'000'000}),
       2, 4, 0.0082645, 4},
      {"the same unpinned",
       request({regulator({6, 10}, {33, 10}, PCT1),
                regulator({6, 10}, {12, 10}, PCT1)},
               boardseries({ES_E24, 2, 3, 5}), 1),
       2, 4, 0.0060606, 4},
      {"two parts per leg save a value",
       request({gain(BK_NONINVERTING, {3, 1}, PCT01),
                gain(BK_INVERTING, {5, 2}, PCT01),
                gain(BK_NONINVERTING, {11, 1}, PCT01)},
               boardseries({ES_E24, 2, 3, 5}), 2),
       2, 9, 0, 3},
      {"the same in one part per leg",
       request({gain(BK_NONINVERTING, {3, 1}, {5, 100}),
                gain(BK_INVERTING, {5, 2}, {5, 100}),
                gain(BK_NONINVERTING, {11, 1}, {5, 100})},
               boardseries({ES_E24, 2, 3, 5}), 1),
       4, 6, 0.0202020, 4},
      {"an adjustable regulator and a loaded divider",
       request({adjustable({125, 100}, {5, 1}, {50, 1'000'000}, {2, 100}),
                divider({24, 1}, {3, 1}, {2, 100}, {100'000, 1})},
               boardseries({ES_E24, 2, 2, 5}), 1),
       3, 4, 0.0082979, 4},
  };
  for (const boardcase &k : cases)
    checkcase(k);
}

TEST(Board, EachCircuitsOwnBounds) {
  // E12 from 100 ohms to 100 kOhm. Unbounded, 68 k / 15 k and 15 k / 15 k
  // serve 3.3 V and 1.2 V from two values (as in "the same unpinned").
  const auto e12 = boardseries({ES_E24, 2, 2, 5});
  const boardcircuit r33 = regulator({6, 10}, {33, 10}, PCT1);
  const boardcircuit r12 = regulator({6, 10}, {12, 10}, PCT1);
  const boardcase cases[] = {
      // At least 50 k in one pair and at most 5 k in the other: the
      // decades differ, so a third value.
      {"R1 + R2 apart",
       request({bounded(r33, BB_TOTALLO, {50'000, 1}),
                bounded(r12, BB_TOTALHI, {5'000, 1})},
               e12, 1),
       3, 4, 0.0060606, 4},
      // The feedback pairs' currents Vref / R2: 1 mA at least in one,
      // 100 uA at most in the other.
      {"the feedback pairs' currents",
       request({bounded(r33, BB_CURRENTLO, {1, 1000}),
                bounded(r12, BB_CURRENTHI, {1, 10'000})},
               e12, 1),
       3, 4, 0.0060606, 4},
      // A divider's current from Vin at most 100 uA, into a load.
      {"a divider's current",
       request({bounded(divider({12, 1}, {33, 10}, PCT1, {1'000'000, 1}),
                        BB_CURRENTHI, {1, 10'000}),
                r33},
               e12, 1),
       3, 4, 0.0082645, 4},
      // Half of 3.3 V from R1 || R2 of 1 k at most (an ADC's source),
      // beside 3.3 V from R1 + R2 of 50 k at least.
      {"a divider's Rout",
       request(
           {bounded(divider({33, 10}, {165, 100}, PCT1), BB_ROUTHI, {1'000, 1}),
            bounded(r33, BB_TOTALLO, {50'000, 1})},
           e12, 1),
       3, 4, 0.0060606, 4},
      // The adjustable's least current through R1, 3.5 mA: R1 of 357
      // ohms at most.
      {"the adjustable's least current",
       request(
           {bounded(adjustable({125, 100}, {5, 1}, {50, 1'000'000}, {2, 100}),
                    BB_CURRENTLO, {35, 10'000}),
            r12},
           e12, 1),
       2, 4, 0.0174593, 4},
  };
  for (const boardcase &k : cases) {
    checkcase(k);
    // Each bound changes the answer: without them the board ranks
    // another first.
    boardrequest u = k.r;
    for (boardcircuit &c : u.circuits)
      for (bbound &b : c.bound)
        b.set = false;
    const boardanswer a = boardsolve(u).answers.at(0);
    EXPECT_TRUE(static_cast<int>(a.values.size()) != k.fewest ||
                a.parts != k.parts || std::fabs(a.worsterror - k.worst) > 1e-5)
        << k.name;
  }
}

TEST(Board, BoundsThatLeaveNoDesignNamed) {
  const auto e12 = boardseries({ES_E24, 2, 2, 5});
  const boardcircuit r33 = regulator({6, 10}, {33, 10}, PCT1);
  struct unmet {
    const char *name;
    boardcircuit c;
    int reason;
  };
  const unmet cases[] = {
      // 5 V from 1.25 V with 5 mA through R1 at least: no R1 of 250 ohms
      // or less has an R2 within 2 %.
      {"the adjustable's least current",
       bounded(adjustable({125, 100}, {5, 1}, {50, 1'000'000}, {2, 100}),
               BB_CURRENTLO, {5, 1000}),
       BF_CURRENTLO},
      // R1 + R2 of 10 k at least leaves designs, and so does a pair
      // current of 1 mA; both together leave none: the later is named.
      {"a pair's current after its R1 + R2",
       bounded(bounded(r33, BB_TOTALLO, {10'000, 1}), BB_CURRENTLO, {1, 1000}),
       BF_CURRENTLO},
      {"R1 + R2 beyond the values", bounded(r33, BB_TOTALLO, {300'000, 1}),
       BF_TOTALLO},
      {"R1 || R2 within none of the ratio's pairs",
       bounded(bounded(divider({12, 1}, {6, 1}, PCT1), BB_ROUTLO, {1'000, 1}),
               BB_ROUTHI, {1'010, 1}),
       BF_ROUTHI},
  };
  for (const unmet &k : cases) {
    SCOPED_TRACE(k.name);
    // The circuit is named second on the board, after one that is met.
    const boardresult res = boardsolve(request({r33, k.c}, e12, 1));
    EXPECT_EQ(res.progress.code, BOARD_UNMET);
    EXPECT_EQ(res.progress.circuit, 1);
    EXPECT_EQ(res.progress.reason, k.reason);
    EXPECT_TRUE(res.answers.empty());
    EXPECT_EQ(BF_TOTALLO + boardoracle::reach(k.c, e12, 1), k.reason);
  }
  // Each bound alone of the second case leaves designs.
  EXPECT_EQ(boardoracle::reach(bounded(r33, BB_TOTALLO, {10'000, 1}), e12, 1),
            BB_COUNT);
  EXPECT_EQ(boardoracle::reach(bounded(r33, BB_CURRENTLO, {1, 1000}), e12, 1),
            BB_COUNT);
}

TEST(Board, SteppedSearchGivesTheSameAnswers) {
  // Stopped after every few steps and resumed: the same first answer as
  // the whole search in one call, and progress counted on the way.
  const boardrequest r = request(rails(PCT1), e24(), 1);
  const boardresult whole = boardsolve(r);
  boardsearch *s = boardstart(r);
  boardprogress p{};
  int calls = 0;
  do {
    p = boardstep(s, 3);
    // Answers shown before the end are real sets, and the fewest is said
    // to be proven only once it is.
    EXPECT_TRUE(!p.fewest || boardanswers(s).empty() ||
                boardanswers(s)[0].values.size() == 3);
    ++calls;
  } while (p.code == BOARD_RUNNING);
  ASSERT_EQ(p.code, BOARD_DONE);
  EXPECT_GT(calls, 2);
  EXPECT_GT(p.nodes, 0);
  const auto &answers = boardanswers(s);
  ASSERT_EQ(answers.size(), whole.answers.size());
  for (std::size_t i = 0; i < answers.size(); ++i) {
    EXPECT_EQ(answers[i].values.size(), whole.answers[i].values.size());
    EXPECT_EQ(answers[i].parts, whole.answers[i].parts);
    EXPECT_EQ(answers[i].worsterror, whole.answers[i].worsterror);
  }
  boardfree(s);
}

TEST(Board, FaultsNamedAtTheirPlace) {
  const auto code = [](const boardrequest &r, int circuit, int reason) {
    const boardresult res = boardsolve(r);
    EXPECT_EQ(res.progress.circuit, circuit);
    EXPECT_EQ(res.progress.reason, reason);
    EXPECT_TRUE(res.answers.empty());
    return res.progress.code;
  };
  const auto e3 = boardseries({ES_E24, 8, 2, 6});
  // E3 has no pair within 0.1 % of 12 V to 3.3 V: the second circuit.
  EXPECT_EQ(code(request({gain(BK_NONINVERTING, {2, 1}, PCT01),
                          divider({12, 1}, {33, 10}, PCT01)},
                         e3, 1),
                 1, BF_NONE),
            BOARD_UNMET);
  EXPECT_EQ(code(request({}, e3, 1), -1, BF_NONE), BOARD_NOCIRCUIT);
  EXPECT_EQ(code(request({divider({12, 1}, {0, 1}, PCT1)}, e3, 1), 0, BF_VOUT),
            BOARD_BADCIRCUIT);
  // A divider's output at or above its input, a regulator's at or below
  // its reference (beyond the limit), a non-inverting gain below 1; each
  // named in the board's order among the circuits that cannot be met.
  EXPECT_EQ(code(request({gain(BK_INVERTING, {22, 10}, PCT1),
                          divider({3, 1}, {5, 1}, PCT1)},
                         e3, 1),
                 1, BF_VOUT),
            BOARD_UNREACHABLE);
  EXPECT_EQ(
      code(request({regulator({6, 10}, {5, 10}, PCT1)}, e3, 1), 0, BF_VOUT),
      BOARD_UNREACHABLE);
  EXPECT_EQ(
      code(request({gain(BK_NONINVERTING, {1, 2}, PCT1)}, e3, 1), 0, BF_GAIN),
      BOARD_UNREACHABLE);
  EXPECT_EQ(code(request({gain(7, {1, 2}, PCT1)}, e3, 1), 0, BF_KIND),
            BOARD_BADCIRCUIT);
  EXPECT_EQ(code(request({gain(BK_INVERTING, {2, 1}, {-1, 100})}, e3, 1), 0,
                 BF_LIMIT),
            BOARD_BADCIRCUIT);
  // A bound's range upside down, named at its upper end; a current bound
  // on a gain, which has none; a bound that is no rational.
  const boardcircuit r33 = regulator({6, 10}, {33, 10}, PCT1);
  EXPECT_EQ(code(request({r33, bounded(bounded(r33, BB_ROUTLO, {2'000, 1}),
                                       BB_ROUTHI, {1'000, 1})},
                         e3, 1),
                 1, BF_ROUTHI),
            BOARD_BADCIRCUIT);
  EXPECT_EQ(code(request({bounded(gain(BK_NONINVERTING, {11, 1}, PCT1),
                                  BB_CURRENTHI, {1, 1000})},
                         e3, 1),
                 0, BF_CURRENTHI),
            BOARD_BADCIRCUIT);
  EXPECT_EQ(
      code(request({bounded(r33, BB_TOTALHI, {1, 0})}, e3, 1), 0, BF_TOTALHI),
      BOARD_BADCIRCUIT);
  EXPECT_EQ(
      code(request({gain(BK_INVERTING, {2, 1}, PCT1)}, e3, 3), -1, BF_NONE),
      BOARD_BADREQUEST);
  EXPECT_EQ(code(request({gain(BK_INVERTING, {2, 1}, PCT1)}, {2000, 1000}, 1),
                 -1, BF_NONE),
            BOARD_BADREQUEST);
}

TEST(Board, OracleCanFail) {
  // The oracle tells a board it can serve from one it cannot: the second
  // rail wants a ratio no single E3 pair gives within 0.1 %.
  const auto e3 = boardseries({ES_E24, 8, 2, 4});
  EXPECT_EQ(boardoracle::solve(rails(PCT01), e3, 1, {}, 3).fewest, -1);
  EXPECT_EQ(
      boardoracle::solve({regulator({6, 10}, {12, 10}, PCT01)}, e3, 1, {}, 3)
          .fewest,
      1);
}

} // namespace
