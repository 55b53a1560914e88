// Writes what the page must know of the core before the core has loaded,
// from the core's own tables and constants, at build time: the option
// words and the bits they set and clear, the exit statuses, the range of
// values and the series' names. "js" writes the page's script facts.js,
// "cmake" the same range and names as CMake variables for index.html.
#include "cli/cli.h"
#include "series/series.h"
#include "valfit.h"

#include <cstdio>
#include <cstring>

namespace {

// The option bits the page's controls stand for, by the names it gives them.
struct named {
  const char *name;
  unsigned value;
};

constexpr named flags[] = {
    {"debug", OPT_DEBUG}, {"version", OPT_VERSION}, {"verbose", OPT_VERBOSE},
    {"csv", OPT_CSV},     {"tab", OPT_TAB},         {"e96", OPT_E96},
    {"mix", OPT_MIX},     {"prod", OPT_PROD},       {"all", OPT_ALL},
};

constexpr named statuses[] = {
    {"done", MSG_DONE},         {"usage", MSG_USAGE},
    {"badoption", MSG_BADOPT},  {"badvalue", MSG_BADVALUE},
    {"negative", MSG_NEGATIVE}, {"toolarge", MSG_TOOLARGE},
    {"toosmall", MSG_TOOSMALL}, {"notyet", MSG_NOTYET},
};

// The series, by the names of the page's controls and the option bits
// that choose each.
constexpr named series[] = {{"e24", 0}, {"e96", OPT_E96}, {"mix", OPT_MIX}};

// A bound as a person reads it: "1.0e-8", "1.0e8".
void bound(char *s, size_t n, double x) {
  char e[32];
  snprintf(e, sizeof e, "%.1e", x);
  char *exp = strchr(e, 'e');
  *exp++ = '\0';
  const bool minus = *exp == '-';
  if (*exp == '+' || *exp == '-')
    ++exp;
  while (exp[0] == '0' && exp[1] != '\0')
    ++exp;
  snprintf(s, n, "%se%s%s", e, minus ? "-" : "", exp);
}

void list(const char *title, const named *rows, size_t n) {
  printf("  %s: {", title);
  for (size_t i = 0; i < n; ++i)
    printf("%s %s: %u", i ? "," : "", rows[i].name, rows[i].value);
  printf(" },\n");
}

} // namespace

int main(int argc, char **argv) {
  char lowest[32];
  char above[32];
  bound(lowest, sizeof lowest, VALUE_LOWEST);
  bound(above, sizeof above, VALUE_ABOVE);
  if (argc == 2 && strcmp(argv[1], "cmake") == 0) {
    printf("set(VALFIT_LOWEST \"%s\")\nset(VALFIT_ABOVE \"%s\")\n", lowest,
           above);
    for (const named &n : series)
      printf("set(VALFIT_SERIES_%s \"%s\")\n", n.name, eselect(n.value)->name);
    return 0;
  }
  printf("// Written at build time from the core's tables: what the page must\n"
         "// know of the command line before the core has loaded.\n"
         "\"use strict\";\n\nvar valfitfacts = {\n"
         "  // The option words, tried in this order: the first keyword a\n"
         "  // word starts with sets and clears these bits.\n"
         "  options: [\n");
  for (const optword &o : optiontable())
    printf("    { keyword: \"%s\", set: %u, clear: %u },\n", o.keyword, o.set,
           o.clear);
  printf("  ],\n");
  list("flags", flags, sizeof flags / sizeof *flags);
  list("status", statuses, sizeof statuses / sizeof *statuses);
  printf("  // The series' names, by the controls that choose them.\n"
         "  series: {");
  for (const named &n : series)
    printf("%s %s: \"%s\"", &n == series ? "" : ",", n.name,
           eselect(n.value)->name);
  printf(" },\n");
  printf(
      "  // The values a run takes: from lowest up to, not including, above.\n"
      "  lowest: \"%s\",\n  above: \"%s\",\n};\n",
      lowest, above);
  return 0;
}
