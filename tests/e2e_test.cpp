// Runs the built valfit with argument vectors from a table and compares
// standard output, standard error and the exit status byte for byte.
#include "argvec.h"
#include "e2ecase.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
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

// Makes every later close of descriptor 1 in this process, and in the
// program it becomes, fail with EIO, as a close on a network file system
// can when a write it held back fails; nothing else changes. False where
// the kernel filters no system calls for this architecture.
bool failclose() {
#if defined(__x86_64__)
  constexpr unsigned arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
  constexpr unsigned arch = AUDIT_ARCH_AARCH64;
#else
  return false;
#endif
  sock_filter code[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_close, 0, 3),
      // The descriptor's low 32 bits, on these little-endian machines.
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 1, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EIO),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog prog{static_cast<unsigned short>(sizeof code / sizeof *code),
                        code};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &prog) == 0;
}

// The status of a child that could not make its close fail.
constexpr int NOFAILCLOSE = 125;

outcome run(const std::vector<std::string> &args, sink to) {
  FILE *out = tmpfile();
  FILE *err = tmpfile();
  argvec argv(command(args));
  pid_t pid = fork();
  if (pid == 0) {
    if (to == sink::full) {
      int fd = open("/dev/full", O_WRONLY);
      dup2(fd, 1);
    } else if (to == sink::closed) {
      close(1);
    } else {
      dup2(fileno(out), 1);
      if (to == sink::closefails && !failclose())
        _exit(NOFAILCLOSE);
    }
    dup2(fileno(err), 2);
    execvp(argv.argv()[0], argv.argv());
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
  if (o.status == NOFAILCLOSE && c.stdout_to == sink::closefails)
    GTEST_SKIP() << "this kernel cannot make a close fail";
  EXPECT_EQ(o.out, c.out);
  EXPECT_EQ(o.err, c.err);
  EXPECT_EQ(o.status, c.status);
}

// The table's cases for this run. A failing close is made for every
// process the child becomes, a launcher's own too (its shell, wine, node
// close descriptors of their own), so those cases are run only where the
// program is started directly.
std::vector<e2ecase> tablecases() {
  std::vector<e2ecase> v;
  const bool launched = getenv("VALFIT_LAUNCHER") != nullptr;
  for (const e2ecase &c : cases)
    if (!(launched && c.stdout_to == sink::closefails))
      v.push_back(c);
  return v;
}

INSTANTIATE_TEST_SUITE_P(Cases, EndToEnd, ::testing::ValuesIn(tablecases()),
                         [](const ::testing::TestParamInfo<e2ecase> &info) {
                           return std::string(info.param.name);
                         });

} // namespace
