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

// Told of each report a run makes, once it is written: its plan and its
// sorted records. For a front end that shows the rows itself.
using reportmade = void (*)(const reportplan &plan, const epair *rec);

// The room the report of plan takes as data (reportdata), whatever its
// rows: a row's room for the plan and the value, two for the header's
// lines, one for each row and one for the end.
enum { DATAROWROOM = 512, REPORTDATA_ROOM = (EMAX + 4) * DATAROWROOM };

// The report of plan for the sorted records rec as data, a JSON object
// of REPORTDATA_ROOM bytes at most, ended by a NUL: "product", "window"
// (as the header prints it), "head" (the header's lines before the
// column line), "asked" (the value: "number" and "text") and "rows",
// each row's figures "a", "b", "value", "error" and "derived" (the
// parallel value or the geometric mean) as the doubles the row prints,
// and under "text" each one's text as the command line prints it in its
// columns. Returns the NUL's place.
char *reportdata(const reportplan &plan, const epair *rec, char *to);

#endif
