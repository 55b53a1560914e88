// Runs the built valfit with argument vectors from a table and compares
// standard output, standard error and the exit status byte for byte.
#include "e2ecase.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct outcome {
  std::string out;
  std::string err;
  int status = -1;
};

std::string slurp(FILE *f) {
  std::string s;
  rewind(f);
  char buf[4096];
  size_t n = 0;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0)
    s.append(buf, n);
  fclose(f);
  return s;
}

// The program under test: the valfit built beside this test, or the one
// named by VALFIT_BIN, started through the words of VALFIT_LAUNCHER when
// that is set (an emulator such as "qemu-aarch64 -L /usr/aarch64-linux-gnu",
// or wine for valfit.exe).
std::vector<std::string> command(const std::vector<std::string> &args) {
  std::vector<std::string> words;
  if (const char *launcher = getenv("VALFIT_LAUNCHER")) {
    std::string word;
    for (const char *p = launcher;; ++p) {
      if (*p == ' ' || *p == '\0') {
        if (!word.empty())
          words.push_back(word);
        word.clear();
        if (*p == '\0')
          break;
      } else {
        word += *p;
      }
    }
  }
  const char *bin = getenv("VALFIT_BIN");
  words.emplace_back(bin != nullptr && *bin != '\0' ? bin : VALFIT_BIN);
  words.insert(words.end(), args.begin(), args.end());
  return words;
}

outcome run(const std::vector<std::string> &args, sink to) {
  FILE *out = tmpfile();
  FILE *err = tmpfile();
  std::vector<std::string> words = command(args);
  std::vector<char *> argv;
  for (std::string &w : words)
    argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    if (to == sink::full) {
      int fd = open("/dev/full", O_WRONLY);
      dup2(fd, 1);
    } else if (to == sink::closed) {
      close(1);
    } else {
      dup2(fileno(out), 1);
    }
    dup2(fileno(err), 2);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int st = 0;
  waitpid(pid, &st, 0);
  outcome o;
  o.out = slurp(out);
  o.err = slurp(err);
  o.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  return o;
}

// A launcher can fail on its own, with no fault of the program's: wine,
// under load, once in a few thousand starts, exits with status 1 after
// printing only "err:virtual:virtual_alloc_first_teb wine: failed to map
// the shared user data: c0000018". VALFIT_LAUNCHER_FAILURE names the start
// of that one line. A run that printed nothing but it is made again, at
// most a few times, and counted; any other outcome, however wrong, is
// compared as it came.
constexpr int RETRIES = 3;
int retried = 0;

bool launcherfailed(const outcome &o) {
  const char *sig = getenv("VALFIT_LAUNCHER_FAILURE");
  if (sig == nullptr || *sig == '\0' || !o.out.empty() || o.status == 0)
    return false;
  return o.err.rfind(sig, 0) == 0 && o.err.find('\n') == o.err.size() - 1;
}

outcome runcase(const char *name, const std::vector<std::string> &args,
                sink to) {
  outcome o = run(args, to);
  for (int k = 1; k <= RETRIES && launcherfailed(o); ++k) {
    ++retried;
    printf("e2e: %s: the launcher failed on its own (%s), run again (%d of "
           "%d)\n",
           name, o.err.substr(0, o.err.size() - 1).c_str(), k, RETRIES);
    o = run(args, to);
  }
  return o;
}

// The count of runs made again, printed once all cases ran.
class retries : public ::testing::Environment {
public:
  void TearDown() override {
    if (getenv("VALFIT_LAUNCHER_FAILURE") != nullptr)
      printf("e2e: %d run%s made again for the launcher's own failure\n",
             retried, retried == 1 ? "" : "s");
  }
};

const ::testing::Environment *const counted =
    ::testing::AddGlobalTestEnvironment(new retries);

#include "e2e_cases.inc"

class EndToEnd : public ::testing::TestWithParam<e2ecase> {};

TEST_P(EndToEnd, OutputErrorAndStatus) {
  const e2ecase &c = GetParam();
  // Where the runtime cannot fail a write (node's standard output for the
  // WebAssembly build), the cases that need a failing stream cannot run.
  if (c.stdout_to != sink::pipe && getenv("VALFIT_NO_WRITE_ERRORS") != nullptr)
    GTEST_SKIP() << "this platform's standard output reports no write error";
  const outcome o = runcase(c.name, c.args, c.stdout_to);
  EXPECT_EQ(o.out, c.out);
  EXPECT_EQ(o.err, c.err);
  EXPECT_EQ(o.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(Cases, EndToEnd, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<e2ecase> &info) {
                           return std::string(info.param.name);
                         });

} // namespace
