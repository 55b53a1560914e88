// The report: header, column line and the accepted rows, best first.
#include "valfit.h"

#include "numfmt.h"

#include <cmath>
#include <cstdio>

namespace {

// Errors smaller than this show as zero.
constexpr double zeroerr = 1.1920929e-7;

// One record as the report shows it, in the user's decade.
struct shown {
  double num;    // first displayed value
  double second; // den or mul
  double approx; // what the pair gives for the user's value
  double err;    // percent
  double last;   // parallel value (ratio) or geometric mean (product)
};

// Translates a record from the normalised decade back to the user's.
shown display(const epair &e, double scale, bool prod) {
  const long double a = e.a;
  const long double b = e.b;
  const long double s = scale;
  const long double num = s < 1 ? a : a * s;
  long double second = 0;
  long double approximation = 0;
  long double last = 0;
  if (prod) {
    second = s < 1 ? b * s : b;
    approximation = a * s * b;
    last = std::sqrt(num * second);
  } else {
    second = s < 1 ? b / s : b;
    approximation = a * s / b;
    last = 1 / (1 / num + 1 / second);
  }
  const long double err = std::fabs(e.relerr) >= zeroerr
                              ? static_cast<long double>(e.relerr) * 100
                              : 0;
  return {static_cast<double>(num), static_cast<double>(second),
          static_cast<double>(approximation), static_cast<double>(err),
          static_cast<double>(last)};
}

// What every row of one report shares.
struct rowform {
  const char *value; // the user's value, converted once
  const char *sep;
  bool prod;
};

// "%g%s%g%s%g%s%.6g%s%+.6f%s%.6g\n"
char *columnrow(char *p, const rowform &f, const shown &r) {
  p = fmtstr(fmtstr(p, f.value), f.sep);
  p = fmtstr(fmtg(p, r.num, 6), f.sep);
  p = fmtstr(fmtg(p, r.second, 6), f.sep);
  p = fmtstr(fmtg(p, r.approx, 6), f.sep);
  p = fmtstr(fmtfplus(p, r.err, 6), f.sep);
  p = fmtg(p, r.last, 6);
  *p++ = '\n';
  return p;
}

// "%g : %3.3g / %3.3g = %.5g%s(%+.4f %%) // %.5g\n", or " * " for a product
char *plainrow(char *p, const rowform &f, const shown &r) {
  p = fmtstr(fmtstr(p, f.value), " : ");
  p = fmt3g(p, r.num);
  p = fmtstr(p, f.prod ? " * " : " / ");
  p = fmt3g(p, r.second);
  p = fmtstr(p, " = ");
  p = fmtstr(fmtg(p, r.approx, 5), f.sep);
  *p++ = '(';
  p = fmtstr(fmtfplus(p, r.err, 4), " %) // ");
  p = fmtg(p, r.last, 5);
  *p++ = '\n';
  return p;
}

void header(FILE *out, const eseries *t, double tolerance, const char *sep,
            bool columns) {
  const bool prod = (optflags & OPT_PROD) != 0;
  if (optflags & OPT_VERSION)
    fprintf(out, "# %s %s %s\n# ", progname, progrevision, progcopyright);
  else
    fprintf(out, "# %s ", progname);
  fprintf(out, "%s approximation by %s values (within %.3g %% of errors)\n",
          prod ? "Product" : "Fractional", t->word, tolerance * 100);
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
}

} // namespace

void report(FILE *out, const eseries *t, const epair *rec, int rowlimit,
            decade d, double value) {
  const double tolerance =
      std::pow(10.0, ((optflags & OPT_ALL) ? 0.4 : 0.3) / t->count) - 1;
  const char *sep = (optflags & OPT_CSV) ? "," : "\t";
  const bool columns = (optflags & (OPT_CSV | OPT_TAB)) != 0;
  header(out, t, tolerance, sep, columns);

  char valuetext[NUMFMT_ROOM];
  *fmtg(valuetext, value, 6) = '\0';
  const rowform form{valuetext, sep, (optflags & OPT_PROD) != 0};
  char line[8 * NUMFMT_ROOM]; // more than any one row needs
  for (int r = 0; r < rowlimit && std::fabs(rec[r].relerr) < tolerance; ++r) {
    const shown s = display(rec[r], d.scale, form.prod);
    const char *end =
        columns ? columnrow(line, form, s) : plainrow(line, form, s);
    fwrite(line, 1, static_cast<size_t>(end - line), out);
  }
}
