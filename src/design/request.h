// A design request as words and a result as JSON: how the page asks the
// design search and reads its rows (web/webrun.cpp, web/core.js).
#ifndef VALFIT_DESIGN_REQUEST_H
#define VALFIT_DESIGN_REQUEST_H

#include "design/design.h"

#include <string>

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
//   tolparts tolvref (fractions) iadjmax (A)         numbers
// Returns "" where every word was read, else the key of the first word
// that was not (the whole word where it has no key).
std::string designread(const char *words, designrequest *out);

// The result as a JSON object:
//   {"code": "ok" | "empty" | "badinput" | "badnumber" | "badfixed" |
//             "badpower" | "badcurrent" | "badlimit" | "badrequest",
//    "limit": "part0" | "part1" | "total" | "current" | "rout" | "power"
//             | null,
//    "field": "vin" | "vout" | "vref" | "iadj" | "gain" | "rload" |
//             "leakage" | "target" | null,
//    "pairs": the pairs worked out exactly,
//    "rows": [{"mohm": [part0, part1] (whole milliohms),
//              "ohms": [part0, part1], "value", "error", "current",
//              "total", "rout", "power": [part0, part1], "leakage",
//              "iadj", "band": [least, greatest]}, ...]}
// Each number is the double of the row, in digits that read back as it.
std::string designjson(const designresult &result);

#endif
