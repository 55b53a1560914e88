// The board search on small random boards against the oracle of the
// tests (tests/support/boardoracle.h), which tries every set of values:
// the fewest values, the parts and the worst error must agree exactly;
// a circuit the search names as unmet must have no design at all; every
// answer's picks must draw on its values and meet their limits.
// A circuit the search names as unmet must name the bound that the
// oracle finds left no design.
//   Input bytes: the parts per leg, the pins, the values (a mask over
//   E12 from 100 ohms to 10 kOhm), then four bytes per circuit (its kind,
//   its figure, its limit, a bound on its legs), up to three circuits.
#include "design/board.h"

#include "boardoracle.h"
#include "boardseries.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace boardoracle;

constexpr bq LIMITS[] = {{1, 1000}, {5, 1000}, {1, 100}, {2, 100},
                         {5, 100},  {0, 1},    {1, 10},  {3, 100}};

// Each bound's values, BB_* by pairs: R1 + R2 and R1 || R2 in ohms, the
// current in amperes, about the values' own.
constexpr bq BOUNDS[3][4] = {{{500, 1}, {2'000, 1}, {5'000, 1}, {12'000, 1}},
                             {{1, 5000}, {1, 1000}, {1, 200}, {1, 50}},
                             {{50, 1}, {200, 1}, {1'000, 1}, {3'000, 1}}};

// A circuit from four input bytes: its kind, its figure, its limit, its
// bound (which, if any, and its value).
boardcircuit circuitof(const std::uint8_t *in) {
  const std::uint8_t kind = in[0];
  const std::uint8_t figure = in[1];
  const std::uint8_t limit = in[2];
  const std::uint8_t bound = in[3];
  boardcircuit c{};
  c.kind = kind % BK_COUNT;
  c.limit = LIMITS[limit % 8];
  // A figure from 1.05 to about 13.8 in steps of 1/20, or its inverse for
  // a divider's share.
  const bq f{21 + figure, 20};
  c.vin = {f.num, f.den};
  c.vout = {1, 1};
  c.vref = {1, 1};
  c.iadj = {figure % 3 == 0 ? 0 : 25, 1'000'000};
  c.gain = f;
  c.rload = {figure % 4 == 0 ? 47'000 : 0, 1};
  if (c.kind == BK_REGULATOR || c.kind == BK_ADJUSTABLE)
    c.vout = f;
  const int k = bound % 8;
  if (k < BB_COUNT)
    c.bound[k] = {true, BOUNDS[k / 2][(bound >> 3) % 4]};
  return c;
}

// Names the property that failed, then stops.
void checkat(bool ok, int line) {
  if (ok)
    return;
  std::fprintf(stderr, "board_fuzz: the check of line %d failed\n", line);
  std::abort();
}
#define check(ok) checkat((ok), __LINE__)

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  if (size < 6)
    return 0;
  const std::vector<bohm> e12 = boardseries({ES_E24, 2, 2, 4});
  boardrequest r;
  r.perleg = 1 + (data[0] & 1);
  r.alternatives = (data[0] >> 1) % 4;
  const unsigned mask = data[2] | (data[3] << 8) | ((data[4] & 1) << 16);
  for (std::size_t i = 0; i < e12.size(); ++i)
    if ((mask >> i) & 1)
      r.values.push_back(e12[i]);
  // Few values, so that the oracle's every set stays quick.
  while (r.values.size() > 9)
    r.values.pop_back();
  if ((data[1] & 3) == 1)
    r.pinned.push_back(e12[(data[1] >> 2) % e12.size()]);
  for (std::size_t at = 5; at + 4 <= size && r.circuits.size() < 3; at += 4)
    r.circuits.push_back(circuitof(data + at));
  const boardresult res = boardsolve(r);
  if (r.values.empty() || r.circuits.empty()) {
    check(res.progress.code ==
          (r.circuits.empty() ? BOARD_NOCIRCUIT : BOARD_BADREQUEST));
    return 0;
  }
  // A current bound on a gain, which has none, is the only fault here.
  const auto currentongain = [](const boardcircuit &c) {
    return (c.kind == BK_NONINVERTING || c.kind == BK_INVERTING) &&
           (c.bound[BB_CURRENTLO].set || c.bound[BB_CURRENTHI].set);
  };
  std::size_t firstbad = 0;
  while (firstbad < r.circuits.size() && !currentongain(r.circuits[firstbad]))
    ++firstbad;
  if (firstbad < r.circuits.size()) {
    check(res.progress.code == BOARD_BADCIRCUIT &&
          res.progress.circuit == static_cast<int>(firstbad) &&
          (res.progress.reason == BF_CURRENTLO ||
           res.progress.reason == BF_CURRENTHI));
    return 0;
  }
  const int most = static_cast<int>(r.pinned.size() + 4 * r.circuits.size());
  if (res.progress.code == BOARD_UNMET ||
      res.progress.code == BOARD_UNREACHABLE) {
    const auto &c = r.circuits[static_cast<std::size_t>(res.progress.circuit)];
    check(solve({c}, r.values, r.perleg, r.pinned, most).fewest < 0);
    if (res.progress.code == BOARD_UNMET) {
      // The bound named is the one that left none, as the oracle finds.
      std::vector<bohm> all = r.values;
      all.insert(all.end(), r.pinned.begin(), r.pinned.end());
      std::sort(all.begin(), all.end());
      all.erase(std::unique(all.begin(), all.end()), all.end());
      const int furthest = reach(c, all, r.perleg);
      check(res.progress.reason ==
            (furthest < 0 ? BF_NONE : BF_TOTALLO + furthest));
    }
    // The circuits before it each have a design (a pin is a value to
    // draw on, as the search takes it).
    for (int i = 0; i < res.progress.circuit; ++i)
      check(solve({r.circuits[static_cast<std::size_t>(i)]}, r.values, r.perleg,
                  r.pinned, most)
                .fewest >= 0);
    return 0;
  }
  check(res.progress.code == BOARD_DONE && res.progress.fewest);
  check(!res.answers.empty() &&
        res.answers.size() <= static_cast<std::size_t>(r.alternatives) + 1);
  const result o = solve(r.circuits, r.values, r.perleg, r.pinned, most);
  const boardanswer &a = res.answers[0];
  check(o.fewest == static_cast<int>(a.values.size()));
  check(o.parts == a.parts);
  for (const boardanswer &b : res.answers) {
    q worst{0, 1};
    int parts = 0;
    for (std::size_t c = 0; c < b.picks.size(); ++c) {
      const boardpick &p = b.picks[c];
      std::vector<bohm> v;
      leg l[2];
      for (int k = 0; k < 2; ++k) {
        for (const bohm x : {p.leg[k].a, p.leg[k].b}) {
          check(std::binary_search(b.values.begin(), b.values.end(), x));
          v.push_back(x);
        }
        l[k] = {p.leg[k].join, 2 * k, 2 * k + 1};
        check(r.perleg == 2 || p.leg[k].join == BJ_ONE);
      }
      const q f =
          figure(of(r.circuits[c]), legvalue(v, l[0]), legvalue(v, l[1]));
      const q e = cmp(f, q{1, 1}) < 0 ? q{f.d - f.n, f.d} : q{f.n - f.d, f.d};
      check(cmp(e, ofbq(r.circuits[c].limit)) <= 0);
      check(firstbroken(of(r.circuits[c]), legvalue(v, l[0]),
                        legvalue(v, l[1])) == BB_COUNT);
      if (cmp(e, worst) > 0)
        worst = e;
      parts += p.parts;
    }
    check(parts == b.parts);
    for (const bohm p : r.pinned)
      check(std::binary_search(b.values.begin(), b.values.end(), p));
    if (&b == &a)
      check(cmp(worst, o.worst) == 0);
  }
  return 0;
}
