// The write loop under the writes a descriptor can make: short ones, ones
// interrupted before they took anything, and ones that fail after others
// took part of the output. Each run goes through the program's own loop
// into a sink that behaves so, and is compared with the same run into a
// sink that takes everything.
#include "argvec.h"
#include "output/output.h"
#include "runcheck.h"
#include "valfit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Calls the sink under test has had in this run.
int calls = 0;

// Takes at most 100 bytes a call.
long hundred(const char *p, size_t n) {
  ++calls;
  return runcheck::holdall(p, n < 100 ? n : 100);
}

// Every other call, the first among them, is interrupted before it takes
// anything; the others take at most 100 bytes.
long interrupted(const char *p, size_t n) {
  if (calls % 2 == 0) {
    ++calls;
    errno = EINTR;
    return -1;
  }
  return hundred(p, n);
}

// The first call takes 100 bytes, the second fails as a non-blocking
// descriptor that is full does; later calls would take everything.
long againonce(const char *p, size_t n) {
  if (calls == 1) {
    ++calls;
    errno = EAGAIN;
    return -1;
  }
  return calls == 0 ? hundred(p, n) : (++calls, runcheck::holdall(p, n));
}

// The first call takes 100 bytes, the second takes none.
long nothing(const char *p, size_t n) {
  if (calls == 1) {
    ++calls;
    return 0;
  }
  return hundred(p, n);
}

struct outcome {
  std::string out;
  std::string err;
  int status;
};

outcome runwith(const std::vector<std::string> &args, outsink sink) {
  argvec argv(valfitwords(args));
  calls = 0;
  runcheck::held h;
  const int status = runcheck::runheld(argv.argc(), argv.argv(), &h, sink);
  outcome o{h.out, std::string(h.err, h.errlen), status};
  free(h.err);
  return o;
}

// A report of one block, one of several blocks, and a message.
const std::vector<std::string> runs[] = {
    {"3.1623"}, {"-all", "-mix", "-csv", "3.1623"}, {"-h"}};

// Whatever the sizes of the writes and their interruptions, every byte
// goes out once, in order, and the run succeeds.
TEST(Output, ShortAndInterruptedWritesLoseNothing) {
  for (const auto &args : runs) {
    const outcome whole = runwith(args, runcheck::holdall);
    ASSERT_GT(whole.out.size(), 100U);
    for (outsink sink : {hundred, interrupted}) {
      SCOPED_TRACE(args.back() + (sink == hundred ? ", short" : ", EINTR"));
      const outcome o = runwith(args, sink);
      EXPECT_EQ(o.out, whole.out);
      EXPECT_EQ(o.err, "");
      EXPECT_EQ(o.status, whole.status);
    }
  }
}

// A write that fails after an earlier one took part of the output ends
// the output there: no later write is tried, and the run says why and
// ends with status 8.
TEST(Output, AFailedWriteEndsTheOutputThere) {
  const struct {
    outsink sink;
    int err; // the reason the run gives
  } failures[] = {{againonce, EAGAIN}, {nothing, EIO}};
  for (const auto &args : runs) {
    const outcome whole = runwith(args, runcheck::holdall);
    for (const auto &f : failures) {
      const std::string reason = strerror(f.err);
      SCOPED_TRACE(args.back() + ", " + reason);
      const outcome o = runwith(args, f.sink);
      EXPECT_EQ(o.out, whole.out.substr(0, 100));
      EXPECT_EQ(o.err,
                "valfit: write error on standard output: " + reason + "\n");
      EXPECT_EQ(o.status, MSG_UNCOND);
    }
  }
}

// The next run starts afresh: a failure is reported by the run it
// happened in only.
TEST(Output, AFailureStaysWithItsRun) {
  runwith(runs[1], againonce);
  const outcome o = runwith(runs[0], runcheck::holdall);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.status, MSG_DONE);
  EXPECT_FALSE(o.out.empty());
}

} // namespace
