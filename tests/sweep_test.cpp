// Reports for thousands of values in every mode, each checked for what
// must hold of any report: the header, the number of rows, the order and
// window of the errors, and each row agreeing with its own pair.
#include "valfit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct mode {
  unsigned flags;
  const char *method;
  const char *series;
};

std::vector<double> sweepvalues(const eseries &t) {
  std::vector<double> v;
  auto add = [&v](double x) {
    for (double y : {std::nextafter(x, 0.0), x, std::nextafter(x, 1e300)})
      if (y > 1e-8 && y < 1e8)
        v.push_back(y);
  };
  for (int k = -8; k <= 8; ++k)
    for (int i = 0; i <= t.count; ++i) {
      char text[32];
      snprintf(text, sizeof text, "%.2fe%d", t.values[i], k);
      add(strtod(text, nullptr));
    }
  v.push_back(1.0e-8); // the smallest accepted double
  v.push_back(std::nextafter(1e8, 0.0));
  return v;
}

std::string run(double value) {
  char *buf = nullptr;
  size_t len = 0;
  FILE *out = open_memstream(&buf, &len);
  approx(out, value);
  fclose(out);
  std::string s(buf, len);
  free(buf);
  return s;
}

std::vector<std::string> split(const std::string &s, char sep) {
  std::vector<std::string> parts;
  size_t pos = 0;
  for (;;) {
    size_t next = s.find(sep, pos);
    parts.push_back(s.substr(pos, next - pos));
    if (next == std::string::npos)
      return parts;
    pos = next + 1;
  }
}

// Checks one comma-separated report; returns the number of failures.
int check(const mode &m, int n, double value, const std::string &text) {
  const bool all = (m.flags & OPT_ALL) != 0;
  const bool prod = (m.flags & OPT_PROD) != 0;
  const double window = 100 * (std::pow(10.0, (all ? 0.4 : 0.3) / n) - 1);
  char head[160];
  snprintf(head, sizeof head,
           "# valfit %s approximation by %s values (within %.3g %% of "
           "errors)\nvalue,num,%s,approximation,rel.error %%,parallel-value\n",
           m.method, m.series, window, prod ? "*mul" : "/den");
  int failures = 0;
  auto fail = [&](const char *what, const std::string &line) {
    if (failures++ == 0)
      ADD_FAILURE() << what << " for " << value << " flags " << m.flags << ": "
                    << line;
  };
  if (text.rfind(head, 0) != 0) {
    fail("header", text.substr(0, 160));
    return failures;
  }
  std::vector<std::string> lines = split(text.substr(strlen(head)), '\n');
  lines.pop_back(); // after the last newline
  if (static_cast<int>(lines.size()) > (all ? n : ROWLIMIT))
    fail("too many rows", text);
  double previous = 0;
  for (const std::string &line : lines) {
    std::vector<std::string> f = split(line, ',');
    if (f.size() != 6) {
      fail("row shape", line);
      continue;
    }
    const double shown = strtod(f[0].c_str(), nullptr);
    const double num = strtod(f[1].c_str(), nullptr);
    const double second = strtod(f[2].c_str(), nullptr);
    const double approx = strtod(f[3].c_str(), nullptr);
    const double err = strtod(f[4].c_str(), nullptr);
    const double last = strtod(f[5].c_str(), nullptr);
    // Six significant digits each: a few parts in a million.
    auto near = [](double x, double y, double rel) {
      return std::fabs(x - y) <= rel * std::fabs(y);
    };
    if (!near(shown, value, 5e-6))
      fail("value column", line);
    if (!near(prod ? num * second : num / second, approx, 1.6e-5))
      fail("approximation against its pair", line);
    const double expect =
        prod ? std::sqrt(num * second) : num * second / (num + second);
    if (!near(last, expect, 1.6e-5))
      fail("last column", line);
    if (std::fabs(err) > window + 5e-7)
      fail("error outside the window", line);
    if (std::fabs(err) + 1e-6 < previous)
      fail("errors out of order", line);
    previous = std::fabs(err);
    if (!near(approx / value - 1, err / 100, 1e-5) &&
        std::fabs(approx / value - 1 - err / 100) > 1e-5)
      fail("error against the approximation", line);
  }
  return failures;
}

TEST(Sweep, EveryReportIsConsistent) {
  const mode tables[] = {
      {0, "", "E24"}, {OPT_E96, "", "E96"}, {OPT_MIX, "", "E24+E96++"}};
  long reports = 0;
  for (int ti = 0; ti < ES_COUNT; ++ti) {
    const std::vector<double> values = sweepvalues(etables[ti]);
    for (unsigned extra :
         {0u, unsigned{OPT_ALL}, unsigned{OPT_PROD}, OPT_PROD | OPT_ALL}) {
      const mode m{tables[ti].flags | extra | OPT_CSV,
                   (extra & OPT_PROD) ? "Product" : "Fractional",
                   tables[ti].series};
      optflags = m.flags;
      int failures = 0;
      for (double v : values) {
        failures += check(m, etables[ti].count, v, run(v));
        ++reports;
      }
      EXPECT_EQ(failures, 0) << "flags " << m.flags;
    }
  }
  optflags = 0;
  EXPECT_GT(reports, 40000);
}

} // namespace
