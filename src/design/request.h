// A design request as words and a result as numbers: how the page asks
// the design search and reads its rows (web/webrun.cpp, web/core.js).
#ifndef VALFIT_DESIGN_REQUEST_H
#define VALFIT_DESIGN_REQUEST_H

#include "design/design.h"

#include <vector>

// Reads words key=value, separated by blanks or line breaks, over the
// defaults of the circuit the word circuit= names (which must come
// first):
//   circuit   divider regulator adjustable noninverting inverting
//   series    E3 E6 E12 E24 E48 E96 E192 mix
//   low high  the decades, 10^low to 10^high ohms (whole numbers)
//   vin vout vref iadj gain rload leakage            decimals (V, A, ohms)
//   part0 part1            a fixed part, ohms (exact to the milliohm)
//   part0lo part0hi part1lo part1hi                  a part's range, ohms
//   totallo totalhi routlo routhi (ohms) currentlo currenthi (A)
//   power (W)                                        decimals
//   size      none decade current total rout; sizepart 0 or 1; sizeexp
//             the decade; target the decimal aimed at
//   rows      1 .. DESIGN_ROWS_MAX
//   tolparts tolvref (fractions below 1) iadjmax (A) decimals
//   third     0 or 1: also designs of three parts
//   stock exclude  ohms (as part0 takes them) separated by commas: the
//             set in place of the series (in any order, each once), and
//             the values the parts may not take (exclude= for none)
// Returns -1 where every word was read, else the offset in words of the
// first word that was not. The lists are kept in *lists, which the
// request then points at; without it, the words stock and exclude are
// not read.
struct designlists {
  std::vector<mohm> stock, exclude;
};
int designread(const char *words, designrequest *out,
               designlists *lists = nullptr);

// The result as numbers, for the page to name: DESIGN_HEAD of them, then
// DESIGN_ROW for each row:
//   head  code (DESIGN_*), limit (LIM_*), field (DF_*), pairs, rows
//   row   part0, part1 (whole milliohms), value, error, current, total,
//         rout, power in part0, power in part1, leakage, iadj, band's
//         least, band's greatest, leg, how, the leg's two values, their
//         powers, its ohms (as designrow has them)
// Writes at most room numbers and returns how many the result takes.
enum { DESIGN_HEAD = 5, DESIGN_ROW = 20 };
int designflat(const designresult &result, double *out, int room);

// The words the page shows or sends for the numbers above: kind 0 the
// codes ("ok", "empty", "badinput", "badnumber", "badfixed", "badpower",
// "badcurrent", "badlimit", "badrequest"), 1 the limits ("part0",
// "part1", "total", "current", "rout", "power"), 2 the fields ("vin",
// "vout", "vref", "iadj", "gain", "rload", "leakage", "target"), 3 the
// circuits, 4 the series, 5 the sizings, each as designread reads them;
// nullptr past the end of a kind.
const char *designname(int kind, int index);

#endif
