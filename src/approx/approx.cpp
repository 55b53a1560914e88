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

namespace {

bool below(const epair &p, const epair &q) { return relcmp(&p, &q) < 0; }

void swap(epair &p, epair &q) {
  const epair t = p;
  p = q;
  q = t;
}

} // namespace

// In place and without allocating (the C library's qsort may take its
// scratch space from the heap): quicksort down to short runs, then one
// insertion pass. Unstable, like qsort.
void esort(epair *rec, int n) {
  constexpr int shortrun = 12;
  int lo = 0;
  int hi = n - 1;
  int stack[64];
  int depth = 0;
  for (;;) {
    while (hi - lo > shortrun) {
      // Median of three as the pivot, left at hi - 1.
      const int mid = lo + (hi - lo) / 2;
      if (below(rec[mid], rec[lo]))
        swap(rec[mid], rec[lo]);
      if (below(rec[hi], rec[lo]))
        swap(rec[hi], rec[lo]);
      if (below(rec[hi], rec[mid]))
        swap(rec[hi], rec[mid]);
      swap(rec[mid], rec[hi - 1]);
      const epair pivot = rec[hi - 1];
      int i = lo;
      int j = hi - 1;
      for (;;) {
        while (below(rec[++i], pivot)) {
        }
        while (below(pivot, rec[--j])) {
        }
        if (i >= j)
          break;
        swap(rec[i], rec[j]);
      }
      swap(rec[i], rec[hi - 1]);
      // The smaller side waits on the stack, so it never holds more than
      // log2(n) ranges.
      if (i - lo < hi - i) {
        stack[depth++] = i + 1;
        stack[depth++] = hi;
        hi = i - 1;
      } else {
        stack[depth++] = lo;
        stack[depth++] = i - 1;
        lo = i + 1;
      }
    }
    if (depth == 0)
      break;
    hi = stack[--depth];
    lo = stack[--depth];
  }
  for (int i = 1; i < n; ++i) {
    const epair e = rec[i];
    int j = i;
    for (; j > 0 && below(e, rec[j - 1]); --j)
      rec[j] = rec[j - 1];
    rec[j] = e;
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
