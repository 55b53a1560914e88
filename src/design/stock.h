// The parts in stock: a list of resistances as a person pastes or types
// it, or a table exported by a distributor, read into exact values. Off
// the command line's run path: it may allocate.
//
// How a text is read (readstock):
// - Not text: a NUL byte or a byte sequence that is not UTF-8 makes the
//   whole of it STOCK_NOTTEXT, with one fault at the line of the first.
// - Lines end at LF, CRLF or a lone CR, counted from 1; a UTF-8
//   byte-order mark at the start is skipped.
// - A table: where the first line that is not blank holds, among cells
//   separated by commas, semicolons or tabs, a header named "Resistance"
//   or "Value" (any case, optionally followed by a unit in brackets, as
//   "Resistance (Ohms)"), the values are that column's, one a row. The
//   separator is the one of the three that splits the header into the
//   most cells and finds the column; "Resistance" is taken over "Value".
//   A cell may be quoted, with separators and line ends inside and ""
//   for a quote; a quote that never closes closes at the end of its own
//   line, and that row is named (STOCKWHY_QUOTE). A row whose cells are
//   all blank is skipped; one without that column's cell is named
//   (STOCKWHY_NOCELL). A header line of that one cell alone is skipped
//   and the rest read as a list.
// - A list: values are separated by line ends, commas, semicolons and
//   blanks (space, tab, and the no-break, thin and narrow no-break
//   spaces). A unit or multiplier standing after a number with only
//   blanks between belongs to it ("4.7 kΩ", "10 k", "1.5 MΩ"). A value
//   in double quotes where a value may start ("4,7", as a one-column
//   file quotes it) is read as a table's cell, up to the next quote; a
//   quote that does not close is a character like any other.
// - A decimal comma in a list: a comma with a digit on each side is the
//   decimal mark when the digits before it stand alone (at the start,
//   after a blank or a separator) and the digits after it run, directly
//   or after blanks, into a multiplier or unit ("4,7k", "4,7 kΩ",
//   "1,5Ω"). Where any comma of the line stands between two numbers
//   without one ("100,220"), every comma of that line between digits
//   separates ("100,220,1k" is three values). Else "220,1k" is one,
//   220.1 kΩ: write a blank after a comma that separates.
// - In a table's cell, which holds one value, a comma between digits is
//   the decimal mark ("4,7"), in a comma-separated file's quoted cells
//   too.
// - Everywhere a comma followed by exactly three digits and no
//   multiplier ("1,000", "4,700 Ω") is named (STOCKWHY_COMMA): it may be
//   a thousand or one.
// - Each value is read as a resistance (readresistance), then kept where
//   it lies in 1 Ω..10 MΩ and is a whole number of milliohms; a value
//   read twice is kept once, the second named (STOCKWHY_TWICE).
#ifndef VALFIT_DESIGN_STOCK_H
#define VALFIT_DESIGN_STOCK_H

#include "design/values.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What a stock as a whole is.
enum {
  STOCK_READ,    // at least one value read
  STOCK_EMPTY,   // nothing listed
  STOCK_NOVALUE, // something listed, no value readable
  STOCK_NOTTEXT, // NUL bytes or bytes that are not UTF-8
  STOCK_CODES
};

// Why a part of a stock is not among its values.
enum {
  STOCKWHY_NONE,    // read (readresistance's answer for a value)
  STOCKWHY_UNREAD,  // not a resistance as written
  STOCKWHY_LOW,     // below 1 Ω
  STOCKWHY_HIGH,    // above 10 MΩ
  STOCKWHY_INEXACT, // finer than a milliohm
  STOCKWHY_COMMA,   // "1,000": a thousand or one
  STOCKWHY_TWICE,   // already listed, kept once
  STOCKWHY_NOCELL,  // a table's row without the resistance column's cell
  STOCKWHY_QUOTE,   // a table's row with a quote that never closes
  STOCKWHY_NUL,     // a NUL byte
  STOCKWHY_UTF8,    // bytes that are not UTF-8
  STOCKWHY_COUNT
};

// Short names of the codes above, for the page to turn into words.
const char *stockcodename(int code);
const char *stockwhyname(int why);

// A value read, its text as written and where: at is the byte offset in
// the input of the line or row it was read from, or of its own text in a
// list.
struct stockvalue {
  mohm value;
  int line;
  std::size_t at;
  std::string text;
};

// A part that is not a value, named by its line, what it says and why.
struct stockfault {
  int line;
  int why;
  std::size_t at;
  std::string text;
};

struct stocklist {
  int code;
  std::vector<stockvalue> values; // in the order read, each value once
  std::vector<stockfault> faults; // in the order read
  int header;                     // the header's line; 0 for none
  char sep;                       // the table's separator; 0 for a list
  int column;                     // the column read, from 0; -1 for a list
  std::string name;               // the header's cell, as written
};

// A stock's text or file, as above.
stocklist readstock(std::string_view bytes);

// One value as written, blanks around it allowed: a number with an
// optional decimal point or comma and an optional multiplier (R, k or
// K, M, meg in any case, m for milli, G) and unit (Ω, the ohm sign, ohm
// or ohms in any case; not after R), blanks allowed between number,
// multiplier and unit; or the multiplier letter in place of the point
// ("4k7", "2M2", "R47": only R may come first). STOCKWHY_NONE with
// *value set, or why not.
int readresistance(std::string_view text, mohm *value);

#endif
