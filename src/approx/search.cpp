// The ratio and product searches, and the sort of what they find. Both
// searches step down from the start index and never up, writing two
// neighbouring candidates per outer step.
//
// Every quotient and product is formed in extended precision and rounded
// to double only where it is stored; ties such as 2.7 / 1.8 against 1.5
// come out differently otherwise.
#include "approx/search.h"

#include "series/series.h"
#include "valfit.h"
#include "xreal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The table's values in extended form, converted once per search.
struct xtable {
  int n;
  xreal v[EMAX + 1];
};

void extend(const eseries *t, xtable *x) {
  x->n = t->count;
  for (int i = 0; i <= t->count; ++i)
    x->v[i] = tox(t->values[i]);
}

// A numerator: index sum s taken to a table value with its decade factor.
struct numer {
  int k; // table index
  xreal value;
};

// s stays within [-1, 2n) because l stays within [1 - a few ulps, 10).
numer numerator(const xtable &t, int s) {
  const int n = t.n;
  if (s >= n)
    return {s - n, t.v[s - n] * tox(10.0)};
  if (s < 0)
    return {s + n, t.v[s + n] * tox(0.1)};
  return {s, t.v[s]};
}

void traceratio(int j, int k, const epair &e) {
  fprintf(stderr, "# e24e96(j = %3d, i = %3d) : %g / %g (%+g)\n", j, k, e.a,
          e.b, e.relerr);
}

// A first factor: table index m and the decade factor it carries.
struct first {
  int m;
  double f;
  xreal xf;
};

// The product of first factor x and second factor t[second], unrounded.
xreal productof(const xtable &t, const first &x, int second) {
  const xreal p = t.v[x.m] * t.v[second];
  return x.f == 1.0 ? p : p * x.xf; // times one is exact
}

void traceproduct(int m, int i, const epair &e) {
  fprintf(stderr, "debug(%d, %d) %g * %g (%+g %%)\n", m, i, e.a, e.b,
          todouble(tox(e.relerr) * tox(100)));
}

} // namespace

// Each search computes a candidate's quotient or product once: the
// step-down has already formed those of the lower candidate and, when it
// moved, of the upper one.

void e24e96(const eseries *t, start at, epair *rec) {
  const bool debug = (optflags & OPT_DEBUG) != 0;
  const xreal one = tox(1);
  xtable xt;
  extend(t, &xt);
  for (int j = t->count - 1; j >= 0; --j) {
    const xreal denl = xt.v[j] * tox(at.l);
    // The error q - 1 is above 0 exactly when q is above 1: the
    // subtraction is exact there and keeps the sign.
    int i = at.i0;
    numer lower = numerator(xt, i + j);
    xreal q = lower.value / denl;
    numer upper{};
    xreal above{};
    while (q > one) {
      upper = lower;
      above = q;
      --i;
      lower = numerator(xt, i + j);
      q = lower.value / denl;
    }
    if (i == at.i0) {
      upper = numerator(xt, i + j + 1);
      above = upper.value / denl;
    }
    epair *pair = rec + 2L * j;
    pair[1] = {minusone(above), todouble(upper.value), t->values[j]};
    pair[0] = {minusone(q), todouble(lower.value), t->values[j]};
    // The trace shows the upper candidate first: it is the numerator the
    // step-down has just left, the lower one is where it stopped.
    if (debug && i != at.i0) {
      traceratio(j, upper.k, pair[1]);
      traceratio(j, lower.k, pair[0]);
    }
  }
}

void eprod(const eseries *t, start at, epair *rec) {
  const int n = t->count;
  const xreal l = tox(at.l);
  xtable xt;
  extend(t, &xt);
  for (int m = 0; m < n; ++m) {
    first x{m, 1.0, tox(1.0)};
    int i = at.i0;
    xreal p{};
    xreal above{};
    bool known = false; // above holds the product at i + 1 with this f
    for (;;) {
      // Below the first entry the second factor wraps to the top of the
      // table and the first carries a tenth instead; once is enough, as
      // t[m] * t[0] / 10 lies below every normalised value.
      if (i - m < 0) {
        i += n;
        x.f *= 0.1;
        x.xf = tox(x.f);
        known = false;
      }
      // The unrounded product against the stored l.
      p = productof(xt, x, i - m);
      if (!(p > l))
        break;
      above = p;
      known = true;
      --i;
    }
    if (!known)
      above = productof(xt, x, i + 1 - m);
    const double a = todouble(xt.v[m] * x.xf);
    epair *pair = rec + 2L * m;
    pair[0] = {minusone(p / l), a, t->values[i - m]};
    pair[1] = {minusone(above / l), a, t->values[i + 1 - m]};
    if (optflags & OPT_DEBUG) {
      traceproduct(m, i, pair[0]);
      traceproduct(m, i, pair[1]);
    }
  }
}

int relcmp(const epair *p, const epair *q) {
  const double x = std::fabs(p->relerr);
  const double y = std::fabs(q->relerr);
  return (x > y) - (x < y);
}

namespace {

// What the sort moves: the magnitude relcmp orders by, and where its
// record is. Sixteen bytes move faster than a record's twenty-four.
struct sortkey {
  double mag;
  int index;
};

} // namespace

// std::sort: without allocating, unlike the C library's qsort, which may
// take scratch space from the heap. Records of equal error keep the order
// of their places in the block (denominator or first factor from the
// smallest, the lower candidate first): a second key that is the
// program's own, so every C++ library's sort gives the same rows.
void esort(epair *rec, int n, double within) {
  // The records a report can print, those below the window, are sorted;
  // the others only follow them.
  sortkey keys[EPAIRS];
  int inside = 0;
  for (int i = 0; i < n; ++i)
    if (std::fabs(rec[i].relerr) < within)
      keys[inside++] = {std::fabs(rec[i].relerr), i};
  for (int i = 0, k = inside; i < n; ++i)
    if (!(std::fabs(rec[i].relerr) < within))
      keys[k++] = {std::fabs(rec[i].relerr), i};
  std::sort(keys, keys + inside, [](const sortkey &p, const sortkey &q) {
    return p.mag < q.mag || (p.mag == q.mag && p.index < q.index);
  });
  // Records into key order in place, a cycle at a time, so no second
  // block of records is needed.
  for (int i = 0; i < n; ++i) {
    if (keys[i].index == i)
      continue;
    const epair first = rec[i];
    int j = i;
    for (;;) {
      const int from = keys[j].index;
      keys[j].index = j;
      if (from == i) {
        rec[j] = first;
        break;
      }
      rec[j] = rec[from];
      j = from;
    }
  }
}

void search(const eseries *t, double l, epair *rec, double within) {
  const start at{l, efloor(t, l)};
  if (optflags & OPT_PROD)
    eprod(t, at, rec);
  else
    e24e96(t, at, rec);
  esort(rec, 2 * t->count, within);
}
