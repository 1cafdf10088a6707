// Frame cost of the real game with a full zoo (bench/full_floor.h): engine CPU per frame (drawing
// into a device that discards the pixels) and with SDL's software renderer drawing them, headless.
// One core, release build; the baked art when the build has it.
#include <benchmark/benchmark.h>

#include "bench/full_floor.h"

namespace zoomix::bench {
namespace {

void Run(benchmark::State& state, bool discard) {
  FullFloor floor(discard);
  const SpawnManager* spawns = SpawnManager::Instance();
  state.counters["animals"] = spawns ? static_cast<double>(spawns->ActiveAnimals().size()) : 0.0;
  for (auto _ : state) floor.Frame();
}

void BM_RealFloorFullZoo(benchmark::State& state) { Run(state, false); }
void BM_RealFloorFullZooEngineOnly(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_RealFloorFullZoo)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RealFloorFullZooEngineOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace zoomix::bench

BENCHMARK_MAIN();
