// The core without process start-up: the search and sort for each table
// and mode, and the largest report formatted into a memory stream.
#include "approx/approx.h"
#include "approx/search.h"
#include "report/report.h"
#include "series/series.h"
#include "valfit.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void searchsort(benchmark::State &state) {
  optflags = static_cast<unsigned>(state.range(0));
  const eseries *t = eselect();
  char label[48];
  snprintf(label, sizeof label, "%s %s%s", t->word,
           (optflags & OPT_PROD) ? "product" : "ratio",
           (optflags & OPT_ALL) ? " -all" : "");
  state.SetLabel(label);
  epair rec[EPAIRS];
  double value = 3.1623;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    const decade d = reduce(value);
    search(t, d.l, rec);
    benchmark::DoNotOptimize(rec);
    benchmark::ClobberMemory();
  }
  optflags = 0;
}

void largestreport(benchmark::State &state) {
  optflags = OPT_MIX | OPT_ALL | OPT_CSV;
  const eseries *t = eselect();
  epair rec[EPAIRS];
  const reportplan r = plan(3.1623);
  search(t, r.place.l, rec);
  static char buf[1 << 16];
  FILE *out = fmemopen(buf, sizeof buf, "w");
  for (auto _ : state) {
    rewind(out);
    report(out, r, rec);
    fflush(out);
  }
  fclose(out);
  optflags = 0;
}

void wholerun(benchmark::State &state) {
  // Search, sort and report together, as one run does them.
  optflags = OPT_MIX | OPT_ALL | OPT_CSV;
  static char buf[1 << 16];
  FILE *out = fmemopen(buf, sizeof buf, "w");
  double value = 3.1623;
  for (auto _ : state) {
    rewind(out);
    benchmark::DoNotOptimize(value);
    approx(out, value);
    fflush(out);
  }
  fclose(out);
  optflags = 0;
}

void modes(benchmark::internal::Benchmark *b) {
  for (long table : {0L, long{OPT_E96}, long{OPT_MIX}})
    for (long mode : {0L, long{OPT_PROD}})
      for (long all : {0L, long{OPT_ALL}})
        b->Arg(table | mode | all);
  b->ArgName("optflags");
}

} // namespace

BENCHMARK(searchsort)->Apply(modes);
BENCHMARK(largestreport);
BENCHMARK(wholerun);
BENCHMARK_MAIN();
