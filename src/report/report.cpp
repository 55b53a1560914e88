// The report: header, column line and the accepted rows, best first.
#include "valfit.h"

#include "numfmt.h"
#include "xreal.h"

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
  const xreal a = tox(e.a);
  const xreal b = tox(e.b);
  const xreal s = tox(scale);
  const bool below = scale < 1;
  const xreal num = below ? a : a * s;
  xreal second{};
  xreal approximation{};
  xreal last{};
  if (prod) {
    second = below ? b * s : b;
    approximation = a * s * b;
    last = xsqrt(num * second);
  } else {
    second = below ? b / s : b;
    approximation = a * s / b;
    last = tox(1) / (tox(1) / num + tox(1) / second);
  }
  const double err =
      std::fabs(e.relerr) >= zeroerr ? todouble(tox(e.relerr) * tox(100)) : 0;
  return {todouble(num), todouble(second), todouble(approximation), err,
          todouble(last)};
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
  const double tolerance = t->window[(optflags & OPT_ALL) ? 1 : 0];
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
  noteout(out);
}
