// The write loop under a sink that fails as a descriptor can: short
// writes, writes interrupted before they took anything, a full
// non-blocking descriptor, writes that take nothing or fail outright, in
// any order a script of bytes gives. A run through it is checked against
// the same run into a sink that takes everything. Shared by the output
// fuzz target and the replay of its corpus.
#ifndef VALFIT_SINKCHECK_H
#define VALFIT_SINKCHECK_H

#include "fuzzargs.h"
#include "runcheck.h"
#include "valfit.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

namespace sinkcheck {

// What the scripted sink does next, and what it has seen.
struct script {
  const unsigned char *at;
  size_t left;
  int err;   // the reason of the failure the sink gave; 0 while none
  int after; // calls made after that failure
};

inline script now;

// One call of the sink: the script's next byte says what it does (its
// low three bits the kind, the others a size or a reason); where the
// script has run out, it takes everything.
inline long scripted(const char *p, size_t n) {
  if (now.err != 0) {
    ++now.after;
    return runcheck::holdall(p, n);
  }
  if (now.left == 0)
    return runcheck::holdall(p, n);
  const unsigned b = *now.at++;
  --now.left;
  const unsigned arg = b >> 3; // 0 to 31
  switch (b & 7) {
  case 3: // a short write: part of it, at least one byte
    return runcheck::holdall(p, 1 + (n - 1) * arg / 31);
  case 4: // interrupted before it took anything
    errno = EINTR;
    return -1;
  case 5: // full, and not to be waited for
    now.err = EAGAIN;
    errno = EAGAIN;
    return -1;
  case 6: // took nothing and said nothing
    now.err = EIO;
    return 0;
  case 7: { // failed outright
    constexpr int reasons[] = {EIO, ENOSPC, EPIPE, EBADF, EFBIG, EDQUOT};
    now.err = reasons[arg % (sizeof reasons / sizeof reasons[0])];
    errno = now.err;
    return -1;
  }
  default: // took everything
    return runcheck::holdall(p, n);
  }
}

// What a run through the scripted sink showed, beside the same run into
// a sink that takes everything.
struct seen {
  int own;              // the whole run's status
  std::string wholeout; // and what it wrote
  std::string wholeerr;
  int status; // the scripted run's status
  std::string out;
  std::string err;
  int failure; // the reason of the sink's failure; 0 where none
  int after;   // calls made after that failure
};

// nullptr when the run through the scripted sink is what it must be: the
// bytes that reached the sink are a prefix of the run's true output,
// nothing reaches it after a failure, and the status is the run's own
// exactly when every byte reached it, else MSG_UNCOND with the one line
// that says why.
inline const char *verdict(const seen &s) {
  if (s.own < MSG_DONE || s.own > MSG_NOTYET)
    return "the run's own status";
  if (s.after != 0)
    return "a write after a failure";
  if (s.out.size() > s.wholeout.size() ||
      s.wholeout.compare(0, s.out.size(), s.out) != 0)
    return "not a prefix of the output";
  if (s.out.size() == s.wholeout.size()) {
    if (s.failure != 0)
      return "a failure with nothing lost";
    return s.status == s.own && s.err == s.wholeerr
               ? nullptr
               : "a whole output not a success";
  }
  if (s.failure == 0)
    return "bytes lost without a failure";
  if (s.status != MSG_UNCOND)
    return "a lost write not MSG_UNCOND";
  const std::string said =
      s.wholeerr + progname +
      ": write error on standard output: " + strerror(s.failure) + "\n";
  return s.err == said ? nullptr : "the lost write's line";
}

// Input: a byte n, then n bytes of script (fewer where the input ends),
// then an argument vector as the run fuzz target reads one; the run
// through the scripted sink as verdict() judges it.
inline const char *check(const unsigned char *data, size_t size) {
  if (size == 0)
    return nullptr;
  const size_t n = data[0] < size - 1 ? data[0] : size - 1;
  static fuzzargs fa;
  splitargs(data + 1 + n, size - 1 - n, &fa);
  runcheck::held whole;
  const int own = runcheck::runheld(fa.argc, fa.argv, &whole);
  now = {data + 1, n, 0, 0};
  runcheck::held h;
  const int status = runcheck::runheld(fa.argc, fa.argv, &h, scripted);
  seen s{own,     whole.out, std::string(whole.err, whole.errlen),
         status,  h.out,     std::string(h.err, h.errlen),
         now.err, now.after};
  free(whole.err);
  free(h.err);
  return verdict(s);
}

} // namespace sinkcheck

#endif
