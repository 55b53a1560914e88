// The design search worked out apart from it: every pair of the values
// tried, and where asked every design of three parts (one leg two values
// in series or in parallel), each figure an exact fraction of arbitrary
// size, the limits applied one by one, the designs sorted whole. Slow and
// plain; it shares nothing with src/design but the request's and the row's
// layout.
#ifndef VALFIT_TEST_DESIGNORACLE_H
#define VALFIT_TEST_DESIGNORACLE_H

#include "design/design.h"
#include "designtables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace designoracle {

// Whole numbers of any size: a sign and 32-bit digits, least first.
struct big {
  bool neg = false;
  std::vector<std::uint32_t> d;
};

inline void tidy(big &x) {
  while (!x.d.empty() && x.d.back() == 0)
    x.d.pop_back();
  if (x.d.empty())
    x.neg = false;
}

inline big num(std::int64_t v) {
  big x;
  x.neg = v < 0;
  std::uint64_t m =
      v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  while (m != 0) {
    x.d.push_back(static_cast<std::uint32_t>(m));
    m >>= 32;
  }
  return x;
}

inline int cmpmag(const big &a, const big &b) {
  if (a.d.size() != b.d.size())
    return a.d.size() < b.d.size() ? -1 : 1;
  for (std::size_t i = a.d.size(); i-- > 0;)
    if (a.d[i] != b.d[i])
      return a.d[i] < b.d[i] ? -1 : 1;
  return 0;
}

inline big addmag(const big &a, const big &b) {
  big r;
  std::uint64_t c = 0;
  for (std::size_t i = 0; i < std::max(a.d.size(), b.d.size()) || c; ++i) {
    c += (i < a.d.size() ? a.d[i] : 0) +
         std::uint64_t{i < b.d.size() ? b.d[i] : 0};
    r.d.push_back(static_cast<std::uint32_t>(c));
    c >>= 32;
  }
  tidy(r);
  return r;
}

// |a| - |b| for |a| >= |b|.
inline big submag(const big &a, const big &b) {
  big r;
  std::int64_t c = 0;
  for (std::size_t i = 0; i < a.d.size(); ++i) {
    c += static_cast<std::int64_t>(a.d[i]) -
         (i < b.d.size() ? static_cast<std::int64_t>(b.d[i]) : 0);
    r.d.push_back(static_cast<std::uint32_t>(c));
    c = c < 0 ? -1 : 0;
  }
  tidy(r);
  return r;
}

inline big operator+(const big &a, const big &b) {
  if (a.neg == b.neg) {
    big r = addmag(a, b);
    r.neg = a.neg && !r.d.empty();
    return r;
  }
  const bool aup = cmpmag(a, b) >= 0;
  big r = aup ? submag(a, b) : submag(b, a);
  r.neg = (aup ? a.neg : b.neg) && !r.d.empty();
  return r;
}
inline big operator-(const big &a) {
  big r = a;
  r.neg = !a.neg && !a.d.empty();
  return r;
}
inline big operator-(const big &a, const big &b) { return a + -b; }
inline big operator*(const big &a, const big &b) {
  big r;
  r.d.assign(a.d.size() + b.d.size() + 1, 0);
  for (std::size_t i = 0; i < a.d.size(); ++i) {
    std::uint64_t c = 0;
    for (std::size_t j = 0; j < b.d.size() || c; ++j) {
      c += r.d[i + j] + (j < b.d.size() ? std::uint64_t{a.d[i]} * b.d[j] : 0);
      r.d[i + j] = static_cast<std::uint32_t>(c);
      c >>= 32;
    }
  }
  r.neg = a.neg != b.neg;
  tidy(r);
  return r;
}
inline int cmp(const big &a, const big &b) {
  if (a.neg != b.neg)
    return a.neg ? -1 : 1;
  const int m = cmpmag(a, b);
  return a.neg ? -m : m;
}
inline long double approx(const big &a) {
  long double x = 0;
  for (std::size_t i = a.d.size(); i-- > 0;)
    x = x * 4294967296.0L + a.d[i];
  return a.neg ? -x : x;
}

// Fractions n / d, d > 0, never reduced.
struct q {
  big n;
  big d = num(1);
};
inline q Q(std::int64_t n, std::int64_t d = 1) { return {num(n), num(d)}; }
inline q operator+(const q &a, const q &b) {
  return {a.n * b.d + b.n * a.d, a.d * b.d};
}
inline q operator-(const q &a, const q &b) {
  return {a.n * b.d - b.n * a.d, a.d * b.d};
}
inline q operator*(const q &a, const q &b) { return {a.n * b.n, a.d * b.d}; }
inline q operator/(const q &a, const q &b) {
  q r{a.n * b.d, a.d * b.n};
  if (r.d.neg) {
    r.d.neg = false;
    r.n = -r.n;
  }
  return r;
}
inline int cmp(const q &a, const q &b) { return cmp(a.n * b.d, b.n * a.d); }
inline q absq(const q &a) {
  q r = a;
  r.n.neg = false;
  return r;
}
inline double value(const q &a) {
  // Both scaled alike so that neither leaves a long double's range.
  big n = a.n;
  big d = a.d;
  const std::size_t drop = std::min(n.d.size(), d.d.size());
  const std::size_t cut = drop > 4 ? drop - 4 : 0;
  n.d.erase(n.d.begin(), n.d.begin() + static_cast<long>(cut));
  d.d.erase(d.d.begin(), d.d.begin() + static_cast<long>(cut));
  return static_cast<double>(approx(n) / approx(d));
}

inline q dec(const decimal &x) {
  q r = Q(x.digits);
  for (int e = 0; e < x.exp; ++e)
    r = r * Q(10);
  for (int e = 0; e > x.exp; --e)
    r = r / Q(10);
  return r;
}

// One design's figures, in ohms, volts, amperes and watts; legpower the
// doubled leg's two values', where there is one.
struct figures {
  q value, error, current, total, rout, leakage, iadj;
  std::array<q, 2> power, legpower;
};

// A doubled leg: part 0 or 1 (-1 for none), x and y joined.
struct doubled {
  int part = -1;
  bool parallel = false;
  std::int64_t x = 0, y = 0; // milliohms, x <= y
  q ohms() const {
    const q a = Q(x, 1000);
    const q b = Q(y, 1000);
    return parallel ? a * b / (a + b) : a + b;
  }
};

struct oracle {
  const designrequest &r;
  q vin, vout, vref, iadj, gain, rl, leak, want, target;
  bool loaded, gains, byvalue;
  // The bounds in the request's order: R1 + R2, the current, R1 || R2
  // (each its lower end, then its upper), the power.
  bool set[7];
  q bounds[7];
  const q *at(int i) const { return set[i] ? &bounds[i] : nullptr; }

  explicit oracle(const designrequest &req) : r(req) {
    vin = dec(r.vin);
    vout = dec(r.vout);
    vref = dec(r.vref);
    iadj = dec(r.iadj);
    gain = dec(r.gain);
    rl = dec(r.rload);
    leak = dec(r.leakage);
    loaded = r.circuit == DC_DIVIDER && r.rload.digits > 0;
    gains = r.circuit == DC_NONINVERTING || r.circuit == DC_INVERTING;
    want = gains ? gain : vout;
    target = dec(r.sizetarget);
    const dbound *all[7] = {&r.totallo, &r.totalhi, &r.currentlo, &r.currenthi,
                            &r.routlo,  &r.routhi,  &r.power};
    for (int i = 0; i < 7; ++i) {
      set[i] = all[i]->set;
      bounds[i] = dec(all[i]->value);
    }
    const bool fixed = (r.partlo[0] != 0 && r.partlo[0] == r.parthi[0]) ||
                       (r.partlo[1] != 0 && r.partlo[1] == r.parthi[1]);
    byvalue = loaded || r.circuit == DC_ADJUSTABLE || fixed;
  }

  figures of(std::int64_t pa, std::int64_t pb) const {
    return of(Q(pa, 1000), Q(pb, 1000), {});
  }
  // a and b in ohms, the leg's among them.
  figures of(const q &a, const q &b, const doubled &leg) const {
    figures f;
    f.total = a + b;
    f.rout = Q(1) / (Q(1) / a + Q(1) / b);
    switch (r.circuit) {
    case DC_DIVIDER: {
      const q low = loaded ? Q(1) / (Q(1) / b + Q(1) / rl) : b;
      f.current = vin / (a + low);
      f.value = f.current * low;
      const q drop = f.current * a;
      f.power[0] = drop * drop / a;
      f.power[1] = f.value * f.value / b;
      f.leakage = leak / (Q(1) / a + Q(1) / low);
      if (r.leakage.digits == 0)
        f.leakage = Q(0);
      break;
    }
    case DC_REGULATOR:
      f.current = vref / b;
      f.value = f.current * (a + b);
      f.power[0] = f.current * f.current * a;
      f.power[1] = f.current * f.current * b;
      break;
    case DC_ADJUSTABLE: {
      f.current = vref / a;
      const q i2 = f.current + iadj;
      f.value = vref + i2 * b;
      f.power[0] = f.current * f.current * a;
      f.power[1] = i2 * i2 * b;
      f.iadj = iadj * b;
      break;
    }
    case DC_NONINVERTING:
      f.value = Q(1) + a / b;
      f.current = Q(1) / (a + b);
      break;
    default:
      f.value = a / b;
      f.current = Q(1) / (a + b);
      break;
    }
    f.error = f.value / want - Q(1);
    if (leg.part >= 0 && !gains) {
      // Series: the leg's current through each; parallel: its volts
      // across each.
      const q &ohms = leg.part == 0 ? a : b;
      const q &p = f.power[leg.part];
      for (int i = 0; i < 2; ++i) {
        const q v = Q(i == 0 ? leg.x : leg.y, 1000);
        f.legpower[i] = leg.parallel ? p * ohms / v : p * v / ohms;
      }
    }
    return f;
  }

  // The limits in their order, LIM_PART0 .. LIM_POWER: whether limit k
  // lets the pair through.
  bool passes(int k, std::int64_t pa, std::int64_t pb, const figures &f) const {
    return passes(k, Q(pa, 1000), Q(pb, 1000), f, -1);
  }
  bool passes(int k, const q &a, const q &b, const figures &f,
              int legpart) const {
    const auto within = [](const q &x, const q *lo, const q *hi) {
      return (!lo || cmp(x, *lo) >= 0) && (!hi || cmp(x, *hi) <= 0);
    };
    switch (k) {
    case LIM_PART0:
    case LIM_PART1: {
      const int p = k - LIM_PART0;
      const q v = (p == 0 ? a : b) * Q(1000); // milliohms
      std::int64_t lo = r.partlo[p];
      std::int64_t hi = r.parthi[p];
      // Where each pair is its own design, a sizing by a part's decade
      // holds that part in it.
      const bool fixedhere = lo != 0 && lo == hi;
      if (byvalue && r.sizeby == SIZE_DECADE && r.sizepart == p && !fixedhere) {
        std::int64_t from = 1000;
        for (int e = 0; e < r.sizeexp; ++e)
          from *= 10;
        if (cmp(v, Q(from)) < 0 || cmp(v, Q(from * 10)) >= 0)
          return false;
      }
      return (lo == 0 || cmp(v, Q(lo)) >= 0) && (hi == 0 || cmp(v, Q(hi)) <= 0);
    }
    case LIM_TOTAL:
      return within(f.total, at(0), at(1));
    case LIM_CURRENT:
      return gains || within(f.current, at(2), at(3));
    case LIM_ROUT:
      return within(f.rout, at(4), at(5));
    default:
      return gains ||
             (within(f.power[0], nullptr, at(6)) &&
              within(f.power[1], nullptr, at(6)) &&
              (legpart < 0 || (within(f.legpower[0], nullptr, at(6)) &&
                               within(f.legpower[1], nullptr, at(6)))));
    }
  }

  // How far from the sizing's aim: the decades between the part and the
  // one named, or the figure over the target either way up.
  q distance(std::int64_t pa, std::int64_t pb, const figures &f) const {
    return distance(Q(pa, 1000), Q(pb, 1000), f);
  }
  q distance(const q &a, const q &b, const figures &f) const {
    if (r.sizeby == SIZE_DECADE) {
      const q &v = r.sizepart == 0 ? a : b;
      int d = 0;
      q ten = Q(1);
      while (cmp(v, ten) < 0) {
        --d;
        ten = ten / Q(10);
      }
      for (ten = ten * Q(10); cmp(v, ten) >= 0; ten = ten * Q(10))
        ++d;
      return Q(std::abs(d - r.sizeexp));
    }
    if (r.sizeby == SIZE_NONE)
      return Q(0);
    const q x = r.sizeby == SIZE_CURRENT ? f.current
                : r.sizeby == SIZE_TOTAL ? f.total
                                         : f.rout;
    const q u = x / target;
    return cmp(u, Q(1)) >= 0 ? u : Q(1) / u;
  }
};

struct entry {
  std::int64_t a, b; // a doubled leg's 0
  figures f;
  q dist;
  doubled leg;
};

// x before y: the smaller |error|, nearer the aim, the lower current,
// the smaller parts, the doubled leg, series first, its smaller values.
inline bool first(const entry &x, const entry &y) {
  if (const int e = cmp(absq(x.f.error), absq(y.f.error)); e != 0)
    return e < 0;
  if (const int d = cmp(x.dist, y.dist); d != 0)
    return d < 0;
  if (const int c = cmp(x.f.current, y.f.current); c != 0)
    return c < 0;
  if (x.a != y.a || x.b != y.b)
    return x.a != y.a ? x.a < y.a : x.b < y.b;
  if (x.leg.part != y.leg.part)
    return x.leg.part < y.leg.part;
  if (x.leg.parallel != y.leg.parallel)
    return y.leg.parallel;
  return x.leg.x != y.leg.x ? x.leg.x < y.leg.x : x.leg.y < y.leg.y;
}

struct answer {
  std::vector<entry> rows;
  int emptiest = LIM_NONE; // the limit that leaves nothing, where none is left
  int alone[LIM_COUNT] = {}; // pairs each limit alone lets through
  int currentpower = 0;      // pairs within the current and the power both
};

// Each design of three parts within every limit whose error is smaller
// in size than `beat`'s: each leg but a fixed part's doubled in turn,
// from every two values of the set, over every value of the other part.
inline std::vector<entry> threes(const oracle &o, const designrequest &r,
                                 const std::vector<std::int64_t> &values,
                                 const std::vector<std::int64_t> (&lists)[2],
                                 const q &beat) {
  std::vector<entry> out;
  for (int p = 0; p < 2; ++p) {
    if (r.partlo[p] != 0 && r.partlo[p] == r.parthi[p])
      continue;
    for (std::size_t i = 0; i < values.size(); ++i)
      for (std::size_t j = i; j < values.size(); ++j)
        for (const bool parallel : {false, true}) {
          const doubled leg{p, parallel, values[i], values[j]};
          const q l = leg.ohms();
          for (const std::int64_t v : lists[1 - p]) {
            const q other = Q(v, 1000);
            const q &a = p == 0 ? l : other;
            const q &b = p == 0 ? other : l;
            entry e{p == 0 ? 0 : v, p == 0 ? v : 0, o.of(a, b, leg), {}, leg};
            if (cmp(absq(e.f.error), absq(beat)) >= 0)
              continue;
            bool all = true;
            for (int k = 0; k < LIM_COUNT && all; ++k)
              all = o.passes(k, a, b, e.f, p);
            if (!all)
              continue;
            e.dist = o.distance(a, b, e.f);
            out.push_back(e);
          }
        }
  }
  return out;
}

// Every pair of values (a fixed part the one value it may take), each
// limit applied, the best of each ratio where the ratio alone decides;
// and where asked, the designs of three parts that beat them.
inline answer solve(const designrequest &r,
                    const std::vector<std::int64_t> &set) {
  const oracle o(r);
  answer out;
  // The values less those excluded.
  std::vector<std::int64_t> values;
  for (const std::int64_t v : set)
    if (std::count(r.exclude.values, r.exclude.values + r.exclude.count, v) ==
        0)
      values.push_back(v);
  std::vector<std::int64_t> lists[2] = {values, values};
  for (int p = 0; p < 2; ++p)
    if (r.partlo[p] != 0 && r.partlo[p] == r.parthi[p])
      lists[p] = {r.partlo[p]};
  std::vector<entry> kept;
  std::map<std::pair<std::int64_t, std::int64_t>, entry> byratio;
  int leftafter[LIM_COUNT] = {};
  for (const std::int64_t a : lists[0])
    for (const std::int64_t b : lists[1]) {
      entry e{a, b, o.of(a, b), {}, {}};
      e.dist = o.distance(a, b, e.f);
      bool all = true;
      for (int k = 0; k < LIM_COUNT; ++k) {
        const bool ok = o.passes(k, a, b, e.f);
        out.alone[k] += ok ? 1 : 0;
        all = all && ok;
        if (all)
          ++leftafter[k];
      }
      out.currentpower +=
          o.passes(LIM_CURRENT, a, b, e.f) && o.passes(LIM_POWER, a, b, e.f)
              ? 1
              : 0;
      if (!all)
        continue;
      if (o.byvalue) {
        kept.push_back(e);
        continue;
      }
      const std::int64_t g = std::gcd(a, b);
      const auto key = std::make_pair(a / g, b / g);
      const auto at = byratio.find(key);
      if (at == byratio.end())
        byratio.emplace(key, e);
      else if (first(e, at->second))
        at->second = e;
    }
  for (auto &[key, e] : byratio)
    kept.push_back(e);
  std::sort(kept.begin(), kept.end(), first);
  if (r.third && !kept.empty() && cmp(kept[0].f.error, Q(0)) != 0) {
    // Every design of three parts that beats the best pair, ahead of the
    // pairs; where the ratio decides, one of each figure.
    std::vector<entry> three = threes(o, r, values, lists, kept[0].f.error);
    if (!o.byvalue) {
      std::stable_sort(three.begin(), three.end(),
                       [](const entry &x, const entry &y) {
                         return cmp(x.f.value, y.f.value) < 0;
                       });
      std::vector<entry> one;
      for (const entry &e : three)
        if (one.empty() || cmp(one.back().f.value, e.f.value) != 0)
          one.push_back(e);
        else if (first(e, one.back()))
          one.back() = e;
      three = one;
    }
    std::sort(three.begin(), three.end(), first);
    three.insert(three.end(), kept.begin(), kept.end());
    kept = three;
  }
  if (kept.size() > static_cast<std::size_t>(r.rows))
    kept.resize(static_cast<std::size_t>(r.rows));
  out.rows = kept;
  if (kept.empty())
    for (int k = 0; k < LIM_COUNT; ++k)
      if (leftafter[k] == 0) {
        out.emptiest = k;
        break;
      }
  return out;
}

// Whether two figures agree: the search's is the exact one rounded to a
// double, the oracle's the exact one divided in long doubles.
inline bool near(double x, double y) {
  return std::abs(x - y) <= 1e-12 * std::max(std::abs(x), std::abs(y));
}

// What the search gave for the request against the oracle over the same
// values: "" where they agree, else the first difference in words.
inline std::string check(const designrequest &r, const designresult &got,
                         const std::vector<std::int64_t> &values) {
  const answer want = solve(r, values);
  const auto say = [](const char *what, long i) {
    return std::string(what) + " (row " + std::to_string(i) + ")";
  };
  switch (got.code) {
  case DESIGN_OK:
    break;
  case DESIGN_EMPTY:
    if (!want.rows.empty())
      return "empty, but the oracle has rows";
    if (got.limit != want.emptiest)
      return "empty by limit " + std::to_string(got.limit) + ", the oracle's " +
             std::to_string(want.emptiest);
    return "";
  case DESIGN_BADLIMIT:
    if (got.limit < 0 || got.limit >= LIM_COUNT || want.alone[got.limit] != 0)
      return "a limit said unmeetable lets pairs through";
    return "";
  case DESIGN_BADCURRENT:
    return want.currentpower == 0 ? "" : "a current said unmeetable is met";
  case DESIGN_BADFIXED:
    for (int p = 0; p < 2; ++p)
      if (r.partlo[p] != 0 && r.partlo[p] == r.parthi[p] &&
          (r.partlo[p] < values.front() || r.partlo[p] > values.back()))
        return "";
    return "a fixed part within the decades refused";
  default:
    return ""; // the requests the oracle does not judge
  }
  if (got.rows.size() != want.rows.size())
    return "rows: " + std::to_string(got.rows.size()) + ", the oracle's " +
           std::to_string(want.rows.size());
  for (std::size_t i = 0; i < got.rows.size(); ++i) {
    const designrow &g = got.rows[i];
    const entry &w = want.rows[i];
    const long n = static_cast<long>(i);
    if (g.part[0] != w.a || g.part[1] != w.b)
      return say(("parts " + std::to_string(g.part[0]) + "/" +
                  std::to_string(g.part[1]) + ", the oracle's " +
                  std::to_string(w.a) + "/" + std::to_string(w.b))
                     .c_str(),
                 n);
    const figures &f = w.f;
    const bool gains =
        r.circuit == DC_NONINVERTING || r.circuit == DC_INVERTING;
    if (!near(g.value, value(f.value)) || !near(g.error, value(f.error)))
      return say("value or error", n);
    if (!near(g.total, value(f.total)) || !near(g.rout, value(f.rout)))
      return say("R1 + R2 or R1 || R2", n);
    if (!gains && (!near(g.current, value(f.current)) ||
                   !near(g.power[0], value(f.power[0])) ||
                   !near(g.power[1], value(f.power[1]))))
      return say("current or power", n);
    if (!near(g.leakage, r.circuit == DC_DIVIDER ? value(f.leakage) : 0) ||
        !near(g.iadj, r.circuit == DC_ADJUSTABLE ? value(f.iadj) : 0))
      return say("leakage or Iadj", n);
    if (!(g.band[0] <= g.value * (1 + 1e-12) &&
          g.value <= g.band[1] * (1 + 1e-12)))
      return say("the band misses the value", n);
    const doubled &l = w.leg;
    if (g.leg != l.part)
      return say("the doubled leg", n);
    if (l.part >= 0 &&
        (g.how != (l.parallel ? LEG_PARALLEL : LEG_SERIES) ||
         g.values[0] != l.x || g.values[1] != l.y ||
         !near(g.ohms, value(l.ohms())) ||
         (!gains && (!near(g.legpower[0], value(f.legpower[0])) ||
                     !near(g.legpower[1], value(f.legpower[1]))))))
      return say("the doubled leg's values, ohms or power", n);
  }
  return "";
}

} // namespace designoracle

#endif
