// valfit: approximate a value by the ratio or product of two preferred
// numbers. Declarations shared by the command line, the tables, the
// searches and the report.
#ifndef VALFIT_H
#define VALFIT_H

#include <cstdio>

// The option word: written only while the command line is read, read by
// everything after.
extern unsigned optflags;

enum : unsigned {
  OPT_DEBUG = 0x001,   // trace lines on standard error
  OPT_VERSION = 0x002, // version line instead of a message; longer header
  OPT_VERBOSE = 0x004, // accepted, changes nothing
  OPT_CSV = 0x008,     // comma-separated rows
  OPT_TAB = 0x010,     // tab-separated rows
  OPT_E96 = 0x020,     // the E96 table
  OPT_MIX = 0x040,     // the 115-value table, over OPT_E96
  OPT_PROD = 0x080,    // product search instead of ratio search
  OPT_ALL = 0x100,     // one row per series value, wider window
  OPT_NOVALUE = 0x200, // options were given but no value
};

// Message codes; each is also the exit status of a run that ends with it.
enum {
  MSG_DONE = 0,
  MSG_USAGE = 1,
  MSG_BADOPT = 2,
  MSG_BADVALUE = 3,
  MSG_NEGATIVE = 4,
  MSG_TOOLARGE = 5,
  MSG_TOOSMALL = 6,
  MSG_NOTYET = 7,
  MSG_UNCOND = 8, // no message leads here; a report or message lost at exit
  MSG_COUNT
};

extern const char *const progname;
extern const char *const progrevision;
extern const char *const progcopyright;

// One decade of preferred numbers, with every word the program prints
// about it: count values from 1.0 upwards, then a closing 10.0.
struct eseries {
  const char *label;       // name in the lookup trace
  const char *word;        // name in the report header
  int count;               // values in one decade
  const double *values;    // count + 1 entries
  const char *title;       // listing title, a format taking the listing
  const char *listing;     // the values as the series listing prints them
  const char *examples[2]; // usage examples, formats taking "-prod " or ""
  double window[2];        // error window 10^(0.3/N) - 1, and 10^(0.4/N) - 1
};

enum { ES_E24, ES_E96, ES_MIX, ES_COUNT };

// EMAX is the largest table's count. The driver owns a fixed block of
// EPAIRS records, two per value of that table and room to spare.
enum { EMAX = 115, EPAIRS = 384 };

// Rows a report prints without -all; with it, one per series value.
enum { ROWLIMIT = 12 };

extern const eseries etables[ES_COUNT];

// The table the options choose: -mix over -e96 over the default E24.
const eseries *eselect();
// Index of the last entry of t not above x; -1 below 1.0.
int efloor(const eseries *t, double x);

// One candidate pair. relerr is measured against the normalised value; a
// may carry a decade factor, b is always a plain table entry.
struct epair {
  double relerr;
  double a;
  double b;
};

// A value split into its decade and its place in the decade.
struct decade {
  double scale; // 10^k
  double l;     // value / 10^k, normally in [1, 10)
  int k;
};

// Where a search starts: the normalised value and its floor index.
struct start {
  double l;
  int i0;
};

int parseargs(int argc, char **argv, double *value);
int showmsg(int code);
// The whole run short of checking standard output: the exit status.
int valfit(int argc, char **argv);
// Keeps the reason of the first failed write to out, for closeout to
// report; called where the output of a report or message ends.
void noteout(FILE *out);
// Flushes standard output; a lost write turns code into MSG_UNCOND.
int closeout(int code);

// The decade k of a value, floor(log10(value)), for 1e-8 < value < 1e8.
int decadeof(double value);
decade reduce(double value);
int relcmp(const epair *p, const epair *q);
void esort(epair *rec, int n);
// Fills and sorts the 2N records of table t for the normalised value l.
void search(const eseries *t, double l, epair *rec);
// The whole report for a validated value, written to out.
void approx(FILE *out, double value);

void e24e96(const eseries *t, start at, epair *rec);
void eprod(const eseries *t, start at, epair *rec);

void report(FILE *out, const eseries *t, const epair *rec, int rowlimit,
            const decade &d, double value);

#endif
