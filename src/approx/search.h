// The ratio and product searches and the order of their candidates.
#ifndef VALFIT_SEARCH_H
#define VALFIT_SEARCH_H

#include "report/report.h"
#include "valfit.h"

#include <cmath>

// Fills rec[0 .. 2N) for table t and the normalised value l, whose floor
// index is i0: record 2j holds the numerator reached by stepping down from
// i0 over the denominator t[j] (the lower candidate), record 2j + 1 the
// next numerator up. With trace, traces each denominator it stepped down
// for.
void e24e96(const eseries *t, double l, int i0, epair *rec, bool trace = false);
// Fills rec[0 .. 2N) for table t and the normalised value l, whose floor
// index is i0: record 2m holds the second factor reached by stepping down
// from i0 for the first factor t[m], record 2m + 1 the next one up.
// With trace, traces every candidate.
void eprod(const eseries *t, double l, int i0, epair *rec, bool trace = false);

// The order of the records: the smaller error in magnitude first, and of
// equal ones (whatever their signs) the one at the earlier place in the
// block. The second key is the program's own, so every C++ library's sort
// gives the same rows.
inline bool comesbefore(const epair &p, int pplace, const epair &q,
                        int qplace) {
  const double x = std::fabs(p.relerr);
  const double y = std::fabs(q.relerr);
  return x < y || (x == y && pplace < qplace);
}

// -1, 0 or +1 as |p->relerr| is below, equal to or above |q->relerr|: the
// order above for records at the same place.
int relcmp(const epair *p, const epair *q);
// Sorts the records whose |relerr| is below within to the front, by
// |relerr|, equal ones in the order of their places; the others follow in
// no fixed order. Without within, all n are sorted.
void esort(epair *rec, int n, double within = HUGE_VAL);
// Fills the 2N records of the plan's table for its normalised value, with
// the search it asks for (traced where it asks), and sorts them as esort
// does: those below within, or all of them.
void search(const reportplan &plan, epair *rec, double within = HUGE_VAL);

#endif
