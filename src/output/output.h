// Standard output: every byte a run prints there goes through one write
// loop, and a lost write is an error at the end of the run.
#ifndef VALFIT_OUTPUT_H
#define VALFIT_OUTPUT_H

#include <cstddef>

// One write as write(2) makes it: takes at most n bytes at p and returns
// how many, or -1 with errno set.
using outsink = long (*)(const char *p, size_t n);

// Points the output of the runs that follow at sink (memory, for a test or
// the fuzz target); nullptr points it back at standard output's descriptor,
// where the tool and the page write.
void setsink(outsink sink);
// Forgets every write error of an earlier run, for a process that runs
// several (the browser page, the fuzz target).
void startout();
// Writes the n bytes at p to the sink, all of them: after a write that
// took part of them it goes on with the rest, and a write interrupted
// before it took anything is made again. A failed write keeps its reason
// for closeout, and no later write of the run is tried.
void putout(const char *p, size_t n);
// Returns code, or MSG_UNCOND after saying on standard error why a write
// was lost. Clears the failure it reports.
int closeout(int code);
// closeout, then the close of standard output's descriptor, checked too:
// a network file system may report a failed write only there. For the end
// of a process; the page and the fuzz target keep standard output open.
int exitout(int code);

#endif
