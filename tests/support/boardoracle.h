// The board's oracle, written apart from the search: it tries every set of
// values, the smallest first, and for each set every design of every
// circuit that the set's own values make, with exact fractions of its own
// (reduced after each step, every product checked, fractions compared by
// their continued fractions, so that no comparison overflows). Slow on
// purpose: for small boards and small value sets.
#ifndef VALFIT_TESTS_BOARDORACLE_H
#define VALFIT_TESTS_BOARDORACLE_H

#include "design/board.h"
#include "primitives.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

namespace boardoracle {

struct q {
  u128 n, d; // d > 0, reduced
};

inline u128 gcd(u128 a, u128 b) {
  while (b != 0) {
    const u128 t = a % b;
    a = b;
    b = t;
  }
  return a;
}

inline u128 mulchecked(u128 a, u128 b) {
  u128 r = 0;
  if (__builtin_mul_overflow(a, b, &r))
    std::abort(); // the oracle's fractions are too wide for this board
  return r;
}

inline q make(u128 n, u128 d) {
  const u128 g = gcd(n, d);
  return {n / g, d / g};
}

inline q mul(q x, q y) {
  const u128 g1 = gcd(x.n, y.d) == 0 ? 1 : gcd(x.n, y.d);
  const u128 g2 = gcd(y.n, x.d) == 0 ? 1 : gcd(y.n, x.d);
  return make(mulchecked(x.n / g1, y.n / g2), mulchecked(x.d / g2, y.d / g1));
}

inline q add(q x, q y) {
  const u128 g = gcd(x.d, y.d);
  const u128 a = mulchecked(x.n, y.d / g);
  const u128 b = mulchecked(y.n, x.d / g);
  if (a + b < a)
    std::abort();
  return make(a + b, mulchecked(x.d / g, y.d));
}

inline q inv(q x) { return {x.d, x.n}; }

// -1, 0, +1 as a/b is below, equal to or above c/d: by the whole parts,
// then the reciprocals of what is left.
inline int cmp(q x, q y) {
  u128 a = x.n;
  u128 b = x.d;
  u128 c = y.n;
  u128 d = y.d;
  int sign = 1;
  for (;;) {
    const u128 qa = a / b;
    const u128 qc = c / d;
    if (qa != qc)
      return qa < qc ? -sign : sign;
    a %= b;
    c %= d;
    if (a == 0 || c == 0) {
      if (a == 0 && c == 0)
        return 0;
      return a == 0 ? -sign : sign;
    }
    // a/b < c/d exactly when b/a > d/c
    std::swap(a, b);
    std::swap(c, d);
    sign = -sign;
  }
}

// A field the circuit does not read may be left all zero.
inline q ofbq(const bq &x) {
  if (x.den == 0)
    return {0, 1};
  return make(static_cast<u128>(x.num), static_cast<u128>(x.den));
}

struct circuit {
  int kind;
  q vin, vout, vref, iadj, gain, rload, limit;
  bool set[BB_COUNT]; // the bounds, in their order: low, high by pairs
  q bound[BB_COUNT];
};

inline circuit of(const boardcircuit &c) {
  circuit r{
      c.kind,       ofbq(c.vin),   ofbq(c.vout),  ofbq(c.vref), ofbq(c.iadj),
      ofbq(c.gain), ofbq(c.rload), ofbq(c.limit), {},           {}};
  for (int k = 0; k < BB_COUNT; ++k) {
    r.set[k] = c.bound[k].set;
    r.bound[k] = ofbq(c.bound[k].value);
  }
  return r;
}

// A leg of one part (a == b, single) or two.
struct leg {
  int join; // BJ_*
  int a, b; // indices into the values
};

inline q legvalue(const std::vector<bohm> &v, const leg &l) {
  const q a = make(static_cast<u128>(v[l.a]), 1);
  const q b = make(static_cast<u128>(v[l.b]), 1);
  if (l.join == BJ_ONE)
    return a;
  if (l.join == BJ_SERIES)
    return add(a, b);
  return mul(mul(a, b), inv(add(a, b)));
}

// The circuit's figure over what is wanted, with R1 and R2 in milliohms.
inline q figure(const circuit &c, q r1, q r2) {
  const q one{1, 1};
  const q milli{1, 1000};
  switch (c.kind) {
  case BK_DIVIDER: {
    if (c.rload.n != 0) {
      const q rl = mul(c.rload, q{1000, 1});
      r2 = mul(mul(r2, rl), inv(add(r2, rl)));
    }
    return mul(mul(c.vin, mul(r2, inv(add(r1, r2)))), inv(c.vout));
  }
  case BK_REGULATOR:
    return mul(mul(c.vref, add(one, mul(r1, inv(r2)))), inv(c.vout));
  case BK_ADJUSTABLE:
    return mul(add(mul(c.vref, add(one, mul(r2, inv(r1)))),
                   mul(c.iadj, mul(r2, milli))),
               inv(c.vout));
  case BK_NONINVERTING:
    return mul(add(one, mul(r1, inv(r2))), inv(c.gain));
  default:
    return mul(mul(r1, inv(r2)), inv(c.gain));
  }
}

// What bound k holds to, in ohms or amperes, with R1 and R2 in
// milliohms: the sum, the current (a divider's from Vin into R1 + R2 ||
// RL, a feedback pair's Vref / R2, the adjustable's Vref / R1), the
// parallel resistance.
inline q boundvalue(const circuit &c, int k, q r1, q r2) {
  const q milli{1, 1000};
  const q kilo{1000, 1};
  switch (k / 2) {
  case 0:
    return mul(add(r1, r2), milli);
  case 2:
    return mul(mul(mul(r1, r2), inv(add(r1, r2))), milli);
  default:
    if (c.kind == BK_DIVIDER) {
      if (c.rload.n != 0) {
        const q rl = mul(c.rload, kilo);
        r2 = mul(mul(r2, rl), inv(add(r2, rl)));
      }
      return mul(mul(c.vin, kilo), inv(add(r1, r2)));
    }
    return mul(mul(c.vref, kilo), inv(c.kind == BK_REGULATOR ? r2 : r1));
  }
}

// The first bound the legs break, in their order, or BB_COUNT.
inline int firstbroken(const circuit &c, q r1, q r2) {
  for (int k = 0; k < BB_COUNT; ++k) {
    if (!c.set[k])
      continue;
    const int s = cmp(boundvalue(c, k, r1, r2), c.bound[k]);
    if (k % 2 == 0 ? s < 0 : s > 0)
      return k;
  }
  return BB_COUNT;
}

// A design's measure: its parts and its |error|, with the error's sign.
struct pick {
  bool ok;
  int parts;
  q abserr;
  bool neg;
};

inline bool better(const pick &x, const pick &y) {
  if (!y.ok)
    return x.ok;
  if (!x.ok)
    return false;
  if (x.parts != y.parts)
    return x.parts < y.parts;
  return cmp(x.abserr, y.abserr) < 0;
}

struct result {
  int fewest; // -1: no set of up to maxsize values serves every circuit
  int parts;  // of the best set of the fewest values
  q worst;    // its worst |error|
  bool worstneg;
  long sets; // sets of the fewest values that serve every circuit
  long ties; // of those, the ones that tie the best on parts and error
};

// Every set of values, pins included, from the fewest up to maxsize.
inline result solve(const std::vector<boardcircuit> &board,
                    std::vector<bohm> values, int perleg,
                    const std::vector<bohm> &pinned, int maxsize) {
  values.insert(values.end(), pinned.begin(), pinned.end());
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  std::vector<int> pins;
  std::vector<int> free;
  for (int i = 0; i < static_cast<int>(values.size()); ++i) {
    if (std::find(pinned.begin(), pinned.end(), values[i]) != pinned.end())
      pins.push_back(i);
    else
      free.push_back(i);
  }
  std::vector<circuit> cs;
  cs.reserve(board.size());
  std::transform(board.begin(), board.end(), std::back_inserter(cs),
                 [](const boardcircuit &c) { return of(c); });
  // Each circuit's measure of a pair of legs, worked out once.
  std::vector<std::unordered_map<std::uint64_t, pick>> memo(cs.size());
  const auto measure = [&](std::size_t ci, const leg &x, const leg &y) {
    const auto id = [](const leg &l) {
      return static_cast<std::uint64_t>(l.join) << 26 |
             static_cast<std::uint64_t>(l.a) << 13 |
             static_cast<std::uint64_t>(l.b);
    };
    const std::uint64_t key = id(x) << 28 | id(y);
    const auto it = memo[ci].find(key);
    if (it != memo[ci].end())
      return it->second;
    const q r1 = legvalue(values, x);
    const q r2 = legvalue(values, y);
    const q f = figure(cs[ci], r1, r2);
    pick p{};
    p.neg = cmp(f, q{1, 1}) < 0;
    p.abserr = p.neg ? q{f.d - f.n, f.d} : q{f.n - f.d, f.d};
    p.ok = cmp(p.abserr, cs[ci].limit) <= 0 &&
           firstbroken(cs[ci], r1, r2) == BB_COUNT;
    p.parts = (x.join == BJ_ONE ? 1 : 2) + (y.join == BJ_ONE ? 1 : 2);
    memo[ci].emplace(key, p);
    return p;
  };
  result r{-1, 0, {0, 1}, false, 0, 0};
  const int nfree = static_cast<int>(free.size());
  for (int size = static_cast<int>(pins.size()); size <= maxsize; ++size) {
    const int k = size - static_cast<int>(pins.size());
    if (k > nfree)
      break;
    std::vector<int> idx(static_cast<std::size_t>(k));
    for (int i = 0; i < k; ++i)
      idx[static_cast<std::size_t>(i)] = i;
    for (;;) {
      std::vector<int> set = pins;
      std::transform(idx.begin(), idx.end(), std::back_inserter(set),
                     [&](int i) { return free[static_cast<std::size_t>(i)]; });
      std::vector<leg> legs;
      for (const int a : set) {
        legs.push_back({BJ_ONE, a, a});
        if (perleg == 2)
          for (const int b : set)
            if (a <= b) {
              legs.push_back({BJ_SERIES, a, b});
              legs.push_back({BJ_PARALLEL, a, b});
            }
      }
      bool all = true;
      int parts = 0;
      pick worst{true, 0, {0, 1}, false};
      for (std::size_t ci = 0; ci < cs.size() && all; ++ci) {
        pick best{false, 0, {0, 1}, false};
        for (const leg &x : legs)
          for (const leg &y : legs) {
            const pick p = measure(ci, x, y);
            if (better(p, best))
              best = p;
          }
        all = best.ok;
        parts += best.parts;
        if (cmp(best.abserr, worst.abserr) > 0)
          worst = best;
      }
      if (all) {
        ++r.sets;
        const int c = r.fewest < 0       ? -1
                      : parts != r.parts ? (parts < r.parts ? -1 : 1)
                                         : cmp(worst.abserr, r.worst);
        if (c < 0) {
          r.fewest = size;
          r.parts = parts;
          r.worst = worst.abserr;
          r.worstneg = worst.neg;
          r.ties = 1;
        } else if (c == 0) {
          ++r.ties;
        }
      }
      // The next combination of k of the free values.
      int i = k - 1;
      while (i >= 0 && idx[static_cast<std::size_t>(i)] == nfree - k + i)
        --i;
      if (i < 0)
        break;
      ++idx[static_cast<std::size_t>(i)];
      for (int j = i + 1; j < k; ++j)
        idx[static_cast<std::size_t>(j)] =
            idx[static_cast<std::size_t>(j - 1)] + 1;
    }
    if (r.fewest >= 0)
      return r;
  }
  return r;
}

// For one circuit over every leg of the values: -1 where no design is
// within its limit, else the furthest its designs within the limit get
// through its bounds in their order (BB_COUNT where one breaks none).
inline int reach(const boardcircuit &board, const std::vector<bohm> &values,
                 int perleg) {
  const circuit c = of(board);
  std::vector<q> legs;
  const int n = static_cast<int>(values.size());
  for (int a = 0; a < n; ++a) {
    legs.push_back(legvalue(values, {BJ_ONE, a, a}));
    for (int b = a; b < n && perleg == 2; ++b) {
      legs.push_back(legvalue(values, {BJ_SERIES, a, b}));
      legs.push_back(legvalue(values, {BJ_PARALLEL, a, b}));
    }
  }
  int most = -1;
  for (const q &r1 : legs)
    for (const q &r2 : legs) {
      const q f = figure(c, r1, r2);
      const q e = cmp(f, q{1, 1}) < 0 ? q{f.d - f.n, f.d} : q{f.n - f.d, f.d};
      if (cmp(e, c.limit) <= 0)
        most = std::max(most, firstbroken(c, r1, r2));
    }
  return most;
}

} // namespace boardoracle

#endif
