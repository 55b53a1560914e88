// The report: header, column line and the accepted rows, best first.
#ifndef VALFIT_REPORT_H
#define VALFIT_REPORT_H

#include "valfit.h"

#include <cstdio>

// Writes the report of the sorted records rec for value, in decade d, to
// out: at most rowlimit rows, each inside the table's error window.
void report(FILE *out, const eseries *t, const epair *rec, int rowlimit,
            const decade &d, double value);

#endif
