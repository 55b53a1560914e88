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

// The unrounded product of t[m] and second factor j, for j from -n up to
// n: below the first entry the second factor wraps to the top of the table
// and the first carries a tenth. Once is enough, as t[m] * t[0] / 10 lies
// below every normalised value.
xreal productat(const xtable &t, int m, int j, xreal tenth) {
  if (j >= 0)
    return t.v[m] * t.v[j]; // times one is exact, so no factor
  return t.v[m] * t.v[j + t.n] * tenth;
}

void traceproduct(int m, int i, const epair &e) {
  fprintf(stderr, "debug(%d, %d) %g * %g (%+g %%)\n", m, i, e.a, e.b,
          todouble(tox(e.relerr) * tox(100)));
}

} // namespace

// Both searches take the lower candidate where the step-down stops, with
// the quotient or product it formed there, and form the upper one's anew:
// carrying the last one left through the step-down costs more than that
// one operation.

void e24e96(const eseries *t, double l, int i0, epair *rec, bool trace) {
  const xreal one = tox(1);
  xtable xt;
  extend(t, &xt);
  // For each denominator the step-down from i0 stops at the highest
  // numerator s whose quotient is not above one. Quotients grow as the
  // denominator shrinks, so from one denominator to the next smaller one
  // that place never rises, and every numerator above the last one's place
  // gives a quotient above one here too: each step-down goes on from where
  // the last one stopped.
  int s = i0 + t->count - 1;
  for (int j = t->count - 1; j >= 0; --j) {
    const xreal denl = xt.v[j] * tox(l);
    s = std::min(s, i0 + j);
    // The error q - 1 is above 0 exactly when q is above 1: the
    // subtraction is exact there and keeps the sign.
    numer lower = numerator(xt, s);
    xreal q = lower.value / denl;
    while (q > one) {
      lower = numerator(xt, --s);
      q = lower.value / denl;
    }
    const numer upper = numerator(xt, s + 1);
    const xreal above = upper.value / denl;
    epair *pair = rec + 2L * j;
    pair[1] = {minusone(above), todouble(upper.value), t->values[j]};
    pair[0] = {minusone(q), todouble(lower.value), t->values[j]};
    // The trace shows the upper candidate first: it is the numerator the
    // step-down has just left, the lower one is where it stopped. A
    // denominator whose step-down took no step shows nothing.
    if (trace && s != i0 + j) {
      traceratio(j, upper.k, pair[1]);
      traceratio(j, lower.k, pair[0]);
    }
  }
}

void eprod(const eseries *t, double l, int i0, epair *rec, bool trace) {
  const int n = t->count;
  const xreal lx = tox(l);
  const xreal tenth = tox(0.1);
  xtable xt;
  extend(t, &xt);
  // For each first factor the step-down from i0 stops at the highest
  // second factor j whose product is not above l. Products grow with
  // either factor, so that place never rises from one first factor to the
  // next, and every product above the last one's place is above l for this
  // one too: each step-down goes on from where the last one stopped.
  int j = i0;
  for (int m = 0; m < n; ++m) {
    j = std::min(j, i0 - m);
    xreal p = productat(xt, m, j, tenth);
    while (p > lx)
      p = productat(xt, m, --j, tenth);
    // The next one up: with a wrapped second factor, t[n] (ten) times the
    // tenth rather than t[0], as the record shows t[n].
    const bool wrapped = j < 0;
    const int second = wrapped ? j + n : j; // the index the record shows
    const xreal above = wrapped ? xt.v[m] * xt.v[second + 1] * tenth
                                : xt.v[m] * xt.v[second + 1];
    const double a = wrapped ? todouble(xt.v[m] * tenth) : t->values[m];
    epair *pair = rec + 2L * m;
    pair[0] = {minusone(p / lx), a, t->values[second]};
    pair[1] = {minusone(above / lx), a, t->values[second + 1]};
    if (trace) {
      const int i = m + second; // the index sum the step-down reached
      traceproduct(m, i, pair[0]);
      traceproduct(m, i, pair[1]);
    }
  }
}

int relcmp(const epair *p, const epair *q) {
  return static_cast<int>(comesbefore(*q, 0, *p, 0)) -
         static_cast<int>(comesbefore(*p, 0, *q, 0));
}

// std::sort: without allocating, unlike the C library's qsort, which may
// take scratch space from the heap. The order is comesbefore's, with a
// record's place in the block (denominator or first factor from the
// smallest, the lower candidate first) as its second key.
void esort(epair *rec, int n, double within) {
  // What the sort moves is the records' places, two bytes each: the
  // whole order then takes less of the stack than one page.
  short order[EPAIRS];
  // The records a report can print, those below the window, are sorted;
  // the others only follow them, filled in from the end.
  int inside = 0;
  int outside = n;
  for (int i = 0; i < n; ++i) {
    const bool shown = std::fabs(rec[i].relerr) < within;
    const int at = shown ? inside : outside - 1;
    inside += shown ? 1 : 0;
    outside -= shown ? 0 : 1;
    order[at] = static_cast<short>(i);
  }
  std::sort(order, order + inside, [rec](short p, short q) {
    return comesbefore(rec[p], p, rec[q], q);
  });
  // Records into that order in place, a cycle at a time, so no second
  // block of records is needed.
  for (int i = 0; i < n; ++i) {
    if (order[i] == i)
      continue;
    const epair first = rec[i];
    int j = i;
    for (;;) {
      const int from = order[j];
      order[j] = static_cast<short>(j);
      if (from == i) {
        rec[j] = first;
        break;
      }
      rec[j] = rec[from];
      j = from;
    }
  }
}

void search(const reportplan &plan, epair *rec, double within) {
  const eseries *t = plan.table;
  const double l = plan.place.l;
  const int i0 = efloor(t, l, plan.trace);
  if (plan.prod)
    eprod(t, l, i0, rec, plan.trace);
  else
    e24e96(t, l, i0, rec, plan.trace);
  esort(rec, 2 * t->count, within);
}
