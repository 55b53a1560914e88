// The ratio and product searches. Both step down from the start index and
// never up, writing two neighbouring candidates per outer step.
//
// Every quotient and product is formed in extended precision and rounded
// to double only where it is stored; ties such as 2.7 / 1.8 against 1.5
// come out differently otherwise.
#include "valfit.h"

#include <cstdio>

namespace {

// The numerator for index sum s: a table value with its decade factor.
// s stays within [-1, 2n) because l stays within [1 - a few ulps, 10).
long double numerator(const double *t, int n, int s, int *k) {
  if (s >= n) {
    *k = s - n;
    return static_cast<long double>(t[*k]) * 10.0;
  }
  if (s < 0) {
    *k = s + n;
    return static_cast<long double>(t[*k]) * 0.1;
  }
  *k = s;
  return t[s];
}

double ratioerr(long double num, double den, double l) {
  return static_cast<double>(num / (static_cast<long double>(den) * l) - 1);
}

void ratio(const double *t, int n, double l, int s, int j, bool trace,
           epair *rec) {
  int k = 0;
  const long double num = numerator(t, n, s, &k);
  rec->relerr = ratioerr(num, t[j], l);
  rec->a = static_cast<double>(num);
  rec->b = t[j];
  if (trace)
    fprintf(stderr, "# e24e96(j = %3d, i = %3d) : %g / %g (%+g)\n", j, k,
            rec->a, rec->b, rec->relerr);
}

void product(const double *t, int m, int i, int second, double f, double l,
             bool trace, epair *rec) {
  const long double p = static_cast<long double>(t[m]) * t[second] * f;
  rec->relerr = static_cast<double>(p / l - 1);
  rec->a = static_cast<double>(static_cast<long double>(t[m]) * f);
  rec->b = t[second];
  if (trace)
    fprintf(stderr, "debug(%d, %d) %g * %g (%+g %%)\n", m, i, rec->a, rec->b,
            static_cast<double>(static_cast<long double>(rec->relerr) * 100));
}

} // namespace

void e24e96(const double *t, int n, double l, int i0, epair *rec) {
  const bool debug = (optflags & OPT_DEBUG) != 0;
  for (int j = n - 1; j >= 0; --j) {
    int i = i0;
    int k = 0;
    while (ratioerr(numerator(t, n, i + j, &k), t[j], l) > 0)
      --i;
    const bool trace = debug && i != i0;
    epair *pair = rec + 2L * j;
    ratio(t, n, l, i + j + 1, j, trace, pair + 1);
    ratio(t, n, l, i + j, j, trace, pair);
  }
}

void eprod(const double *t, int n, double l, int i0, epair *rec) {
  const bool trace = (optflags & OPT_DEBUG) != 0;
  for (int m = 0; m < n; ++m) {
    double f = 1.0;
    int i = i0;
    for (;;) {
      // Below the first entry the second factor wraps to the top of the
      // table and the first carries a tenth instead; once is enough, as
      // t[m] * t[0] / 10 lies below every normalised value.
      if (i - m < 0) {
        i += n;
        f *= 0.1;
      }
      if (static_cast<long double>(t[m]) * t[i - m] * f > l)
        --i;
      else
        break;
    }
    epair *pair = rec + 2L * m;
    product(t, m, i, i - m, f, l, trace, pair);
    product(t, m, i, i + 1 - m, f, l, trace, pair + 1);
  }
}
