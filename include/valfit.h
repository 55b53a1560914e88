// valfit: approximate a value by the ratio or product of two preferred
// numbers. What every part of the program shares: the option bits, the
// message codes, the program's identity, a table of preferred numbers and
// a candidate pair. Each module declares what it offers the others in a
// header beside its sources (src/cli, src/series, src/approx, src/report,
// src/output).
#ifndef VALFIT_H
#define VALFIT_H

// The option bits: the command line's option word (src/cli/cli.h) holds
// them, and a report's plan (approx.h) takes from them every option the
// rest of a run needs.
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

// Printed by the messages and by the report's header alike; arrays, so
// that their lengths are known where they are written.
inline constexpr char progname[] = "valfit";
inline constexpr char progrevision[] = "Rev. 1.51 (Aug 2, 2024)";
inline constexpr char progcopyright[] =
    "Copyright (c) 2024 the valfit developers";

// The longest name a table has in the report header, which the header's
// room counts on.
enum { EWORD_LONGEST = 9 };

// One decade of preferred numbers, with every word the program prints
// about it: count values from 1.0 upwards, then a closing 10.0.
struct eseries {
  const char *label;       // name in the lookup trace
  const char *word;        // name in the report header, EWORD_LONGEST at most
  int count;               // values in one decade
  const double *values;    // count + 1 entries
  const char *title;       // listing title, a format taking the listing
  const char *listing;     // the values as the series listing prints them
  const char *examples[2]; // usage examples, formats taking "-prod " or ""
  double window[2];        // error window 10^(0.3/N) - 1, and 10^(0.4/N) - 1
  const char *name;        // its name on the page; the words above are printed
};

// EMAX is the largest table's count. A run's candidates live in a fixed
// block of EPAIRS records: the program's design sets it at 384, of which
// the searches use at most 2 * EMAX = 230, two per value of the largest
// table.
enum { EMAX = 115, EPAIRS = 384 };

// One candidate pair. relerr is measured against the normalised value; a
// may carry a decade factor, b is always a plain table entry.
struct epair {
  double relerr;
  double a;
  double b;
};

#endif
