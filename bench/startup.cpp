// Start-up and idle cost, measured on child processes of this program (a display is needed; under
// CI use Xvfb):
//   - engine start-up: process start to the first presented frame of a window showing one sprite,
//     and of the bench zoo (placeholder art);
//   - real zoo start-up: the same for the real game with a full zoo (the gameplay scene with every
//     zone and world open, 16 animals in each of the 15 worlds, the baked art), in a window;
//   - game start-up: process start to the first frame of the real game, headless (content checked
//     and read, the record made or read, the gameplay scene built and started), with its peak
//     memory, on a first play and on the full zoo's record;
//   - splash start-up: the same through the splash and the loading scene (the real path);
//   - bare start-up: a plain SDL2 program that opens a window and draws one texture;
//   - idle: % of one core used by the bench zoo's window and by the real full zoo's window
//     standing for 10 s with no input; the real zoo's also with its pixels left undrawn after the
//     first frame (the game's own share, as when a graphics chip draws the frame).
// Run as `bench_startup`; the children are `bench_startup --child MODE [DATA_DIR]`. The full zoo's
// record is made once per run, in this process, before the first child that needs it;
// `bench_startup --make-zoo` makes one, keeps it and prints its folder.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/real_floor_zoo.h"
#include "bench/startup_zoo_scene.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/render/PlaceholderSprites.h"
#include "engine/render/SceneSetup.h"
#include "engine/render/SpriteAtlas.h"
#include "game/GameplayScene.h"
#include "game/screens/SplashScene.h"

extern char** environ;

namespace zoomix::bench {
namespace {

std::string g_self;  // path of this program, for the children

// The child tells the parent it presented its first frame by writing one line to stdout.
// It adds its CPU seconds so far, so the idle figure can leave start-up out.
void ReportPresented() {
  rusage self{};
  getrusage(RUSAGE_SELF, &self);
  const double cpu = self.ru_utime.tv_sec + self.ru_utime.tv_usec / 1e6 + self.ru_stime.tv_sec + self.ru_stime.tv_usec / 1e6;
  std::printf("presented %.6f\n", cpu);
  std::fflush(stdout);
}

// With a data folder the zoo is the real game on that folder's record, checked first as the game
// checks its start content.
int ChildEngine(bool zoo, double idleSeconds, const std::string& realZooDir = "", bool drawAfterFirst = true) {
  AppOptions o;
  o.vsync = false;
  if (idleSeconds > 0) o.seconds = idleSeconds;
  if (!realZooDir.empty()) {
    Log::SetEcho(false);  // stdout carries the "presented" line only
    UseRealFloorZoo(realZooDir);
    UseGameFolders(realZooDir);
    CheckStartContent();
  }
  return Application::Run(o, [zoo, idleSeconds, drawAfterFirst] {
    SceneManager::RegisterScene(kZooSceneBuildIndex, "Bench", [zoo, idleSeconds, drawAfterFirst](Scene& scene) {
      if (zoo) {
        ZooSceneBuilder()(scene, ZooSceneOptions{300, 300, 200, false});
      } else {
        SceneSetup::CreateMainCamera(10.0f);
        SceneSetup::CreateSprite("one", PlaceholderSprites::Circle("one", 2.0f, Color(1, 0.8f, 0.2f)), Vector3());
      }
      // The frame after the first one starts once the first frame was presented.
      const bool quitAfterFirst = idleSeconds <= 0;
      Engine::AddFrameCallback(FramePhase::BeforeUpdate, [frames = 0, quitAfterFirst, drawAfterFirst]() mutable {
        if (++frames != 2) return;
        ReportPresented();
        if (quitAfterFirst) Engine::RequestQuit();
        if (!drawAfterFirst) RenderPipeline::SetDrawingEnabled(false);
      });
    });
    SceneManager::LoadScene(kZooSceneBuildIndex);
  });
}

// The real game as `zoomix --headless --skip-splash` starts it, in a fresh data folder (a first
// play), or on the record of `zooDir` (kept afterwards).
int ChildGame(const std::string& zooDir = "") {
  char fresh[] = "/tmp/zoomix-bench-XXXXXX";
  if (zooDir.empty() && !mkdtemp(fresh)) return 1;
  const std::string dir = zooDir.empty() ? std::string(fresh) : zooDir;
  Log::SetEcho(false);  // stdout carries the "presented" line only
  Paths::SetDataDir(dir);
  Paths::SetContentDir(ZOOMIX_CONTENT_DIR);
  CheckStartContent();
  AppOptions o;
  o.headless = true;
  const int rc = Application::Run(o, [] {
    Sprites::LoadAllAtlases();
    RegisterGameplayScene();
    SceneManager::LoadScene(kGameplaySceneBuildIndex);
    Engine::AddFrameCallback(FramePhase::BeforeUpdate, [frames = 0]() mutable {
      if (++frames != 2) return;
      ReportPresented();
      Engine::RequestQuit();
    });
  });
  if (zooDir.empty()) std::filesystem::remove_all(dir);
  return rc;
}

// The real path of `zoomix --headless`: the splash animation plays out, the loading scene loads
// every atlas, one a frame, then the gameplay scene is built (tables read, the first-play record
// written, as the "game" child does); reported at the gameplay scene's second frame, its first
// playable one. The intro story is left out (it waits for the player's taps).
int ChildSplash() {
  char dir[] = "/tmp/zoomix-bench-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  Log::SetEcho(false);
  Paths::SetDataDir(dir);
  Paths::SetContentDir(ZOOMIX_CONTENT_DIR);
  CheckStartContent();
  AppOptions o;
  o.headless = true;
  SplashScene::SetSkipIntro(true);
  const int rc = Application::Run(o, [] {
    LoadFirstScene(false);
    Engine::AddFrameCallback(FramePhase::BeforeUpdate, [frames = 0]() mutable {
      if (!SceneManager::GetSceneByBuildIndex(kGameplaySceneBuildIndex)) return;
      if (++frames != 2) return;
      ReportPresented();
      Engine::RequestQuit();
    });
  });
  std::filesystem::remove_all(dir);
  return rc;
}

int ChildBare() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  // Like the engine, no figure from an invisible fallback driver.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy") return 1;
  SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
  if (!w) return 1;
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  if (!r) return 1;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 200, 50, 255));
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_RenderClear(r);
  SDL_RenderCopy(r, t, nullptr, nullptr);
  SDL_RenderPresent(r);
  ReportPresented();
  SDL_DestroyTexture(t);
  SDL_FreeSurface(s);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}

struct ChildResult {
  bool ok = false;
  double secondsToPresent = 0;  // spawn to the "presented" line
  double cpuSeconds = 0;        // user + system time of the child
  double wallSeconds = 0;       // spawn to exit
  double cpuAtPresent = 0;      // the child's CPU seconds when it presented
  double peakMegabytes = 0;     // the child's peak resident memory
};

ChildResult RunChild(const char* mode, const std::string& dataDir = "") {
  ChildResult result;
  int out[2] = {-1, -1};
  if (pipe(out) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string self = g_self;
  char childFlag[] = "--child";
  std::string modeArg = mode;
  std::string dirArg = dataDir;
  char* argv[] = {self.data(), childFlag, modeArg.data(), dataDir.empty() ? nullptr : dirArg.data(), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    return result;
  }
  char buf[64] = {};
  const ssize_t n = read(out[0], buf, sizeof(buf) - 1);
  const auto presented = std::chrono::steady_clock::now();
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  result.secondsToPresent = std::chrono::duration<double>(presented - start).count();
  result.wallSeconds = std::chrono::duration<double>(end - start).count();
  result.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                      usage.ru_stime.tv_usec / 1e6;
  result.peakMegabytes = usage.ru_maxrss / 1024.0;
  const bool sawLine = n > 0 && std::strstr(buf, "presented") != nullptr;
  if (sawLine) std::sscanf(buf, "presented %lf", &result.cpuAtPresent);
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && sawLine;
  return result;
}

// The full zoo's data folder, made on first use and removed when the program ends.
const std::string& FullZooDir(std::string* error) {
  static std::string dir;
  static bool tried = false;
  if (!tried) {
    tried = true;
    dir = PrepareFullZooDataDir(error);
    if (!dir.empty()) std::atexit([] { std::filesystem::remove_all(FullZooDir(nullptr)); });
  }
  return dir;
}

// The data folder a mode runs on: the full zoo's for the real-zoo modes, none for the others.
bool DataDirFor(benchmark::State& state, const char* mode, std::string* dir) {
  if (std::strncmp(mode, "real", 4) != 0) return true;
  std::string error;
  *dir = FullZooDir(&error);
  if (dir->empty()) state.SkipWithError(("the full zoo could not be made: " + error).c_str());
  return !dir->empty();
}

void StartupBenchmark(benchmark::State& state, const char* mode) {
  std::string dir;
  if (!DataDirFor(state, mode, &dir)) return;
  for (auto _ : state) {
    const ChildResult r = RunChild(mode, dir);
    if (!r.ok) {
      state.SkipWithError("child failed: is a display available (DISPLAY, or run under xvfb-run)?");
      return;
    }
    state.SetIterationTime(r.secondsToPresent);
    state.counters["peak_MB"] = r.peakMegabytes;
  }
}

void BM_StartupEngineOneSprite(benchmark::State& state) { StartupBenchmark(state, "engine"); }
void BM_StartupEngineZoo(benchmark::State& state) { StartupBenchmark(state, "zoo"); }
void BM_StartupBareSdl(benchmark::State& state) { StartupBenchmark(state, "bare"); }
void BM_StartupGameHeadless(benchmark::State& state) { StartupBenchmark(state, "game"); }
void BM_StartupSplashToGameplayHeadless(benchmark::State& state) { StartupBenchmark(state, "splash"); }
void BM_StartupRealZoo(benchmark::State& state) { StartupBenchmark(state, "realzoo"); }
void BM_StartupGameHeadlessFullZoo(benchmark::State& state) { StartupBenchmark(state, "realgame"); }

void IdleBenchmark(benchmark::State& state, const char* mode) {
  std::string dir;
  if (!DataDirFor(state, mode, &dir)) return;
  for (auto _ : state) {
    const ChildResult r = RunChild(mode, dir);
    if (!r.ok) {
      state.SkipWithError("child failed: is a display available (DISPLAY, or run under xvfb-run)?");
      return;
    }
    state.SetIterationTime(r.wallSeconds);
    // After the first frame: the window standing still. Whole life: start-up included.
    const double idleWall = r.wallSeconds - r.secondsToPresent;
    state.counters["idle_core%"] = idleWall > 0 ? 100.0 * (r.cpuSeconds - r.cpuAtPresent) / idleWall : 0.0;
    state.counters["life_core%"] = 100.0 * r.cpuSeconds / r.wallSeconds;
  }
}

void BM_IdleCpu10s(benchmark::State& state) { IdleBenchmark(state, "idle"); }
void BM_IdleCpu10sRealZoo(benchmark::State& state) { IdleBenchmark(state, "realidle"); }
void BM_IdleCpu10sRealZooNoPixels(benchmark::State& state) { IdleBenchmark(state, "realidlenopixels"); }

BENCHMARK(BM_StartupBareSdl)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupEngineOneSprite)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupEngineZoo)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupGameHeadless)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupSplashToGameplayHeadless)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupRealZoo)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupGameHeadlessFullZoo)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleCpu10s)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleCpu10sRealZoo)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleCpu10sRealZooNoPixels)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zoomix::bench

int main(int argc, char** argv) {
  zoomix::bench::g_self = argv[0];
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
    const std::string mode = argv[2];
    const std::string dir = argc >= 4 ? argv[3] : "";
    if (mode == "bare") return zoomix::bench::ChildBare();
    if (mode == "engine") return zoomix::bench::ChildEngine(false, 0);
    if (mode == "zoo") return zoomix::bench::ChildEngine(true, 0);
    if (mode == "game") return zoomix::bench::ChildGame();
    if (mode == "splash") return zoomix::bench::ChildSplash();
    if (mode == "idle") return zoomix::bench::ChildEngine(true, 10.0);
    if (mode == "realzoo" && !dir.empty()) return zoomix::bench::ChildEngine(true, 0, dir);
    if (mode == "realidle" && !dir.empty()) return zoomix::bench::ChildEngine(true, 10.0, dir);
    if (mode == "realidlenopixels" && !dir.empty()) return zoomix::bench::ChildEngine(true, 10.0, dir, false);
    if (mode == "realgame" && !dir.empty()) return zoomix::bench::ChildGame(dir);
    return 2;
  }
  // Makes the full zoo's data folder and keeps it, for a look in the game itself:
  //   zoomix --data-dir "$(bench_startup --make-zoo)" --skip-splash --skip-tutorial
  if (argc >= 2 && std::strcmp(argv[1], "--make-zoo") == 0) {
    std::string error;
    const std::string dir = zoomix::bench::PrepareFullZooDataDir(&error);
    if (dir.empty()) {
      std::fprintf(stderr, "bench_startup: %s\n", error.c_str());
      return 1;
    }
    std::printf("%s\n", dir.c_str());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
