// Frame cost of a full zoo with the headless software renderer: 300 walking animals with
// colliders re-sorted every frame, 300 coin labels and a UI of 200 elements; the same 300 animals
// alone; and those 300 sprites drawn by a bare SDL2 loop, for the ratio. One core, release build.
//
// `bench_frame --real-floor` runs the same benchmarks on the real game instead: the gameplay scene
// with the full zoo of bench/real_floor_zoo.h (the options of the bench zoo do not apply there).
// BM_BareSdlSameDraws replays one frame's draw calls of whichever zoo runs with plain SDL2 calls:
// the same sprites, the same places, no engine.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/discarding_device.h"
#include "bench/real_floor_zoo.h"
#include "bench/startup_zoo_scene.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"

namespace zoomix::bench {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// A blank engine with the zoo loaded, drawing into a headless software target (or discarding).
struct EngineZoo {
  std::unique_ptr<RenderDevice> device;
  explicit EngineZoo(const ZooSceneOptions& o, bool discard = false) {
    Log::SetEcho(false);
    Engine::Reset();
    SceneManager::Reset();
    Input::Reset();
    device = InstallBenchDevice(discard, kWidth, kHeight);
    SceneManager::RegisterScene(kZooSceneBuildIndex, "Zoo", [o](Scene& scene) { ZooSceneBuilder()(scene, o); });
    SceneManager::LoadScene(kZooSceneBuildIndex);
    // Starts, first uploads and text renders; the real floor's animals come out of their baskets.
    for (int i = 0; i < 120; ++i) Frame();
  }
  ~EngineZoo() {
    Engine::Reset();
    SceneManager::Reset();
    RenderDevice::SetCurrent(nullptr);
  }
  void Frame() {
    Engine::Frame(1.0f / 60.0f);
    if (RenderPipeline::drewLastFrame()) device->Present();
  }
};

void RunEngine(benchmark::State& state, const ZooSceneOptions& o, bool discard = false) {
  EngineZoo zoo(o, discard);
  for (auto _ : state) zoo.Frame();
}

void BM_FullZoo(benchmark::State& state) { RunEngine(state, ZooSceneOptions{300, 300, 200, true}); }
void BM_FullZooWorldOnly(benchmark::State& state) { RunEngine(state, ZooSceneOptions{300, 0, 0, true}); }
void BM_FullZooEngineOnly(benchmark::State& state) { RunEngine(state, ZooSceneOptions{300, 300, 200, true}, true); }
void BM_IdleZooFrame(benchmark::State& state) { RunEngine(state, ZooSceneOptions{300, 300, 200, false}); }

// The same 300 animal pictures, moved and drawn by hand with SDL2 only.
void BM_BareSdl300Sprites(benchmark::State& state) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  std::array<SDL_Texture*, 5> textures{};
  std::array<SpritePtr, 5> sprites{};
  for (int i = 0; i < 5; ++i) {
    sprites[static_cast<std::size_t>(i)] = PlaceholderSprites::Ellipse("bare" + std::to_string(i), 1.2f, 1.0f,
                                                                       Color(0.3f + 0.15f * i, 0.6f, 0.4f));
    textures[static_cast<std::size_t>(i)] = SDL_CreateTextureFromSurface(r, sprites[static_cast<std::size_t>(i)]->texture->surface());
    SDL_SetTextureBlendMode(textures[static_cast<std::size_t>(i)], SDL_BLENDMODE_BLEND);
  }
  SDL_Texture* ground = SDL_CreateTextureFromSurface(
      r, PlaceholderSprites::RoundedRect("bare_ground", 11, 14, 0.6f, Color(0.45f, 0.75f, 0.3f))->texture->surface());
  struct Animal {
    float x, y, phase;
  };
  std::vector<Animal> animals;
  for (int i = 0; i < 300; ++i)
    animals.push_back({-4.5f + 9.0f * ((i * 37) % 100) / 100.0f, -8.0f + 12.0f * ((i * 61) % 100) / 100.0f, 0.37f * i});
  const float ppu = kHeight / 20.0f;  // camera size 10
  float t = 0;
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    SDL_SetRenderDrawColor(r, 140, 204, 242, 255);
    SDL_RenderClear(r);
    const SDL_FRect g{kWidth / 2.0f - 5.5f * ppu, kHeight / 2.0f - (-2 + 7) * ppu, 11 * ppu, 14 * ppu};
    SDL_RenderCopyF(r, ground, nullptr, &g);
    for (std::size_t i = 0; i < animals.size(); ++i) {
      Animal& a = animals[i];
      const float dx = 1.5f * std::cos(t + a.phase) / 60.0f;
      a.x += dx;
      a.y += 0.3f * std::sin(1.3f * t + a.phase) / 60.0f;
      const SDL_FRect dst{kWidth / 2.0f + (a.x - 0.6f) * ppu, kHeight / 2.0f - (a.y + 1.0f) * ppu, 1.2f * ppu, 1.0f * ppu};
      if (dx > 0) {
        SDL_RenderCopyExF(r, textures[i % 5], nullptr, &dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
      } else {
        SDL_RenderCopyF(r, textures[i % 5], nullptr, &dst);
      }
    }
    SDL_RenderPresent(r);
  }
  for (SDL_Texture* tex : textures) SDL_DestroyTexture(tex);
  SDL_DestroyTexture(ground);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

// Takes a frame's draw calls as they reach the device, to replay them without the engine.
class RecordingDevice final : public RenderDevice {
 public:
  struct Draw {
    const Texture* texture = nullptr;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
  };
  RecordingDevice(int width, int height) : width_(width), height_(height) {}
  int outputWidth() const override { return width_; }
  int outputHeight() const override { return height_; }
  void Clear(Color) override { draws.clear(); }
  void DrawGeometry(const Texture* texture, const Vertex* v, int n, const int* idx, int ni) override {
    draws.push_back(Draw{texture, std::vector<Vertex>(v, v + n), std::vector<int>(idx, idx + ni)});
  }
  void Present() override {}
  SDL_Surface* ReadPixels() override { return nullptr; }
  std::vector<Draw> draws;

 protected:
  void ApplyClip(const PixelRect*) override {}

 private:
  int width_ = 0;
  int height_ = 0;
};

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The zoo's frame drawn by a bare SDL2 loop: one recorded frame of the engine's draw calls, each
// picture uploaded once, then every frame a clear, the same pictures at the same places (a blit for
// an axis-aligned quad, as an SDL2 program would draw a sprite; geometry otherwise) and a present.
void BM_BareSdlSameDraws(benchmark::State& state) {
  RecordingDevice recorder(kWidth, kHeight);
  std::vector<RecordingDevice::Draw> draws;
  {
    EngineZoo zoo(ZooSceneOptions{300, 300, 200, true});
    RenderDevice::SetCurrent(&recorder);
    RenderPipeline::RenderNow();
    draws = recorder.draws;
    RenderDevice::SetCurrent(zoo.device.get());
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    std::vector<SDL_Texture*> textures(draws.size(), nullptr);
    std::vector<std::pair<const Texture*, SDL_Texture*>> uploaded;
    for (std::size_t i = 0; i < draws.size(); ++i) {
      const Texture* t = draws[i].texture;
      if (!t) continue;
      auto found = std::find_if(uploaded.begin(), uploaded.end(), [t](const auto& u) { return u.first == t; });
      if (found == uploaded.end()) {
        SDL_Texture* native = t->surface() ? SDL_CreateTextureFromSurface(r, t->surface()) : nullptr;
        if (native) SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
        if (native) SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);  // as the engine draws
        uploaded.emplace_back(t, native);
        found = uploaded.end() - 1;
      }
      textures[i] = found->second;
    }
    std::vector<SDL_Vertex> sv;
    for (auto _ : state) {
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderClear(r);
      for (std::size_t i = 0; i < draws.size(); ++i) {
        const RecordingDevice::Draw& d = draws[i];
        const std::vector<Vertex>& v = d.vertices;
        const bool quad = v.size() == 4 && v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                          v[0].uv.y == v[1].uv.y && v[1].uv.x == v[2].uv.x;
        if (quad && !d.texture) {
          const float x0 = std::min(v[0].position.x, v[1].position.x), x1 = std::max(v[0].position.x, v[1].position.x);
          const float y0 = std::min(v[0].position.y, v[2].position.y), y1 = std::max(v[0].position.y, v[2].position.y);
          const SDL_FRect box{x0, y0, x1 - x0, y1 - y0};
          // Blended only when it lets something through, as an SDL2 program would fill.
          SDL_SetRenderDrawBlendMode(r, Byte(v[0].color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
          SDL_SetRenderDrawColor(r, Byte(v[0].color.r), Byte(v[0].color.g), Byte(v[0].color.b), Byte(v[0].color.a));
          SDL_RenderFillRectF(r, &box);
          continue;
        }
        if (quad && textures[i]) {
          const float x0 = std::min(v[0].position.x, v[1].position.x), x1 = std::max(v[0].position.x, v[1].position.x);
          const float y0 = std::min(v[0].position.y, v[2].position.y), y1 = std::max(v[0].position.y, v[2].position.y);
          const float tw = float(d.texture->width()), th = float(d.texture->height());
          const SDL_Rect src{int(std::min(v[0].uv.x, v[1].uv.x) * tw + 0.5f), int(std::min(v[0].uv.y, v[2].uv.y) * th + 0.5f),
                             int(std::abs(v[1].uv.x - v[0].uv.x) * tw + 0.5f), int(std::abs(v[2].uv.y - v[0].uv.y) * th + 0.5f)};
          const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
          SDL_SetTextureColorMod(textures[i], Byte(v[0].color.r), Byte(v[0].color.g), Byte(v[0].color.b));
          SDL_SetTextureAlphaMod(textures[i], Byte(v[0].color.a));
          const bool flip = (v[1].position.x - v[0].position.x) * (v[1].uv.x - v[0].uv.x) < 0;
          if (flip) {
            SDL_RenderCopyExF(r, textures[i], &src, &dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
          } else {
            SDL_RenderCopyF(r, textures[i], &src, &dst);
          }
          continue;
        }
        sv.clear();
        for (const Vertex& x : v)
          sv.push_back(SDL_Vertex{SDL_FPoint{x.position.x, x.position.y},
                                  SDL_Color{Byte(x.color.r), Byte(x.color.g), Byte(x.color.b), Byte(x.color.a)},
                                  SDL_FPoint{x.uv.x, x.uv.y}});
        SDL_RenderGeometry(r, textures[i], sv.data(), int(sv.size()), d.indices.data(), int(d.indices.size()));
      }
      SDL_RenderPresent(r);
    }
    state.counters["draws"] = static_cast<double>(draws.size());
    for (auto& u : uploaded)
      if (u.second) SDL_DestroyTexture(u.second);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
  }
}

// One drop: an animal's overlap query against the 300 colliders of the floor.
void BM_DropOverlapQuery(benchmark::State& state) {
  EngineZoo zoo(ZooSceneOptions{300, 0, 0, false});
  GameObject* first = GameObject::Find("Animal 0");
  auto* coll = first ? first->GetComponent<PolygonCollider2D>() : nullptr;
  if (!coll) {
    state.SkipWithError("the bench zoo's \"Animal 0\" is not in this scene");
    return;
  }
  ContactFilter2D filter;
  filter.SetLayerMask(1);
  filter.SetDepth(-2, 2);
  std::array<Collider2D*, 16> results{};
  for (auto _ : state) benchmark::DoNotOptimize(Physics2D::OverlapCollider(*coll, filter, results));
}

BENCHMARK(BM_FullZoo)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FullZooEngineOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FullZooWorldOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareSdl300Sprites)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareSdlSameDraws)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_IdleZooFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DropOverlapQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zoomix::bench

int main(int argc, char** argv) {
  // --real-floor: the real game's full zoo in place of the bench zoo, made once for the run.
  std::string zooDir;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--real-floor") != 0) continue;
    std::string error;
    zooDir = zoomix::bench::PrepareFullZooDataDir(&error);
    if (zooDir.empty()) {
      std::fprintf(stderr, "bench_frame: %s\n", error.c_str());
      return 1;
    }
    zoomix::bench::UseRealFloorZoo(zooDir);
    for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
    --argc;
    break;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!zooDir.empty()) std::filesystem::remove_all(zooDir);
  return 0;
}
