// The three tables of preferred numbers and the place of a value in one.
#ifndef VALFIT_SERIES_H
#define VALFIT_SERIES_H

#include "valfit.h"

enum { ES_E24, ES_E96, ES_MIX, ES_COUNT };

extern const eseries etables[ES_COUNT];

// The table the option bits choose: -mix over -e96 over the default E24.
const eseries *eselect(unsigned options);
// Index of the last entry of t (the closing 10.0 included) not above x;
// -1 below 1.0. With trace, traces the lookup.
int efloor(const eseries *t, double x, bool trace = false);

#endif
