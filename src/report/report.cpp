// The report: header, column line and the accepted rows, best first.
#include "valfit.h"

#include "numfmt.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Errors smaller than this show as zero.
constexpr double zeroerr = 1.1920929e-7;

// The header's name for each table, in the order of etables.
constexpr const char *serieswords[ES_COUNT] = {"E24", "E96", "E24+E96++"};

struct row {
  double num;    // first displayed value
  double second; // den or mul
  double approx; // what the pair gives for the user's value
  double err;    // percent
  double last;   // parallel value (ratio) or geometric mean (product)
};

// Translates a record from the normalised decade back to the user's.
row display(const epair &e, double scale, bool prod) {
  const long double a = e.a;
  const long double b = e.b;
  const long double s = scale;
  long double num = 0;
  long double second = 0;
  long double made = 0;
  long double last = 0;
  if (prod) {
    num = s < 1 ? a : a * s;
    second = s < 1 ? b * s : b;
    made = a * s * b;
    last = std::sqrt(num * second);
  } else {
    num = s < 1 ? a : a * s;
    second = s < 1 ? b / s : b;
    made = a * s / b;
    last = s < 1 ? 1 / (1 / a + 1 / (b / s)) : 1 / (1 / (a * s) + 1 / b);
  }
  const long double err = std::fabs(e.relerr) >= zeroerr
                              ? static_cast<long double>(e.relerr) * 100
                              : 0;
  return {static_cast<double>(num), static_cast<double>(second),
          static_cast<double>(made), static_cast<double>(err),
          static_cast<double>(last)};
}

} // namespace

void report(FILE *out, const epair *rec, int n, int rowlimit, double scale,
            double value) {
  const unsigned fl = optflags;
  const bool prod = (fl & OPT_PROD) != 0;
  const double tolerance = std::pow(10.0, ((fl & OPT_ALL) ? 0.4 : 0.3) / n) - 1;
  const char *method = prod ? "Product" : "Fractional";
  const char *series = serieswords[eseriesno()];
  const char *sep = (fl & OPT_CSV) ? "," : "\t";
  const bool columns = (fl & (OPT_CSV | OPT_TAB)) != 0;

  if (fl & OPT_VERSION)
    fprintf(out, "# %s %s %s\n# ", progname, progrevision, progcopyright);
  else
    fprintf(out, "# %s ", progname);
  fprintf(out, "%s approximation by %s values (within %.3g %% of errors)\n",
          method, series, tolerance * 100);
  if (columns)
    fprintf(out,
            "value%snum%s%s%sapproximation%srel.error %%%sparallel-value\n",
            sep, sep, prod ? "*mul" : "/den", sep, sep, sep);
  else if (prod)
    fprintf(out, "#value: num * mul = approx%s(rel.err %%) // geometric-mean\n",
            sep);
  else
    fprintf(out, "#value: num / den = approx%s(rel.err %%) // parallel-value\n",
            sep);

  // Rows are formatted into a buffer and written a batch at a time; the
  // user's value is the same in every row and is converted once.
  char shown[NUMFMT_ROOM];
  const long shownlen = fmtg(shown, value, 6) - shown;
  char buf[4096];
  constexpr long rowroom = 8L * NUMFMT_ROOM; // more than any one row needs
  char *p = buf;
  for (int r = 0; r < rowlimit && std::fabs(rec[r].relerr) < tolerance; ++r) {
    if (buf + sizeof buf - p < rowroom) {
      fwrite(buf, 1, static_cast<size_t>(p - buf), out);
      p = buf;
    }
    const row w = display(rec[r], scale, prod);
    memcpy(p, shown, static_cast<size_t>(shownlen));
    p += shownlen;
    if (columns) {
      p = fmtstr(p, sep);
      p = fmtstr(fmtg(p, w.num, 6), sep);
      p = fmtstr(fmtg(p, w.second, 6), sep);
      p = fmtstr(fmtg(p, w.approx, 6), sep);
      p = fmtstr(fmtfplus(p, w.err, 6), sep);
      p = fmtg(p, w.last, 6);
    } else {
      p = fmtstr(p, " : ");
      p = fmtgw(p, w.num, 3, 3);
      p = fmtstr(p, prod ? " * " : " / ");
      p = fmtgw(p, w.second, 3, 3);
      p = fmtstr(p, " = ");
      p = fmtstr(fmtg(p, w.approx, 5), sep);
      *p++ = '(';
      p = fmtstr(fmtfplus(p, w.err, 4), " %) // ");
      p = fmtg(p, w.last, 5);
    }
    *p++ = '\n';
  }
  if (p != buf)
    fwrite(buf, 1, static_cast<size_t>(p - buf), out);
}
