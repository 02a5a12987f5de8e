// CountSolutions beside the plain search, one square at a time, for each
// board size; after the table of times it prints the ratio of their best
// times per size (best of --benchmark_repetitions).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "board.h"
#include "plain_search.h"

namespace {

void BM_CountSolutions(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  FreeBoard();
  for (auto _ : state) {
    CountSolutions(n);
    benchmark::DoNotOptimize(SolutionCount);
  }
  state.counters["solutions"] = static_cast<double>(SolutionCount);
}

void BM_PlainSearch(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  FreeBoard();
  int64_t count = 0;
  for (auto _ : state) {
    count = PlainSearch(n, [] {});
    benchmark::DoNotOptimize(count);
  }
  state.counters["solutions"] = static_cast<double>(count);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : {8, 10, 12, 13, 14}) b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_CountSolutions)->Apply(Sizes);
BENCHMARK(BM_PlainSearch)->Apply(Sizes);

/// The console table, and each benchmark's best time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      const double seconds =
          run.real_accumulated_time / static_cast<double>(run.iterations);
      const auto [best, added] =
          seconds_.try_emplace(run.benchmark_name(), seconds);
      if (!added) best->second = std::min(best->second, seconds);
    }
  }

  /// CountSolutions's best time over the plain search's, for each size.
  void PrintRatios() const {
    for (int n = 2; n <= MaxBoard; ++n) {
      const double engine = Seconds("BM_CountSolutions", n);
      const double plain = Seconds("BM_PlainSearch", n);
      if (engine > 0 && plain > 0)
        std::printf("N = %2d: CountSolutions / plain search = %.3f\n", n,
                    engine / plain);
    }
  }

 private:
  /// The best time per iteration of family/n, or 0 if it did not run.
  double Seconds(const char* family, int n) const {
    const auto run = seconds_.find(
        std::string(family).append("/").append(std::to_string(n)));
    return run == seconds_.end() ? 0 : run->second;
  }

  std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
}
