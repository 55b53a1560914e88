// The approximation driver: decade reduction, search and sort, report.
#include "approx/approx.h"

#include "approx/search.h"
#include "report/report.h"
#include "series/series.h"
#include "valfit.h"
#include "xreal.h"

#include <cstdio>
#include <iterator>

namespace {

// The smallest double whose decade is k, for k = -8 ... 8: where the
// double that glibc's log10 returns first reaches k (a test checks this
// around every power of ten). Just below a power of ten log10 already
// rounds up to k, so the double just below 1000 belongs to the decade of
// 1000. Kept as a table so that no platform's log10 decides it.
constexpr double decadestart[] = {
    0x1.5798ee2308c2ep-27,
    0x1.ad7f29abcaf41p-24,
    0x1.0c6f7a0b5ed88p-20,
    0x1.4f8b588e368ebp-17,
    0x1.a36e2eb1c4325p-14,
    0x1.0624dd2f1a9fap-10,
    0x1.47ae147ae1478p-7,
    0x1.9999999999998p-4,
    0x1p+0,
    0x1.4p+3,
    0x1.8ffffffffffffp+6,
    0x1.f3ffffffffffbp+9,
    0x1.387fffffffffep+13,
    0x1.869fffffffffap+16,
    0x1.e847ffffffff7p+19,
    0x1.312cffffffffbp+23,
    0x1.7d783fffffffap+26,
};
// The decades of the values a run takes: VALUE_ABOVE is 10^decademax
// and VALUE_LOWEST its inverse, so the table holds as many decades below
// 1 as above it; its last decade is that of the doubles just below
// VALUE_ABOVE.
constexpr int decademax = static_cast<int>(std::size(decadestart) - 1) / 2;
constexpr int decademin = -decademax;
constexpr double tenpower(int k) {
  double p = 1;
  for (int i = 0; i < k; ++i)
    p *= 10;
  return p;
}
static_assert(tenpower(decademax) == VALUE_ABOVE &&
                  VALUE_LOWEST == 1 / VALUE_ABOVE &&
                  std::size(decadestart) == decademax - decademin + 1,
              "the decades are those of the values a run takes");
static_assert(decadestart[0] <= VALUE_LOWEST && VALUE_LOWEST < decadestart[1] &&
                  decadestart[decademax - decademin] < VALUE_ABOVE,
              "the first decade holds the lowest value, the last the highest");

// 10^0 ... 10^9, each exact as a double and so in extended precision: up
// to the decade past the last, where a reduction may land.
constexpr double wholetens[] = {1e0, 1e1, 1e2, 1e3, 1e4,
                                1e5, 1e6, 1e7, 1e8, 1e9};
static_assert(std::size(wholetens) == decademax + 2);

} // namespace

int decadeof(double value) {
  int k = decademin;
  while (k < decademax && value >= decadestart[k + 1 - decademin])
    ++k;
  return k;
}

decade reduce(double value) {
  int k = decadeof(value);
  const xreal x = tox(value);
  for (;;) {
    // The power is exact for k >= 0; for k < 0 it is 1 / 10^-k rounded
    // once, and the value is divided by that power rather than by the
    // stored scale, so 0.3 lands exactly on 3.
    xreal p = tox(wholetens[k < 0 ? -k : k]);
    if (k < 0)
      p = tox(1) / p;
    const decade d{tox(todouble(p)), todouble(x / p), k};
    // Within the decade by construction; were l ever to reach 10, the
    // next decade keeps it inside the table.
    if (!(d.l >= 10.0))
      return d;
    ++k;
  }
}

reportplan plan(unsigned options, double value) {
  const eseries *t = eselect(options);
  const bool all = (options & OPT_ALL) != 0;
  return {t,
          t->window[all ? 1 : 0],
          all ? t->count : ROWLIMIT,
          (options & OPT_CSV) ? ',' : '\t',
          (options & (OPT_CSV | OPT_TAB)) != 0,
          (options & OPT_PROD) != 0,
          (options & OPT_VERSION) != 0,
          (options & OPT_DEBUG) != 0,
          reduce(value),
          value};
}

void approx(const reportplan &plan, reportmade made) {
  epair rec[EPAIRS];
  // Only the records inside the report's window can be printed: the
  // others need no order.
  search(plan, rec, plan.window);
  report(plan, rec);
  if (made != nullptr)
    made(plan, rec);
}
