// The whole end-to-end table run in this one process, in a shuffled
// order, as the browser page runs the core again and again: each run must
// give the bytes and the status a fresh process gives, whatever ran
// before it. Standard output goes through the program's own write loop
// into memory; the cases that need a failing standard output are left
// out (the write loop's own tests make writes fail).
#include "argvec.h"
#include "cli/cli.h"
#include "e2ecase.h"
#include "runcheck.h"
#include "valfit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

#include "e2e_cases.inc"

struct captured {
  std::string out;
  std::string err;
  int status;
};

captured runhere(const std::vector<std::string> &args) {
  argvec argv(valfitwords(args));
  runcheck::held h;
  const int status = runcheck::runheld(argv.argc(), argv.argv(), &h);
  captured c{h.out, std::string(h.err, h.errlen), status};
  free(h.err);
  return c;
}

TEST(InProcess, WholeTableInShuffledOrderAsFreshProcesses) {
  std::vector<const e2ecase *> order;
  for (const e2ecase &c : cases)
    if (c.stdout_to == sink::pipe)
      order.push_back(&c);
  const unsigned seed = std::random_device{}();
  std::mt19937 rng(seed);
  // Twice over, so that every case also follows some other case.
  for (int round = 0; round < 2; ++round) {
    std::shuffle(order.begin(), order.end(), rng);
    for (const e2ecase *c : order) {
      SCOPED_TRACE(std::string(c->name) + ", shuffle seed " +
                   std::to_string(seed));
      const captured got = runhere(c->args);
      EXPECT_EQ(got.out, c->out);
      EXPECT_EQ(got.err, c->err);
      EXPECT_EQ(got.status, c->status);
    }
  }
  g_optflags = 0;
}

} // namespace
