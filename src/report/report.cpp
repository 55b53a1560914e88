// The report: header, column line and the accepted rows, best first.
#include "valfit.h"

#include <cmath>
#include <cstdio>

namespace {

// Errors smaller than this show as zero.
constexpr double zeroerr = 1.1920929e-7;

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
  const char *series = (fl & OPT_MIX)   ? "E24+E96++"
                       : (fl & OPT_E96) ? "E96"
                                        : "E24";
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

  for (int r = 0; r < rowlimit && std::fabs(rec[r].relerr) < tolerance; ++r) {
    const row w = display(rec[r], scale, prod);
    if (columns)
      fprintf(out, "%g%s%g%s%g%s%.6g%s%+.6f%s%.6g\n", value, sep, w.num, sep,
              w.second, sep, w.approx, sep, w.err, sep, w.last);
    else
      fprintf(out, "%g : %3.3g %c %3.3g = %.5g%s(%+.4f %%) // %.5g\n", value,
              w.num, prod ? '*' : '/', w.second, w.approx, sep, w.err, w.last);
  }
}
