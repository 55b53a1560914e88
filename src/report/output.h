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
// Writes the n bytes at p to out. A stream on a descriptor, as standard
// output is, gets them straight from the caller's block, one copy fewer
// than through its buffer, after anything it holds; any other stream (a
// stream in memory) through fwrite. After a failed write the run's later
// blocks are not tried: the failure is kept for closeout.
void putout(FILE *out, const char *p, size_t n);
// Flushes standard output and returns code, or MSG_UNCOND after saying on
// standard error why a write was lost. Clears what noteout kept.
int closeout(int code);

#endif
