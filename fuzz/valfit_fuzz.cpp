// libFuzzer target: the whole run, from argument vector to exit status,
// with what it printed checked against what must hold of every run. A
// violation aborts, so libFuzzer keeps the input.
#include "fuzzargs.h"
#include "runcheck.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static fuzzargs fa;
  splitargs(data, size, &fa);
  int status = 0;
  if (runcheck::capture(fa.argc, fa.argv, &status) != nullptr)
    abort();
  return 0;
}
