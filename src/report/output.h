// Standard output checked at the end of a run: a lost write is an error.
#ifndef VALFIT_OUTPUT_H
#define VALFIT_OUTPUT_H

#include <cstdio>

// Forgets every write error of an earlier run, for a process that runs
// several (the browser page, the fuzz target).
void startout();
// Keeps the reason of the first failed write to out for closeout. Called
// where a report or a message ends, right after its last write, before
// any other call can change errno.
void noteout(FILE *out);
// Flushes standard output and returns code, or MSG_UNCOND after saying on
// standard error why a write was lost. Clears what noteout kept.
int closeout(int code);

#endif
