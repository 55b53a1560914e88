#include "cli/cli.h"
#include "output/output.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

int main(int argc, char **argv) {
#ifdef _WIN32
  // The same bytes as everywhere else: lines end in LF, not CRLF.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  return exitout(valfit(argc, argv));
}
