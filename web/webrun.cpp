// The browser page's way into the core: a run, the same as the command
// line's, its exit status returned to the page's script instead of ending
// the process, as the page runs one after another in the same process;
// and what the page asks of the core beside the runs.
#include "approx/approx.h"
#include "cli/cli.h"
#include "design/request.h"
#include "output/output.h"
#include "report/report.h"
#include "valfit.h"

#include <emscripten/emscripten.h>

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
