// The report: header, column line and the accepted rows, best first.
#ifndef VALFIT_REPORT_H
#define VALFIT_REPORT_H

#include "valfit.h"
#include "xreal.h"

// A value split into its decade and its place in the decade: where the
// searches start, and how the report shows a pair in the user's decade.
struct decade {
  xreal scale; // 10^k as the double nearest it, in extended form
  double l;    // value / 10^k, normally in [1, 10)
  int k;
};

// What a report is, decided once from the options and the value: all the
// search and the report take from the options.
struct reportplan {
  const eseries *table;
  double window; // the rows are the records whose error lies below it,
  int rowlimit;  // at most this many
  char sep;      // between columns
  bool columns;  // rows of columns under a column line, not plain rows
  bool prod;     // a product, not a ratio
  bool version;  // the header names the revision and the copyright
  bool trace;    // the lookup and the search traced on standard error
  decade place;  // of the value
  double value;
};

// Writes the report of plan for the sorted records rec.
void report(const reportplan &plan, const epair *rec);

#endif
