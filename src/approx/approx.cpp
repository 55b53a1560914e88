// The approximation driver: decade reduction, search, sort, report.
#include "valfit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

decade reduce(double value) {
  int k = static_cast<int>(std::floor(std::log10(value)));
  for (;;) {
    // The power is exact for k >= 0; for k < 0 it is 1 / 10^-k rounded
    // once in extended precision, and the value is divided by that power
    // rather than by the stored scale, so 0.3 lands exactly on 3.
    long double p = 1.0L;
    for (int e = k < 0 ? -k : k; e > 0; --e)
      p *= 10.0L;
    if (k < 0)
      p = 1.0L / p;
    decade d{static_cast<double>(p), static_cast<double>(value / p)};
    // log10 is exact at powers of ten, so this never repeats there; were
    // it ever to fall short, the next decade keeps l inside the table.
    if (!(d.l >= 10.0))
      return d;
    ++k;
  }
}

int relcmp(const epair *p, const epair *q) {
  const double x = std::fabs(p->relerr);
  const double y = std::fabs(q->relerr);
  return (x > y) - (x < y);
}

// std::sort: in place and without allocating, unlike the C library's
// qsort, which may take scratch space from the heap. Unstable, like qsort.
void esort(epair *rec, int n) {
  std::sort(rec, rec + n,
            [](const epair &p, const epair &q) { return relcmp(&p, &q) < 0; });
}

void search(const eseries *t, double l, epair *rec) {
  const start at{l, efloor(t, l)};
  if (optflags & OPT_PROD)
    eprod(t, at, rec);
  else
    e24e96(t, at, rec);
  esort(rec, 2 * t->count);
}

void approx(FILE *out, double value) {
  const eseries *t = eselect();
  epair rec[EPAIRS];
  const decade d = reduce(value);
  search(t, d.l, rec);
  const int rowlimit = (optflags & OPT_ALL) ? t->count : ROWLIMIT;
  report(out, t, rec, rowlimit, d, value);
}
