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

// A report as data, for a front end that shows its rows itself. Field j
// of row r is figure[r * REPORTFIELDS + j], the double the row prints,
// and the (r * REPORTFIELDS + j)-th text of text, each ended by a tab:
// the text the command line prints for it in its columns. about is a
// JSON object, ended by a NUL, of the rest: "product", "window" (as the
// header prints it), "head" (the header's lines before the column line),
// "asked" (the value: "number" and "text"), "fields" (the fields' names:
// "a", "b", "value", "error" and "derived", the first and second value,
// what the pair gives, its error in percent and the parallel value or
// the geometric mean) and "rows" (their count).
inline constexpr int REPORTFIELDS = 5;
inline constexpr int DATAROWROOM = 256; // a row's texts, and pieces of about
inline constexpr int ABOUTROOM = 5 * DATAROWROOM;
struct reportrows {
  char about[ABOUTROOM];
  double figure[EMAX * REPORTFIELDS];
  char text[EMAX * DATAROWROOM];
  int textlength; // in bytes
};

// The report of plan for the sorted records rec, as data.
void reportdata(const reportplan &plan, const epair *rec, reportrows &data);

#endif
