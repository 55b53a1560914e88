// Turns fuzz input into an argument vector: one argument a line, after the
// program name. Shared by the fuzz target and the corpus replay test.
#ifndef VALFIT_FUZZARGS_H
#define VALFIT_FUZZARGS_H

#include <cstddef>
#include <cstring>

enum { FUZZ_MAXARGS = 64, FUZZ_MAXBYTES = 4096 };

struct fuzzargs {
  char text[FUZZ_MAXBYTES + 1];
  char *argv[FUZZ_MAXARGS + 2];
  int argc;
};

// Lines beyond the limits are dropped; a NUL inside a line ends that
// argument early, as it would on a real command line.
inline void splitargs(const unsigned char *data, size_t size, fuzzargs *fa) {
  static char name[] = "valfit";
  if (size > FUZZ_MAXBYTES)
    size = FUZZ_MAXBYTES;
  memcpy(fa->text, data, size);
  fa->text[size] = '\0';
  fa->argc = 0;
  fa->argv[fa->argc++] = name;
  char *p = fa->text;
  char *end = fa->text + size;
  while (p < end && fa->argc <= FUZZ_MAXARGS) {
    char *nl =
        static_cast<char *>(memchr(p, '\n', static_cast<size_t>(end - p)));
    if (nl)
      *nl = '\0';
    fa->argv[fa->argc++] = p;
    if (!nl)
      break;
    p = nl + 1;
  }
  fa->argv[fa->argc] = nullptr;
}

#endif
