// Replays the fuzz seeds and every input the fuzzer ever found fault with
// through the whole run, so a fixed finding stays fixed.
#include "fuzzargs.h"
#include "valfit.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

int replay(const std::string &bytes) {
  static fuzzargs fa;
  splitargs(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(),
            &fa);
  optflags = 0;
  fflush(stdout);
  fflush(stderr);
  const int out = dup(1);
  const int err = dup(2);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, 1);
  dup2(null, 2);
  const int status = closeout(valfit(fa.argc, fa.argv));
  fflush(stderr);
  dup2(out, 1);
  dup2(err, 2);
  close(out);
  close(err);
  close(null);
  optflags = 0;
  return status;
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
      const int status = replay(bytes);
      EXPECT_GE(status, MSG_DONE) << entry.path();
      EXPECT_LE(status, MSG_NOTYET) << entry.path();
      ++files;
    }
  }
  EXPECT_GT(files, 0);
}

} // namespace
