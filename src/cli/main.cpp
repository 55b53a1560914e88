#include "cli/cli.h"
#include "report/output.h"

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char **argv) {
  // The usage text, a listing or a message fits, so each leaves in one
  // write, and stdio neither allocates a buffer nor asks what the output
  // is. A report goes out from its own blocks.
  static char outbuf[1 << 14];
  setvbuf(stdout, outbuf, _IOFBF, sizeof outbuf);
#ifdef _WIN32
  // The same bytes as everywhere else: lines end in LF, not CRLF.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  return closeout(valfit(argc, argv));
}
