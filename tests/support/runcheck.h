// What must hold of every run, whatever its arguments: the exit status
// matches what was printed, a report's header names what its options ask
// for, its rows keep to the row limit and the window, come best first,
// and each agrees with its own pair. Shared by the fuzz target and the
// sweep test; each answer is the first thing that failed, or nullptr.
#ifndef VALFIT_RUNCHECK_H
#define VALFIT_RUNCHECK_H

#include "approx/approx.h"
#include "approx/search.h"
#include "cli/cli.h"
#include "output/output.h"
#include "series/series.h"
#include "valfit.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace runcheck {

struct row {
  std::string_view value; // the user's value as printed
  double num;
  double second;
  double approx;
  double err; // percent
  double last;
};

inline double number(std::string_view s) {
  char text[64];
  const size_t n = s.size() < sizeof text - 1 ? s.size() : sizeof text - 1;
  memcpy(text, s.data(), n);
  text[n] = '\0';
  return strtod(text, nullptr);
}

// The text of line between from and the next occurrence of to; advances
// line past it. False when to is missing.
inline bool field(std::string_view *line, std::string_view to,
                  std::string_view *got) {
  const size_t at = to.empty() ? line->size() : line->find(to);
  if (at == std::string_view::npos)
    return false;
  *got = line->substr(0, at);
  line->remove_prefix(at + to.size());
  return true;
}

inline bool parserow(std::string_view line, bool columns, char sep, bool prod,
                     row *r) {
  std::string_view f[6];
  if (columns) {
    const char s[2] = {sep, '\0'};
    for (int i = 0; i < 5; ++i)
      if (!field(&line, s, &f[i]))
        return false;
    f[5] = line;
    if (f[5].find(sep) != std::string_view::npos)
      return false;
  } else if (!field(&line, " : ", &f[0]) ||
             !field(&line, prod ? " * " : " / ", &f[1]) ||
             !field(&line, " = ", &f[2]) || !field(&line, "\t(", &f[3]) ||
             !field(&line, " %) // ", &f[4])) {
    return false;
  } else {
    f[5] = line;
  }
  *r = {f[0],         number(f[1]), number(f[2]),
        number(f[3]), number(f[4]), number(f[5])};
  return true;
}

inline bool near(double x, double y, double rel) {
  return std::fabs(x - y) <= rel * std::fabs(y);
}

// How many rows the report for value must print: the candidates inside
// the window, as many as the row limit allows, counted from the searches'
// records without the sort or the report.
inline int rowsfor(unsigned flags, double value) {
  const eseries *t = eselect(flags);
  epair rec[EPAIRS];
  search(plan(flags & ~OPT_DEBUG, value), rec);
  const double window = t->window[(flags & OPT_ALL) ? 1 : 0];
  int inside = 0;
  for (int i = 0; i < 2 * t->count; ++i)
    if (std::fabs(rec[i].relerr) < window)
      ++inside;
  const int limit = (flags & OPT_ALL) ? t->count : ROWLIMIT;
  return inside < limit ? inside : limit;
}

// A report as the options in flags ask for it, for value.
inline const char *report(unsigned flags, std::string_view text, double value) {
  const bool prod = (flags & OPT_PROD) != 0;
  const bool all = (flags & OPT_ALL) != 0;
  const bool columns = (flags & (OPT_CSV | OPT_TAB)) != 0;
  const char sep = (flags & OPT_CSV) ? ',' : '\t';
  const int n = (flags & OPT_MIX) ? 115 : (flags & OPT_E96) ? 96 : 24;
  const char *series = (flags & OPT_MIX)   ? "E24+E96++"
                       : (flags & OPT_E96) ? "E96"
                                           : "E24";
  const double window = 100 * (std::pow(10.0, (all ? 0.4 : 0.3) / n) - 1);
  char head[400];
  int len = 0;
  if (flags & OPT_VERSION)
    len = snprintf(head, sizeof head, "# %s %s %s\n# ", progname, progrevision,
                   progcopyright);
  else
    len = snprintf(head, sizeof head, "# %s ", progname);
  len += snprintf(head + len, sizeof head - static_cast<size_t>(len),
                  "%s approximation by %s values (within %.3g %% of "
                  "errors)\n",
                  prod ? "Product" : "Fractional", series, window);
  if (columns)
    snprintf(head + len, sizeof head - static_cast<size_t>(len),
             "value%cnum%c%s%capproximation%crel.error %%%cparallel-value\n",
             sep, sep, prod ? "*mul" : "/den", sep, sep, sep);
  else
    snprintf(head + len, sizeof head - static_cast<size_t>(len),
             "#value: num %c %s = approx\t(rel.err %%) // %s\n",
             prod ? '*' : '/', prod ? "mul" : "den",
             prod ? "geometric-mean" : "parallel-value");
  if (text.substr(0, strlen(head)) != head)
    return "header";
  text.remove_prefix(strlen(head));
  // Rounding of what is printed: six significant digits in columns, five
  // (and four decimals of the error) in plain rows.
  const double rel = columns ? 1.2e-5 : 1.2e-4;
  const double errstep = columns ? 5e-7 : 5e-5;
  int rows = 0;
  double previous = 0;
  std::string_view first;
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    if (nl == std::string_view::npos)
      return "row without a newline";
    const std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl + 1);
    row r{};
    if (!parserow(line, columns, sep, prod, &r))
      return "row shape";
    if (++rows > (all ? n : ROWLIMIT))
      return "more rows than the limit";
    if (rows == 1)
      first = r.value;
    else if (r.value != first)
      return "value column changes";
    if (!near(number(r.value), value, 5e-6))
      return "value column";
    if (!near(prod ? r.num * r.second : r.num / r.second, r.approx, rel))
      return "approximation against its pair";
    const double last = prod ? std::sqrt(r.num * r.second)
                             : r.num * r.second / (r.num + r.second);
    if (!near(last, r.last, rel))
      return "last column against its pair";
    if (std::fabs(r.err) >= window + errstep)
      return "error outside the window";
    if (std::fabs(r.err) + 2 * errstep < previous)
      return "errors out of order";
    previous = std::fabs(r.err);
    const double shown = number(r.value);
    if (std::fabs(r.approx / shown - 1 - r.err / 100) > 2 * rel)
      return "error against the approximation";
  }
  if (rows != rowsfor(flags, value))
    return "not the rows inside the window";
  return nullptr;
}

// What a run printed.
struct printed {
  std::string_view out; // standard output
  std::string_view err; // standard error
};

// A whole run: flags as parseargs left them, the value it read, the exit
// status, and what it printed.
inline const char *run(unsigned flags, double value, int status, printed p) {
  const std::string_view out = p.out;
  const std::string_view err = p.err;
  if (!(flags & OPT_DEBUG) && !err.empty())
    return "trace without -debug";
  if (status == MSG_DONE)
    return report(flags, out, value);
  if (flags & OPT_VERSION) {
    char line[80];
    snprintf(line, sizeof line, "%s %s\n", progname, progrevision);
    return out == line && status >= MSG_USAGE && status <= MSG_NOTYET
               ? nullptr
               : "version line";
  }
  if (status == MSG_USAGE) {
    const eseries *t = (flags & OPT_MIX)   ? &etables[ES_MIX]
                       : (flags & OPT_E96) ? &etables[ES_E96]
                                           : &etables[ES_E24];
    char listing[2048];
    snprintf(listing, sizeof listing, t->title, t->listing);
    if (flags & OPT_NOVALUE)
      return out == listing ? nullptr : "listing";
    const std::string_view usage = "valfit -- ";
    return out.substr(0, usage.size()) == usage &&
                   out.size() > strlen(listing) &&
                   out.substr(out.size() - strlen(listing)) == listing
               ? nullptr
               : "usage";
  }
  if (status > MSG_USAGE && status <= MSG_NOTYET) {
    // One message line, then the empty line its own newline makes.
    const std::string_view lead = "valfit : ";
    if (out.substr(0, lead.size()) != lead || out.size() < lead.size() + 3 ||
        out.substr(out.size() - 2) != "\n\n" ||
        out.find('\n') != out.size() - 2)
      return "message";
    return nullptr;
  }
  return "exit status";
}

// Standard output held in memory: what the sink below has taken.
inline std::string heldout;

// A sink that takes every byte it is given.
inline long holdall(const char *p, size_t n) {
  heldout.append(p, n);
  return static_cast<long>(n);
}

// What one run printed: standard output, and standard error in a buffer
// of open_memstream's to be freed.
struct held {
  std::string out;
  char *err = nullptr;
  size_t errlen = 0;
};

// One whole run of valfit, its standard output through the program's own
// write loop into sink (holdall unless a test gives one), its standard
// error held in memory (glibc lets the stream be assigned): the exit
// status, as closeout gives it.
inline int runheld(int argc, char **argv, held *h, outsink sink = holdall) {
  FILE *const realerr = stderr;
  FILE *err = open_memstream(&h->err, &h->errlen);
  if (err == nullptr)
    abort();
  stderr = err;
  heldout.clear();
  setsink(sink);
  const int status = closeout(valfit(argc, argv));
  setsink(nullptr);
  h->out = heldout;
  fclose(err);
  stderr = realerr;
  return status;
}

// Runs valfit on an argument vector with standard output and standard
// error held in memory, and checks the run; the exit status goes to
// *status. For the fuzz target and the replay of its inputs.
inline const char *capture(int argc, char **argv, int *status) {
  held h;
  *status = runheld(argc, argv, &h);
  const unsigned flags = g_optflags;
  FILE *const realerr = stderr;
  // The value, read again where its traces go nowhere.
  char *nobuf = nullptr;
  size_t nolen = 0;
  stderr = open_memstream(&nobuf, &nolen);
  g_optflags = 0;
  double value = 0;
  parseargs(argc, argv, &value);
  g_optflags = 0;
  fclose(stderr);
  free(nobuf);
  stderr = realerr;
  const char *failed =
      run(flags, value, *status, {h.out, std::string_view(h.err, h.errlen)});
  if (failed != nullptr)
    fprintf(stderr, "%s (status %d), standard output:\n%s", failed, *status,
            h.out.c_str());
  free(h.err);
  return failed;
}

} // namespace runcheck

#endif
