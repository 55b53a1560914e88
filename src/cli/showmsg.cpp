// Every outcome that is not a report: version line, usage, series
// listings and the one-line error messages.
#include "cli/cli.h"

#include "output/output.h"
#include "series/series.h"
#include "valfit.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char *description =
    "Approximate the given value with ratio or product of E-series values.";
constexpr const char *licence = "is free software under the MIT License.";

constexpr const char *messages[MSG_COUNT] = {
    "Process complete.\n",
    nullptr, // the usage text
    "Incorrect option.\n",
    "Argument value is incorrect.\n",
    "Argument value must be positive.\n",
    "Argument value too large.\n",
    "Argument value too small.\n",
    "Not available so far.\n",
    "Unconditional error.\n",
};

// "SYNOPSYS" and "approximaion" are the program's own long-standing
// words, kept as they are.
constexpr const char *usage =
    "SYNOPSYS : valfit [OPTIONS] [value]\n"
    "OPTIONS :\n"
    "  -all          : print all possible pairs\n"
    "  -csv          : print in CSV format (exclusive to -tab)\n"
    "  -e96          : use E96 series instead of E24\n"
    "  -help         : show this message\n"
    "  -mix          : use both E24 and E96 series (i.e. 115 unique)\n"
    "  -prod         : approximaion by product\n"
    "  -tab          : print in tab-delimited text (exclusive to -csv)\n"
    "  -version      : print version\n"
    "EXAMPLES :\n";

// A text laid out whole before its one write. The longest, the usage
// text with the largest listing, takes less than half of it.
struct text {
  char s[4096];
  size_t n;
};

// Appends format with its words to m.
template <class... words> void add(text &m, const char *format, words... w) {
  const int k = snprintf(m.s + m.n, sizeof m.s - m.n, format, w...);
  if (k > 0)
    m.n = std::min(m.n + static_cast<size_t>(k), sizeof m.s - 1);
}

void listing(text &m, const eseries *t) { add(m, t->title, t->listing); }

} // namespace

int showmsg(int code) {
  const eseries *t = eselect(g_optflags);
  text m{{}, 0};
  if (g_optflags & OPT_VERSION) {
    add(m, "%s %s\n", progname, progrevision);
  } else if (code == MSG_USAGE && (g_optflags & OPT_NOVALUE)) {
    listing(m, t);
  } else if (code == MSG_USAGE) {
    add(m, "%s -- %s\n  %s  %s\n  %s %s\n%s", progname, description,
        progrevision, progcopyright, progname, licence, usage);
    const char *prefix = (g_optflags & OPT_PROD) ? "-prod " : "";
    for (const char *line : t->examples)
      if (line)
        add(m, line, prefix);
    listing(m, t);
  } else if (code >= 0 && code < MSG_COUNT) {
    add(m, "%s : %s\n", progname, messages[code]);
  }
  putout(m.s, m.n);
  return code;
}
