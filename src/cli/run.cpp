// One run from the argument vector to the exit status.
#include "valfit.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

int valfit(int argc, char **argv) {
  if (argc <= 1)
    return showmsg(MSG_USAGE);
  double value = 0.0;
  int code = parseargs(argc, argv, &value);
  if (code != MSG_DONE)
    return showmsg(code);
  approx(stdout, value);
  return MSG_DONE;
}

namespace {

// Why the first failed write of this run failed; 0 while none has.
int writeerr = 0;

} // namespace

void noteout(FILE *out) {
  if (writeerr == 0 && ferror(out))
    writeerr = errno;
}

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
