// libFuzzer target: the whole run, from argument vector to exit status.
#include "fuzzargs.h"
#include "valfit.h"

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int * /*argc*/, char *** /*argv*/) {
  // Reports and messages go nowhere; traces go to standard error, which
  // the fuzzer's -close_fd_mask=2 silences.
  if (!freopen("/dev/null", "w", stdout))
    return 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static fuzzargs fa;
  splitargs(data, size, &fa);
  optflags = 0;
  const int status = closeout(valfit(fa.argc, fa.argv));
  clearerr(stdout);
  if (status < 0 || status > MSG_UNCOND)
    __builtin_trap();
  return 0;
}
