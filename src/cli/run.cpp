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

int closeout(int code) {
  errno = 0;
  if (fflush(stdout) == 0 && !ferror(stdout))
    return code;
  const int err = errno;
  if (err != 0)
    fprintf(stderr, "%s: write error on standard output: %s\n", progname,
            strerror(err));
  else
    fprintf(stderr, "%s: write error on standard output\n", progname);
  return MSG_UNCOND;
}
