// Standard output checked at the end of a run: a lost write is an error.
#ifndef VALFIT_OUTPUT_H
#define VALFIT_OUTPUT_H

#include <cstdio>

// Keeps the reason of the first failed write to out for closeout. Called
// where a report or a message ends, right after its last write, before
// any other call can change errno.
void noteout(FILE *out);
// Flushes standard output and returns code, or MSG_UNCOND after saying on
// standard error why a write was lost. Clears what noteout kept.
int closeout(int code);

#endif
