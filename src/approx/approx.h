// The approximation driver: a validated value to its report.
#ifndef VALFIT_APPROX_H
#define VALFIT_APPROX_H

#include "report/report.h"
#include "valfit.h"

// The values a run takes: from VALUE_LOWEST up to, not including,
// VALUE_ABOVE, a power of ten. The lower bound is checked exactly, as 1 /
// VALUE_ABOVE.
inline constexpr double VALUE_ABOVE = 1e8;
inline constexpr double VALUE_LOWEST = 1 / VALUE_ABOVE;

// Rows a report prints without -all; with it, one per series value.
enum { ROWLIMIT = 12 };

// The decade k of a value, floor(log10(value)), for a value a run takes.
int decadeof(double value);
// The value's decade: 10^k formed in extended precision (exact for k >=
// 0, one rounding of 1 / 10^-k below), its scale the double nearest that,
// and l = value / 10^k divided by the unrounded power, so l lies in [1,
// 10).
decade reduce(double value);
// The report the option bits ask for, for a validated value: what the
// rest of the run takes its options from.
reportplan plan(unsigned options, double value);
// The search and the whole report of a plan; made, where given, is told
// of the report once it is written.
void approx(const reportplan &plan, reportmade made = nullptr);

#endif
