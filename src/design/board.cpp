// The board search. Three phases, each in bounded steps:
//   1. every circuit's designs within its limit, one circuit a step: each
//      first leg against the window of second legs that a binary search
//      over the legs sorted by resistance finds (every circuit's figure is
//      monotonic in its second leg), each figure checked exactly where the
//      double cannot decide;
//   2. every design's |error| ranked exactly over the whole board, so that
//      the worst circuit's error compares as a whole number;
//   3. iterative deepening over the size K of the set of values: a depth
//      first search that gives each circuit in turn a design whose values
//      outside the set chosen so far fit the budget left, branch and bound
//      against the answers kept. A size is proven fewest when every
//      smaller one has been searched through and gave no answer.
#include "design/board.h"

#include "design/exact.h"
#include "primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <numeric>

namespace {

// ---- exact whole numbers: the design search's (design/exact.h). Every
// figure's numerator and denominator, and their cross products, fit (see
// figure()); a product past the width stops the program.
using big = wide;

big bof(u128 x) {
  big r{};
  while (x != 0) {
    r.limb[r.used++] = static_cast<std::uint64_t>(x);
    x >>= 64;
  }
  return r;
}

big bmul(const big &a, const big &b) { return wmul(a, b); }
big badd(const big &a, const big &b) { return wadd(a, b); }
big bsub(const big &a, const big &b) { return wsub(a, b); }
int bcmp(const big &a, const big &b) { return wcmp(a, b); }

// num / den, to the nearest double: for what is shown and for the
// ranking's first cut, never for a decision.
double bratio(const big &num, const big &den, bool neg) {
  return fvalue(frac{num, den, neg});
}

big bq64(std::int64_t x) { return bof(static_cast<u128>(x)); }

// ---- the legs: one part, or two in series or in parallel. A leg's
// resistance in milliohms is num / den exactly.
struct leg {
  int join;
  int a, b; // value indices, a <= b
  u128 num;
  std::uint64_t den;
  double r;
  int parts;
};

u128 gcd128(u128 x, u128 y) {
  while (y != 0) {
    const u128 t = x % y;
    x = y;
    y = t;
  }
  return x;
}

std::vector<leg> makelegs(const std::vector<bohm> &v, int perleg) {
  std::vector<leg> legs;
  const int n = static_cast<int>(v.size());
  legs.reserve(static_cast<std::size_t>(n) *
               (perleg == 2 ? static_cast<std::size_t>(n) + 2 : 1));
  for (int i = 0; i < n; ++i)
    legs.push_back({BJ_ONE, i, i, static_cast<u128>(v[i]), 1,
                    static_cast<double>(v[i]), 1});
  if (perleg == 2)
    for (int i = 0; i < n; ++i)
      for (int j = i; j < n; ++j) {
        const u128 a = static_cast<u128>(v[i]);
        const u128 b = static_cast<u128>(v[j]);
        legs.push_back(
            {BJ_SERIES, i, j, a + b, 1, static_cast<double>(v[i] + v[j]), 2});
        const u128 g = gcd128(a * b, a + b);
        legs.push_back({BJ_PARALLEL, i, j, a * b / g,
                        static_cast<std::uint64_t>((a + b) / g),
                        static_cast<double>(v[i]) * static_cast<double>(v[j]) /
                            static_cast<double>(v[i] + v[j]),
                        2});
      }
  std::sort(legs.begin(), legs.end(),
            [](const leg &x, const leg &y) { return x.r < y.r; });
  return legs;
}

// ---- a circuit's figure over what is wanted, X = P / Q exactly; its error
// is X - 1. With R1 = a / b and R2 = c / e (milliohms):
//   divider      Vin R2' / (Vout (R1 + R2')), R2' = R2 || RL
//   regulator    Vref (ae + cb) / (Vout cb)
//   adjustable   (Vref (ae + cb) / (ae) + Iadj c / (1000 e)) / Vout
//   noninverting (bc + ae) / (gain bc)
//   inverting    ae / (gain bc)
// Each factor is below 2^68 (a part's product in a parallel leg) or 2^64
// (an input's numerator or denominator), so P and Q stay below 2^260 and
// their cross products below 2^512.
struct fig {
  big p, q;
};

struct ctx {
  boardcircuit c;
  bq load;      // the divider's load in milliohms, num 0 for none
  bool bounded; // whether any bound is set
  double dbound[BB_COUNT];
};

// R2 as the divider's tap sees it, c / e, in parallel with the load.
void loaded(const ctx &x, big *c, big *e) {
  if (x.c.kind != BK_DIVIDER || x.load.num == 0)
    return;
  // R2 || RL = c Ln / (c Ld + Ln e)
  const big ln = bq64(x.load.num);
  const big ld = bq64(x.load.den);
  const big c2 = bmul(*c, ln);
  *e = badd(bmul(*c, ld), bmul(ln, *e));
  *c = c2;
}

fig figure(const ctx &x, const leg &r1, const leg &r2) {
  const big a = bof(r1.num);
  const big b = bof(r1.den);
  big c = bof(r2.num);
  big e = bof(r2.den);
  const boardcircuit &k = x.c;
  switch (k.kind) {
  case BK_DIVIDER: {
    loaded(x, &c, &e);
    const big cb = bmul(c, b);
    return {
        bmul(bmul(bq64(k.vin.num), bq64(k.vout.den)), cb),
        bmul(bmul(bq64(k.vin.den), bq64(k.vout.num)), badd(bmul(a, e), cb))};
  }
  case BK_REGULATOR: {
    const big cb = bmul(c, b);
    return {
        bmul(bmul(bq64(k.vref.num), bq64(k.vout.den)), badd(bmul(a, e), cb)),
        bmul(bmul(bq64(k.vref.den), bq64(k.vout.num)), cb)};
  }
  case BK_ADJUSTABLE: {
    const big ae = bmul(a, e);
    const big id1000 = bmul(bq64(k.iadj.den), bof(1000));
    const big first =
        bmul(bmul(bq64(k.vref.num), badd(ae, bmul(c, b))), id1000);
    const big second =
        bmul(bmul(bq64(k.iadj.num), c), bmul(bq64(k.vref.den), a));
    return {bmul(bq64(k.vout.den), badd(first, second)),
            bmul(bmul(bq64(k.vout.num), bq64(k.vref.den)), bmul(ae, id1000))};
  }
  case BK_NONINVERTING: {
    const big bc = bmul(b, c);
    return {bmul(bq64(k.gain.den), badd(bc, bmul(a, e))),
            bmul(bq64(k.gain.num), bc)};
  }
  default: // BK_INVERTING
    return {bmul(bq64(k.gain.den), bmul(a, e)),
            bmul(bq64(k.gain.num), bmul(b, c))};
  }
}

// The same figure in doubles, to find the window and to settle every
// design that lies clearly inside or outside its limit.
double figured(const ctx &x, double r1, double r2) {
  const boardcircuit &k = x.c;
  const auto v = [](const bq &q) {
    return static_cast<double>(q.num) / static_cast<double>(q.den);
  };
  switch (k.kind) {
  case BK_DIVIDER: {
    if (x.load.num != 0) {
      const double l = v(x.load);
      r2 = r2 * l / (r2 + l);
    }
    return v(k.vin) * r2 / ((r1 + r2) * v(k.vout));
  }
  case BK_REGULATOR:
    return v(k.vref) * (1 + r1 / r2) / v(k.vout);
  case BK_ADJUSTABLE:
    return (v(k.vref) * (1 + r2 / r1) + v(k.iadj) * r2 / 1000) / v(k.vout);
  case BK_NONINVERTING:
    return (1 + r1 / r2) / v(k.gain);
  default:
    return r1 / r2 / v(k.gain);
  }
}

// Whether the figure rises with the second leg (else it falls).
bool rising(int kind) { return kind == BK_DIVIDER || kind == BK_ADJUSTABLE; }

// |X - 1| = |p - q| / q, and its sign.
struct err {
  big num, den;
  bool neg;
};

err errorof(const fig &f) {
  const int s = bcmp(f.p, f.q);
  return {s >= 0 ? bsub(f.p, f.q) : bsub(f.q, f.p), f.q, s < 0};
}

// -1, 0, +1 as |x| is below, equal to or above |y|.
int errcmp(const err &x, const err &y) {
  return bcmp(bmul(x.num, y.den), bmul(y.num, x.den));
}

// Doubles this far apart in an error are ordered as their exact errors
// are: the double figure is within a few last places of X, about 1, so
// within 1e-14 of the error; wider still for the limit's decisions.
constexpr double CLUSTER = 1e-12;
constexpr double MARGIN = 1e-9;

// What bound k (BB_*) holds to, P / Q exactly in its own units (ohms or
// amperes), with R1 = a / b and R2 = c / e milliohms:
//   R1 + R2   (ae + cb) / (1000 be)
//   R1 || R2  ac / (1000 (ae + cb))
//   current   Vin 1000 b e' / (ae' + c'b) for the divider (c' / e' its
//             R2 || RL), Vref 1000 e / c the feedback pair's, Vref 1000 b
//             / a the adjustable's (each input's den under Q)
// Each factor is below 2^68 or 2^64, so P and Q stay below 2^300.
fig boundfigure(const ctx &x, int k, const leg &r1, const leg &r2) {
  const big a = bof(r1.num);
  const big b = bof(r1.den);
  big c = bof(r2.num);
  big e = bof(r2.den);
  const big thousand = bof(1000);
  if (k == BB_TOTALLO || k == BB_TOTALHI)
    return {badd(bmul(a, e), bmul(c, b)), bmul(thousand, bmul(b, e))};
  if (k == BB_ROUTLO || k == BB_ROUTHI)
    return {bmul(a, c), bmul(thousand, badd(bmul(a, e), bmul(c, b)))};
  const boardcircuit &q = x.c;
  switch (q.kind) {
  case BK_DIVIDER:
    loaded(x, &c, &e);
    return {bmul(bmul(bq64(q.vin.num), thousand), bmul(b, e)),
            bmul(bq64(q.vin.den), badd(bmul(a, e), bmul(c, b)))};
  case BK_REGULATOR:
    return {bmul(bmul(bq64(q.vref.num), thousand), e),
            bmul(bq64(q.vref.den), c)};
  default: // BK_ADJUSTABLE: the gains set no current bound
    return {bmul(bmul(bq64(q.vref.num), thousand), b),
            bmul(bq64(q.vref.den), a)};
  }
}

double boundfigured(const ctx &x, int k, double r1, double r2) {
  const boardcircuit &q = x.c;
  const auto v = [](const bq &z) {
    return static_cast<double>(z.num) / static_cast<double>(z.den);
  };
  if (k == BB_TOTALLO || k == BB_TOTALHI)
    return (r1 + r2) / 1000;
  if (k == BB_ROUTLO || k == BB_ROUTHI)
    return r1 * r2 / (r1 + r2) / 1000;
  switch (q.kind) {
  case BK_DIVIDER: {
    if (x.load.num != 0) {
      const double l = v(x.load);
      r2 = r2 * l / (r2 + l);
    }
    return v(q.vin) * 1000 / (r1 + r2);
  }
  case BK_REGULATOR:
    return v(q.vref) * 1000 / r2;
  default:
    return v(q.vref) * 1000 / r1;
  }
}

// The first bound (BB_*) the legs r1, r2 break, or BB_COUNT where they
// break none: each decided by the double where it lies clearly inside
// or outside (the figure's double is within a few last places of it),
// else exactly.
int broken(const ctx &x, const leg &r1, const leg &r2) {
  for (int k = 0; k < BB_COUNT; ++k) {
    const bbound &b = x.c.bound[k];
    if (!b.set)
      continue;
    const bool low = k % 2 == 0;
    const double f = boundfigured(x, k, r1.r, r2.r);
    const double at = x.dbound[k];
    if (low ? f < at * (1 - MARGIN) : f > at * (1 + MARGIN))
      return k;
    if (low ? f > at * (1 + MARGIN) : f < at * (1 - MARGIN))
      continue;
    const fig e = boundfigure(x, k, r1, r2);
    // P / Q against num / den: P den against num Q.
    const int c =
        bcmp(bmul(e.p, bq64(b.value.den)), bmul(bq64(b.value.num), e.q));
    if (low ? c < 0 : c > 0)
      return k;
  }
  return BB_COUNT;
}

// ---- designs.
struct design {
  std::uint64_t key; // its distinct values' indices, rising, 16 bits each,
                     // 0xffff past the last
  int leg1, leg2;
  int rank; // of |error| over the whole board, 0 for the smallest
  double err;
  std::uint16_t v[4];
  std::uint8_t nv, parts;
};

constexpr std::uint64_t NOVALUE = 0xffff;

std::uint64_t keyof(const std::uint16_t *v, int n) {
  std::uint64_t k = 0;
  for (int i = 3; i >= 0; --i)
    k = (k << 16) | (i < n ? v[i] : NOVALUE);
  return k;
}

// A design's own values, distinct and rising.
void valuesof(design &d, const leg &x, const leg &y) {
  std::uint16_t all[4] = {
      static_cast<std::uint16_t>(x.a), static_cast<std::uint16_t>(x.b),
      static_cast<std::uint16_t>(y.a), static_cast<std::uint16_t>(y.b)};
  std::sort(all, all + 4);
  const int n = static_cast<int>(std::unique(all, all + 4) - all);
  std::copy(all, all + n, d.v);
  d.nv = static_cast<std::uint8_t>(n);
  d.key = keyof(d.v, n);
}

// Better for a circuit: fewer parts, then a smaller |error|.
bool better(const design &x, const design &y) {
  return x.parts != y.parts ? x.parts < y.parts : x.rank < y.rank;
}

struct circuitdesigns {
  ctx x;
  std::vector<design> d; // sorted by key, one per key: the best of it
  int minparts = 0;      // the fewest parts of any design
  int minrank = 0;       // the least error rank among those
  int minnv = 4;         // the fewest distinct values of any design
  int bestsingle = -1;   // the best design of a single value, if any
  // The furthest bound (BB_*) any design within the limit got to before
  // it broke one, BB_COUNT where one broke none, -1 while there is none.
  int reach = -1;
  // The designs that hold each value, and those of each count of
  // distinct values (1 .. 4, at index count - 1).
  std::vector<std::vector<int>> byvalue;
  std::vector<int> bynv[4];
  // Each design of two values or more under the key of its values but
  // one, once for each value left out, sorted by that key.
  std::vector<std::pair<std::uint64_t, int>> butone;
};

// An answer while searching: its value indices and its figures.
struct found {
  std::vector<int> values; // rising
  int parts;
  int worstrank;
  std::int64_t off;       // how far its values sit from the middle
  std::vector<int> picks; // design index per circuit
};

// Where an answer stands in the ranking: its size, parts, worst error,
// and among answers equal in those, the nearer the middle of the values
// first: the same ratios a decade or two lower draw ten or a hundred
// times the current, which no one designing a board picks first.
struct standing {
  int size, parts, rank;
  std::int64_t off;
};

// Ranked by size, parts, worst error, then the middle.
int foundcmp(const standing &x, const found &f) {
  const int fs = static_cast<int>(f.values.size());
  if (x.size != fs)
    return x.size < fs ? -1 : 1;
  if (x.parts != f.parts)
    return x.parts < f.parts ? -1 : 1;
  if (x.rank != f.worstrank)
    return x.rank < f.worstrank ? -1 : 1;
  if (x.off != f.off)
    return x.off < f.off ? -1 : 1;
  return 0;
}

// How far a set of value indices sits from the middle of all n values,
// as whole numbers: the distance of twice their sum from their count
// times the last index. A series' values rise evenly by ratio, so this
// is the distance of their geometric mean from the series' middle.
std::int64_t offmiddle(const std::vector<int> &set, std::size_t n) {
  const std::int64_t sum =
      std::accumulate(set.begin(), set.end(), std::int64_t{0});
  const auto k = static_cast<std::int64_t>(set.size());
  const std::int64_t d = 2 * sum - k * (static_cast<std::int64_t>(n) - 1);
  return d < 0 ? -d : d;
}

// One level of the depth-first search: the circuit it gives a design,
// the designs it may give (indices into that circuit's list), the next to
// try, and what the one it tried last added to the set.
struct frame {
  std::vector<int> options;
  std::size_t next = 0;
  int added[4] = {};
  int nadded = 0;
  int parts = 0; // along the path, with this level's design
  int rank = -1;
};

// The proving search's frame: its choices (sets of new values, as keys)
// and the values the one tried last added.
struct pframe {
  std::vector<std::uint64_t> choices;
  std::size_t next = 0;
  int added[4] = {};
  int nadded = 0;
};

enum { PH_CHECK, PH_GENERATE, PH_RANK, PH_PROVE, PH_SEARCH, PH_OVER };

} // namespace

struct boardsearch {
  boardrequest req;
  boardprogress prog{};
  int phase = PH_CHECK;
  std::vector<bohm> values;
  std::vector<int> pins; // value indices
  std::vector<leg> legs;
  std::vector<circuitdesigns> circ;
  int generated = 0;      // circuits whose designs are made
  int genat = 0;          // the next first leg of the circuit being made
  std::vector<int> order; // circuits, in the order the search gives designs
  // The search's state.
  int K = 0;            // the size of set this level searches
  int kmin = -1;        // the fewest size, once proven
  std::vector<char> in; // value index in the set
  std::vector<int> set;
  std::vector<frame> stack;
  std::vector<found> kept; // the answers, best first, at most keep
  std::size_t keep = 1;
  std::vector<boardanswer> answers;
  // Scratch for common(): per value, the circuit that last counted it and
  // how many have; the values counted.
  std::vector<int> mark, count, touched;
  int stamp = 0;
  // Whether only the designs allowed() may be picks, and the error rank
  // they must be below; the fewest parts the circuits can have in all.
  bool filter = false;
  int filterrank = 0;
  int summinparts = 0;
  // The proving search's stack, and whether its level has begun.
  std::vector<pframe> pstack;
  bool pstarted = false;
};

namespace {

bool validq(const bq &q) { return q.den > 0 && q.num >= 0; }

// The first fault of circuit c, as BF_*; BF_NONE where it can be searched.
int checkcircuit(const boardcircuit &c, bool *unreachable) {
  *unreachable = false;
  if (c.kind < 0 || c.kind >= BK_COUNT)
    return BF_KIND;
  if (!validq(c.limit))
    return BF_LIMIT;
  const bool gain = c.kind == BK_NONINVERTING || c.kind == BK_INVERTING;
  for (int k = 0; k < BB_COUNT; ++k) {
    const bbound &b = c.bound[k];
    if (b.set && (!validq(b.value) ||
                  (gain && (k == BB_CURRENTLO || k == BB_CURRENTHI))))
      return BF_TOTALLO + k;
    // A range upside down, named at its upper end.
    const bbound &lo = c.bound[k - k % 2];
    if (k % 2 == 1 && b.set && lo.set &&
        bcmp(bmul(bq64(lo.value.num), bq64(b.value.den)),
             bmul(bq64(b.value.num), bq64(lo.value.den))) > 0)
      return BF_TOTALLO + k;
  }
  const big ln = bq64(c.limit.num);
  const big ld = bq64(c.limit.den);
  // wanted (1 + limit) <= floor, or wanted (1 - limit) >= ceiling: no
  // figure of positive resistances lies within the limit.
  const auto above = [&](const bq &wanted, const bq &floor) {
    // wanted (ld + ln) / ld > floor
    return bcmp(bmul(bmul(bq64(wanted.num), badd(ld, ln)), bq64(floor.den)),
                bmul(bmul(bq64(floor.num), ld), bq64(wanted.den))) > 0;
  };
  switch (c.kind) {
  case BK_DIVIDER:
    if (!validq(c.vin) || c.vin.num == 0)
      return BF_VIN;
    if (!validq(c.vout) || c.vout.num == 0)
      return BF_VOUT;
    if (!validq(c.rload))
      return BF_RLOAD;
    // Vout < Vin: wanted (1 - limit) < vin, i.e. wanted (ld - ln) ld... as
    // vout (ld - ln) < vin ld where the limit is below 1.
    if (c.limit.num < c.limit.den &&
        bcmp(bmul(bmul(bq64(c.vout.num), bsub(ld, ln)), bq64(c.vin.den)),
             bmul(bmul(bq64(c.vin.num), ld), bq64(c.vout.den))) >= 0) {
      *unreachable = true;
      return BF_VOUT;
    }
    return BF_NONE;
  case BK_REGULATOR:
  case BK_ADJUSTABLE:
    if (!validq(c.vref) || c.vref.num == 0)
      return BF_VREF;
    if (!validq(c.vout) || c.vout.num == 0)
      return BF_VOUT;
    if (c.kind == BK_ADJUSTABLE && !validq(c.iadj))
      return BF_IADJ;
    if (!above(c.vout, c.vref)) {
      *unreachable = true;
      return BF_VOUT;
    }
    return BF_NONE;
  case BK_NONINVERTING:
    if (!validq(c.gain) || c.gain.num == 0)
      return BF_GAIN;
    if (!above(c.gain, bq{1, 1})) {
      *unreachable = true;
      return BF_GAIN;
    }
    return BF_NONE;
  default:
    if (!validq(c.gain) || c.gain.num == 0)
      return BF_GAIN;
    return BF_NONE;
  }
}

// What went wrong, and where.
struct fault {
  int code, circuit, reason;
};

boardprogress fail(boardsearch *s, const fault &f) {
  s->prog.code = f.code;
  s->prog.circuit = f.circuit;
  s->prog.reason = f.reason;
  s->prog.done = true;
  s->phase = PH_OVER;
  return s->prog;
}

// Checks the request, fixes the values (pins among them) and the legs.
bool check(boardsearch *s) {
  const boardrequest &r = s->req;
  if (r.circuits.empty()) {
    fail(s, {BOARD_NOCIRCUIT, -1, BF_NONE});
    return false;
  }
  const auto inrange = [](bohm v) {
    return v >= 1000 && v <= 10'000'000'000LL;
  };
  bool ok = (r.perleg == 1 || r.perleg == 2) && r.alternatives >= 0 &&
            r.alternatives <= BOARD_ALTS_MAX &&
            static_cast<int>(r.circuits.size()) <= BOARD_CIRCUITS_MAX &&
            !r.values.empty();
  for (std::size_t i = 0; ok && i < r.values.size(); ++i)
    ok = inrange(r.values[i]) && (i == 0 || r.values[i - 1] < r.values[i]);
  for (const bohm p : r.pinned)
    ok = ok && inrange(p);
  std::vector<bohm> v = r.values;
  v.insert(v.end(), r.pinned.begin(), r.pinned.end());
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  if (!ok || static_cast<int>(v.size()) > BOARD_VALUES_MAX) {
    fail(s, {BOARD_BADREQUEST, -1, BF_NONE});
    return false;
  }
  // An input at fault first, wherever it is; a circuit that cannot be met
  // is named as its designs are made, in the board's order, so that the
  // first named is the first of the board that cannot be met.
  for (std::size_t i = 0; i < r.circuits.size(); ++i) {
    bool unreachable = false;
    const int f = checkcircuit(r.circuits[i], &unreachable);
    if (f != BF_NONE && !unreachable) {
      fail(s, {BOARD_BADCIRCUIT, static_cast<int>(i), f});
      return false;
    }
  }
  s->values = v;
  for (const bohm p : r.pinned)
    s->pins.push_back(
        static_cast<int>(std::lower_bound(v.begin(), v.end(), p) - v.begin()));
  std::sort(s->pins.begin(), s->pins.end());
  s->pins.erase(std::unique(s->pins.begin(), s->pins.end()), s->pins.end());
  s->legs = makelegs(v, r.perleg);
  s->circ.resize(r.circuits.size());
  for (std::size_t i = 0; i < r.circuits.size(); ++i) {
    ctx &x = s->circ[i].x;
    x.c = r.circuits[i];
    x.load = {0, 1};
    if (x.c.kind == BK_DIVIDER && x.c.rload.num != 0)
      x.load = {x.c.rload.num, x.c.rload.den}; // ohms, scaled below
    x.bounded = false;
    for (int k = 0; k < BB_COUNT; ++k) {
      const bbound &b = x.c.bound[k];
      x.bounded = x.bounded || b.set;
      x.dbound[k] = b.set ? static_cast<double>(b.value.num) /
                                static_cast<double>(b.value.den)
                          : 0;
    }
  }
  // The load in milliohms: num * 1000 / den, kept exact by moving the
  // factor into the numerator where it fits, else out of the denominator.
  for (auto &cd : s->circ)
    if (cd.x.load.num != 0) {
      std::int64_t n = cd.x.load.num;
      std::int64_t d = cd.x.load.den;
      const std::int64_t g = std::gcd(d, std::int64_t{1000});
      d /= g;
      if (n > INT64_MAX / (1000 / g)) {
        fail(s, {BOARD_BADCIRCUIT, static_cast<int>(&cd - s->circ.data()),
                 BF_RLOAD});
        return false;
      }
      n *= 1000 / g;
      cd.x.load = {n, d};
    }
  return true;
}

// The designs of circuit ci within its limit, from first leg s->genat on,
// for about `budget` units of work; s->genat is left at the first leg not
// yet done. False where the designs are more than the search holds.
bool generate(boardsearch *s, int ci, std::int64_t *work, std::int64_t budget) {
  circuitdesigns &cd = s->circ[static_cast<std::size_t>(ci)];
  const ctx &x = cd.x;
  const std::vector<leg> &legs = s->legs;
  const double lim =
      static_cast<double>(x.c.limit.num) / static_cast<double>(x.c.limit.den);
  const big ln = bq64(x.c.limit.num);
  const big ld = bq64(x.c.limit.den);
  const bool up = rising(x.c.kind);
  const int n = static_cast<int>(legs.size());
  const std::int64_t total = s->prog.designs; // the circuits made so far
  for (int &i = s->genat; i < n; ++i) {
    if (*work >= budget)
      return true;
    const double r1 = legs[static_cast<std::size_t>(i)].r;
    // y(j) = +-(X - 1) rises with j; the window is where |y| <= lim
    // (widened by MARGIN, so that no design the exact test would keep lies
    // outside it).
    const auto y = [&](int j) {
      const double v = figured(x, r1, legs[static_cast<std::size_t>(j)].r) - 1;
      return up ? v : -v;
    };
    int lo = 0;
    int hi = n;
    while (lo < hi) {
      const int m = lo + (hi - lo) / 2;
      if (y(m) < -(lim + MARGIN))
        lo = m + 1;
      else
        hi = m;
    }
    const int first = lo;
    hi = n;
    while (lo < hi) {
      const int m = lo + (hi - lo) / 2;
      if (y(m) <= lim + MARGIN)
        lo = m + 1;
      else
        hi = m;
    }
    *work += 1 + (lo - first) / 256;
    for (int j = first; j < lo; ++j) {
      const leg &a = legs[static_cast<std::size_t>(i)];
      const leg &b = legs[static_cast<std::size_t>(j)];
      const double e = figured(x, a.r, b.r) - 1;
      if (std::fabs(e) > lim + MARGIN)
        continue;
      double shown = e;
      if (std::fabs(e) >= lim - MARGIN || std::fabs(e) < CLUSTER) {
        // Too near the limit (or zero) for the double to decide.
        const err ex = errorof(figure(x, a, b));
        if (bcmp(bmul(ex.num, ld), bmul(ex.den, ln)) > 0)
          continue;
        shown = bratio(ex.num, ex.den, ex.neg);
      }
      // A design outside a bound is not a design of this circuit: no
      // answer may pick it, so leaving it out here, before the designs
      // are ranked and kept one per set of values, loses no answer. How
      // far the designs within the limit get through the bounds, in
      // their order, says which bound left none.
      if (x.bounded) {
        const int k = broken(x, a, b);
        cd.reach = std::max(cd.reach, k);
        if (k < BB_COUNT)
          continue;
      } else {
        cd.reach = BB_COUNT;
      }
      design d{};
      d.leg1 = i;
      d.leg2 = j;
      d.err = shown;
      d.parts = static_cast<std::uint8_t>(a.parts + b.parts);
      valuesof(d, a, b);
      cd.d.push_back(d);
      if (total + static_cast<std::int64_t>(cd.d.size()) > BOARD_DESIGNS_MAX)
        return false;
    }
  }
  return true;
}

err exacterr(const boardsearch *s, int ci, const design &d) {
  return errorof(figure(s->circ[static_cast<std::size_t>(ci)].x,
                        s->legs[static_cast<std::size_t>(d.leg1)],
                        s->legs[static_cast<std::size_t>(d.leg2)]));
}

// Every design's |error| as a rank over the whole board, equal ranks for
// equal errors exactly: sorted by the double, then each run of doubles
// within CLUSTER of the next sorted again exactly (an order the double
// gets wrong lies within such a run).
void rankall(boardsearch *s) {
  struct ref {
    double a;
    int c, i;
  };
  std::vector<ref> all;
  for (std::size_t c = 0; c < s->circ.size(); ++c)
    for (std::size_t i = 0; i < s->circ[c].d.size(); ++i)
      all.push_back({std::fabs(s->circ[c].d[i].err), static_cast<int>(c),
                     static_cast<int>(i)});
  std::sort(all.begin(), all.end(),
            [](const ref &x, const ref &y) { return x.a < y.a; });
  const auto des = [&](const ref &r) -> design & {
    return s->circ[static_cast<std::size_t>(r.c)]
        .d[static_cast<std::size_t>(r.i)];
  };
  int rank = 0;
  std::size_t i = 0;
  // An error of 0.0 is exactly zero (a design that near zero had its
  // error worked out exactly), so these tie without a comparison.
  while (i < all.size() && all[i].a == 0) {
    des(all[i]).rank = 0;
    rank = 1;
    ++i;
  }
  while (i < all.size()) {
    std::size_t j = i + 1;
    while (j < all.size() && all[j].a - all[j - 1].a <= CLUSTER)
      ++j;
    if (j == i + 1) {
      des(all[i]).rank = rank++;
    } else {
      std::vector<err> ex;
      std::vector<std::size_t> idx;
      for (std::size_t k = i; k < j; ++k) {
        ex.push_back(exacterr(s, all[k].c, des(all[k])));
        idx.push_back(k - i);
      }
      // The doubles' order stands where each error is at least the one
      // before it, exactly (the order is then sorted, step by step), as
      // it mostly is: the run is then mostly of errors exactly equal.
      std::vector<int> step(idx.size(), 0);
      bool sorted = true;
      for (std::size_t k = 1; k < idx.size() && sorted; ++k) {
        step[k] = errcmp(ex[k - 1], ex[k]);
        sorted = step[k] <= 0;
      }
      if (!sorted) {
        std::sort(idx.begin(), idx.end(), [&](std::size_t x, std::size_t y) {
          return errcmp(ex[x], ex[y]) < 0;
        });
        for (std::size_t k = 1; k < idx.size(); ++k)
          step[k] = errcmp(ex[idx[k - 1]], ex[idx[k]]);
      }
      for (std::size_t k = 0; k < idx.size(); ++k) {
        if (step[k] != 0)
          ++rank;
        des(all[i + idx[k]]).rank = rank;
      }
      ++rank;
    }
    i = j;
  }
  // One design per set of values: the best of them, as no answer would
  // take another.
  for (auto &cd : s->circ) {
    std::sort(cd.d.begin(), cd.d.end(), [](const design &x, const design &y) {
      return x.key != y.key ? x.key < y.key : better(x, y);
    });
    cd.d.erase(std::unique(cd.d.begin(), cd.d.end(),
                           [](const design &x, const design &y) {
                             return x.key == y.key;
                           }),
               cd.d.end());
    cd.minparts = 5;
    cd.byvalue.assign(s->values.size(), {});
    for (std::size_t di = 0; di < cd.d.size(); ++di) {
      const design &d = cd.d[di];
      const int at = static_cast<int>(di);
      if (d.parts < cd.minparts ||
          (d.parts == cd.minparts && d.rank < cd.minrank)) {
        cd.minparts = d.parts;
        cd.minrank = d.rank;
      }
      cd.minnv = std::min(cd.minnv, static_cast<int>(d.nv));
      for (int k = 0; k < d.nv; ++k)
        cd.byvalue[d.v[k]].push_back(at);
      cd.bynv[d.nv - 1].push_back(at);
      if (d.nv == 1 &&
          (cd.bestsingle < 0 ||
           better(d, cd.d[static_cast<std::size_t>(cd.bestsingle)])))
        cd.bestsingle = at;
      for (int k = 0; d.nv > 1 && k < d.nv; ++k) {
        // keyof reads four; a design but one of its values holds three.
        std::uint16_t rest[4] = {};
        int m = 0;
        for (int t = 0; t < d.nv; ++t)
          if (t != k)
            rest[m++] = d.v[t];
        cd.butone.emplace_back(keyof(rest, m), at);
      }
    }
    std::sort(cd.butone.begin(), cd.butone.end());
  }
}

// ---- the search.

// Values of d outside the set.
int newvalues(const boardsearch *s, const design &d) {
  int k = 0;
  for (int i = 0; i < d.nv; ++i)
    k += s->in[d.v[i]] ? 0 : 1;
  return k;
}

int lookup(const circuitdesigns &cd, std::uint64_t key) {
  const auto it = std::lower_bound(
      cd.d.begin(), cd.d.end(), key,
      [](const design &d, std::uint64_t k) { return d.key < k; });
  return it != cd.d.end() && it->key == key
             ? static_cast<int>(it - cd.d.begin())
             : -1;
}

std::int64_t choose(std::int64_t n, int k) {
  std::int64_t r = 1;
  for (int i = 0; i < k; ++i)
    r = r * (n - i) / (i + 1);
  return r;
}

// The best design of circuit ci whose values all lie in the set, or -1:
// by looking up every subset of up to four of the set's values, or by
// going through the circuit's designs, whichever is fewer.
int bestwithin(const boardsearch *s, int ci, std::int64_t *work) {
  const circuitdesigns &cd = s->circ[static_cast<std::size_t>(ci)];
  const std::vector<int> &set = s->set;
  const std::int64_t m = static_cast<std::int64_t>(set.size());
  std::int64_t subsets = 0;
  for (int k = 1; k <= 4; ++k)
    subsets += choose(m, k);
  int best = -1;
  const auto take = [&](int i) {
    if (i >= 0 && (best < 0 || better(cd.d[static_cast<std::size_t>(i)],
                                      cd.d[static_cast<std::size_t>(best)])))
      best = i;
  };
  if (static_cast<std::int64_t>(cd.d.size()) <= subsets * 8) {
    *work += static_cast<std::int64_t>(cd.d.size()) / 512;
    for (std::size_t i = 0; i < cd.d.size(); ++i)
      if (newvalues(s, cd.d[i]) == 0)
        take(static_cast<int>(i));
    return best;
  }
  *work += subsets / 64;
  // set is kept rising, so each subset's indices are rising too.
  std::uint16_t v[4];
  const int n = static_cast<int>(m);
  for (int a = 0; a < n; ++a) {
    v[0] = static_cast<std::uint16_t>(set[static_cast<std::size_t>(a)]);
    take(lookup(cd, keyof(v, 1)));
    for (int b = a + 1; b < n; ++b) {
      v[1] = static_cast<std::uint16_t>(set[static_cast<std::size_t>(b)]);
      take(lookup(cd, keyof(v, 2)));
      for (int c = b + 1; c < n; ++c) {
        v[2] = static_cast<std::uint16_t>(set[static_cast<std::size_t>(c)]);
        take(lookup(cd, keyof(v, 3)));
        for (int d = c + 1; d < n; ++d) {
          v[3] = static_cast<std::uint16_t>(set[static_cast<std::size_t>(d)]);
          take(lookup(cd, keyof(v, 4)));
        }
      }
    }
  }
  return best;
}

void addvalue(boardsearch *s, int v) {
  s->in[static_cast<std::size_t>(v)] = 1;
  s->set.insert(std::lower_bound(s->set.begin(), s->set.end(), v), v);
}

void dropvalue(boardsearch *s, int v) {
  s->in[static_cast<std::size_t>(v)] = 0;
  s->set.erase(std::lower_bound(s->set.begin(), s->set.end(), v));
}

// Calls f with each design of circuit cd that may have at most `budget`
// values outside the set: such a design either has no more values than
// the budget, or shares one with the set, so those two kinds are all it
// need look at. A design may come twice.
template <class F>
void eachfitting(const boardsearch *s, const circuitdesigns &cd, int budget,
                 std::int64_t *work, F f) {
  for (int n = 1; n <= std::min(budget, 4); ++n) {
    *work += static_cast<std::int64_t>(cd.bynv[n - 1].size()) / 512;
    for (const int i : cd.bynv[n - 1])
      f(i);
  }
  if (budget < 4)
    for (const int v : s->set) {
      const auto &list = cd.byvalue[static_cast<std::size_t>(v)];
      *work += static_cast<std::int64_t>(list.size()) / 512;
      for (const int i : list)
        f(i);
    }
}

// The key of d's values outside the set; *count says how many.
std::uint64_t newkey(const boardsearch *s, const design &d, int *count) {
  std::uint16_t nv[4];
  int m = 0;
  for (int t = 0; t < d.nv; ++t)
    if (!s->in[d.v[t]])
      nv[m++] = d.v[t];
  *count = m;
  return keyof(nv, m);
}

// Calls f with each design of circuit cd of two values or more that has
// all its values but one in the set: those listed, in cd.butone, under one
// of the set's subsets of one to three values. Stops where f returns true,
// and says whether it did.
template <class F>
bool eachbutone(const boardsearch *s, const circuitdesigns &cd,
                std::int64_t *work, F f) {
  const std::vector<int> &set = s->set;
  const int n = static_cast<int>(set.size());
  const auto under = [&](const std::uint16_t *v, int m) {
    const std::uint64_t key = keyof(v, m);
    auto it = std::lower_bound(cd.butone.begin(), cd.butone.end(),
                               std::make_pair(key, -1));
    for (; it != cd.butone.end() && it->first == key; ++it, ++*work)
      if (f(cd.d[static_cast<std::size_t>(it->second)]))
        return true;
    return false;
  };
  std::uint16_t v[3];
  for (int a = 0; a < n; ++a) {
    v[0] = static_cast<std::uint16_t>(set[static_cast<std::size_t>(a)]);
    if (under(v, 1))
      return true;
    for (int b = a + 1; b < n; ++b) {
      v[1] = static_cast<std::uint16_t>(set[static_cast<std::size_t>(b)]);
      if (under(v, 2))
        return true;
      for (int c = b + 1; c < n; ++c) {
        v[2] = static_cast<std::uint16_t>(set[static_cast<std::size_t>(c)]);
        if (under(v, 3))
          return true;
      }
    }
  }
  *work += n * n * n / 64;
  return false;
}

// Whether design d may still be circuit cd's pick in an answer that
// would be kept. With the answers full and the last of them at the size
// searched and at the fewest parts the circuits can have at all, an answer
// kept from now on has those parts too (it cannot have fewer) and so a
// smaller worst error: each circuit's pick has its fewest parts and an
// error below the last answer's worst. A design that is not such a pick
// leads to no answer kept (s->filter says whether this holds now).
bool allowed(const boardsearch *s, const circuitdesigns &cd, const design &d) {
  return !s->filter || (d.parts == cd.minparts && d.rank < s->filterrank);
}

void setfilter(boardsearch *s) {
  s->filter = false;
  if (s->kept.size() < s->keep)
    return;
  const found &last = s->kept.back();
  if (static_cast<int>(last.values.size()) != s->K ||
      last.parts != s->summinparts)
    return;
  s->filter = true;
  s->filterrank = last.worstrank;
}

// The designs level `depth` may give its circuit: the best within the set
// (taking no new value), and every design not worse than it whose new
// values fit the budget. Among designs of the same new values only the
// best is kept: the set they lead to is the same, and the bound along the
// path is the best one's. A design worse than the best within the set is
// never an answer's pick for this circuit (the answer's set holds the
// better one), so leaving it out loses no answer. The empty list means
// the circuit cannot be served within the budget.
std::vector<int> options(boardsearch *s, int depth, std::int64_t *work) {
  const int ci = s->order[static_cast<std::size_t>(depth)];
  const circuitdesigns &cd = s->circ[static_cast<std::size_t>(ci)];
  const int budget = s->K - static_cast<int>(s->set.size());
  const int bw = bestwithin(s, ci, work);
  std::vector<int> out;
  if (bw >= 0 && allowed(s, cd, cd.d[static_cast<std::size_t>(bw)]))
    out.push_back(bw);
  if (budget <= 0)
    return out;
  struct opt {
    std::uint64_t nkey;
    int nnew;
    int i;
  };
  std::vector<opt> o;
  const auto consider = [&](int i) {
    const design &d = cd.d[static_cast<std::size_t>(i)];
    const int k = newvalues(s, d);
    if (k == 0 || k > budget || !allowed(s, cd, d))
      return;
    if (bw >= 0 && better(cd.d[static_cast<std::size_t>(bw)], d))
      return;
    int m = 0;
    o.push_back({newkey(s, d, &m), k, i});
  };
  // (One seen twice is kept once, below.)
  eachfitting(s, cd, budget, work, consider);
  std::sort(o.begin(), o.end(), [&](const opt &x, const opt &y) {
    if (x.nkey != y.nkey)
      return x.nkey < y.nkey;
    return better(cd.d[static_cast<std::size_t>(x.i)],
                  cd.d[static_cast<std::size_t>(y.i)]);
  });
  o.erase(
      std::unique(o.begin(), o.end(),
                  [](const opt &x, const opt &y) { return x.nkey == y.nkey; }),
      o.end());
  // The fewest new values first, then the best: good answers early make
  // the bound bite sooner.
  std::sort(o.begin(), o.end(), [&](const opt &x, const opt &y) {
    if (x.nnew != y.nnew)
      return x.nnew < y.nnew;
    return better(cd.d[static_cast<std::size_t>(x.i)],
                  cd.d[static_cast<std::size_t>(y.i)]);
  });
  std::transform(o.begin(), o.end(), std::back_inserter(out),
                 [](const opt &x) { return x.i; });
  return out;
}

// The set as it stands, every circuit served: each circuit's best design
// within it, kept among the answers where it ranks and where every value
// of it (but the pins) is used, a set with a value no pick uses being
// beaten by the same set without it.
void record(boardsearch *s, std::int64_t *work) {
  ++s->prog.sets;
  found f;
  f.parts = 0;
  f.worstrank = -1;
  std::vector<char> used(s->values.size(), 0);
  for (const int p : s->pins)
    used[static_cast<std::size_t>(p)] = 1;
  for (std::size_t c = 0; c < s->circ.size(); ++c) {
    const int b = bestwithin(s, static_cast<int>(c), work);
    if (b < 0)
      return; // cannot happen: every level served its circuit
    const design &d = s->circ[c].d[static_cast<std::size_t>(b)];
    f.picks.push_back(b);
    f.parts += d.parts;
    f.worstrank = std::max(f.worstrank, d.rank);
    for (int i = 0; i < d.nv; ++i)
      used[d.v[i]] = 1;
  }
  if (std::any_of(s->set.begin(), s->set.end(),
                  [&](int v) { return !used[static_cast<std::size_t>(v)]; }))
    return;
  f.values = s->set;
  f.off = offmiddle(f.values, s->values.size());
  const int size = static_cast<int>(f.values.size());
  std::size_t at = 0;
  while (at < s->kept.size() &&
         foundcmp({size, f.parts, f.worstrank, f.off}, s->kept[at]) >= 0) {
    if (s->kept[at].values == f.values)
      return;
    ++at;
  }
  for (std::size_t k = at; k < s->kept.size(); ++k)
    if (s->kept[k].values == f.values)
      return; // already kept, and ranked the same
  if (at >= s->keep)
    return;
  s->kept.insert(s->kept.begin() + static_cast<std::int64_t>(at), f);
  if (s->kept.size() > s->keep)
    s->kept.pop_back();
}

// The best design circuit ci could still take below this node, by parts
// then error: its pick lies within the final set, which adds at most the
// budget's values to this one, so the pick is a design of at most
// `budget` new values. With none or one new value those are looked up
// (the designs within the set; those of the set's values but one, and the
// designs of a single value); with more, the circuit's best of all.
design fitbest(const boardsearch *s, int ci, std::int64_t *work) {
  const int budget = s->K - static_cast<int>(s->set.size());
  const circuitdesigns &cd = s->circ[static_cast<std::size_t>(ci)];
  design best{};
  best.parts = static_cast<std::uint8_t>(cd.minparts);
  best.rank = cd.minrank;
  if (budget >= 2)
    return best;
  best.parts = 5; // none yet
  const auto take = [&](const design &d) {
    if (best.parts == 5 || better(d, best))
      best = d;
  };
  const int bw = bestwithin(s, ci, work);
  if (bw >= 0)
    take(cd.d[static_cast<std::size_t>(bw)]);
  if (budget == 1) {
    if (cd.bestsingle >= 0)
      take(cd.d[static_cast<std::size_t>(cd.bestsingle)]);
    eachbutone(s, cd, work, [&](const design &d) {
      take(d);
      return false;
    });
  }
  return best;
}

// Whether the path's bound loses to every answer kept: the set only grows
// along it, so its size is at least the set's now; each circuit not yet
// given a design takes at least the parts of its best design that can
// still fit (fitbest), and where the parts come to that least sum, each
// such circuit's pick has its least parts and so an error at least that
// design's; the circuits given theirs keep them (on the path that reaches
// an answer, each level gives its circuit the answer's own pick). Cut
// where the bound ranks with the last answer kept or below it, with the
// answers full: an answer that ties the last is not kept (answers that tie
// on all three may come in any order), so none that would be lies below.
bool bounded(const boardsearch *s, int depth, standing path,
             std::int64_t *work) {
  if (s->kept.size() < s->keep)
    return false;
  const found &last = s->kept.back();
  path.size = static_cast<int>(s->set.size());
  // Ties on all three are cut whatever their middle: the middle orders
  // the answers kept, it does not widen the search.
  path.off = INT64_MAX;
  for (std::size_t i = static_cast<std::size_t>(depth); i < s->order.size();
       ++i) {
    const design b = fitbest(s, s->order[i], work);
    if (b.parts == 5)
      return true; // this circuit can no longer be served
    path.parts += b.parts;
    path.rank = std::max(path.rank, b.rank);
    // Already past the last answer on size and parts: no need to look on.
    if (foundcmp({path.size, path.parts, -1, 0}, last) > 0)
      return true;
  }
  return foundcmp(path, last) >= 0;
}

// Whether circuit cd has a design of at most one value outside the set
// (and at least two values in all).
bool onemore(const boardsearch *s, const circuitdesigns &cd,
             std::int64_t *work) {
  if (cd.bestsingle >= 0 &&
      allowed(s, cd, cd.d[static_cast<std::size_t>(cd.bestsingle)]))
    return true;
  return eachbutone(s, cd, work,
                    [&](const design &d) { return allowed(s, cd, d); });
}

// With one value left to add, every circuit not yet given a design and
// not served by the set must be served by the set and the same one value:
// whether there is such a value. Each such circuit's values that would
// serve it are counted once; a value counted by all of them is one.
bool common(boardsearch *s, int depth, std::int64_t *work) {
  int needing = 0;
  s->mark.resize(s->values.size(), 0);
  s->count.resize(s->values.size(), 0);
  s->touched.clear();
  for (std::size_t i = static_cast<std::size_t>(depth); i < s->order.size();
       ++i) {
    const int ci = s->order[i];
    const circuitdesigns &cd = s->circ[static_cast<std::size_t>(ci)];
    const int bw = bestwithin(s, ci, work);
    if (bw >= 0 && allowed(s, cd, cd.d[static_cast<std::size_t>(bw)]))
      continue;
    ++needing;
    ++s->stamp;
    const auto serve = [&](int x) {
      if (s->in[static_cast<std::size_t>(x)] ||
          s->mark[static_cast<std::size_t>(x)] == s->stamp)
        return;
      s->mark[static_cast<std::size_t>(x)] = s->stamp;
      if (s->count[static_cast<std::size_t>(x)]++ == 0)
        s->touched.push_back(x);
    };
    for (const int d : cd.bynv[0])
      if (allowed(s, cd, cd.d[static_cast<std::size_t>(d)]))
        serve(cd.d[static_cast<std::size_t>(d)].v[0]);
    eachbutone(s, cd, work, [&](const design &d) {
      if (allowed(s, cd, d))
        for (int t = 0; t < d.nv; ++t)
          serve(d.v[t]);
      return false;
    });
  }
  bool any = needing == 0;
  for (const int x : s->touched) {
    any = any || s->count[static_cast<std::size_t>(x)] == needing;
    s->count[static_cast<std::size_t>(x)] = 0;
  }
  return any;
}

// Whether every circuit not yet given a design has one whose new values
// fit the budget: where one has none, no answer lies below this node.
bool servable(boardsearch *s, int depth, std::int64_t *work) {
  const int budget = s->K - static_cast<int>(s->set.size());
  for (std::size_t i = static_cast<std::size_t>(depth); i < s->order.size();
       ++i) {
    const circuitdesigns &cd = s->circ[static_cast<std::size_t>(s->order[i])];
    if (s->filter && budget >= 2) {
      // Any design still allowed whose new values fit.
      bool any = false;
      for (int n = 1; n <= std::min(budget, 4) && !any; ++n)
        for (std::size_t t = 0; t < cd.bynv[n - 1].size() && !any; ++t)
          any =
              allowed(s, cd, cd.d[static_cast<std::size_t>(cd.bynv[n - 1][t])]);
      for (std::size_t k = 0; k < s->set.size() && !any && budget < 4; ++k) {
        const auto &list = cd.byvalue[static_cast<std::size_t>(s->set[k])];
        any = std::any_of(list.begin(), list.end(), [&](int x) {
          const design &d = cd.d[static_cast<std::size_t>(x)];
          return allowed(s, cd, d) && newvalues(s, d) <= budget;
        });
      }
      if (!any)
        return false;
      continue;
    }
    if (budget >= cd.minnv && !s->filter)
      continue; // a design of no more values than the budget fits
    if (budget == 0) {
      const int bw = bestwithin(s, s->order[i], work);
      if (bw < 0 || !allowed(s, cd, cd.d[static_cast<std::size_t>(bw)]))
        return false;
      continue;
    }
    if (budget == 1) {
      // A design of one new value is the set's values T (up to three of
      // them) and one more: look T up among the designs' values but one.
      if (!onemore(s, cd, work))
        return false;
      continue;
    }
    // Else a design that fits shares a value with the set.
    bool any = false;
    for (std::size_t k = 0; k < s->set.size() && !any; ++k) {
      const auto &list = cd.byvalue[static_cast<std::size_t>(s->set[k])];
      std::size_t t = 0;
      for (; t < list.size() && !any; ++t)
        any = newvalues(s, cd.d[static_cast<std::size_t>(list[t])]) <= budget &&
              allowed(s, cd, cd.d[static_cast<std::size_t>(list[t])]);
      *work += static_cast<std::int64_t>(t) / 512;
    }
    if (!any)
      return false;
  }
  return budget != 1 || common(s, depth, work);
}

void startlevel(boardsearch *s) {
  s->stack.clear();
  s->set.clear();
  std::fill(s->in.begin(), s->in.end(), 0);
  for (const int p : s->pins)
    addvalue(s, p);
  s->prog.size = s->K;
}

// A greedy answer, found at once, so that the page has one to show while
// the search proves the fewest: each circuit in turn takes the design of
// the fewest new values, then the fewest parts, then the least error.
void greedy(boardsearch *s, std::int64_t *work) {
  startlevel(s);
  for (const int ci : s->order) {
    const circuitdesigns &cd = s->circ[static_cast<std::size_t>(ci)];
    int best = -1;
    int bestnew = 5;
    for (std::size_t i = 0; i < cd.d.size(); ++i) {
      const int k = newvalues(s, cd.d[i]);
      if (k < bestnew ||
          (k == bestnew &&
           better(cd.d[i], cd.d[static_cast<std::size_t>(best)]))) {
        best = static_cast<int>(i);
        bestnew = k;
      }
    }
    *work += static_cast<std::int64_t>(cd.d.size()) / 512;
    const design &d = cd.d[static_cast<std::size_t>(best)];
    for (int i = 0; i < d.nv; ++i)
      if (!s->in[d.v[i]])
        addvalue(s, d.v[i]);
  }
  s->K = static_cast<int>(s->set.size());
  record(s, work);
}

// The least size any answer can have: the pins, and for each circuit the
// fewest values outside them of any of its designs.
int lowerbound(boardsearch *s) {
  startlevel(s);
  int most = 0;
  for (const auto &cd : s->circ) {
    int least = 4;
    for (const design &d : cd.d)
      least = std::min(least, newvalues(s, d));
    most = std::max(most, least);
  }
  return static_cast<int>(s->pins.size()) + most;
}

// A level's search, for about `work` units; true when it is through.
bool searchlevel(boardsearch *s, std::int64_t work) {
  std::int64_t used = 0;
  const int nc = static_cast<int>(s->order.size());
  setfilter(s);
  if (s->stack.empty()) {
    if (!servable(s, 0, &used))
      return true;
    frame f;
    f.options = options(s, 0, &used);
    s->stack.push_back(f);
  }
  while (!s->stack.empty()) {
    if (used >= work)
      return false;
    frame &f = s->stack.back();
    for (int i = 0; i < f.nadded; ++i)
      dropvalue(s, f.added[i]);
    f.nadded = 0;
    if (f.next >= f.options.size()) {
      s->stack.pop_back();
      continue;
    }
    const int depth = static_cast<int>(s->stack.size()) - 1;
    const int ci = s->order[static_cast<std::size_t>(depth)];
    const design &d = s->circ[static_cast<std::size_t>(ci)]
                          .d[static_cast<std::size_t>(f.options[f.next++])];
    for (int i = 0; i < d.nv; ++i)
      if (!s->in[d.v[i]]) {
        addvalue(s, d.v[i]);
        f.added[f.nadded++] = d.v[i];
      }
    const int parentparts =
        depth > 0 ? s->stack[static_cast<std::size_t>(depth - 1)].parts : 0;
    const int parentrank =
        depth > 0 ? s->stack[static_cast<std::size_t>(depth - 1)].rank : -1;
    f.parts = parentparts + d.parts;
    f.rank = std::max(parentrank, d.rank);
    ++s->prog.nodes;
    ++used;
    if (depth + 1 == nc) {
      record(s, &used);
      setfilter(s);
      continue;
    }
    const int parts = f.parts;
    const int rank = f.rank;
    if (bounded(s, depth + 1, {0, parts, rank, 0}, &used) ||
        !servable(s, depth + 1, &used))
      continue;
    frame g;
    g.options = options(s, depth + 1, &used);
    if (!g.options.empty())
      s->stack.push_back(g);
  }
  return true;
}

// ---- proving a size: whether any set of K values (pins included)
// serves every circuit, without ranking. Only the circuits the set does
// not yet serve branch, the one of the fewest choices first; an answer
// needs some design of it, so trying each loses none.

// The choices for circuit ci: each set of new values (within the budget)
// that some design of it adds, leaving out any that holds another choice:
// a set of values that serves every circuit and holds the larger one
// holds the smaller too, so the smaller's branch reaches a set as good
// (at the proven size, the same set).
std::vector<std::uint64_t> choices(boardsearch *s, int ci, std::int64_t *work) {
  const circuitdesigns &cd = s->circ[static_cast<std::size_t>(ci)];
  const int budget = s->K - static_cast<int>(s->set.size());
  std::vector<std::uint64_t> out;
  const auto consider = [&](int i) {
    int m = 0;
    const std::uint64_t key = newkey(s, cd.d[static_cast<std::size_t>(i)], &m);
    if (m > 0 && m <= budget)
      out.push_back(key);
  };
  eachfitting(s, cd, budget, work, consider);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  std::vector<std::uint64_t> kept;
  for (const std::uint64_t k : out) {
    std::uint16_t v[4];
    int m = 0;
    for (; m < 4 && ((k >> (16 * m)) & NOVALUE) != NOVALUE; ++m)
      v[m] = static_cast<std::uint16_t>(k >> (16 * m));
    bool holds = false;
    // Every proper subset of v but the empty one, its values rising.
    for (unsigned mask = 1; mask + 1 < (1U << m) && !holds; ++mask) {
      std::uint16_t sub[4];
      int t = 0;
      for (int b = 0; b < m; ++b)
        if ((mask >> b) & 1)
          sub[t++] = v[b];
      holds = std::binary_search(out.begin(), out.end(), keyof(sub, t));
    }
    if (!holds)
      kept.push_back(k);
  }
  return kept;
}

// The circuit not served by the set with the fewest choices, and those
// choices; -1 where the set serves every circuit.
int nextcircuit(boardsearch *s, std::vector<std::uint64_t> *best,
                std::int64_t *work) {
  int pick = -1;
  for (const int ci : s->order) {
    if (bestwithin(s, ci, work) >= 0)
      continue;
    std::vector<std::uint64_t> c = choices(s, ci, work);
    if (pick < 0 || c.size() < best->size()) {
      pick = ci;
      *best = std::move(c);
      if (best->empty())
        break;
    }
  }
  return pick;
}

// A proving level for about `work` units: 1 when a set of K values serves
// every circuit (it is recorded), 0 when none does, -1 when not through.
int provelevel(boardsearch *s, std::int64_t work) {
  std::int64_t used = 0;
  s->filter = false;
  std::vector<pframe> &stack = s->pstack;
  if (stack.empty() && !s->pstarted) {
    s->pstarted = true;
    pframe f;
    if (nextcircuit(s, &f.choices, &used) < 0) {
      record(s, &used);
      return 1;
    }
    if (!servable(s, 0, &used))
      return 0;
    stack.push_back(f);
  }
  while (!stack.empty()) {
    if (used >= work)
      return -1;
    pframe &f = stack.back();
    for (int i = 0; i < f.nadded; ++i)
      dropvalue(s, f.added[i]);
    f.nadded = 0;
    if (f.next >= f.choices.size()) {
      stack.pop_back();
      continue;
    }
    const std::uint64_t k = f.choices[f.next++];
    for (int m = 0; m < 4 && ((k >> (16 * m)) & NOVALUE) != NOVALUE; ++m) {
      const int v = static_cast<int>((k >> (16 * m)) & NOVALUE);
      addvalue(s, v);
      f.added[f.nadded++] = v;
    }
    ++s->prog.nodes;
    ++used;
    pframe g;
    if (nextcircuit(s, &g.choices, &used) < 0) {
      record(s, &used);
      stack.clear();
      return 1;
    }
    if (!g.choices.empty() && servable(s, 0, &used))
      stack.push_back(g);
  }
  return 0;
}

boardanswer answerof(const boardsearch *s, const found &f) {
  boardanswer a;
  for (const int v : f.values)
    a.values.push_back(s->values[static_cast<std::size_t>(v)]);
  a.parts = f.parts;
  a.worst = -1;
  a.worsterror = 0;
  int worstrank = -1;
  for (std::size_t c = 0; c < f.picks.size(); ++c) {
    const design &d = s->circ[c].d[static_cast<std::size_t>(f.picks[c])];
    boardpick p{};
    const leg *l[2] = {&s->legs[static_cast<std::size_t>(d.leg1)],
                       &s->legs[static_cast<std::size_t>(d.leg2)]};
    for (int k = 0; k < 2; ++k)
      p.leg[k] = {l[k]->join, s->values[static_cast<std::size_t>(l[k]->a)],
                  s->values[static_cast<std::size_t>(l[k]->b)]};
    p.parts = d.parts;
    const err e = exacterr(s, static_cast<int>(c), d);
    p.error = bratio(e.num, e.den, e.neg);
    const boardcircuit &k = s->circ[c].x.c;
    const bq &w =
        (k.kind == BK_NONINVERTING || k.kind == BK_INVERTING) ? k.gain : k.vout;
    p.value =
        static_cast<double>(w.num) / static_cast<double>(w.den) * (1 + p.error);
    if (d.rank > worstrank) {
      worstrank = d.rank;
      a.worst = static_cast<int>(c);
      a.worsterror = p.error;
    }
    a.picks.push_back(p);
  }
  return a;
}

void publish(boardsearch *s) {
  s->answers.clear();
  for (const found &f : s->kept)
    s->answers.push_back(answerof(s, f));
}

} // namespace

boardsearch *boardstart(const boardrequest &request) {
  auto *s = new boardsearch;
  s->req = request;
  s->prog = {BOARD_RUNNING, -1, BF_NONE, false, false, 0, 0, 0, 0};
  return s;
}

boardprogress boardstep(boardsearch *s, std::int64_t work) {
  if (s->phase == PH_OVER)
    return s->prog;
  std::int64_t used = 0;
  while (used < work || work <= 0) {
    switch (s->phase) {
    case PH_CHECK:
      if (!check(s))
        return s->prog;
      s->phase = PH_GENERATE;
      break;
    case PH_GENERATE: {
      const int ci = s->generated;
      bool unreachable = false;
      const int f = checkcircuit(s->req.circuits[static_cast<std::size_t>(ci)],
                                 &unreachable);
      if (unreachable)
        return fail(s, {BOARD_UNREACHABLE, ci, f});
      if (!generate(s, ci, &used, work <= 0 ? INT64_MAX : work))
        return fail(s, {BOARD_TOOBIG, ci, BF_NONE});
      if (s->genat < static_cast<int>(s->legs.size()))
        break; // this circuit's designs go on at the next step
      s->prog.designs += static_cast<std::int64_t>(
          s->circ[static_cast<std::size_t>(ci)].d.size());
      if (s->circ[static_cast<std::size_t>(ci)].d.empty()) {
        const int reach = s->circ[static_cast<std::size_t>(ci)].reach;
        return fail(
            s, {BOARD_UNMET, ci, reach < 0 ? BF_NONE : BF_TOTALLO + reach});
      }
      s->genat = 0;
      if (++s->generated == static_cast<int>(s->circ.size()))
        s->phase = PH_RANK;
      break;
    }
    case PH_RANK: {
      rankall(s);
      used += s->prog.designs / 256;
      // The circuits with the fewest designs first: the search branches
      // least where it branches first.
      for (std::size_t i = 0; i < s->circ.size(); ++i)
        s->order.push_back(static_cast<int>(i));
      std::stable_sort(s->order.begin(), s->order.end(), [&](int x, int y) {
        return s->circ[static_cast<std::size_t>(x)].d.size() <
               s->circ[static_cast<std::size_t>(y)].d.size();
      });
      s->in.assign(s->values.size(), 0);
      for (const auto &cd : s->circ)
        s->summinparts += cd.minparts;
      s->keep = static_cast<std::size_t>(s->req.alternatives) + 1;
      greedy(s, &used);
      publish(s);
      s->K = lowerbound(s);
      startlevel(s);
      s->phase = PH_PROVE;
      break;
    }
    case PH_PROVE: {
      // Each size from the least bound up, until one serves every circuit:
      // that one is the fewest, proven by the sizes below it.
      const std::int64_t left = work <= 0 ? INT64_MAX : work - used;
      const int r = provelevel(s, left);
      if (r < 0) {
        used = work;
        break;
      }
      used += 1;
      s->pstack.clear();
      s->pstarted = false;
      if (r == 1) {
        s->kmin = s->K;
        s->prog.fewest = true;
        s->phase = PH_SEARCH; // rank the sets of this size
      } else {
        ++s->K;
      }
      startlevel(s);
      publish(s);
      break;
    }
    case PH_SEARCH: {
      const std::int64_t left = work <= 0 ? INT64_MAX : work - used;
      if (!searchlevel(s, left)) {
        used = work;
        break;
      }
      used += 1;
      // The level is through: every set of K values or fewer that could
      // rank among the answers has been tried.
      // Through when the answers are full (every set of more values ranks
      // below them), or once the level after the fewest has been searched
      // for alternatives.
      const bool full = s->kept.size() >= s->keep &&
                        static_cast<int>(s->kept.back().values.size()) <= s->K;
      if (s->kmin >= 0 && (full || s->K >= s->kmin + 1)) {
        publish(s);
        s->prog.code = BOARD_DONE;
        s->prog.done = true;
        s->prog.size = s->kmin;
        s->phase = PH_OVER;
        return s->prog;
      }
      ++s->K;
      startlevel(s);
      publish(s);
      break;
    }
    default:
      return s->prog;
    }
  }
  publish(s);
  return s->prog;
}

const std::vector<boardanswer> &boardanswers(const boardsearch *s) {
  return s->answers;
}

void boardfree(boardsearch *s) { delete s; }

boardresult boardsolve(const boardrequest &request) {
  boardsearch *s = boardstart(request);
  boardresult r;
  r.progress = boardstep(s, 0);
  r.answers = s->answers;
  boardfree(s);
  return r;
}
