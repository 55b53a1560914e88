// Replays the fuzz seeds and every input the fuzzer ever found fault with
// through the whole run, checked as the fuzz target checks it, so a fixed
// finding stays fixed; and the write loop's seeds as its fuzz target
// checks them; and the stock reader's seeds, as bytes and as recipes.
#include "fuzzargs.h"
#include "runcheck.h"
#include "sinkcheck.h"
#include "stockcheck.h"
#include "valfit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The bytes of a file.
std::string bytesof(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
      const std::string bytes = bytesof(entry.path());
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

TEST(FuzzCorpus, WriteLoopSeedsHoldUnderTheirFailingSinks) {
  int files = 0;
  for (const auto &entry : std::filesystem::directory_iterator(
           std::filesystem::path(VALFIT_FUZZ_DIR) / "output-corpus")) {
    const std::string bytes = bytesof(entry.path());
    fflush(stdout);
    fflush(stderr);
    const char *failed = sinkcheck::check(
        reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
    EXPECT_EQ(failed, nullptr) << entry.path() << ": " << failed;
    ++files;
  }
  EXPECT_GT(files, 0);
}

TEST(FuzzCorpus, StockSeedsReadAsTheirChecksWant) {
  int files = 0;
  for (const auto &entry : std::filesystem::directory_iterator(
           std::filesystem::path(VALFIT_FUZZ_DIR) / "stock-corpus")) {
    const std::string bytes = bytesof(entry.path());
    const char *failed = stockcheck::checkraw(bytes, readstock(bytes));
    EXPECT_EQ(failed, nullptr) << entry.path() << ": " << failed;
    failed = stockcheck::checkrecipe(
        reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
    EXPECT_EQ(failed, nullptr) << entry.path() << ": " << failed;
    ++files;
  }
  EXPECT_GT(files, 0);
}

// The write loop's checker reports each way a run can go wrong under a
// failing sink, and passes the two ways it can go right.
TEST(FuzzCorpus, SinkCheckerReportsEachFault) {
  const std::string lost =
      std::string(progname) +
      ": write error on standard output: " + strerror(EPIPE) + "\n";
  // A run that lost its last bytes to EPIPE, and a run that lost nothing.
  const sinkcheck::seen cut{MSG_DONE, "abc\n", "",    MSG_UNCOND,
                            "ab",     lost,    EPIPE, 0};
  const sinkcheck::seen whole{MSG_DONE, "abc\n", "", MSG_DONE,
                              "abc\n",  "",      0,  0};
  EXPECT_EQ(sinkcheck::verdict(cut), nullptr);
  EXPECT_EQ(sinkcheck::verdict(whole), nullptr);
  struct fault {
    const char *what;
    sinkcheck::seen s;
  };
  const fault faults[] = {
      {"a write after a failure",
       {MSG_DONE, "abc\n", "", MSG_UNCOND, "ab", lost, EPIPE, 1}},
      {"a write after a failure",
       {MSG_DONE, "abc\n", "", MSG_DONE, "abc\n", "", EPIPE, 2}},
      {"not a prefix of the output",
       {MSG_DONE, "abc\n", "", MSG_UNCOND, "ax", lost, EPIPE, 0}},
      {"not a prefix of the output",
       {MSG_DONE, "abc\n", "", MSG_DONE, "abc\nd", "", 0, 0}},
      {"a failure with nothing lost",
       {MSG_DONE, "abc\n", "", MSG_UNCOND, "abc\n", lost, EPIPE, 0}},
      {"a whole output not a success",
       {MSG_DONE, "abc\n", "", MSG_UNCOND, "abc\n", "", 0, 0}},
      {"bytes lost without a failure",
       {MSG_DONE, "abc\n", "", MSG_DONE, "ab", "", 0, 0}},
      {"a lost write not MSG_UNCOND",
       {MSG_DONE, "abc\n", "", MSG_DONE, "ab", lost, EPIPE, 0}},
      {"the lost write's line",
       {MSG_DONE, "abc\n", "", MSG_UNCOND, "ab", "", EPIPE, 0}},
  };
  for (const fault &f : faults) {
    const char *got = sinkcheck::verdict(f.s);
    EXPECT_STREQ(got == nullptr ? "nothing" : got, f.what);
  }
}

} // namespace
