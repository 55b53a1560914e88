// Replays the fuzz seeds and every input the fuzzer ever found fault with
// through the whole run, checked as the fuzz target checks it, so a fixed
// finding stays fixed.
#include "fuzzargs.h"
#include "runcheck.h"
#include "valfit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// What the fuzz target does with an input: nullptr when every property
// of the run holds.
const char *replay(const std::string &bytes, int *status) {
  static fuzzargs fa;
  splitargs(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(),
            &fa);
  fflush(stdout);
  fflush(stderr);
  return runcheck::capture(fa.argc, fa.argv, status);
}

TEST(FuzzCorpus, EveryInputEndsWithAKnownStatus) {
  int files = 0;
  for (const char *dir : {"corpus", "regressions"}) {
    const std::filesystem::path path =
        std::filesystem::path(VALFIT_FUZZ_DIR) / dir;
    if (!std::filesystem::exists(path))
      continue;
    for (const auto &entry : std::filesystem::directory_iterator(path)) {
      if (!entry.is_regular_file())
        continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
      int status = -1;
      const char *failed = replay(bytes, &status);
      EXPECT_EQ(failed, nullptr) << entry.path() << ": " << failed;
      EXPECT_GE(status, MSG_DONE) << entry.path();
      EXPECT_LE(status, MSG_NOTYET) << entry.path();
      ++files;
    }
  }
  EXPECT_GT(files, 0);
}

} // namespace
