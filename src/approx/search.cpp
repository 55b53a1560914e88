// The ratio and product searches. Both step down from the start index and
// never up, writing two neighbouring candidates per outer step.
//
// Every quotient and product is formed in extended precision and rounded
// to double only where it is stored; ties such as 2.7 / 1.8 against 1.5
// come out differently otherwise.
#include "valfit.h"

#include <cstdio>

namespace {

// A numerator: index sum s taken to a table value with its decade factor.
struct numer {
  int k; // table index
  long double value;
};

// s stays within [-1, 2n) because l stays within [1 - a few ulps, 10).
numer numerator(const eseries *t, int s) {
  const int n = t->count;
  if (s >= n)
    return {s - n, static_cast<long double>(t->values[s - n]) * 10.0};
  if (s < 0)
    return {s + n, static_cast<long double>(t->values[s + n]) * 0.1};
  return {s, t->values[s]};
}

double ratioerr(long double num, double den, double l) {
  return static_cast<double>(num / (static_cast<long double>(den) * l) - 1);
}

// The ratio candidate for index sum s over denominator t[j].
epair ratio(const eseries *t, double l, const numer &num, int j) {
  const double den = t->values[j];
  return {ratioerr(num.value, den, l), static_cast<double>(num.value), den};
}

void traceratio(int j, int k, const epair &e) {
  fprintf(stderr, "# e24e96(j = %3d, i = %3d) : %g / %g (%+g)\n", j, k, e.a,
          e.b, e.relerr);
}

// A first factor: table index m and the decade factor it carries.
struct first {
  int m;
  double f;
};

// The product candidate of first factor x and second factor t[second].
epair product(const eseries *t, double l, first x, int second) {
  const double b = t->values[second];
  const long double a = static_cast<long double>(t->values[x.m]) * x.f;
  const long double p = static_cast<long double>(t->values[x.m]) * b * x.f;
  return {static_cast<double>(p / l - 1), static_cast<double>(a), b};
}

void traceproduct(int m, int i, const epair &e) {
  fprintf(stderr, "debug(%d, %d) %g * %g (%+g %%)\n", m, i, e.a, e.b,
          static_cast<double>(static_cast<long double>(e.relerr) * 100));
}

} // namespace

void e24e96(const eseries *t, start at, epair *rec) {
  const bool debug = (optflags & OPT_DEBUG) != 0;
  for (int j = t->count - 1; j >= 0; --j) {
    int i = at.i0;
    while (ratioerr(numerator(t, i + j).value, t->values[j], at.l) > 0)
      --i;
    // The trace shows the upper candidate first: it is the numerator the
    // step-down has just left, the lower one is where it stopped.
    const numer upper = numerator(t, i + j + 1);
    const numer lower = numerator(t, i + j);
    epair *pair = rec + 2L * j;
    pair[1] = ratio(t, at.l, upper, j);
    pair[0] = ratio(t, at.l, lower, j);
    if (debug && i != at.i0) {
      traceratio(j, upper.k, pair[1]);
      traceratio(j, lower.k, pair[0]);
    }
  }
}

void eprod(const eseries *t, start at, epair *rec) {
  const int n = t->count;
  const double *v = t->values;
  for (int m = 0; m < n; ++m) {
    double f = 1.0;
    int i = at.i0;
    for (;;) {
      // Below the first entry the second factor wraps to the top of the
      // table and the first carries a tenth instead; once is enough, as
      // t[m] * t[0] / 10 lies below every normalised value.
      if (i - m < 0) {
        i += n;
        f *= 0.1;
      }
      if (static_cast<long double>(v[m]) * v[i - m] * f > at.l)
        --i;
      else
        break;
    }
    epair *pair = rec + 2L * m;
    pair[0] = product(t, at.l, {m, f}, i - m);
    pair[1] = product(t, at.l, {m, f}, i + 1 - m);
    if (optflags & OPT_DEBUG) {
      traceproduct(m, i, pair[0]);
      traceproduct(m, i, pair[1]);
    }
  }
}
