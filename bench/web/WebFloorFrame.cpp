// The full-zoo frame benchmark of bench_floor_frame, in the browser (`make bench-web`): the same
// scene (bench/full_floor.h) timed frame by frame with the browser's clock, engine CPU only and with
// SDL's software renderer drawing the pixels. Google Benchmark is not built for the browser, so the
// loop is this file's own: a warm-up, then frames for at least two seconds; each figure is one line
// on the page's console ("bench: ..."), and "bench: done" ends the run.
#include <emscripten.h>

#include <cstdio>

#include "bench/full_floor.h"

namespace {

void Measure(const char* name, bool discard) {
  using namespace zoomix::bench;
  FullFloor floor(discard);
  for (int i = 0; i < 30; ++i) floor.Frame();
  const double start = emscripten_get_now();
  int frames = 0;
  while (emscripten_get_now() - start < 2000.0 || frames < 60) {
    floor.Frame();
    ++frames;
  }
  const double perFrame = (emscripten_get_now() - start) / frames;
  const zoomix::SpawnManager* spawns = zoomix::SpawnManager::Instance();
  std::printf("bench: %s %.3f ms per frame (%d frames, %zu animals)\n", name, perFrame, frames,
              spawns ? spawns->ActiveAnimals().size() : std::size_t{0});
}

}  // namespace

int main() {
  Measure("BM_RealFloorFullZooEngineOnly", true);
  Measure("BM_RealFloorFullZoo", false);
  std::printf("bench: done\n");
  return 0;
}
