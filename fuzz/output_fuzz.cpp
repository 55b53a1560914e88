// libFuzzer target: the write loop of standard output under a sink that
// fails at random, every run checked against its true output (see
// sinkcheck.h). A violation aborts, so libFuzzer keeps the input.
#include "sinkcheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const char *failed = sinkcheck::check(data, size);
  if (failed != nullptr) {
    fprintf(stderr, "output_fuzz: %s\n", failed);
    abort();
  }
  return 0;
}
