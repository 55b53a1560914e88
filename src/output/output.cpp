// Standard output through one write loop, checked at the end of a run, as
// a lost write is an error and not a success.
#include "output/output.h"

#include "valfit.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr int STDOUT_FD = 1;

long writestdout(const char *p, size_t n) {
#ifdef _WIN32
  return _write(STDOUT_FD, p, static_cast<unsigned>(n));
#else
  return write(STDOUT_FD, p, n);
#endif
}

// Where the output goes.
outsink sinknow = writestdout;

// Why the first failed write of this run failed; 0 while none has.
int writeerr = 0;

// Says on standard error why a write was lost: MSG_UNCOND.
int lost(int err) {
  fprintf(stderr, "%s: write error on standard output: %s\n", progname,
          strerror(err));
  return MSG_UNCOND;
}

} // namespace

void setsink(outsink sink) { sinknow = sink != nullptr ? sink : writestdout; }

void startout() { writeerr = 0; }

void putout(const char *p, size_t n) {
  if (writeerr != 0)
    return;
  while (n > 0) {
    const long done = sinknow(p, n);
    if (done > 0) {
      p += done;
      n -= static_cast<size_t>(done);
    } else if (done < 0 && errno == EINTR) {
      continue;
    } else {
      writeerr = done < 0 ? errno : EIO; // a write that took nothing
      return;
    }
  }
}

int closeout(int code) {
  const int err = writeerr;
  writeerr = 0;
  return err == 0 ? code : lost(err);
}

int exitout(int code) {
  const int status = closeout(code);
  if (status == MSG_UNCOND)
    return status; // said once is enough
#ifdef _WIN32
  const int closed = _close(STDOUT_FD);
#else
  const int closed = close(STDOUT_FD);
#endif
  return closed == 0 ? status : lost(errno);
}
