// The command line: reading the arguments, the messages, and one whole
// run. What main, the fuzz target and the browser page call.
#ifndef VALFIT_CLI_H
#define VALFIT_CLI_H

// Reads the arguments after argv[0] into g_optflags and *value (the last
// value argument, 0.0 when there is none) and returns the message code:
// MSG_DONE when the value is valid and a report is to follow, otherwise
// the code showmsg is to print. Prints nothing but the -debug trace.
int parseargs(int argc, char **argv, double *value);
// Prints the text of code (the usage text, a series listing, the version
// line or a one-line message) on standard output, and returns code.
int showmsg(int code);
// One whole run from the argument vector, every state of an earlier run
// cleared first: the exit status, short of checking standard output
// (closeout and exitout do that).
int valfit(int argc, char **argv);

#endif
