// The design search. For each value of one part (the outer), the other
// part's values (the inner) are walked outwards from where the circuit's
// figure crosses what was asked: the figure is monotonic in each part, so
// along either side of the crossing the error only grows, and a side is
// left once its error is surely worse than the last row kept. Every pair
// the walks leave is therefore worse than every row shown: the search is
// complete. Doubles only decide what is surely worse, by a margin a
// thousand times their rounding; every decision near a margin, every
// limit near its bound and every order between rows is made exactly.
//
// Widths: a decimal read is below 10^13 over at most 10^27, 44 and 90
// bits; a value is below 2^34 milliohms, a doubled leg 2^68 over 2^35.
// The widest figure, a loaded divider's dissipation against the rating
// (or two errors compared, with a leg doubled), multiplies out to fewer
// than 900 bits, within the 1024 of a wide (exact.h); a product past
// that stops the program rather than answer wrongly.
#include "design/design.h"

#include "design/exact.h"
#include "design/series.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

namespace {

constexpr std::int64_t DEC_BELOW = 10'000'000'000'000; // values below 10^13
static_assert(MOHM_MOST < (std::int64_t{1} << 34));
static_assert(DEC_BELOW < (std::int64_t{1} << 44));

frac pow10frac(int e) {
  frac f = fof(1);
  const frac ten = fof(10);
  for (int i = 0; i < e; ++i)
    f = fmul(f, ten);
  for (int i = 0; i > e; --i)
    f = fdiv(f, ten);
  return f;
}

frac fdec(const decimal &d) { return fmul(fof(d.digits), pow10frac(d.exp)); }

bool decimalok(const decimal &d) {
  if (d.digits < 0 || d.exp < DEC_LEASTEXP)
    return false;
  std::int64_t v = d.digits;
  for (int e = 0; e < d.exp && v != 0; ++e) {
    if (v >= DEC_BELOW / 10)
      return false;
    v *= 10;
  }
  std::int64_t digits = 1;
  for (std::int64_t x = d.digits; x >= 10; x /= 10)
    ++digits;
  return v < DEC_BELOW && digits <= DEC_DIGITS;
}

// Sure decisions of doubles: x is above y by more than their rounding
// can explain. The figures here take a few dozen roundings at most, each
// of 2^-53 of their size.
bool surelyabove(double x, double y) {
  return x > y + 1e-12 * (1 + std::fabs(x) + std::fabs(y));
}

frac thousand() { return fof(1000); }

// The circuit as asked, exactly and as doubles.
struct ctx {
  int circuit;
  bool loaded;
  bool hasleak;
  frac vin, vref, iadj, rload, leak, want; // rload in milliohms
  double dvin, dvref, diadj, drload, dleak, dwant;
  // Whether the figure rises with part p for the other held.
  bool rises[2];
  // The limits, each end set or not, in the units of the figures below.
  bool haslo[LIM_COUNT], hashi[LIM_COUNT];
  frac lo[LIM_COUNT], hi[LIM_COUNT];
  double dlo[LIM_COUNT], dhi[LIM_COUNT];
  mohm partlo[2], parthi[2];
  int sizeby, sizepart, sizeexp;
  frac target;
  int upto; // the limits applied: LIM_PART0 .. upto
};

bool gain(const ctx &c) {
  return c.circuit == DC_NONINVERTING || c.circuit == DC_INVERTING;
}

// A design's parts: two values, or one leg (part `leg`) of two values of
// the set, `pair`, the smaller first, in series or in parallel, its part[]
// then 0; leg is -1 for two parts.
struct shape {
  mohm part[2];
  int leg;
  bool parallel;
  mohm pair[2];
};

// A leg's resistance, exactly n / d milliohms: a value, x + y, or x y /
// (x + y). A leg is never a difference, so no figure below subtracts.
struct lg {
  wide n, d;
};
wide wm(mohm x) { return wof(static_cast<std::uint64_t>(x)); }
frac fw(const wide &n, const wide &d) { return {n, d, false}; }
lg legof(const shape &s, int p) {
  if (s.leg != p)
    return {wm(s.part[p]), wof(1)};
  const mohm x = s.pair[0];
  const mohm y = s.pair[1];
  if (!s.parallel)
    return {wm(x + y), wof(1)};
  return {wmul(wm(x), wm(y)), wm(x + y)};
}
double dleg(const shape &s, int p) {
  if (s.leg != p)
    return static_cast<double>(s.part[p]);
  const auto x = static_cast<double>(s.pair[0]);
  const auto y = static_cast<double>(s.pair[1]);
  return s.parallel ? x * y / (x + y) : x + y;
}
// The leg's resistance rounded down to whole milliohms, and whether that
// is all of it: ranges and decades are whole milliohms, so these decide
// them exactly.
struct whole {
  mohm floor;
  bool exact;
};
whole wholeof(const shape &s, int p) {
  if (s.leg != p)
    return {s.part[p], true};
  const mohm x = s.pair[0];
  const mohm y = s.pair[1];
  if (!s.parallel)
    return {x + y, true};
  const u128 xy = static_cast<u128>(x) * static_cast<u128>(y);
  const u128 sum = static_cast<u128>(x) + static_cast<u128>(y);
  return {static_cast<mohm>(xy / sum), xy % sum == 0};
}

// a d_b + b d_a, the numerator of R1 + R2 over d_a d_b.
wide sumn(const lg &a, const lg &b) {
  return wadd(wmul(a.n, b.d), wmul(b.n, a.d));
}

// R2 as the divider's tap sees it, in parallel with the load, in whole
// numbers: R2' = up / over (up = n2 rn, over = n2 rd + rn d2 for R2 =
// n2 / d2 and a load RL = rn / rd; up = n2, over = d2 without one), and
// R1 + R2' = whole / (d1 over), whole = n1 over + up d1 (upd1 the last
// term). Each of the divider's figures is a product of these, never a
// difference of fractions, so that none grows wider than its factors.
struct tap {
  wide up, over, upd1, whole;
};
tap tapof(const ctx &c, const lg &a, const lg &b) {
  tap t{};
  if (c.loaded) {
    t.up = wmul(b.n, c.rload.num);
    t.over = wadd(wmul(b.n, c.rload.den), wmul(c.rload.num, b.d));
  } else {
    t.up = b.n;
    t.over = b.d;
  }
  t.upd1 = wmul(t.up, a.d);
  t.whole = wadd(wmul(a.n, t.over), t.upd1);
  return t;
}
double dlower(const ctx &c, double b) {
  return c.loaded ? b * c.drload / (b + c.drload) : b;
}

// What the circuit gives with legs a and b (milliohms).
frac figure(const ctx &c, const lg &a, const lg &b) {
  switch (c.circuit) {
  case DC_DIVIDER: {
    const tap t = tapof(c, a, b);
    return fmul(c.vin, fw(t.upd1, t.whole));
  }
  case DC_REGULATOR:
    return fmul(c.vref, fw(sumn(a, b), wmul(b.n, a.d)));
  case DC_ADJUSTABLE:
    return fadd(fmul(c.vref, fw(sumn(a, b), wmul(a.n, b.d))),
                fmul(c.iadj, fw(b.n, wmul(b.d, wof(1000)))));
  case DC_NONINVERTING:
    return fw(sumn(a, b), wmul(b.n, a.d));
  default:
    return fw(wmul(a.n, b.d), wmul(a.d, b.n));
  }
}
double dfigure(const ctx &c, double a, double b) {
  switch (c.circuit) {
  case DC_DIVIDER: {
    const double l = dlower(c, b);
    return c.dvin * l / (a + l);
  }
  case DC_REGULATOR:
    return c.dvref * (a + b) / b;
  case DC_ADJUSTABLE:
    return c.dvref * (a + b) / a + c.diadj * b / 1000;
  case DC_NONINVERTING:
    return (a + b) / b;
  default:
    return a / b;
  }
}

// The circuit's current in amperes: a divider's at Vin, a feedback
// pair's Vref / R2, the adjustable's Vref / R1. For the gains, which
// have none, 1 / (Rf + Rg) stands in where currents are compared.
frac current(const ctx &c, const lg &a, const lg &b) {
  switch (c.circuit) {
  case DC_DIVIDER: {
    const tap t = tapof(c, a, b);
    return fmul(c.vin, fw(wmul(wmul(t.over, a.d), wof(1000)), t.whole));
  }
  case DC_REGULATOR:
    return fmul(c.vref, fw(wmul(b.d, wof(1000)), b.n));
  case DC_ADJUSTABLE:
    return fmul(c.vref, fw(wmul(a.d, wof(1000)), a.n));
  default:
    return fw(wmul(wmul(a.d, b.d), wof(1000)), sumn(a, b));
  }
}
double dcurrent(const ctx &c, double a, double b) {
  switch (c.circuit) {
  case DC_DIVIDER:
    return c.dvin * 1000 / (a + dlower(c, b));
  case DC_REGULATOR:
    return c.dvref * 1000 / b;
  case DC_ADJUSTABLE:
    return c.dvref * 1000 / a;
  default:
    return 1000 / (a + b);
  }
}

frac total(const lg &a, const lg &b) {
  return fw(sumn(a, b), wmul(wmul(a.d, b.d), wof(1000)));
}
frac rout(const lg &a, const lg &b) {
  return fw(wmul(a.n, b.n), wmul(sumn(a, b), wof(1000)));
}

// The volts across leg p.
frac across(const ctx &c, const lg &a, const lg &b, int p) {
  switch (c.circuit) {
  case DC_DIVIDER: {
    // Vin R1 / (R1 + R2') across R1, Vin R2' / (R1 + R2') across R2.
    const tap t = tapof(c, a, b);
    return fmul(c.vin, fw(p == 0 ? wmul(a.n, t.over) : t.upd1, t.whole));
  }
  case DC_REGULATOR: // Vref R1 / R2 across R1, Vref across R2
    return p == 0 ? fmul(c.vref, fw(wmul(a.n, b.d), wmul(a.d, b.n))) : c.vref;
  default: // the adjustable: Vref across R1, (Vref / R1 + Iadj) R2 across R2
    return p == 0
               ? c.vref
               : fmul(fadd(fmul(c.vref, fw(wmul(a.d, wof(1000)), a.n)), c.iadj),
                      fw(b.n, wmul(b.d, wof(1000))));
  }
}
// Watts in one of a design's parts, `which`: leg 0 or 1 whole, or
// WHICH_VALUE + v, the doubled leg's value v: in series, the leg's current
// through it, (V / R)^2 x; in parallel, the leg's volts across it, V^2 / x.
enum { WHICH_VALUE = 2 };
frac power(const ctx &c, const shape &s, int which) {
  const int p = which < WHICH_VALUE ? which : s.leg;
  const int v = which - WHICH_VALUE;
  const lg a = legof(s, 0);
  const lg b = legof(s, 1);
  const frac u = across(c, a, b, p);
  const frac uu = fmul(fmul(u, u), thousand());
  const lg &l = p == 0 ? a : b;
  if (v < 0)
    return fmul(uu, fw(l.d, l.n));
  const wide x = wm(s.pair[v]);
  if (s.parallel)
    return fmul(uu, fw(wof(1), x));
  return fmul(uu, fw(x, wmul(l.n, l.n)));
}
double dacross(const ctx &c, double a, double b, int p) {
  const double v = dfigure(c, a, b);
  switch (c.circuit) {
  case DC_DIVIDER:
    return p == 0 ? c.dvin - v : v;
  case DC_REGULATOR:
    return p == 0 ? v - c.dvref : c.dvref;
  default:
    return p == 0 ? c.dvref : v - c.dvref;
  }
}
double dpower(const ctx &c, double a, double b, int p) {
  const double v = dacross(c, a, b, p);
  return v * v * 1000 / (p == 0 ? a : b);
}
double dpowerof(const ctx &c, const shape &s, int which) {
  const int p = which < WHICH_VALUE ? which : s.leg;
  const int v = which - WHICH_VALUE;
  const double a = dleg(s, 0);
  const double b = dleg(s, 1);
  if (v < 0)
    return dpower(c, a, b, p);
  const double u = dacross(c, a, b, p);
  const double l = p == 0 ? a : b;
  const auto x = static_cast<double>(s.pair[v]);
  return s.parallel ? u * u * 1000 / x : u * u * 1000 * x / (l * l);
}

// Whether figure q (its double dq, its exact value from exact()) lies
// within limit k: decided by the double where it is sure, else exactly.
template <class F> bool inside(const ctx &c, int k, double dq, F exact) {
  bool unsure = false;
  if (c.haslo[k]) {
    if (surelyabove(c.dlo[k], dq))
      return false;
    unsure = unsure || !surelyabove(dq, c.dlo[k]);
  }
  if (c.hashi[k]) {
    if (surelyabove(dq, c.dhi[k]))
      return false;
    unsure = unsure || !surelyabove(c.dhi[k], dq);
  }
  if (!unsure)
    return true;
  const frac q = exact();
  return (!c.haslo[k] || fcmp(q, c.lo[k]) >= 0) &&
         (!c.hashi[k] || fcmp(q, c.hi[k]) <= 0);
}

// The first limit the design breaks, or LIM_NONE.
int breaks(const ctx &c, const shape &s) {
  for (int p = 0; p < 2; ++p) {
    const whole v = wholeof(s, p);
    if ((c.partlo[p] != 0 && v.floor < c.partlo[p]) ||
        (c.parthi[p] != 0 &&
         (v.floor > c.parthi[p] || (v.floor == c.parthi[p] && !v.exact))))
      return LIM_PART0 + p;
  }
  const double da = dleg(s, 0);
  const double db = dleg(s, 1);
  const auto a = [&] { return legof(s, 0); };
  const auto b = [&] { return legof(s, 1); };
  if (c.upto < LIM_TOTAL)
    return LIM_NONE;
  if (!inside(c, LIM_TOTAL, (da + db) / 1000, [&] { return total(a(), b()); }))
    return LIM_TOTAL;
  if (c.upto < LIM_CURRENT)
    return LIM_NONE;
  if (!inside(c, LIM_CURRENT, dcurrent(c, da, db),
              [&] { return current(c, a(), b()); }))
    return LIM_CURRENT;
  if (c.upto < LIM_ROUT)
    return LIM_NONE;
  if (!inside(c, LIM_ROUT, da * db / (da + db) / 1000,
              [&] { return rout(a(), b()); }))
    return LIM_ROUT;
  if (c.upto < LIM_POWER)
    return LIM_NONE;
  for (int w = 0; w < (s.leg >= 0 ? WHICH_VALUE + 2 : WHICH_VALUE); ++w)
    if (!inside(c, LIM_POWER, dpowerof(c, s, w),
                [&] { return power(c, s, w); }))
      return LIM_POWER;
  return LIM_NONE;
}

// How far a design lies from the sizing's aim: the ratio of the figure
// to the target, either way up (1 on the target), or for a decade the
// decades between the part (a doubled leg's resistance) and it.
int decadeof(mohm v) {
  int d = -3; // milliohms
  for (; v >= 10; v /= 10)
    ++d;
  return d;
}
frac distance(const ctx &c, const shape &s) {
  if (c.sizeby == SIZE_DECADE) {
    // A decade's ends are whole milliohms: the leg's whole part is in
    // the leg's decade.
    const int d = decadeof(wholeof(s, c.sizepart).floor) - c.sizeexp;
    return fof(d < 0 ? -d : d);
  }
  if (c.sizeby == SIZE_NONE)
    return fof(1);
  const lg a = legof(s, 0);
  const lg b = legof(s, 1);
  const frac f = c.sizeby == SIZE_CURRENT ? current(c, a, b)
                 : c.sizeby == SIZE_TOTAL ? total(a, b)
                                          : rout(a, b);
  const frac u = fdiv(f, c.target);
  return fcmp(u, fof(1)) >= 0 ? u : fdiv(fof(1), u);
}

struct candidate {
  shape s;
  double derr; // |error| as a double, for sure decisions
  frac miss;   // the figure less the one wanted, exact: as the error
               // in sign and order, and narrower
  frac dist;
  frac cur;
};

// The rows' order: the smaller error in size; then nearer the sizing's
// aim; then the lower current; then the smaller parts (a doubled leg's
// 0), the doubled leg, series first, its smaller values, so that every
// order is one.
bool before(const candidate &x, const candidate &y) {
  if (const int e = fcmpabs(x.miss, y.miss); e != 0)
    return e < 0;
  if (const int d = fcmp(x.dist, y.dist); d != 0)
    return d < 0;
  if (const int i = fcmp(x.cur, y.cur); i != 0)
    return i < 0;
  const shape &a = x.s;
  const shape &b = y.s;
  if (a.part[0] != b.part[0])
    return a.part[0] < b.part[0];
  if (a.part[1] != b.part[1])
    return a.part[1] < b.part[1];
  if (a.leg != b.leg)
    return a.leg < b.leg;
  if (a.parallel != b.parallel)
    return b.parallel;
  if (a.pair[0] != b.pair[0])
    return a.pair[0] < b.pair[0];
  return a.pair[1] < b.pair[1];
}

struct search {
  const ctx &c;
  std::size_t rows;
  bool byratio;
  std::vector<candidate> best; // in order, at most rows
  long pairs = 0;
  // Where set, only designs of a smaller miss than `cap` (the best pair's)
  // are kept; dcap is its size as a double.
  const frac *cap = nullptr;
  double dcap = 0;

  bool full() const { return best.size() == rows; }
  // Whether a design of error e (a double) is surely worse than every
  // row, or than the cap.
  bool worse(double e) const {
    return (cap && surelyabove(std::fabs(e), dcap)) ||
           (full() && surelyabove(std::fabs(e), best.back().derr));
  }

  candidate make(const shape &sh, double derr) {
    ++pairs;
    const lg a = legof(sh, 0);
    const lg b = legof(sh, 1);
    return {sh, std::fabs(derr), fsub(figure(c, a, b), c.want), distance(c, sh),
            current(c, a, b)};
  }

  // Keeps x among the rows if it is one of the best. Where the ratio
  // alone decides (byratio), designs of one figure are one design: of a
  // kept one and x, the one first in order stays. A design whose best
  // pair was dropped has the rows kept ahead of it for good, as they only
  // improve, so no later pair of it gets in wrongly.
  void keep(const candidate &x) {
    if (cap && fcmpabs(x.miss, *cap) >= 0)
      return; // a tie with the best pair does not beat it
    if (byratio)
      for (auto at = best.begin(); at != best.end(); ++at)
        if (!surelyabove(std::fabs(at->derr - x.derr), 0) &&
            fcmp(at->miss, x.miss) == 0) {
          if (!before(x, *at))
            return;
          best.erase(at);
          break;
        }
    if (full() && !before(x, best.back()))
      return;
    if (full())
      best.pop_back();
    best.insert(std::upper_bound(best.begin(), best.end(), x, before), x);
  }
};

shape pairof(mohm a, mohm b) { return {{a, b}, -1, false, {0, 0}}; }

// One design where each is its own.
void onedesign(search &s, const shape &sh, double derr) {
  if (s.worse(derr))
    return;
  if (breaks(s.c, sh) != LIM_NONE)
    return;
  s.keep(s.make(sh, derr));
}

// One design where the figure depends on the ratio alone: the pair a, b
// at its lowest scale, and the same two values at each power of ten up
// that the set holds; shown once, at the scale the sizing picks among
// those within the limits.
void onedesign(search &s, const std::vector<mohm> &values,
               const std::vector<int> &up, int ia, int ib, double derr) {
  if (s.worse(derr))
    return;
  bool found = false;
  candidate pick{};
  for (int i = ia, j = ib; i >= 0 && j >= 0; i = up[i], j = up[j]) {
    const shape sh = pairof(values[i], values[j]);
    if (breaks(s.c, sh) != LIM_NONE)
      continue;
    const candidate x = s.make(sh, derr);
    if (!found || before(x, pick))
      pick = x;
    found = true;
  }
  if (found)
    s.keep(pick);
}

// The place of each value's tenfold in the set, -1 where it holds none.
std::vector<int> tenfolds(const std::vector<mohm> &values) {
  std::vector<int> up(values.size(), -1);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] > MOHM_MOST / 10)
      continue;
    const auto at =
        std::lower_bound(values.begin(), values.end(), values[i] * 10);
    if (at != values.end() && *at == values[i] * 10)
      up[i] = static_cast<int>(at - values.begin());
  }
  return up;
}

// What a walk does with each inner value it passes, by its place and
// its error: one walk for every kind of visit.
struct visitor {
  void (*f)(const void *at, std::size_t i, double e);
  const void *at;
  void operator()(std::size_t i, double e) const { f(at, i, e); }
};
template <class F> visitor visitof(const F &f) {
  return {[](const void *at, std::size_t i, double e) {
            (*static_cast<const F *>(at))(i, e);
          },
          &f};
}

// Where each pair is its own design, how a part's dissipation goes as the
// inner part grows, by circuit, inner part and part: -1 falls, 0 stays,
// +1 rises, 2 neither (a divider's inner part peaks where the two parts
// match). The gains have no power.
constexpr int powerway[DC_COUNT][2][2] = {
    {{2, -1}, {-1, 2}}, {{1, 0}, {-1, -1}}, {{-1, -1}, {0, 1}}};

// Walks the inner part's values (rising, in milliohms) for one outer
// value, each way from the crossing, until the error is surely worse
// than every row kept. Where the inner part is a doubled leg (doubled,
// its part, else -1), its power is not a part's and cuts nothing.
void walk(search &s, const std::vector<double> &inner, int outerpart,
          mohm outer, int doubled, visitor visit) {
  const std::size_t count = inner.size();
  const auto value = [&](std::size_t i) { return inner[i]; };
  const ctx &c = s.c;
  const int ip = outerpart == 0 ? 1 : 0; // the inner part, 0 or 1
  const double sign = c.rises[ip] ? 1 : -1;
  const auto d = static_cast<double>(outer);
  const auto err = [&](std::size_t i) {
    const double v = value(i);
    return (ip == 1 ? dfigure(c, d, v) : dfigure(c, v, d)) / c.dwant - 1;
  };
  // Where the limits surely leave no pair: R1 + R2 and R1 || R2 rise with
  // the inner part, the current falls (or stays). Where each pair is its
  // own design, inner values below `from` are surely too small for one of
  // them and values from `to` on surely too large; where the ratio
  // decides, only the latter cut holds, as the design's higher scales
  // (larger parts, less current) may still meet a lower bound.
  const auto at = [&](std::size_t i, int k, bool upper) {
    if (k > c.upto || !(upper ? c.hashi[k] : c.haslo[k]))
      return false;
    const double v = value(i);
    const double a = ip == 1 ? d : v;
    const double b = ip == 1 ? v : d;
    const double q = k == LIM_TOTAL  ? (a + b) / 1000
                     : k == LIM_ROUT ? a * b / (a + b) / 1000
                                     : dcurrent(c, a, b);
    return upper ? surelyabove(q, c.dhi[k]) : surelyabove(c.dlo[k], q);
  };
  // Where each pair is its own design, a part's dissipation that only
  // falls (or stays) as the inner part grows cuts below, one that only
  // rises cuts above; a divider's inner part's own has its peak where
  // the two parts match, and cuts nowhere. (Where the ratio decides, a
  // higher scale dissipates less, so power cuts nowhere.)
  // (powerway says which.)
  const auto hot = [&](std::size_t i, bool rising) {
    if (s.byratio || gain(c) || LIM_POWER > c.upto || !c.hashi[LIM_POWER])
      return false;
    const double v = value(i);
    const double a = ip == 1 ? d : v;
    const double b = ip == 1 ? v : d;
    for (int p = 0; p < 2; ++p) {
      const int w = powerway[c.circuit][ip][p];
      if (p != doubled && (rising ? w == 1 : w == -1 || w == 0) &&
          surelyabove(dpower(c, a, b, p), c.dhi[LIM_POWER]))
        return true;
    }
    return false;
  };
  const auto small = [&](std::size_t i) {
    return hot(i, false) ||
           (!s.byratio && (at(i, LIM_TOTAL, false) || at(i, LIM_ROUT, false) ||
                           (!gain(c) && at(i, LIM_CURRENT, true))));
  };
  const auto large = [&](std::size_t i) {
    return hot(i, true) || at(i, LIM_TOTAL, true) || at(i, LIM_ROUT, true) ||
           (!gain(c) && at(i, LIM_CURRENT, false));
  };
  std::size_t from = 0;
  std::size_t to = count;
  for (std::size_t n = to; n > 0;) { // the first value not too small
    const std::size_t half = n / 2;
    if (small(from + half)) {
      from += half + 1;
      n -= half + 1;
    } else {
      n = half;
    }
  }
  std::size_t first = from; // the first value too large
  for (std::size_t n = to - from; n > 0;) {
    const std::size_t half = n / 2;
    if (!large(first + half)) {
      first += half + 1;
      n -= half + 1;
    } else {
      n = half;
    }
  }
  to = first;
  if (from >= to)
    return;
  // The first value whose figure is not below the wanted one, the
  // figure read as rising.
  std::size_t lo = from;
  std::size_t hi = to;
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (sign * err(mid) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  for (std::size_t i = lo; i < to; ++i) {
    const double e = err(i);
    // Up from the crossing the error only grows: once it is surely
    // worse than the last row, so is every value above.
    if (s.worse(e) && sign * e > 0)
      break;
    visit(i, e);
  }
  for (std::size_t i = lo; i-- > from;) {
    const double e = err(i);
    if (s.worse(e) && sign * e < 0)
      break;
    visit(i, e);
  }
}

// Every pair of the lists, by the walks.
void run(search &s, const std::vector<mohm> (&lists)[2], bool byvalue) {
  // The outer part is the fixed one where there is one: its list is
  // then a single value.
  const int outer = lists[1].size() == 1 && lists[0].size() > 1 ? 1 : 0;
  const std::vector<mohm> &inner = lists[1 - outer];
  const auto pair = [&](mohm o, mohm i) {
    return outer == 0 ? std::pair<mohm, mohm>{o, i}
                      : std::pair<mohm, mohm>{i, o};
  };
  const std::vector<double> dinner(inner.begin(), inner.end());
  if (byvalue) {
    for (const mohm o : lists[outer]) {
      const auto each = [&](std::size_t i, double e) {
        const auto [a, b] = pair(o, inner[i]);
        onedesign(s, pairof(a, b), e);
      };
      walk(s, dinner, outer, o, -1, visitof(each));
    }
    return;
  }
  // Each design once, at its lowest scale: a pair both of whose values
  // the set also holds a tenth of is the same design as that pair, which
  // the walks met first (the outer values rise, and the last row kept
  // only improves), at the same error.
  const std::vector<mohm> &values = lists[0];
  const std::vector<int> up = tenfolds(values);
  std::vector<bool> down(values.size(), false);
  for (std::size_t i = 0; i < values.size(); ++i)
    if (up[i] >= 0)
      down[static_cast<std::size_t>(up[i])] = true;
  for (std::size_t oi = 0; oi < values.size(); ++oi) {
    const auto each = [&](std::size_t i, double e) {
      if (down[oi] && down[i])
        return;
      const int io = static_cast<int>(oi);
      const int ii = static_cast<int>(i);
      if (outer == 0)
        onedesign(s, values, up, io, ii, e);
      else
        onedesign(s, values, up, ii, io, e);
    };
    walk(s, dinner, outer, values[oi], -1, visitof(each));
  }
}

// The request checked and read into a ctx: DESIGN_OK or the code.
struct reading {
  int code = DESIGN_OK;
  int limit = LIM_NONE;
  int field = DF_NONE;
};

bool positive(const decimal &d) { return d.digits > 0; }

reading readinputs(const designrequest &r, ctx &c) {
  reading out;
  const decimal *all[] = {&r.vin,  &r.vout,  &r.vref,    &r.iadj,
                          &r.gain, &r.rload, &r.leakage, &r.sizetarget};
  const dbound *bounds[] = {&r.totallo, &r.totalhi, &r.currentlo, &r.currenthi,
                            &r.routlo,  &r.routhi,  &r.power};
  if (!std::all_of(std::begin(all), std::end(all),
                   [](const decimal *d) { return decimalok(*d); }) ||
      !std::all_of(std::begin(bounds), std::end(bounds), [](const dbound *b) {
        return !b->set || decimalok(b->value);
      }))
    return {DESIGN_BADNUMBER, LIM_NONE, DF_NONE};
  c.circuit = r.circuit;
  c.vin = fdec(r.vin);
  c.vref = fdec(r.vref);
  c.iadj = fdec(r.iadj);
  c.rload = fmul(fdec(r.rload), thousand());
  c.leak = fdec(r.leakage);
  c.loaded = r.circuit == DC_DIVIDER && positive(r.rload);
  c.hasleak = r.circuit == DC_DIVIDER && positive(r.leakage);
  const auto bad = [&](int field) {
    out.code = DESIGN_BADINPUT;
    out.field = field;
    return out;
  };
  switch (r.circuit) {
  case DC_DIVIDER:
    if (!positive(r.vin))
      return bad(DF_VIN);
    if (!positive(r.vout) || fcmp(fdec(r.vout), c.vin) >= 0)
      return bad(DF_VOUT);
    c.want = fdec(r.vout);
    break;
  case DC_REGULATOR:
  case DC_ADJUSTABLE:
    if (!positive(r.vref))
      return bad(DF_VREF);
    if (fcmp(fdec(r.vout), c.vref) <= 0)
      return bad(DF_VOUT);
    c.want = fdec(r.vout);
    break;
  case DC_NONINVERTING:
    if (fcmp(fdec(r.gain), fof(1)) <= 0)
      return bad(DF_GAIN);
    c.want = fdec(r.gain);
    break;
  default:
    if (!positive(r.gain))
      return bad(DF_GAIN);
    c.want = fdec(r.gain);
    break;
  }
  c.dvin = fvalue(c.vin);
  c.dvref = fvalue(c.vref);
  c.diadj = fvalue(c.iadj);
  c.drload = fvalue(c.rload);
  c.dleak = fvalue(c.leak);
  c.dwant = fvalue(c.want);
  // Which way the figure goes with each part, the other held.
  constexpr bool rises[DC_COUNT][2] = {{false, true},
                                       {true, false},
                                       {false, true},
                                       {true, false},
                                       {true, false}};
  c.rises[0] = rises[r.circuit][0];
  c.rises[1] = rises[r.circuit][1];
  return out;
}

reading readlimits(const designrequest &r, ctx &c,
                   std::vector<mohm> (&lists)[2], std::vector<mohm> &values,
                   int &fixed, bool &byvalue) {
  const auto setlimit = [&](int k, const dbound &lo, const dbound &hi) {
    c.haslo[k] = lo.set;
    c.hashi[k] = hi.set;
    if (lo.set) {
      c.lo[k] = fdec(lo.value);
      c.dlo[k] = fvalue(c.lo[k]);
    }
    if (hi.set) {
      c.hi[k] = fdec(hi.value);
      c.dhi[k] = fvalue(c.hi[k]);
    }
    return !(lo.set && hi.set && fcmp(c.lo[k], c.hi[k]) > 0);
  };
  const dbound none{false, {0, 0}};
  if (!setlimit(LIM_TOTAL, r.totallo, r.totalhi))
    return {DESIGN_BADLIMIT, LIM_TOTAL, DF_NONE};
  if (!setlimit(LIM_CURRENT, r.currentlo, r.currenthi))
    return {DESIGN_BADLIMIT, LIM_CURRENT, DF_NONE};
  if (!setlimit(LIM_ROUT, r.routlo, r.routhi))
    return {DESIGN_BADLIMIT, LIM_ROUT, DF_NONE};
  setlimit(LIM_POWER, none, r.power);
  if (gain(c) && (r.currentlo.set || r.currenthi.set || r.power.set ||
                  r.sizeby == SIZE_CURRENT))
    return {DESIGN_BADREQUEST, LIM_NONE, DF_NONE};
  if (r.power.set && !positive(r.power.value))
    return {DESIGN_BADPOWER, LIM_POWER, DF_NONE};

  // The values: the caller's set, or the series over its decades.
  mohm least = MOHM_LEAST;
  mohm most = MOHM_MOST;
  if (r.values.count > 0) {
    values.assign(r.values.values, r.values.values + r.values.count);
    for (std::size_t i = 0; i < values.size(); ++i)
      if (values[i] < MOHM_LEAST || values[i] > MOHM_MOST ||
          (i > 0 && values[i] <= values[i - 1]))
        return {DESIGN_BADREQUEST, LIM_NONE, DF_NONE};
  } else {
    values = vsvalues(r.series, {r.low, r.high});
    if (values.empty())
      return {DESIGN_BADREQUEST, LIM_NONE, DF_NONE};
    least = values.front();
    most = values.back();
  }
  // The values excluded, out of the set; the decades stay its own.
  const mohm *const ex = r.exclude.values;
  const mohm *const exend = ex + std::max(r.exclude.count, 0);
  std::size_t kept = 0;
  for (const mohm v : values)
    if (std::find(ex, exend, v) == exend)
      values[kept++] = v;
  values.resize(kept);

  for (int p = 0; p < 2; ++p) {
    c.partlo[p] = r.partlo[p];
    c.parthi[p] = r.parthi[p];
    if (r.partlo[p] < 0 || r.parthi[p] < 0 ||
        (r.parthi[p] != 0 && r.partlo[p] > r.parthi[p]))
      return {DESIGN_BADLIMIT, LIM_PART0 + p, DF_NONE};
    if (r.partlo[p] != 0 && r.partlo[p] == r.parthi[p]) {
      if (r.partlo[p] < least || r.partlo[p] > most)
        return {DESIGN_BADFIXED, LIM_PART0 + p, DF_NONE};
      if (fixed >= 0)
        return {DESIGN_BADREQUEST, LIM_NONE, DF_NONE};
      fixed = p;
    }
  }
  // Where the figure depends on the values, or a part is fixed, each
  // pair is its own design and the decade a sizing names holds its part.
  byvalue = c.loaded || c.circuit == DC_ADJUSTABLE || fixed >= 0;
  if (byvalue && r.sizeby == SIZE_DECADE && r.sizepart != fixed) {
    const int p = r.sizepart;
    mohm from = MOHM_PER_OHM;
    for (int e = 0; e < r.sizeexp; ++e)
      from *= 10;
    c.partlo[p] = std::max(c.partlo[p], from);
    const mohm below = from * 10 - 1;
    c.parthi[p] = c.parthi[p] == 0 ? below : std::min(c.parthi[p], below);
    if (c.partlo[p] > c.parthi[p])
      return {DESIGN_EMPTY, LIM_PART0 + p, DF_NONE};
  }
  for (int p = 0; p < 2; ++p) {
    if (p == fixed) {
      lists[p] = {r.partlo[p]};
      continue;
    }
    for (const mohm v : values)
      if ((c.partlo[p] == 0 || v >= c.partlo[p]) &&
          (c.parthi[p] == 0 || v <= c.parthi[p]))
        lists[p].push_back(v);
    if (lists[p].empty())
      return {byvalue && r.sizeby == SIZE_DECADE && r.sizepart == p
                  ? DESIGN_EMPTY
                  : DESIGN_BADLIMIT,
              LIM_PART0 + p, DF_NONE};
  }

  // A limit no pair can meet, whatever the parts: the figures' extremes
  // over the least and greatest values each part may take.
  const lg a0 = legof(pairof(lists[0].front(), 0), 0);
  const lg a1 = legof(pairof(lists[0].back(), 0), 0);
  const lg b0 = legof(pairof(0, lists[1].front()), 1);
  const lg b1 = legof(pairof(0, lists[1].back()), 1);
  const auto reach = [&](int k, const frac &least, const frac &most) {
    return !((c.hashi[k] && fcmp(c.hi[k], least) < 0) ||
             (c.haslo[k] && fcmp(c.lo[k], most) > 0));
  };
  if (!reach(LIM_TOTAL, total(a0, b0), total(a1, b1)))
    return {DESIGN_BADLIMIT, LIM_TOTAL, DF_NONE};
  if (!reach(LIM_ROUT, rout(a0, b0), rout(a1, b1)))
    return {DESIGN_BADLIMIT, LIM_ROUT, DF_NONE};
  if (!gain(c)) {
    // Each circuit's current falls as its parts grow.
    const frac highest = current(c, a0, b0);
    if (c.circuit == DC_ADJUSTABLE && c.haslo[LIM_CURRENT]) {
      // The least current through R1 needs an R1 of Vref / I at most, and
      // dissipates Vref I at least in it.
      if (fcmp(c.lo[LIM_CURRENT], highest) > 0 ||
          (c.hashi[LIM_POWER] &&
           fcmp(fmul(c.vref, c.lo[LIM_CURRENT]), c.hi[LIM_POWER]) > 0))
        return {DESIGN_BADCURRENT, LIM_CURRENT, DF_NONE};
    }
    if (!reach(LIM_CURRENT, current(c, a1, b1), highest))
      return {DESIGN_BADLIMIT, LIM_CURRENT, DF_NONE};
  }
  // Where the ratio alone decides, each part may take every value, at
  // the scales its range allows.
  if (!byvalue)
    lists[0] = lists[1] = values;
  if (r.sizeby != SIZE_NONE && r.sizeby != SIZE_DECADE &&
      !positive(r.sizetarget))
    return {DESIGN_BADINPUT, LIM_NONE, DF_TARGET};
  c.sizeby = r.sizeby;
  c.sizepart = r.sizepart;
  c.sizeexp = r.sizeexp;
  c.target = fdec(r.sizetarget);
  return {};
}

// The figures of a row, each exact until rounded here, and the band over
// every corner of the toleranced inputs, in doubles as it is only shown.
designrow rowof(const ctx &c, const designrequest &r, const candidate &x) {
  const shape &s = x.s;
  const lg a = legof(s, 0);
  const lg b = legof(s, 1);
  designrow row{};
  row.part[0] = s.part[0];
  row.part[1] = s.part[1];
  row.value = fvalue(figure(c, a, b));
  row.error = fvalue(fdiv(x.miss, c.want));
  row.total = fvalue(total(a, b));
  row.rout = fvalue(rout(a, b));
  row.leg = s.leg;
  if (s.leg >= 0) {
    row.how = s.parallel ? LEG_PARALLEL : LEG_SERIES;
    row.values[0] = s.pair[0];
    row.values[1] = s.pair[1];
    row.ohms = fvalue(
        fw(s.leg == 0 ? a.n : b.n, wmul(s.leg == 0 ? a.d : b.d, wof(1000))));
  }
  if (!gain(c)) {
    row.current = fvalue(current(c, a, b));
    row.power[0] = fvalue(power(c, s, 0));
    row.power[1] = fvalue(power(c, s, 1));
    for (int v = 0; v < 2 && s.leg >= 0; ++v)
      row.legpower[v] = fvalue(power(c, s, WHICH_VALUE + v));
  }
  if (c.hasleak) {
    // The leakage flows through the divider's source resistance with the
    // load beside it: R1 || R2' = n1 up / whole.
    const tap t = tapof(c, a, b);
    row.leakage =
        fvalue(fmul(c.leak, fw(wmul(a.n, t.up), wmul(t.whole, wof(1000)))));
  }
  if (c.circuit == DC_ADJUSTABLE)
    row.iadj = fvalue(fmul(c.iadj, fw(b.n, wmul(b.d, wof(1000)))));
  row.band[0] = HUGE_VAL;
  row.band[1] = -HUGE_VAL;
  const double tp = r.tolparts;
  const double tv =
      c.circuit == DC_REGULATOR || c.circuit == DC_ADJUSTABLE ? r.tolvref : 0;
  const double iadjs[2] = {0, std::max(r.iadjmax, c.diadj)};
  const double leaks[2] = {0, c.dleak};
  // Every corner: each of the parts (a doubled leg's two values each on
  // its own), the reference, Iadj and the leakage at either end.
  for (int bits = 0; bits < 64; ++bits) {
    if (s.leg < 0 && (bits & 32) != 0)
      break;
    ctx at = c;
    const auto end = [&](mohm v, int bit) {
      return static_cast<double>(v) * ((bits & bit) != 0 ? 1 + tp : 1 - tp);
    };
    double leg[2];
    for (int p = 0; p < 2; ++p) {
      if (s.leg != p) {
        leg[p] = end(s.part[p], 1 << p);
        continue;
      }
      const double u = end(s.pair[0], 1 << p);
      const double w = end(s.pair[1], 32);
      leg[p] = s.parallel ? u * w / (u + w) : u + w;
    }
    const double da = leg[0];
    const double db = leg[1];
    at.dvref = c.dvref * (bits & 4 ? 1 + tv : 1 - tv);
    at.diadj = iadjs[(bits >> 3) & 1];
    double v = dfigure(at, da, db);
    if (c.hasleak) {
      const double l = dlower(c, db);
      v -= leaks[(bits >> 4) & 1] * (da * l / (da + l)) / 1000;
    }
    row.band[0] = std::min(row.band[0], v);
    row.band[1] = std::max(row.band[1], v);
  }
  return row;
}

// A third part: every design with leg p doubled, two values of the set
// joined in series or in parallel, against each value the other part
// may take, kept where it beats the best pair (the search's cap).
// The legs are sorted once by resistance; for each value of the other
// part, the walks start where the figure crosses what was asked and go
// each way until the error is surely worse than the cap or than the last
// row kept: the figure is monotonic in each leg, so every leg beyond is
// worse still, and no design the walks leave could be shown. The walks'
// cuts by the limits hold as for a pair's inner part: R1 + R2, R1 || R2,
// the current and the other part's dissipation depend on the leg only by
// its resistance, and the same way. Two legs whose doubles tie or cross
// by a rounding are within the margin of "surely", which every stop and
// cut leaves room for.
struct twin {
  double ohms; // milliohms
  mohm x, y;   // x <= y
  bool parallel;
};
std::vector<twin> twinsof(const std::vector<mohm> &values) {
  std::vector<twin> out;
  out.reserve(values.size() * (values.size() + 1));
  for (std::size_t i = 0; i < values.size(); ++i)
    for (std::size_t j = i; j < values.size(); ++j) {
      const auto x = static_cast<double>(values[i]);
      const auto y = static_cast<double>(values[j]);
      out.push_back({x + y, values[i], values[j], false});
      out.push_back({x * y / (x + y), values[i], values[j], true});
    }
  std::sort(out.begin(), out.end(),
            [](const twin &u, const twin &v) { return u.ohms < v.ohms; });
  return out;
}
void runthird(search &t, const std::vector<twin> &twins,
              const std::vector<double> &ohms, const std::vector<mohm> &others,
              int p) {
  for (const mohm o : others) {
    const auto each = [&](std::size_t i, double e) {
      shape sh = pairof(o, o);
      sh.part[p] = 0;
      sh.leg = p;
      sh.parallel = twins[i].parallel;
      sh.pair[0] = twins[i].x;
      sh.pair[1] = twins[i].y;
      onedesign(t, sh, e);
    };
    walk(t, ohms, 1 - p, o, p, visitof(each));
  }
}

} // namespace

designrequest designdefaults(int circuit) {
  designrequest r{};
  r.circuit = circuit;
  r.series = VS_E24;
  r.low = VS_DEFAULT_LOW;
  r.high = VS_DEFAULT_HIGH;
  r.rows = 10;
  r.tolparts = 0.01;
  return r;
}

bool readdecimal(const char *text, decimal *out) {
  std::int64_t digits = 0;
  int exp = 0;
  int counted = 0; // significant digits taken
  bool any = false;
  bool point = false;
  const char *p = text;
  for (;; ++p) {
    if (*p == '.' && !point) {
      point = true;
      continue;
    }
    if (*p < '0' || *p > '9')
      break;
    any = true;
    if (digits == 0 && *p == '0') {
      if (point)
        --exp;
      continue;
    }
    if (++counted > DEC_DIGITS + 6)
      return false;
    digits = digits * 10 + (*p - '0');
    if (point)
      --exp;
  }
  if (!any)
    return false;
  if (*p == 'e' || *p == 'E') {
    ++p;
    const bool minus = *p == '-';
    if (*p == '-' || *p == '+')
      ++p;
    if (*p < '0' || *p > '9')
      return false;
    int e = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
      if ((e = e * 10 + (*p - '0')) > 1000)
        return false;
    exp += minus ? -e : e;
  }
  if (*p != '\0')
    return false;
  // Trailing zeros go to the exponent: 1200 is 12e2.
  while (digits != 0 && digits % 10 == 0) {
    digits /= 10;
    ++exp;
  }
  if (digits == 0)
    exp = 0;
  const decimal d{digits, exp};
  if (!decimalok(d))
    return false;
  *out = d;
  return true;
}

designresult design(const designrequest &r) {
  designresult out{DESIGN_OK, LIM_NONE, DF_NONE, {}, 0};
  if (r.circuit < 0 || r.circuit >= DC_COUNT || r.rows < 1 ||
      r.rows > DESIGN_ROWS_MAX || r.sizeby < 0 || r.sizeby >= SIZE_COUNT ||
      (r.sizeby == SIZE_DECADE &&
       (r.sizepart < 0 || r.sizepart > 1 || r.sizeexp < VS_LOWEST ||
        r.sizeexp >= VS_HIGHEST))) {
    out.code = DESIGN_BADREQUEST;
    return out;
  }
  ctx c{};
  std::vector<mohm> lists[2];
  std::vector<mohm> values;
  int fixed = -1;
  bool byvalue = false;
  reading got = readinputs(r, c);
  if (got.code == DESIGN_OK)
    got = readlimits(r, c, lists, values, fixed, byvalue);
  if (got.code != DESIGN_OK) {
    out.code = got.code;
    out.limit = got.limit;
    out.field = got.field;
    return out;
  }

  c.upto = LIM_COUNT - 1;
  search s{c, static_cast<std::size_t>(r.rows), !byvalue, {}, 0};
  run(s, lists, byvalue);
  out.pairs = s.pairs;
  if (s.best.empty()) {
    // The limit that leaves nothing: the first whose adding to those
    // before it leaves no pair. Each part alone leaves its list, and
    // both together every pair of them, so the search starts at R1 + R2.
    // A limit not set leaves what those before it leave, and with the
    // last one added the limits are all of them, which left nothing.
    out.code = DESIGN_EMPTY;
    out.limit = LIM_COUNT - 1;
    for (int k = LIM_TOTAL; k < LIM_COUNT - 1; ++k) {
      if (!c.haslo[k] && !c.hashi[k])
        continue;
      ctx fewer = c;
      fewer.upto = k;
      search t{fewer, 1, !byvalue, {}, 0};
      run(t, lists, byvalue);
      out.pairs += t.pairs;
      if (t.best.empty()) {
        out.limit = k;
        break;
      }
    }
    return out;
  }
  // A third part, where asked and where a pair leaves room to beat it:
  // its rows all come before the pairs', whose best they beat.
  std::vector<candidate> rows;
  if (r.third && !fzero(s.best.front().miss)) {
    search t{c, s.rows, s.byratio, {}, 0};
    const frac cap = s.best.front().miss;
    t.cap = &cap;
    t.dcap = s.best.front().derr;
    const std::vector<twin> twins = twinsof(values);
    std::vector<double> ohms(twins.size());
    for (std::size_t i = 0; i < twins.size(); ++i)
      ohms[i] = twins[i].ohms;
    // Where the ratio alone decides, the single part takes every value,
    // as the pairs' parts do; a fixed part is never doubled.
    for (int p = 0; p < 2; ++p)
      if (p != fixed)
        runthird(t, twins, ohms, byvalue ? lists[1 - p] : values, p);
    out.pairs += t.pairs;
    rows = t.best;
  }
  for (std::size_t i = 0; rows.size() < s.rows && i < s.best.size(); ++i)
    rows.push_back(s.best[i]);
  out.rows.reserve(rows.size());
  for (const candidate &x : rows)
    out.rows.push_back(rowof(c, r, x));
  return out;
}
