// Reading the command line into the option word and one value.
#include "cli/cli.h"

#include "valfit.h"
#include "xreal.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

unsigned g_optflags = 0;

namespace {

constexpr optword optwords[] = {
    {"all", OPT_ALL, 0, MSG_DONE, "all",
     "one row per series value, wider error window"},
    {"csv", OPT_CSV, OPT_TAB, MSG_DONE, "csv", "comma-separated columns"},
    {"debug", OPT_DEBUG, 0, MSG_DONE, "debug",
     "trace the value and the step-downs on standard error"},
    {"e96", OPT_E96, 0, MSG_DONE, "e96", "the E96 series"},
    {"e24", 0, OPT_E96, MSG_DONE, "e24", "the E24 series"},
    // Read, and refused as not yet there: nothing to offer.
    {"e192", 0, 0, MSG_NOTYET, nullptr, "the E192 series, not yet available"},
    {"h", 0, 0, MSG_USAGE, "help", "the usage text"},
    {"mix", OPT_MIX, 0, MSG_DONE, "mix", "E24 and E96 together plus 5.00"},
    {"prod", OPT_PROD, 0, MSG_DONE, "prod", "approximate by a product"},
    {"tab", OPT_TAB, OPT_CSV, MSG_DONE, "tab", "tab-separated columns"},
    {"verbose", OPT_VERBOSE, 0, MSG_DONE, "verbose",
     "accepted, changes nothing"},
    {"version", OPT_VERSION, 0, MSG_DONE, "version", "the version line"},
};

constexpr bool startswith(const char *w, const char *k) {
  for (; *k != '\0'; ++w, ++k)
    if (*w != *k)
      return false;
  return true;
}
// Each word offered is read as its own row's keyword.
constexpr bool offeredasread() {
  for (const optword &o : optwords) {
    if (o.word == nullptr)
      continue;
    const optword *first = nullptr;
    for (const optword &k : optwords)
      if (first == nullptr && startswith(o.word, k.keyword))
        first = &k;
    if (first != &o)
      return false;
  }
  return true;
}
static_assert(offeredasread(), "a word offered is read as another option");

// The code an option word leaves pending, applying its bits on a match.
int option(const char *w) {
  if (*w >= '0' && *w <= '9')
    return MSG_NEGATIVE; // a negative number written as an option
  for (const optword &o : optwords) {
    if (strncmp(w, o.keyword, strlen(o.keyword)) == 0) {
      g_optflags = (g_optflags | o.set) & ~o.clear;
      return o.code;
    }
  }
  return MSG_BADOPT;
}

bool blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

bool digit(char c) { return c >= '0' && c <= '9'; }

// Skips leading blanks and an optional sign.
const char *skipblanksign(const char *p, bool *minus) {
  while (blank(*p))
    ++p;
  *minus = *p == '-';
  if (*p == '+' || *p == '-')
    ++p;
  return p;
}

// A decimal number: blanks, sign, digits with an optional fraction, and an
// exponent only where "e" or "E" has digits after its optional sign; or
// INF or NAN right after the sign. The conversion is left to strtod so it
// is correctly rounded, but strtod is only given forms the scan accepts:
// never hexadecimal, never lower-case inf or nan. r.end is where the scan
// stopped: r.begin where no number was read.
double decimal(const char *arg, valueread &r) {
  bool minus = false;
  const char *p = skipblanksign(arg, &minus);
  if (strncmp(p, "INF", 3) == 0) {
    r.end = p + 3;
    return minus ? -HUGE_VAL : HUGE_VAL;
  }
  if (strncmp(p, "NAN", 3) == 0) {
    r.end = p + 3;
    return minus ? -NAN : NAN; // strtod keeps the sign of a NaN
  }
  const char *digits = p;
  while (digit(*p))
    ++p;
  size_t intdigits = static_cast<size_t>(p - digits);
  size_t frac = 0;
  if (*p == '.') {
    const char *f = ++p;
    while (digit(*p))
      ++p;
    frac = static_cast<size_t>(p - f);
  }
  r.end = p; // as for "0x...", a plain zero
  if (intdigits + frac == 0) {
    r.end = r.begin;
    return 0.0;
  }
  // strtod would read "0x..." as hexadecimal; the scan stops at the x, so
  // the number is a plain zero.
  if (intdigits == 1 && frac == 0 && *digits == '0' && (*p == 'x' || *p == 'X'))
    return minus ? -0.0 : 0.0;
  char *stop = nullptr;
  const double d = strtod(arg, &stop);
  r.end = stop;
  return d;
}

// A whole number as atol reads it, held in 32 bits. Values outside that
// range saturate, so they (and the absolute value of the most negative
// one) stay far above the accepted range instead of wrapping.
double whole(const char *arg, valueread &r) {
  bool minus = false;
  const char *p = skipblanksign(arg, &minus);
  const char *digits = p;
  const int64_t limit = minus ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
  int64_t n = 0;
  while (digit(*p)) {
    n = n * 10 + (*p++ - '0');
    if (n > limit)
      n = limit;
  }
  r.end = p == digits ? r.begin : p;
  return static_cast<double>(n);
}

} // namespace

std::span<const optword> optiontable() { return optwords; }

valueread readvalue(const char *arg) {
  const char *from = arg;
  while (blank(*from))
    ++from;
  valueread r{0.0, from, from, strchr(arg, '.') == nullptr};
  r.number = r.whole ? whole(arg, r) : decimal(arg, r);
  return r;
}

int parseargs(int argc, char **argv, double *value) {
  int code = MSG_DONE;
  int count = 0;
  *value = 0.0;
  for (int i = 1; i < argc; ++i) {
    const char *arg = argv[i];
    if (arg[0] == '-') {
      int c = option(arg + 1);
      if (c != MSG_DONE)
        code = c;
      continue;
    }
    *value = readvalue(arg).number;
    ++count;
    if (!(g_optflags & OPT_DEBUG))
      continue;
    // Written out for a NaN: not every C library's %g shows its sign.
    if (std::isnan(*value))
      fprintf(stderr, "#debug:parse: value=%s\n",
              std::signbit(*value) ? "-nan" : "nan");
    else
      fprintf(stderr, "#debug:parse: value=%g\n", *value);
  }
  double v = *value;
  if (code != MSG_DONE)
    return code;
  if (count == 0) {
    g_optflags |= OPT_NOVALUE;
    return MSG_USAGE;
  }
  if (v == 0.0 || std::isnan(v))
    return MSG_BADVALUE;
  if (v < 0.0)
    return MSG_NEGATIVE;
  if (v >= VALUE_ABOVE)
    return MSG_TOOLARGE;
  // In extended precision: the double nearest 1.0e-8 lies just above it.
  if (tox(v) * tox(VALUE_ABOVE) <= tox(1))
    return MSG_TOOSMALL;
  return MSG_DONE;
}
