// The core without process start-up: the search and sort for each table
// and mode, and the largest report formatted and handed to a sink that
// keeps nothing.
#include "approx/approx.h"
#include "approx/search.h"
#include "report/output.h"
#include "report/report.h"
#include "series/series.h"
#include "valfit.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Takes every byte as the descriptor would, and keeps none.
long discard(const char *p, size_t n) {
  benchmark::DoNotOptimize(p);
  return static_cast<long>(n);
}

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
  setsink(discard);
  for (auto _ : state)
    report(r, rec);
  setsink(nullptr);
  optflags = 0;
}

void wholerun(benchmark::State &state) {
  // Search, sort and report together, as one run does them.
  optflags = OPT_MIX | OPT_ALL | OPT_CSV;
  setsink(discard);
  double value = 3.1623;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    approx(value);
  }
  setsink(nullptr);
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
