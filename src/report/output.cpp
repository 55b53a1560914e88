// Standard output checked at the end of a run, as a lost write is an
// error and not a success.
#include "report/output.h"

#include "valfit.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Why the first failed write of this run failed; 0 while none has.
int writeerr = 0;

} // namespace

void startout() {
  writeerr = 0;
  clearerr(stdout);
}

void noteout(FILE *out) {
  if (writeerr == 0 && ferror(out))
    writeerr = errno;
}

// fflush and not fclose: the stream is a process's standard output, which
// the C library closes at exit, and what fclose could add, the close of
// the descriptor, reports nothing for the pipes, terminals and files a
// run writes to. ferror also keeps a failure that stdio met in an earlier
// write, which fflush alone would not show.
int closeout(int code) {
  if (fflush(stdout) != 0)
    noteout(stdout);
  const int err = writeerr;
  writeerr = 0;
  if (!ferror(stdout))
    return code;
  if (err != 0)
    fprintf(stderr, "%s: write error on standard output: %s\n", progname,
            strerror(err));
  else
    fprintf(stderr, "%s: write error on standard output\n", progname);
  return MSG_UNCOND;
}
