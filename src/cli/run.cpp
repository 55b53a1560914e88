// One run from the argument vector to the exit status.
#include "cli/cli.h"

#include "approx/approx.h"
#include "output/output.h"
#include "valfit.h"

#include <cstdio>

int valfit(int argc, char **argv, reportmade made) {
  // Nothing of an earlier run in the same process carries over.
  g_optflags = 0;
  startout();
  if (argc <= 1)
    return showmsg(MSG_USAGE);
  double value = 0.0;
  int code = parseargs(argc, argv, &value);
  if (code != MSG_DONE)
    return showmsg(code);
  approx(plan(g_optflags, value), made);
  return MSG_DONE;
}
