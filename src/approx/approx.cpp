// The approximation driver: decade reduction, search, sort, report.
#include "valfit.h"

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
    if (d.l < 10.0)
      return d;
    ++k;
  }
}

int relcmp(const epair *p, const epair *q) {
  const double x = std::fabs(p->relerr);
  const double y = std::fabs(q->relerr);
  return (x > y) - (x < y);
}

namespace {

void siftdown(epair *rec, int root, int n) {
  for (;;) {
    int child = 2 * root + 1;
    if (child >= n)
      return;
    if (child + 1 < n && relcmp(&rec[child], &rec[child + 1]) < 0)
      ++child;
    if (relcmp(&rec[root], &rec[child]) >= 0)
      return;
    const epair t = rec[root];
    rec[root] = rec[child];
    rec[child] = t;
    root = child;
  }
}

} // namespace

// In place and without allocating (the C library's qsort may take its
// scratch space from the heap): a heap sort, unstable like qsort.
void esort(epair *rec, int n) {
  for (int i = n / 2 - 1; i >= 0; --i)
    siftdown(rec, i, n);
  for (int end = n - 1; end > 0; --end) {
    const epair t = rec[0];
    rec[0] = rec[end];
    rec[end] = t;
    siftdown(rec, 0, end);
  }
}

int search(double l, epair *rec) {
  const eseries *t = eselect();
  const int i0 = efloor(l);
  if (optflags & OPT_PROD)
    eprod(t->values, t->count, l, i0, rec);
  else
    e24e96(t->values, t->count, l, i0, rec);
  esort(rec, 2 * t->count);
  return t->count;
}

void approx(double value) {
  epair rec[EPAIRS];
  const decade d = reduce(value);
  const int n = search(d.l, rec);
  const int rowlimit = (optflags & OPT_ALL) ? n : 12;
  report(stdout, rec, n, rowlimit, d.scale, value);
}
