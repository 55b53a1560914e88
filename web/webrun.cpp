// The browser page's way into the core: a run, the same as the command
// line's, its exit status returned to the page's script instead of ending
// the process, as the page runs one after another in the same process;
// and what the page asks of the core beside the runs.
#include "approx/approx.h"
#include "cli/cli.h"
#include "design/request.h"
#include "design/stock.h"
#include "output/output.h"
#include "report/report.h"
#include "valfit.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" EMSCRIPTEN_KEEPALIVE int webrun(int argc, char **argv) {
  return closeout(valfit(argc, argv));
}

namespace {
// The last run's report as data.
reportrows rows;
bool made = false;
void keeprows(const reportplan &plan, const epair *rec) {
  reportdata(plan, rec, rows);
  made = true;
}
} // namespace

// What a run hands back beside its output, for the page to read: a JSON
// object of what it is (about), and where the rows' figures and texts
// are, each text ended by a tab. Null pointers where the run gave none.
struct webdata {
  const char *about;
  const double *figure;
  const char *text;
  int textlength;
};

// A run, the same as webrun's, that also hands back the report it made
// as data (reportdata) in *data. Returns the exit status. Another search
// of the page hands its rows back the same way.
extern "C" EMSCRIPTEN_KEEPALIVE int webrows(int argc, char **argv,
                                            webdata *data) {
  made = false;
  const int status = closeout(valfit(argc, argv, keeprows));
  *data = made ? webdata{rows.about, rows.figure, rows.text, rows.textlength}
               : webdata{nullptr, nullptr, nullptr, 0};
  return status;
}

// How the command line reads a value word: the number, and the bytes of
// the word it read, from span[0] up to span[1]. Returns 1 where the word
// was read as a whole number, 0 where as a decimal one.
extern "C" EMSCRIPTEN_KEEPALIVE int webread(const char *word, double *number,
                                            int *span) {
  const valueread r = readvalue(word);
  *number = r.number;
  span[0] = static_cast<int>(r.begin - word);
  span[1] = static_cast<int>(r.end - word);
  return r.whole ? 1 : 0;
}

// The report these words ask for, as a run plans it: its error window in
// percent in *window; returns 1 for a product, 0 for a ratio, and -1
// where the words give no report. Nothing is printed but a -debug trace.
extern "C" EMSCRIPTEN_KEEPALIVE int webplan(int argc, char **argv,
                                            double *window) {
  g_optflags = 0;
  double value = 0.0;
  if (argc <= 1 || parseargs(argc, argv, &value) != MSG_DONE)
    return -1;
  const reportplan p = plan(g_optflags, value);
  *window = p.window * 100;
  return p.prod ? 1 : 0;
}

namespace {
// A text as where its bytes lie and how many.
void flattext(std::vector<double> *out, const std::string &s) {
  out->push_back(
      static_cast<double>(reinterpret_cast<std::uintptr_t>(s.data())));
  out->push_back(static_cast<double>(s.size()));
}
} // namespace

// A stock's text or file of n bytes as the core reads it (design/stock.h),
// as numbers: its code, the counts of values and faults, the header's
// line (0 for none), column and separator, the header's name; then each
// value's milliohms and line, each fault's line and why, each with its
// text. A text is where its bytes lie and how many. webstockname gives
// the names of the codes. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const double *webstock(const char *bytes,
                                                       int n) {
  // The last stock read, whose texts the page reads where they lie.
  static stocklist stock;
  static std::vector<double> stockflat;
  stock = readstock(std::string_view(bytes, static_cast<std::size_t>(n)));
  stockflat.assign(
      {static_cast<double>(stock.code),
       static_cast<double>(stock.values.size()),
       static_cast<double>(stock.faults.size()),
       static_cast<double>(stock.header), static_cast<double>(stock.column),
       static_cast<double>(static_cast<unsigned char>(stock.sep))});
  flattext(&stockflat, stock.name);
  for (const stockvalue &v : stock.values) {
    stockflat.push_back(static_cast<double>(v.value));
    stockflat.push_back(v.line);
    flattext(&stockflat, v.text);
  }
  for (const stockfault &f : stock.faults) {
    stockflat.push_back(f.line);
    stockflat.push_back(f.why);
    flattext(&stockflat, f.text);
  }
  return stockflat.data();
}

// The short name of a stock's code (kind 0) or of why a part is not a
// value (kind 1), or null past the last.
extern "C" EMSCRIPTEN_KEEPALIVE const char *webstockname(int kind, int index) {
  if (kind == 0)
    return index >= 0 && index < STOCK_CODES ? stockcodename(index) : nullptr;
  return index >= 0 && index < STOCKWHY_COUNT ? stockwhyname(index) : nullptr;
}

// The design search (src/design/request.h): the request's words in, the
// result's numbers out, room of them at most; returns how many it takes,
// or -1 - the offset of a word not read. webdesignname gives the words
// for the numbers.
extern "C" EMSCRIPTEN_KEEPALIVE int webdesign(const char *words, double *out,
                                              int room) {
  designrequest r{};
  designlists lists;
  const int bad = designread(words, &r, &lists);
  if (bad >= 0)
    return -1 - bad;
  return designflat(design(r), out, room);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char *webdesignname(int kind, int index) {
  return designname(kind, index);
}
