// The search beside the plain search, one square at a time: whole searches
// by CountSolutions of the smaller boards, and of wider ones whose tables
// all eight symmetries preserve (Symmetric) or the mirror alone
// (TwelveColumns), and the first finds of wider ones by SearchPlacements, where
// both stop at the same find; through the engine
// this processor gets (Engine) and through the portable one (Portable). After
// the table of times it prints, for each case, the ratio of their best times to
// the plain search's (best of --benchmark_repetitions).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "board.h"
#include "free_diagonals.h"
#include "images.h"
#include "plain_search.h"

namespace {

/// Thrown to end a search at its last wanted find.
struct Enough {};

/// The engine that Tavrin itself chooses on this processor.
const Engine kShipped = ProcessorsEngine();

/// Sets the tables of board n for a case.
using SetTables = void (*)(int32_t n);

/// All free, as Tavrin counts.
void FreeTables(int32_t /*n*/) { FreeBoard(); }

/// Whole searches of board range(0) through CountSolutions and `engine`,
/// on the tables as `set_tables(n)` leaves them.
void WholeSearch(benchmark::State& state, Engine engine,
                 SetTables set_tables = FreeTables) {
  const auto n = static_cast<int32_t>(state.range(0));
  set_tables(n);
  UseEngine(engine);
  for (auto _ : state) {
    CountSolutions(n);
    benchmark::DoNotOptimize(SolutionCount);
  }
  state.counters["solutions"] = static_cast<double>(SolutionCount);
  // The work, untimed: the squares the same count takes, which
  // tools/check-squares holds to the figures in bench/squares.txt.
  state.counters["squares"] =
      static_cast<double>(CountTakingSquares(engine, n));
  FreeBoard();
}

void BM_Engine_Whole(benchmark::State& state) { WholeSearch(state, kShipped); }

void BM_Portable_Whole(benchmark::State& state) {
  WholeSearch(state, Engine::kPortable);
}

/// The same through the plain search.
void PlainWholeSearch(benchmark::State& state,
                      SetTables set_tables = FreeTables) {
  const auto n = static_cast<int32_t>(state.range(0));
  set_tables(n);
  int64_t count = 0;
  for (auto _ : state) {
    count = reference::PlainSearch(n, [] {});
    benchmark::DoNotOptimize(count);
  }
  state.counters["solutions"] = static_cast<double>(count);
  FreeBoard();
}

void BM_Plain_Whole(benchmark::State& state) { PlainWholeSearch(state); }

/// Tables of board n that every symmetry preserves: the diagonals of a
/// placement that the quarter rotation preserves, and so of its images.
void FreeTheDiagonalsOfASymmetricPlacement(int32_t n) {
  reference::FreeOnlyTheDiagonalsOf(
      reference::ImagesOf(reference::QuarterRotationPlacement(n)));
}

void BM_Engine_Symmetric(benchmark::State& state) {
  WholeSearch(state, kShipped, FreeTheDiagonalsOfASymmetricPlacement);
}

void BM_Portable_Symmetric(benchmark::State& state) {
  WholeSearch(state, Engine::kPortable, FreeTheDiagonalsOfASymmetricPlacement);
}

void BM_Plain_Symmetric(benchmark::State& state) {
  PlainWholeSearch(state, FreeTheDiagonalsOfASymmetricPlacement);
}

/// Tables of board n that the mirror preserves, with columns 1..6 and
/// n - 5..n free alone: no placement, but a search of the first twelve
/// rows, as wide as the board.
void FreeTwelveColumns(int32_t n) {
  FreeBoard();
  std::fill(ColumnFree + 7, ColumnFree + n - 5, 0);
}

void BM_Engine_TwelveColumns(benchmark::State& state) {
  WholeSearch(state, kShipped, FreeTwelveColumns);
}

void BM_Portable_TwelveColumns(benchmark::State& state) {
  WholeSearch(state, Engine::kPortable, FreeTwelveColumns);
}

void BM_Plain_TwelveColumns(benchmark::State& state) {
  PlainWholeSearch(state, FreeTwelveColumns);
}

/// The first range(1) finds of board range(0), through `search`.
template <typename Search>
void FirstFinds(benchmark::State& state, Search search) {
  const auto n = static_cast<int32_t>(state.range(0));
  const int64_t wanted = state.range(1);
  FreeBoard();
  for (auto _ : state) {
    int64_t finds = 0;
    auto until_wanted = [&] {
      if (++finds == wanted) throw Enough{};
    };
    try {
      search(n, until_wanted);
    } catch (const Enough&) {
    }
    FreeBoard();  // A search cut short leaves its marks.
    benchmark::DoNotOptimize(finds);
  }
}

void BM_Engine_Prefix(benchmark::State& state) {
  FirstFinds(state, [](int32_t n, auto& found) {
    SearchPlacements(kShipped, n, FoundHook(found));
  });
}

void BM_Portable_Prefix(benchmark::State& state) {
  FirstFinds(state, [](int32_t n, auto& found) {
    SearchPlacements(Engine::kPortable, n, FoundHook(found));
  });
}

void BM_Plain_Prefix(benchmark::State& state) {
  FirstFinds(state, [](int32_t n, const auto& found) {
    reference::PlainSearch(n, found);
  });
}

void Whole(benchmark::internal::Benchmark* b) {
  for (int n : {8, 10, 12, 13, 14, 15, 16}) b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}

/// Wider boards, as far as the plain search reaches their finds quickly.
void Prefixes(benchmark::internal::Benchmark* b) {
  b->Args({17, 100000})->Args({20, 100000})->Args({24, 10000});
  b->Args({29, 1000});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Engine_Whole)->Apply(Whole);
BENCHMARK(BM_Portable_Whole)->Apply(Whole);
BENCHMARK(BM_Plain_Whole)->Apply(Whole);

/// Boards of 17 to 32 columns whose whole count by every symmetry ends in
/// about 0.1 s (wider ones take seconds from 28 columns on).
void Symmetric(benchmark::internal::Benchmark* b) {
  b->Arg(24)->Arg(25)->Unit(benchmark::kMillisecond);
}

/// Boards of 33 columns or more.
void TwelveColumns(benchmark::internal::Benchmark* b) {
  b->Arg(40)->Arg(63)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Engine_Symmetric)->Apply(Symmetric);
BENCHMARK(BM_Portable_Symmetric)->Apply(Symmetric);
BENCHMARK(BM_Plain_Symmetric)->Apply(Symmetric);
BENCHMARK(BM_Engine_TwelveColumns)->Apply(TwelveColumns);
BENCHMARK(BM_Portable_TwelveColumns)->Apply(TwelveColumns);
BENCHMARK(BM_Plain_TwelveColumns)->Apply(TwelveColumns);
/// Wider boards, whose first finds the plain search takes too long to
/// reach: the engine alone, to compare its versions.
void WidePrefixes(benchmark::internal::Benchmark* b) {
  b->Args({32, 100})->Args({33, 1})->Args({35, 1});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Engine_Prefix)->Apply(Prefixes)->Apply(WidePrefixes);
BENCHMARK(BM_Portable_Prefix)->Apply(Prefixes);
BENCHMARK(BM_Plain_Prefix)->Apply(Prefixes);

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

  /// Each engine's best time over the plain search's, for each case that
  /// both ran.
  void PrintRatios() const {
    for (const std::string engine : {"Engine", "Portable"}) {
      const std::string prefix = "BM_" + engine + "_";
      for (const auto& [name, seconds] : seconds_) {
        if (!name.starts_with(prefix)) continue;
        const std::string bench_case = name.substr(prefix.size());
        const auto plain = seconds_.find("BM_Plain_" + bench_case);
        if (plain == seconds_.end()) continue;
        std::printf("%s: %s / plain search = %.3f\n", bench_case.c_str(),
                    engine.c_str(), seconds / plain->second);
      }
    }
  }

 private:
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
