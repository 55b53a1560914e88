// Runs the built valfit with argument vectors from a table and compares
// standard output, standard error and the exit status byte for byte.
#include "e2ecase.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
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
// under load, once in a few thousand starts, exits with status 1
// before the program runs, with nothing on standard output and on
// standard error one line of its own ("err:virtual:virtual_alloc_first_teb
// wine: failed to map the shared user data: c0000018", "wine client
// error:0: recvmsg: Connection reset by peer") or nothing at all. Where
// VALFIT_LAUNCHER_MAYFAIL is set, a run of that shape is made again, at
// most a few times, and counted: a status other than 0, an empty standard
// output, and no line on standard error of a form the program writes
// there. The program's own runs never have it: where it ends with a status
// other than 0 it has printed the usage text or a message on standard
// output, or its write-error line. Any other outcome, however wrong, is
// compared as it came.
constexpr int RETRIES = 3;
int retried = 0;

// The starts of the lines the program writes to standard error: the
// write-error line, and the trace of the value, the table lookup and the
// two searches.
constexpr std::string_view ownlines[] = {
    "valfit: write error on standard output", "#debug:parse: ", "# efloor(",
    "# e24e96(", "debug("};

bool ownline(std::string_view line) {
  return std::any_of(
      std::begin(ownlines), std::end(ownlines),
      [line](std::string_view own) { return line.starts_with(own); });
}

bool launcherfailed(const outcome &o) {
  if (getenv("VALFIT_LAUNCHER_MAYFAIL") == nullptr || o.status == 0 ||
      !o.out.empty())
    return false;
  std::string_view err = o.err;
  while (!err.empty()) {
    const size_t end = err.find('\n');
    if (ownline(err.substr(0, end)))
      return false;
    err.remove_prefix(end == std::string_view::npos ? err.size() : end + 1);
  }
  return true;
}

// What the launcher left, for the line that says a run is made again.
std::string said(const outcome &o) {
  const std::string status = "status " + std::to_string(o.status) + ", ";
  if (o.err.empty())
    return status + "nothing on standard error";
  return status + "\"" + o.err.substr(0, o.err.find('\n')) + "\"";
}

outcome runcase(const char *name, const std::vector<std::string> &args,
                sink to) {
  outcome o = run(args, to);
  for (int k = 1; k <= RETRIES && launcherfailed(o); ++k) {
    ++retried;
    printf("e2e: %s: the launcher failed on its own (%s), run again (%d of "
           "%d)\n",
           name, said(o).c_str(), k, RETRIES);
    o = run(args, to);
  }
  return o;
}

// The count of runs made again, printed once all cases ran.
class retries : public ::testing::Environment {
public:
  void TearDown() override {
    if (getenv("VALFIT_LAUNCHER_MAYFAIL") != nullptr)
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
