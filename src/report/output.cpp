// Standard output checked at the end of a run, as a lost write is an
// error and not a success.
#include "report/output.h"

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

// Why the first failed write of this run failed; 0 while none has.
int writeerr = 0;

// What one write to a descriptor took of n bytes, or -1.
long writesome(int fd, const char *p, size_t n) {
#ifdef _WIN32
  return _write(fd, p, static_cast<unsigned>(n));
#else
  return write(fd, p, n);
#endif
}

} // namespace

void startout() {
  writeerr = 0;
  clearerr(stdout);
}

void putout(FILE *out, const char *p, size_t n) {
  const int fd = fileno(out); // -1 for a stream in memory
  if (fd < 0) {
    fwrite(p, 1, n, out);
    return;
  }
  if (writeerr != 0 || fflush(out) != 0)
    return;
  while (n > 0) {
    const long done = writesome(fd, p, n);
    if (done > 0) {
      p += done;
      n -= static_cast<size_t>(done);
    } else if (done < 0 && errno == EINTR) {
      continue;
    } else {
      writeerr = done < 0 ? errno : EIO;
      return;
    }
  }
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
  if (err == 0 && !ferror(stdout))
    return code;
  if (err != 0)
    fprintf(stderr, "%s: write error on standard output: %s\n", progname,
            strerror(err));
  else
    fprintf(stderr, "%s: write error on standard output\n", progname);
  return MSG_UNCOND;
}
