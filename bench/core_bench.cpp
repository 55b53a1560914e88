// The core without process start-up: the search and sort for each table
// and mode, and the largest report formatted and handed to a sink that
// keeps nothing.
#include "approx/approx.h"
#include "approx/search.h"
#include "output/output.h"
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
  const auto options = static_cast<unsigned>(state.range(0));
  char label[48];
  snprintf(label, sizeof label, "%s %s%s", eselect(options)->word,
           (options & OPT_PROD) ? "product" : "ratio",
           (options & OPT_ALL) ? " -all" : "");
  state.SetLabel(label);
  epair rec[EPAIRS];
  double value = 3.1623;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    search(plan(options, value), rec);
    benchmark::DoNotOptimize(rec);
    benchmark::ClobberMemory();
  }
}

void largestreport(benchmark::State &state) {
  epair rec[EPAIRS];
  const reportplan r = plan(OPT_MIX | OPT_ALL | OPT_CSV, 3.1623);
  search(r, rec);
  setsink(discard);
  for (auto _ : state)
    report(r, rec);
  setsink(nullptr);
}

void wholerun(benchmark::State &state) {
  // Plan, search, sort and report together, as one run does them.
  setsink(discard);
  double value = 3.1623;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    approx(plan(OPT_MIX | OPT_ALL | OPT_CSV, value));
  }
  setsink(nullptr);
}

void modes(benchmark::internal::Benchmark *b) {
  for (long table : {0L, long{OPT_E96}, long{OPT_MIX}})
    for (long mode : {0L, long{OPT_PROD}})
      for (long all : {0L, long{OPT_ALL}})
        b->Arg(table | mode | all);
  b->ArgName("options");
}

} // namespace

BENCHMARK(searchsort)->Apply(modes);
BENCHMARK(largestreport);
BENCHMARK(wholerun);
BENCHMARK_MAIN();
