// The command line: reading the arguments, the messages, and one whole
// run. What main, the fuzz target and the browser page call.
#ifndef VALFIT_CLI_H
#define VALFIT_CLI_H

#include "approx/approx.h"
#include "report/report.h"

#include <span>

// The option word: written while the command line is read, and read by
// the command line alone: by its messages and where it makes the plan of
// a report (approx.h), which carries every option the rest of a run needs.
// The page's run wrapper clears it as a run does.
extern unsigned g_optflags;

// An option word matches a keyword when it starts with it; whatever
// follows is ignored, so -alligator is -all. Rows with the same first
// character are tried in order. The completions of bash, zsh and fish
// offer each row's word and say what it does in its own words
// (tests/vocabulary-test holds them, the fuzzer's dictionary and the
// tests' lists of options to this table).
struct optword {
  const char *keyword;
  unsigned set;
  unsigned clear;
  int code;          // replaces the pending code when not MSG_DONE
  const char *word;  // as offered, the keyword or more; null: not offered
  const char *about; // what it does, in a line
};
// The option words, in the order they are tried.
std::span<const optword> optiontable();

// A value word as the command line reads it: a whole number where it has
// no ".", else a decimal one; from begin (past leading blanks) up to end,
// which is begin where no number was read.
struct valueread {
  double number;
  const char *begin;
  const char *end;
  bool whole;
};
valueread readvalue(const char *arg);

// Reads the arguments after argv[0] into g_optflags and *value (the last
// value argument, 0.0 when there is none), the value held to the range
// the search takes (VALUE_LOWEST, VALUE_ABOVE: approx.h), and returns the
// message code:
// MSG_DONE when the value is valid and a report is to follow, otherwise
// the code showmsg is to print. Prints nothing but the -debug trace.
int parseargs(int argc, char **argv, double *value);
// Prints the text of code (the usage text, a series listing, the version
// line or a one-line message) on standard output, and returns code.
int showmsg(int code);
// One whole run from the argument vector, every state of an earlier run
// cleared first: the exit status, short of checking standard output
// (closeout and exitout do that). made, where given, is told of the
// report the run makes, once it is written.
int valfit(int argc, char **argv, reportmade made = nullptr);

#endif
