// The browser page's way into a run: the same run as the command line's,
// its exit status returned to the page's script instead of ending the
// process, as the page runs one after another in the same process.
#include "cli/cli.h"
#include "output/output.h"

#include <emscripten/emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE int webrun(int argc, char **argv) {
  return closeout(valfit(argc, argv));
}
